// The bars: ProgressBar, StatusBar, Toolbar and the scroll bars.
#include "platform/ui/controlevents.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

using controlevents::fire;

// ---- ProgressBar ------------------------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent, const QString& name)
    : QProgressBar(parent), Control(this, name)
{
    // Percentage text hidden; range 0-100 starting at 0.
    setTextVisible(false);
    setRange(0, 100);
    QProgressBar::setValue(0);
}

// Values outside the current range raise 380 before Qt sees them.
void ProgressBar::setValue(int value)
{
    if (value < minimum() || value > maximum()) {
        raiseError(380);
    }
    QProgressBar::setValue(value);
}

// Empty while the text is hidden, whatever Qt would compute.
QString ProgressBar::text() const
{
    return isTextVisible() ? QProgressBar::text() : QString();
}

// ---- StatusBar --------------------------------------------------------------------------------

StatusBar::StatusBar(QWidget* parent, const QString& name) : QFrame(parent), Control(this, name)
{
    // Panels are inserted ahead of simpleLabel_, which takes all spare width when simple mode
    // shows it.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(2);
    simpleLabel_ = new QLabel(this);
    simpleLabel_->setTextFormat(Qt::PlainText);
    simpleLabel_->hide();
    layout->addWidget(simpleLabel_, 1);
    layout->addStretch(0);
    setFixedHeight(fontMetrics().height() + 10);
    // The parent's resizes are watched so the bar stays pinned to its bottom edge.
    if (parent) {
        parent->installEventFilter(this);
        alignToParent();
    }
}

// Panels are numbered from 1, and an out-of-range number raises 35600. Several accessors below
// call this only for that check, before indexing the parallel vectors at panel - 1.
QLabel* StatusBar::panelLabel(int panel) const
{
    if (panel < 1 || panel > int(panels_.size())) {
        raiseError(35600, QStringLiteral("Index out of bounds"));
    }
    return panels_[panel - 1];
}

// The five parallel vectors grow together. A panel added during simple mode stays hidden until
// simple mode ends.
int StatusBar::addPanel(const QString& text, double widthTwips)
{
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setVisible(!simple_);
    static_cast<QHBoxLayout*>(layout())->insertWidget(int(panels_.size()), label);
    panels_.push_back(label);
    widths_.push_back(widthTwips);
    minWidths_.push_back(0);
    fitText_.push_back(false);
    shown_.push_back(true);
    sizePanel(int(panels_.size()));
    return int(panels_.size());
}

// The larger of the set width and the minimum, converted from twips: 1440 twips at, say, 15 twips
// a pixel gives 96 pixels. AutoSize can then widen it to fit the text.
void StatusBar::sizePanel(int panel)
{
    QLabel* label = panelLabel(panel);
    int width =
        std::max(qRound(std::max(widths_[panel - 1], minWidths_[panel - 1]) / twipsPerPixelX()), 0);
    if (fitText_[panel - 1] && !label->text().isEmpty()) {
        // What the label itself asks for its text: the frame, the margins and the text in
        // the panel's own font.
        width = std::max(width, label->sizeHint().width());
    }
    label->setFixedWidth(width);
}

QString StatusBar::panelText(int panel) const
{
    return panelLabel(panel)->text();
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    panelLabel(panel)->setText(text);
    if (fitText_[panel - 1]) {
        sizePanel(panel);
    }
}

// Reports the width actually applied, so an AutoSize panel widened by its text reports more than
// widths_ holds.
double StatusBar::panelWidth(int panel) const
{
    return double(panelLabel(panel)->minimumWidth()) * twipsPerPixelX();
}

void StatusBar::setPanelWidth(int panel, double twips)
{
    panelLabel(panel);
    widths_[panel - 1] = twips;
    sizePanel(panel);
}

double StatusBar::panelMinWidth(int panel) const
{
    panelLabel(panel);
    return minWidths_[panel - 1];
}

// Raising the minimum also raises the stored width, so widths_ never falls below minWidths_.
void StatusBar::setPanelMinWidth(int panel, double twips)
{
    panelLabel(panel);
    minWidths_[panel - 1] = twips;
    widths_[panel - 1] = std::max(widths_[panel - 1], twips);
    sizePanel(panel);
}

int StatusBar::panelAutoSize(int panel) const
{
    panelLabel(panel);
    return fitText_[panel - 1] ? 1 : 0;
}

void StatusBar::setPanelAutoSize(int panel, int autoSize)
{
    panelLabel(panel);
    // Only 0 and 1 are accepted; anything else raises 380.
    if (autoSize != 0 && autoSize != 1) {
        raiseError(380);
    }
    fitText_[panel - 1] = autoSize == 1;
    sizePanel(panel);
}

bool StatusBar::panelVisible(int panel) const
{
    panelLabel(panel);
    return shown_[panel - 1];
}

// shown_ keeps the setting even while simple mode hides every panel.
void StatusBar::setPanelVisible(int panel, bool visible)
{
    QLabel* label = panelLabel(panel);
    shown_[panel - 1] = visible;
    label->setVisible(visible && !simple_);
}

void StatusBar::setPanelBevel(int panel, int bevel)
{
    QLabel* label = panelLabel(panel);
    // 0 no frame, 1 sunken, 2 raised; any other value raises 380.
    switch (bevel) {
    case 0:
        label->setFrameStyle(QFrame::NoFrame);
        break;
    case 1:
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case 2:
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    default:
        raiseError(380);
    }
}

void StatusBar::setPanelBold(int panel, bool bold)
{
    QLabel* label = panelLabel(panel);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    // Bold text needs more room, so an AutoSize panel is resized.
    sizePanel(panel);
}

void StatusBar::setSimple(bool simple)
{
    simple_ = simple;
    // When simple mode ends, each panel returns according to its own shown_ flag.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i]->setVisible(!simple && shown_[i]);
    }
    simpleLabel_->setVisible(simple);
}

QString StatusBar::simpleText() const
{
    return simpleLabel_->text();
}

void StatusBar::setSimpleText(const QString& text)
{
    simpleLabel_->setText(text);
}

// Returns false so the parent still handles its own resize.
bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        alignToParent();
    }
    return false;
}

// Full width at the parent's bottom edge. raise keeps the bar above siblings created later.
void StatusBar::alignToParent()
{
    QWidget* parent = parentWidget();
    setGeometry(0, parent->height() - height(), parent->width(), height());
    raise();
}

// ---- Toolbar ----------------------------------------------------------------------------------

namespace {

// Used both for the layout margins and in the height arithmetic of placeFloatingButtons and
// fitRow.
constexpr int ToolbarMargin = 2;

} // namespace

// shown is the program's setting. On a docked toolbar, fitRow may still hide a shown widget when
// it overflows.
struct Toolbar::Button
{
    QToolButton* widget = nullptr;
    QString key;
    bool shown = true;
};

// A floating toolbar stacks rows in a vertical layout. A docked one is a single row: buttons, then
// a stretch, then trailing controls and the overflow button.
Toolbar::Toolbar(QWidget* parent, const QString& name, bool floating)
    : QFrame(parent), Control(this, name), floating_(floating)
{
    QLayout* layout = nullptr;
    if (floating_) {
        layout = new QVBoxLayout(this);
    } else {
        auto* row = new QHBoxLayout(this);
        row->addStretch(1);
        layout = row;
    }
    layout->setContentsMargins(ToolbarMargin, ToolbarMargin, ToolbarMargin, ToolbarMargin);
    layout->setSpacing(1);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    // Short faces in a smaller type, so a whole row fits a window of the design size; the
    // buttons stand in for the Windows edition's small pictures.
    QFont faces = font();
    faces.setPointSizeF(faces.pointSizeF() * 0.8);
    setFont(faces);
    setFixedHeight(fontMetrics().height() + 14);
    if (!floating_) {
        overflow_ = new QToolButton(this);
        overflow_->setObjectName(name + QStringLiteral(".overflow"));
        overflow_->setText(QStringLiteral("\u00bb"));
        overflow_->setToolTip(QStringLiteral("More buttons"));
        overflow_->setAutoRaise(true);
        overflow_->setPopupMode(QToolButton::InstantPopup);
        overflow_->setFont(font());
        overflow_->setFixedWidth(fontMetrics().horizontalAdvance(overflow_->text()) + 12);
        auto* menu = new QMenu(overflow_);
        // The menu is rebuilt each time it opens, so it lists what overflows at that moment.
        connect(menu, &QMenu::aboutToShow, this, [this] { fillOverflowMenu(); });
        overflow_->setMenu(menu);
        overflow_->hide();
        layout->addWidget(overflow_);
    }
    if (parent && !floating_) {
        parent->installEventFilter(this);
        alignToParent();
    }
}

Toolbar::~Toolbar() = default;

// Out-of-range indexes raise 35600. buttons_ holds unique_ptrs, so returned references survive
// later push_backs.
Toolbar::Button& Toolbar::button(int index) const
{
    if (index < 1 || index > int(buttons_.size())) {
        raiseError(35600, QStringLiteral("Index out of bounds"));
    }
    return *buttons_[std::size_t(index - 1)];
}

int Toolbar::addButton(const QString& key, const QString& toolTip, const QString& face)
{
    auto entry = std::make_unique<Button>();
    entry->key = key;
    entry->widget = new QToolButton(this);
    entry->widget->setObjectName(objectName() + QLatin1Char('.') + key);
    entry->widget->setText(face);
    entry->widget->setToolTip(toolTip);
    entry->widget->setCheckable(true);
    entry->widget->setAutoRaise(true);
    // Captured by the click handler below, so each button always reports its own 1-based index.
    const int index = int(buttons_.size()) + 1;
    // The pressed state belongs to the program: undo Qt's own toggle before the handler runs.
    connect(entry->widget, &QToolButton::clicked, this, [this, index](bool) {
        Button& b = button(index);
        b.widget->setChecked(!b.widget->isChecked());
        click(index);
    });
    entry->widget->setFont(font());
    entry->widget->setFixedWidth(fontMetrics().horizontalAdvance(face) + 6);
    QToolButton* widget = entry->widget;
    buttons_.push_back(std::move(entry));
    if (floating_) {
        placeFloatingButtons();
    } else {
        // Position size-1 puts it after the earlier buttons and before the stretch.
        static_cast<QHBoxLayout*>(layout())->insertWidget(int(buttons_.size()) - 1, widget);
        fitRow();
    }
    return index;
}

void Toolbar::setRows(int rows)
{
    rows_ = std::max(rows, 1);
    if (floating_) {
        placeFloatingButtons();
    }
}

// Example: 7 shown buttons in 3 rows gives perRow (7+2)/3 = 3, so lines of 3, 3 and 1.
void Toolbar::placeFloatingButtons()
{
    // One row of buttons a line, packed to the left, made afresh from the shown buttons.
    auto* lines = static_cast<QVBoxLayout*>(layout());
    // Deleting a taken item deletes the old sub-layout but not its buttons, which stay children of
    // the toolbar.
    while (QLayoutItem* line = lines->takeAt(0)) {
        delete line;
    }
    std::vector<QToolButton*> shown;
    for (const auto& b : buttons_) {
        if (b->shown) {
            shown.push_back(b->widget);
        }
    }
    const int count = int(shown.size());
    const int perRow = std::max((count + rows_ - 1) / rows_, 1);
    QHBoxLayout* line = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % perRow == 0) {
            line = new QHBoxLayout;
            line->setSpacing(lines->spacing());
            lines->addLayout(line);
        }
        line->addWidget(shown[std::size_t(i)]);
    }
    for (int i = 0; i < lines->count(); ++i) {
        static_cast<QHBoxLayout*>(lines->itemAt(i)->layout())->addStretch(1);
    }
    const int rows = std::max(lines->count(), 1);
    // The constructor's single-row height less the margins, so with one row the total below equals
    // that height again.
    const int buttonHeight = fontMetrics().height() + 14 - 2 * ToolbarMargin;
    setFixedHeight(2 * ToolbarMargin + rows * buttonHeight + (rows - 1) * lines->spacing());
    keepButtonWidths();
    adjustSize();
}

// First match only; 0 when no button has the key.
int Toolbar::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->key == key) {
            return int(i) + 1;
        }
    }
    return 0;
}

QString Toolbar::buttonKey(int index) const
{
    return button(index).key;
}

QString Toolbar::buttonToolTip(int index) const
{
    return button(index).widget->toolTip();
}

bool Toolbar::buttonPressed(int index) const
{
    return button(index).widget->isChecked();
}

void Toolbar::setButtonPressed(int index, bool pressed)
{
    button(index).widget->setChecked(pressed);
}

// On a docked toolbar the widget goes just before overflow_ and is tracked in trailing_ so it can
// overflow too. On a floating one it is appended to the vertical layout.
void Toolbar::addTrailing(QWidget* widget)
{
    widget->setParent(this);
    widget->setFont(font());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        widget->setFixedWidth(fontMetrics().horizontalAdvance(button->text()) + 12);
    }
    if (overflow_) {
        // Before the overflow button, which stays at the very end.
        auto* row = static_cast<QHBoxLayout*>(layout());
        row->insertWidget(row->indexOf(overflow_), widget);
        trailing_.push_back(widget);
        fitRow();
    } else {
        layout()->addWidget(widget);
        keepButtonWidths();
    }
}

void Toolbar::keepButtonWidths()
{
    // A floating toolbar takes the room its buttons need.
    setMinimumWidth(layout()->minimumSize().width());
}

void Toolbar::fitRow()
{
    if (!overflow_) {
        return;
    }
    // The row in order: the shown buttons, then the controls at the right end.
    std::vector<QWidget*> row;
    for (const auto& b : buttons_) {
        if (b->shown) {
            row.push_back(b->widget);
        }
    }
    for (const QPointer<QWidget>& widget : trailing_) {
        if (widget) {
            row.push_back(widget);
        }
    }
    const int spacing = layout()->spacing();
    // A fixed width shows as minimumWidth; otherwise the size hint is used.
    const auto widthOf = [](const QWidget* w) {
        return w->minimumWidth() > 0 ? w->minimumWidth() : w->sizeHint().width();
    };
    int whole = 0;
    for (const QWidget* widget : row) {
        whole += widthOf(widget) + (whole > 0 ? spacing : 0);
    }
    const int room = contentsRect().width() - 2 * ToolbarMargin;
    overflowed_.clear();
    // Example: room 200, spacing 1, overflow button 20, four widgets of 60. whole is 243, so used
    // goes 81, then 142; the third would reach 203, so it and every later widget overflow. Once
    // full, a smaller later widget is not squeezed in, which keeps the order.
    if (whole > room) {
        // Room for the overflow button first; then what fits, in order.
        int used = widthOf(overflow_);
        bool full = false;
        for (QWidget* widget : row) {
            full = full || used + spacing + widthOf(widget) > room;
            if (full) {
                overflowed_.push_back(widget);
            } else {
                used += spacing + widthOf(widget);
            }
        }
    }
    for (QWidget* widget : row) {
        widget->setVisible(!overflowed_.contains(widget));
    }
    overflow_->setVisible(!overflowed_.isEmpty());
}

// QPointer entries become null when their widget is destroyed, and those are skipped.
QList<QWidget*> Toolbar::overflowed() const
{
    QList<QWidget*> widgets;
    for (const QPointer<QWidget>& widget : overflowed_) {
        if (widget) {
            widgets.push_back(widget);
        }
    }
    return widgets;
}

// Toolbar buttons map back to their index and go through click, as if pressed directly. Other
// trailing buttons are clicked through a QPointer, which does nothing if the button is gone.
void Toolbar::fillOverflowMenu()
{
    QMenu* menu = overflow_->menu();
    menu->clear();
    for (QWidget* widget : overflowed()) {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button) {
            continue;
        }
        QAction* action = menu->addAction(button->text());
        action->setToolTip(button->toolTip());
        action->setEnabled(button->isEnabled());
        int index = 0;
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            if (buttons_[i]->widget == button) {
                index = int(i) + 1;
            }
        }
        if (index > 0) {
            // A toolbar button: its pressed state shows as a tick; choosing it is its click.
            action->setCheckable(true);
            action->setChecked(button->isChecked());
            connect(action, &QAction::triggered, this, [this, index] { click(index); });
        } else {
            QPointer<QAbstractButton> target = button;
            connect(action, &QAction::triggered, this, [target] {
                if (target) {
                    target->click();
                }
            });
        }
    }
}

void Toolbar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // A new width changes what fits, so the row is refitted.
    fitRow();
}

bool Toolbar::buttonVisible(int index) const
{
    return button(index).shown;
}

void Toolbar::setButtonVisible(int index, bool visible)
{
    Button& b = button(index);
    b.shown = visible;
    // On a docked toolbar, fitRow may hide the widget again if it overflows.
    b.widget->setVisible(visible);
    if (floating_) {
        placeFloatingButtons();
    } else {
        fitRow();
    }
}

void Toolbar::click(int index)
{
    // The key is read now and captured by value for the dispatched handler.
    const QString key = button(index).key;
    if (onButtonClick) {
        Form::dispatchFor(this, [this, index, key] { onButtonClick(index, key); });
    }
}

bool Toolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        alignToParent();
    }
    return false;
}

// Full width at the parent's top edge; the width changed, so the row is refitted.
void Toolbar::alignToParent()
{
    QWidget* parent = parentWidget();
    setGeometry(0, 0, parent->width(), height());
    raise();
    fitRow();
}

// ---- ScrollBar --------------------------------------------------------------------------------

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent, const QString& name)
    : QScrollBar(orientation, parent), Control(this, name)
{
    // With tracking off, valueChanged fires onChange only when the thumb is released or the value
    // is set, while sliderMoved fires onScroll during a drag.
    setTracking(false);
    setSingleStep(1);
    setPageStep(1);
    applyRange();
    connect(this, &QScrollBar::valueChanged, this, [this] { fire(this, onChange); });
    connect(this, &QScrollBar::sliderMoved, this, [this] { fire(this, onScroll); });
}

void ScrollBar::setMin(int min)
{
    // Bounds are 16-bit signed; anything outside raises 380.
    if (min < -32768 || min > 32767) {
        raiseError(380);
    }
    min_ = min;
    applyRange();
}

void ScrollBar::setMax(int max)
{
    if (max < -32768 || max > 32767) {
        raiseError(380);
    }
    max_ = max;
    applyRange();
}

// Qt needs min <= max, so a reversed range is stored negated. Min 10 and Max 0 give sign_ -1 and a
// Qt range of -10..0, and a program value of 3 is held as -3. The current value is read under the
// old sign, clamped, and rewritten with signals blocked, so no change event fires.
void ScrollBar::applyRange()
{
    const int low = std::min(min_, max_);
    const int high = std::max(min_, max_);
    const int current = std::clamp(sign_ * QAbstractSlider::value(), low, high);
    QSignalBlocker blocker(this);
    sign_ = min_ > max_ ? -1 : 1;
    setRange(sign_ * min_, sign_ * max_);
    QAbstractSlider::setValue(sign_ * current);
}

// During a drag this is the thumb position, since with tracking off Qt's value lags until release.
int ScrollBar::value() const
{
    return sign_ * (isSliderDown() ? sliderPosition() : QAbstractSlider::value());
}

// Checked against the program's own range, then stored under sign_.
void ScrollBar::setValue(int value)
{
    if (value < std::min(min_, max_) || value > std::max(min_, max_)) {
        raiseError(380);
    }
    QAbstractSlider::setValue(sign_ * value);
}

} // namespace platform
