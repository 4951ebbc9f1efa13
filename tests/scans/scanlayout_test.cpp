// The scan windows as the Linux font sets them: every caption shows its whole text, and no
// control stands over another's caption, at both screen sizes the program is used at.
#include "scans/averagecrossscanwindow.h"
#include "scans/parabolicscanwindow.h"
#include "scans/pricescanwindow.h"
#include "scans/volumescanwindow.h"

#include "scanstest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// The text a control shows, empty for a control without a caption.
QString captionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    return {};
}

// Where a control's caption text is drawn, in its parent's coordinates: the text's own width
// (trailing blanks show nothing) and the height of its letters, placed as the control places
// the line. What of it lies outside the control's own rectangle the control cuts.
QRect captionRect(const QWidget* control)
{
    const QString text = captionOf(control);
    QString shown = text;
    while (shown.endsWith(QLatin1Char(' '))) {
        shown.chop(1);
    }
    const QFontMetrics metrics = control->fontMetrics();
    const int width = metrics.horizontalAdvance(shown);
    const int height = metrics.height();
    QRect box = control->rect();
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* check = qobject_cast<const QCheckBox*>(control)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = text;
        box = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    } else if (const auto* radio = qobject_cast<const QRadioButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = text;
        box = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        box = button->rect().adjusted(margin / 2, 0, -margin / 2, 0);
        align = Qt::AlignCenter;
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
        box = label->contentsRect();
        align = label->alignment();
    }
    int left = box.left();
    if (align & Qt::AlignHCenter) {
        left = box.left() + (box.width() - width) / 2;
    } else if (align & Qt::AlignRight) {
        left = box.right() + 1 - width;
    }
    int top = box.top() + (box.height() - height) / 2;
    if (align & Qt::AlignTop) {
        top = box.top();
    } else if (align & Qt::AlignBottom) {
        top = box.bottom() + 1 - height;
    }
    // Upwards and downwards only the letters count, not the line's spacing around them.
    const QRect ink = metrics.tightBoundingRect(shown);
    return QRect(control->pos().x() + left, control->pos().y() + top + metrics.ascent() + ink.top(),
                 width, ink.height());
}

// Failures for every caption of `window`'s controls that its own width cuts or that another
// control covers.
QStringList cutCaptions(const QWidget* window)
{
    QStringList cut;
    const QList<QWidget*> controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* control : controls) {
        const QString text = captionOf(control);
        if (text.trimmed().isEmpty() || control->isHidden()) {
            continue;
        }
        const QRect area = captionRect(control);
        if (!control->geometry().contains(area)) {
            cut << QStringLiteral("%1 \"%2\" needs %3 pixels from %4, has %5 from %6")
                       .arg(control->objectName(), text)
                       .arg(area.width())
                       .arg(area.left())
                       .arg(control->width())
                       .arg(control->x());
        }
        for (const QWidget* other : controls) {
            if (other != control && !other->isHidden() && other->geometry().intersects(area)) {
                cut << QStringLiteral("%1 covers the caption of %2 \"%3\"")
                           .arg(other->objectName(), control->objectName(), text);
            }
        }
        if (area.left() < 0 || area.right() >= window->width()) {
            cut << QStringLiteral("%1 \"%2\" reaches past the window")
                       .arg(control->objectName(), text);
        }
    }
    return cut;
}

class ScanLayout : public scanstest::ScansTest
{
protected:
    ScanLayout() { frame::frameState().MainInnerHeight = 7000; }
    ~ScanLayout() override
    {
        scans::chtScan1::instance().unload();
        scans::ChtScan2::instance().unload();
        scans::ChtScan3::instance().unload();
        scans::ChtScan6::instance().unload();
    }
};

} // namespace

TEST_F(ScanLayout, EveryCaptionShowsItsWholeText)
{
    for (const char* screen : {"1024x768", "1600x1000"}) {
        SCOPED_TRACE(screen);
        testutil::EnvOverride size{"LUMO_SCREEN", QString::fromLatin1(screen)};
        std::vector<platform::Form*> windows = {
            &scans::chtScan1::instance(), &scans::ChtScan2::instance(),
            &scans::ChtScan3::instance(), &scans::ChtScan6::instance()};
        for (platform::Form* window : windows) {
            window->show();
            EXPECT_EQ(cutCaptions(window->widget()).join(QLatin1Char('\n')), QString())
                << window->name().toStdString();
            window->unload();
        }
    }
}
