// Small builders of the scan windows' controls, placed in twips.
#pragma once

#include "platform/ui/controls.h"

#include <QString>
#include <QStringList>

namespace scans {

platform::Label* scanLabel(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int width);
platform::CheckBox* scanCheck(QWidget* parent, const char* name, const QString& caption, int left,
                              int top, int width);
platform::TextBox* scanBox(QWidget* parent, const char* name, const QString& text, int left,
                           int top, int width);
platform::CommandButton* scanButton(QWidget* parent, const char* name, const QString& caption,
                                    int left, int top);

// A saved check box field: a whole number that is a tick value, else the box stays as it is.
void applyStoredTick(platform::CheckBox& box, const QString& field);
// A check box as saved: its value with a leading blank (" 0", " 1").
QString storedTick(const platform::CheckBox& box);
// A box as saved: the number the scan reads from it, so no field holds a comma.
QString storedNumber(const platform::TextBox& box);
// A class box as saved: its text without blanks around it and without commas.
QString storedClass(const platform::TextBox& box);

// Keeps the newest row of a result list in view, at the foot of the list once it holds more
// rows than it shows. The Windows edition set the top row to the count less 23 once the list
// held more than 23 rows, which showed the newest row in a list of its height; a list here may
// show fewer. A list box lays out all its rows again to scroll, so a run does this when it
// paints, not after every row.
void showNewestRow(platform::ListBox& list);

} // namespace scans
