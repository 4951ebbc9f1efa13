// The delegate that sizes a list box's items, shared by the list box's files; not for its users.
#pragma once

#include "platform/ui/gridtextwidths.h"

#include <QApplication>
#include <QListView>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace platform {

// The size a list box's item asks for: as the style lays the item out, with its text as wide as
// its letters need at most rather than shaped, which for a list of thousands of items would take
// longer than everything else the list does. Never narrower than the style's own, so every text
// shows whole; a tab takes the text on to the next stop as the style's text layout sets them.
// The room the style gives an item beside its text, and its height, are taken once for the
// font, with a check box and without, from the style's size of a sample item. An item whose
// letters cannot tell (letters beyond Latin-1, a control character other than the tab) is
// measured as the style does, and so is every item of a short list: taking the letters' widths
// costs what measuring a few hundred items does.
class ListItemSizes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int LongList = 256;

    // The width an item of `text` asks for in `list`, long or short: the style's own, or the
    // room beside the text and as wide as its letters need at most, whichever is more.
    static int widthFor(const QListView* list, QStyleOptionViewItem item, const QString& text)
    {
        item.text = text;
        item.features |= QStyleOptionViewItem::HasDisplay;
        const QStyle* style = list->style();
        const int own =
            style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), list).width();
        const gridview::TextWidths widths(item.font);
        const double most = widths.boundWithTabs(text);
        if (most < 0) {
            return own;
        }
        return std::max(own, own - int(std::floor(widths.exact(text))) + int(std::ceil(most)));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.model()->rowCount(index.parent()) < LongList) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        const double most = widths(option.font).boundWithTabs(text);
        if (most < 0 || index.data(Qt::DecorationRole).isValid() ||
            index.data(Qt::FontRole).isValid()) {
            return QStyledItemDelegate::sizeHint(option, index);
        }
        const QSize room = roomBeside(option, index.data(Qt::CheckStateRole).isValid());
        return QSize(room.width() + int(std::ceil(most)), room.height());
    }

    // The height of a row of plain text in the list's font, with a check box or without.
    int rowHeight(const QStyleOptionViewItem& option, bool checkBox) const
    {
        return roomBeside(option, checkBox).height();
    }

    // Forgets what it measured, for a style that has changed.
    void forget()
    {
        widths_.reset();
        samples_ = {};
    }

private:
    const gridview::TextWidths& widths(const QFont& font) const
    {
        if (!widths_ || widths_->font() != font) {
            widths_ = std::make_unique<gridview::TextWidths>(font);
            samples_ = {};
        }
        return *widths_;
    }

    // The style's size of a sample item, less its text's width.
    QSize roomBeside(const QStyleOptionViewItem& option, bool checkBox) const
    {
        const gridview::TextWidths& letters = widths(option.font);
        QSize& sample = samples_[checkBox ? 1 : 0];
        if (!sample.isValid()) {
            QStyleOptionViewItem item = option;
            item.text = QStringLiteral("0");
            item.features |= QStyleOptionViewItem::HasDisplay;
            if (checkBox) {
                item.features |= QStyleOptionViewItem::HasCheckIndicator;
                item.checkState = Qt::Unchecked;
            }
            const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
            sample = style->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), item.widget);
            sample.rwidth() -= int(std::ceil(letters.exact(item.text)));
        }
        return sample;
    }

    mutable std::unique_ptr<gridview::TextWidths> widths_;
    // Without and with a check box.
    mutable std::array<QSize, 2> samples_;
};

} // namespace platform
