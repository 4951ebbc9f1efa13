// Whether a window's controls show their whole texts in the font the program runs with: the
// captions of labels, check boxes, option buttons and buttons, the text of one-line boxes the
// user cannot scroll, the column headings and cells of grids and report lists, the items of list
// boxes, and the title of a window of its own. The Linux fonts set texts wider than the Windows
// edition's, so a control or column sized by its design can cut its text. Beside them: the
// controls that reach past their window's edge.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <QTextOption>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace testsupport {

namespace textfit {

// The widest line of `text` and its line count, as `metrics` sets them; "&x" access keys
// counted as shown when `accessKeys`.
inline QSize textSize(const QFontMetrics& metrics, QString text, bool accessKeys)
{
    if (accessKeys) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    return QSize(width, int(lines.size()) * metrics.height());
}

inline bool labelFits(const QLabel* label)
{
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    // Beside a frame the label sets its text in from the side it is aligned to by half an "x".
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0) {
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    }
    if (indent > 0 && label->alignment() & (Qt::AlignLeft | Qt::AlignRight)) {
        room.setWidth(room.width() - indent);
    }
    const QSize needed = textSize(metrics, label->text(), false);
    if (!label->wordWrap() || needed.width() <= room.width()) {
        // One line (or lines broken by the text itself) across; a design height of one line
        // may leave the descenders out, so the height counts only for several lines.
        const bool oneLine = !label->text().contains(QLatin1Char('\n'));
        return needed.width() <= room.width() &&
               (oneLine || needed.height() <= room.height() + metrics.descent());
    }
    // Wrapped: no line it wraps into is wider than the label (a word it cannot break runs past
    // its edge), and every line is in the label's height.
    QString text = label->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label->font());
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    bool across = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        across = across && line.naturalTextWidth() <= room.width();
    }
    layout.endLayout();
    if (!across) {
        return false;
    }
    const int frame = label->height() - label->contentsRect().height();
    const int wrapped = label->heightForWidth(label->width()) - frame - 2 * label->margin();
    return wrapped <= room.height() + metrics.descent();
}

inline bool buttonFits(const QAbstractButton* button)
{
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        // The size hint is the indicator, its spacing and the caption.
        return button->sizeHint().width() <= button->width();
    }
    const QSize needed = textSize(button->fontMetrics(), button->text(), true);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return needed.width() + margin <= button->width();
}

// A one-line box shows its whole text, or the user can scroll through it: an enabled box moves
// its text under the cursor, as a folder path longer than the box is read. A disabled box shows
// only what it has room for.
inline bool boxFits(const QLineEdit* box)
{
    if (box->isEnabled()) {
        return true;
    }
    // A frame and a margin of two pixels a side, as the box lays out its text.
    const QMargins margins = box->textMargins();
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
    return box->fontMetrics().horizontalAdvance(box->text()) <= room;
}

// The column heading of `section` in a horizontal header: as wide as the header asks for its
// text (margins included), and as high as its lines.
inline bool headingFits(const QHeaderView* header, int section)
{
    if (header->isSectionHidden(section)) {
        return true;
    }
    const QAbstractItemModel* model = header->model();
    const QString text = model->headerData(section, header->orientation()).toString();
    if (text.isEmpty()) {
        return true;
    }
    const QVariant font = model->headerData(section, header->orientation(), Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : header->font());
    const QSize needed = textSize(metrics, text, false);
    return header->sectionSizeHint(section) <= header->sectionSize(section) &&
           needed.height() <= header->height() + metrics.descent();
}

// The width a view gives the text of a cell in `column`: the column less what the view draws in
// it besides the text (a table's grid line, a tree's indentation).
inline int cellRoom(const QAbstractItemView* view, int column)
{
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        return table->columnWidth(column) - (table->showGrid() ? 1 : 0);
    }
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        const int indent = column == 0 && tree->rootIsDecorated() ? tree->indentation() : 0;
        return tree->columnWidth(column) - indent;
    }
    return view->viewport()->width();
}

// The text of the cell at `index` shows whole in its column, or, in the spreadsheet grid, over
// the empty cells it runs over: the width its delegate asks for it (the text and its margins) is
// in the room it is drawn in. Word-wrapped cells break their text instead.
inline bool cellFits(const QAbstractItemView* view, const QModelIndex& index)
{
    if (index.data(Qt::DisplayRole).toString().isEmpty()) {
        return true;
    }
    const auto* table = qobject_cast<const QTableView*>(view);
    const auto* tree = qobject_cast<const QTreeView*>(view);
    if ((table && table->wordWrap()) || (tree && tree->wordWrap())) {
        return true;
    }
    // Blanks after the text show nothing, whether the column has room for them or not.
    const QString text = index.data(Qt::DisplayRole).toString();
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) {
        --end;
    }
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : view->font());
    const int unseen = metrics.horizontalAdvance(text.mid(end));
    const int needed = view->sizeHintForIndex(index).width() - unseen;
    if (const auto* grid = qobject_cast<const platform::SheetGrid*>(view)) {
        return needed <= grid->textRect(index.row() + 1, index.column() + 1).width();
    }
    return needed <= cellRoom(view, index.column());
}

// The items of a list box that do not show whole in the place the list lays them out (a row, or
// a column of a list in newspaper columns), each as "name(r): text", rows from 1.
inline QStringList cutListItems(const QListView* list)
{
    QStringList cut;
    const QAbstractItemModel* model = list->model();
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        const QModelIndex index = model->index(r, list->modelColumn(), list->rootIndex());
        if (list->isRowHidden(r) || index.data(Qt::DisplayRole).toString().trimmed().isEmpty()) {
            continue;
        }
        // The width the delegate asks for the item (its text, margins and any check box) in
        // the width of the place it is drawn in; a row as wide as the list's contents scrolls.
        const QRect place = list->visualRect(index);
        const int room = list->gridSize().isValid()
                             ? std::min(place.width(), list->gridSize().width())
                             : place.width();
        if (list->sizeHintForIndex(index).width() > room) {
            cut << list->objectName() + QStringLiteral("(%1): ").arg(r + 1) +
                       index.data(Qt::DisplayRole).toString();
        }
    }
    return cut;
}

// The headings and cells of a grid or report list, or the items of a list box, that do not show
// whole, each as "name heading c: text", "name(r,c): text" or "name(r): text", rows and columns
// from 1.
inline QStringList cutViewTexts(const QAbstractItemView* view)
{
    QStringList cut;
    if (const auto* list = qobject_cast<const QListView*>(view)) {
        return cutListItems(list);
    }
    const QAbstractItemModel* model = view->model();
    const QHeaderView* header = nullptr;
    std::function<bool(int)> columnHidden = [](int) { return false; };
    std::function<bool(int)> rowHidden = [](int) { return false; };
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        header = table->horizontalHeader();
        columnHidden = [table](int c) { return table->isColumnHidden(c); };
        rowHidden = [table](int r) { return table->isRowHidden(r); };
    } else if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        header = tree->isHeaderHidden() ? nullptr : tree->header();
        columnHidden = [tree](int c) { return tree->isColumnHidden(c); };
        rowHidden = [tree](int r) { return tree->isRowHidden(r, QModelIndex()); };
    } else {
        return cut;
    }
    const QString name = view->objectName();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (columnHidden(c)) {
            continue;
        }
        if (header && !header->isHidden() && !headingFits(header, c)) {
            cut << name + QStringLiteral(" heading %1: ").arg(c + 1) +
                       model->headerData(c, Qt::Horizontal).toString();
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            if (rowHidden(r)) {
                continue;
            }
            const QModelIndex index = model->index(r, c);
            if (!cellFits(view, index)) {
                cut << name + QStringLiteral("(%1,%2): ").arg(r + 1).arg(c + 1) +
                           index.data(Qt::DisplayRole).toString();
            }
        }
    }
    return cut;
}

// Whether the title bar of `window`, a window of its own, has room for its whole title: the
// text in a bold face of the program's font beside the window manager's icon and its three
// buttons (minimise, maximise, close), each about a line of the title high and as wide.
inline bool titleFits(const QWidget* window)
{
    const QString title = window->windowTitle();
    if (title.isEmpty()) {
        return true;
    }
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 4;
    return metrics.horizontalAdvance(title) + 4 * button <= window->width();
}

} // namespace textfit

// The controls shown in `window` whose text does not show whole, each as "name: text", the
// grid and list headings, cells and items that do not (as cutViewTexts names them), and, for a
// window of its own, its title as "title: text".
inline QStringList cutTexts(const QWidget* window)
{
    QStringList cut;
    if (window->isWindow() && !textfit::titleFits(window)) {
        cut << QStringLiteral("title: ") + window->windowTitle();
    }
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) {
            continue;
        }
        bool fits = true;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            fits = text.isEmpty() || textfit::labelFits(label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = button->text();
            fits = text.isEmpty() || textfit::buttonFits(button);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(widget)) {
            text = box->text();
            fits = text.isEmpty() || textfit::boxFits(box);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
                   view && !qobject_cast<const QHeaderView*>(view)) {
            cut << textfit::cutViewTexts(view);
        }
        if (!fits) {
            cut << widget->objectName() + QStringLiteral(": ") + text;
        }
    }
    return cut;
}

// The controls shown in `window` that reach past the edge of the window or of the control that
// holds them, so that part of them cannot be seen, each as "name: x,y wxh in wxh".
inline QStringList controlsOutside(const QWidget* window)
{
    QStringList outside;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !dynamic_cast<const platform::Control*>(widget)) {
            continue;
        }
        const QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
        const QRect holder = widget->parentWidget()->rect();
        if (!window->rect().contains(shown) || !holder.contains(widget->geometry())) {
            outside << QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                           .arg(widget->objectName())
                           .arg(shown.x())
                           .arg(shown.y())
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(window->width())
                           .arg(window->height());
        }
    }
    return outside;
}

} // namespace testsupport
