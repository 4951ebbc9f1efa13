/*
 * Creates the scan windows' labels, check boxes, text boxes and buttons at given twip positions
 * with fixed heights. It also turns check and text boxes into the text fields they are saved as,
 * and back. It scrolls a result list to its newest row.
 */
#include "scans/scanwindowparts.h"

#include "platform/values.h"

namespace scans {

platform::Label* scanLabel(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int width)
{
    auto* l = new platform::Label(parent, QString::fromLatin1(name));
    l->setText(caption);
    // Labels are 255 twips high, check and text boxes 285, and buttons a fixed 1200 by 375.
    l->place(left, top, width, 255);
    return l;
}

platform::CheckBox* scanCheck(QWidget* parent, const char* name, const QString& caption, int left,
                              int top, int width)
{
    auto* c = new platform::CheckBox(parent, QString::fromLatin1(name));
    c->setText(caption);
    c->place(left, top, width, 285);
    return c;
}

platform::TextBox* scanBox(QWidget* parent, const char* name, const QString& text, int left,
                           int top, int width)
{
    auto* t = new platform::TextBox(parent, QString::fromLatin1(name));
    t->setText(text);
    t->place(left, top, width, 285);
    return t;
}

platform::CommandButton* scanButton(QWidget* parent, const char* name, const QString& caption,
                                    int left, int top)
{
    auto* b = new platform::CommandButton(parent, QString::fromLatin1(name));
    b->setText(caption);
    b->place(left, top, 1200, 375);
    return b;
}

void applyStoredTick(platform::CheckBox& box, const QString& field)
{
    if (!platform::IsNumeric(field)) {
        return;
    }
    const double v = platform::CDbl(field);
    // Only 0, 1 and 2 are taken: "1" ticks the box, while "3" or text that is not numeric leaves
    // it as it was.
    if (v == 0 || v == 1 || v == 2) {
        box.setValue(int(v));
    }
}

QString storedTick(const platform::CheckBox& box)
{
    return platform::Str(box.value());
}

QString storedNumber(const platform::TextBox& box)
{
    return platform::CStr(platform::Val(box.text()));
}

QString storedClass(const platform::TextBox& box)
{
    return platform::Trim(box.text()).remove(QLatin1Char(','));
}

void showNewestRow(platform::ListBox& list)
{
    // An empty list is skipped, as its newest index would be -1.
    if (list.listCount() > 0) {
        list.showItem(list.listCount() - 1);
    }
}

} // namespace scans
