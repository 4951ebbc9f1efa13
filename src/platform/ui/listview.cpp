#include "platform/ui/listview.h"

#include "platform/errors.h"
#include "platform/ui/forms.h"

#include <QHeaderView>

namespace platform {

ListView::ListView(QWidget* parent, const QString& name) : QTreeWidget(parent), Control(this, name)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int number = indexOfTopLevelItem(item) + 1;
        if (onItemClick && number >= 1) {
            Form::dispatchFor(this, [this, number] { onItemClick(number); });
        }
    });
}

void ListView::addColumn(const QString& heading, int widthTwips)
{
    const int column = QTreeWidget::columnCount();
    setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, heading);
    if (widthTwips > 0) {
        setColumnWidthTwips(column + 1, widthTwips);
    }
}

int ListView::columnWidthTwips(int column) const
{
    if (column < 1 || column > QTreeWidget::columnCount()) {
        raiseError(380);
    }
    return columnWidth(column - 1) * twipsPerPixelX();
}

void ListView::setColumnWidthTwips(int column, int twips)
{
    if (column < 1 || column > QTreeWidget::columnCount() || twips < 0) {
        raiseError(380);
    }
    setColumnWidth(column - 1, twips / twipsPerPixelX());
}

void ListView::addItem(const QString& text, const QString& subItem)
{
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, text);
    if (QTreeWidget::columnCount() > 1) {
        item->setText(1, subItem);
    }
}

QString ListView::itemText(int item) const
{
    const QTreeWidgetItem* it = topLevelItem(item - 1);
    return it ? it->text(0) : QString();
}

QString ListView::subItemText(int item) const
{
    const QTreeWidgetItem* it = topLevelItem(item - 1);
    return it ? it->text(1) : QString();
}

} // namespace platform
