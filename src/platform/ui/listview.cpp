/*
 * Shows a flat, single-selection list of rows with columns on a tree widget, and numbers items and
 * columns from one for its callers. Each column only ever widens: first to its heading, then to
 * each item's text less the blanks that end it. Widths given in twips become pixels through the
 * control's twips-per-pixel factor. A click on a row passes its number to onItemClick through the
 * form's dispatch.
 */
#include "platform/ui/listview.h"

#include "platform/errors.h"
#include "platform/ui/forms.h"

#include <QHeaderView>

#include <algorithm>

namespace platform {

ListView::ListView(QWidget* parent, const QString& name) : QTreeWidget(parent), Control(this, name)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setColumnCount(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(false);
    // The columns take their texts' width; what a column may not show is blanks after a text,
    // which must not turn into an ellipsis.
    setTextElideMode(Qt::ElideNone);
    // An item not at top level gives -1, so its number is 0 and no handler runs.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int number = indexOfTopLevelItem(item) + 1;
        if (onItemClick && number >= 1) {
            Form::dispatchFor(this, [this, number] { onItemClick(number); });
        }
    });
}

void ListView::addColumn(const QString& heading, int widthTwips)
{
    // The new column's zero-based index is the old count, and setColumnWidthTwips takes it
    // one-based.
    const int column = QTreeWidget::columnCount();
    setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, heading);
    if (widthTwips > 0) {
        setColumnWidthTwips(column + 1, widthTwips);
    }
    widenToTexts(nullptr);
}

namespace {

// Where the blanks that end `text` begin.
qsizetype trailingBlanksFrom(const QString& text)
{
    qsizetype end = text.size();
    // For "ab  " this stops at 2.
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    return end;
}

} // namespace

void ListView::widenToTexts(const QTreeWidgetItem* item)
{
    for (int c = 0; c < QTreeWidget::columnCount(); ++c) {
        // The heading's hint is the least width of every column, with or without an item.
        int needed = header()->sectionSizeHint(c);
        const QString text = item ? item->text(c) : QString();
        if (!text.isEmpty()) {
            // Blanks after the text show nothing, and need no room.
            const qsizetype blanks = text.size() - trailingBlanksFrom(text);
            const int unseen = fontMetrics().horizontalAdvance(text.right(blanks));
            // For an 80-pixel hint whose two closing blanks take 8 pixels, the column needs 72.
            needed = std::max(needed, sizeHintForIndex(indexFromItem(item, c)).width() - unseen);
        }
        if (columnWidth(c) < needed) {
            setColumnWidth(c, needed);
        }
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
    // Integer division drops the remainder, so the width reads back rounded down to whole pixels.
    setColumnWidth(column - 1, twips / twipsPerPixelX());
    // A width kept from another font may be short of what the column already holds.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        widenToTexts(topLevelItem(i));
    }
    if (topLevelItemCount() == 0) {
        widenToTexts(nullptr);
    }
}

void ListView::addItem(const QString& text, const QString& subItem)
{
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, text);
    // With a single column, the sub-item is dropped.
    if (QTreeWidget::columnCount() > 1) {
        item->setText(1, subItem);
    }
    widenToTexts(item);
}

QString ListView::itemText(int item) const
{
    // An item number outside 1 to the count finds no item and gives empty text.
    const QTreeWidgetItem* it = topLevelItem(item - 1);
    return it ? it->text(0) : QString();
}

QString ListView::subItemText(int item) const
{
    const QTreeWidgetItem* it = topLevelItem(item - 1);
    return it ? it->text(1) : QString();
}

} // namespace platform
