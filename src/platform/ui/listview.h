// The report-view list: columns with a heading and a width, items of a text and one sub-item,
// and the ItemClick event, as the security information window uses it. A column is never
// narrower than its heading and its texts need in the font the list shows them in: the Linux
// fonts set texts wider than the widths designed for Windows, and a cut label or value is lost
// to the user, so the list scrolls sideways instead.
#pragma once

#include "platform/ui/controls.h"

#include <QTreeWidget>

#include <functional>

namespace platform {

class ListView : public QTreeWidget, public Control
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent, const QString& name = QString());

    // Adds a column at the right; `widthTwips` 0 keeps the default width.
    void addColumn(const QString& heading, int widthTwips = 0);
    int columnCount() const { return QTreeWidget::columnCount(); }
    // Column widths in twips, from 1.
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int twips);

    // Items from 1.
    void clearItems() { clear(); }
    void addItem(const QString& text, const QString& subItem = QString());
    int itemCount() const { return topLevelItemCount(); }
    QString itemText(int item) const;
    QString subItemText(int item) const;

    // A click on an item, with its number.
    std::function<void(int item)> onItemClick;

private:
    // Widens each column to its heading and to `item`'s text in it (none: the heading alone).
    void widenToTexts(const QTreeWidgetItem* item);
};

} // namespace platform
