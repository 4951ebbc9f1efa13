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

// Adds `rows` to the end of a result list and keeps the newest row in view once the list
// holds more than 23 rows. The list is scrolled once, after the last row: a list box lays out
// all its rows again to scroll, so scrolling after each row would cost the square of the rows.
void appendResultRows(platform::ListBox& list, const QStringList& rows);

} // namespace scans
