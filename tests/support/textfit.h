// Whether a window's controls show their whole texts in the font the program runs with: the
// captions of labels, check boxes, option buttons and buttons, and the text of one-line boxes.
// The Linux fonts set texts wider than the Windows edition's, so a control sized by its design
// can cut its text. Beside them: the controls that reach past their window's edge.
#pragma once

#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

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
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    const QFontMetrics metrics = label->fontMetrics();
    const QSize needed = textSize(metrics, label->text(), false);
    if (!label->wordWrap() || needed.width() <= room.width()) {
        // One line (or lines broken by the text itself) across; a design height of one line
        // may leave the descenders out, so the height counts only for several lines.
        const bool oneLine = !label->text().contains(QLatin1Char('\n'));
        return needed.width() <= room.width() &&
               (oneLine || needed.height() <= room.height() + metrics.descent());
    }
    // Wrapped: every line it wraps into is in the label's height.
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

inline bool boxFits(const QLineEdit* box)
{
    // A frame and a margin of two pixels a side, as the box lays out its text.
    const QMargins margins = box->textMargins();
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    const int room = box->width() - 2 * frame - 4 - margins.left() - margins.right();
    return box->fontMetrics().horizontalAdvance(box->text()) <= room;
}

} // namespace textfit

// The controls shown in `window` whose text does not show whole, each as "name: text".
inline QStringList cutTexts(const QWidget* window)
{
    QStringList cut;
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
