// The buttons: CommandButton, CheckBox, OptionButton and the UpDown arrows.
#include "platform/ui/controlevents.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

using controlevents::fire;

// ---- CommandButton ----------------------------------------------------------------------------

namespace {

// The buttons that share a Default or Cancel role with `button`: those of its form, or of its
// parent when it has no form.
QList<CommandButton*> buttonGroup(CommandButton* button)
{
    // With a form, its widget is the root, and findChildren searches it recursively, so buttons
    // nested in frames share the role.
    Form* form = Form::of(button);
    QWidget* root = form && form->widget() ? form->widget() : button->parentWidget();
    return root ? root->findChildren<CommandButton*>() : QList<CommandButton*>();
}

} // namespace

CommandButton::CommandButton(QWidget* parent, const QString& name)
    : QPushButton(parent), Control(this, name)
{
    // Auto-default is off, so focus on a button does not make it the default; only setDefault
    // picks the button Enter presses.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { fire(this, onClick); });
}

void CommandButton::setDefault(bool isDefault)
{
    if (isDefault) {
        // The others are cleared first through QPushButton::setDefault, so at most one button of
        // the group is default. Passing false touches only this button.
        for (CommandButton* other : buttonGroup(this)) {
            if (other != this) {
                other->QPushButton::setDefault(false);
            }
        }
    }
    QPushButton::setDefault(isDefault);
}

void CommandButton::setCancel(bool isCancel)
{
    if (isCancel) {
        // cancel_ is cleared on every button of the group, this one included, before it is set, so
        // at most one button holds Cancel.
        for (CommandButton* other : buttonGroup(this)) {
            other->cancel_ = false;
        }
    }
    cancel_ = isCancel;
}

void CommandButton::press()
{
    // The Click handler runs directly, with no visual press and no clicked signal.
    fire(this, onClick);
}

// ---- CheckBox, OptionButton -------------------------------------------------------------------

CheckBox::CheckBox(QWidget* parent, const QString& name) : QCheckBox(parent), Control(this, name)
{
    // stateChanged also fires for changes from code, so setValue runs Click whenever the state
    // changes.
    connect(this, &QCheckBox::stateChanged, this, [this] { fire(this, onClick); });
}

int CheckBox::value() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

void CheckBox::setValue(int value)
{
    if (value < 0 || value > 2) {
        raiseError(380);
    }
    // Value 2 makes the box tristate and leaves it so; user clicks then cycle through the partial
    // state too.
    if (value == 2) {
        setTristate(true);
    }
    setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
}

OptionButton::OptionButton(QWidget* parent, const QString& name)
    : QRadioButton(parent), Control(this, name)
{
    // Only the option turning on fires Click; the one its group turns off fires nothing.
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            fire(this, onClick);
        }
    });
}

void OptionButton::setValue(bool value)
{
    if (value) {
        // An option already on emits no toggled signal, so Click is fired here directly.
        if (isChecked()) {
            fire(this, onClick);
        } else {
            setChecked(true);
        }
    } else if (isChecked()) {
        // Qt keeps one option of an exclusive group checked, but a window may leave its group
        // with none chosen: the exclusivity is lifted for the moment.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    }
}

// ---- UpDown -----------------------------------------------------------------------------------

UpDown::UpDown(QWidget* parent, const QString& name) : QWidget(parent), Control(this, name)
{
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // The arrows take no focus and split the control's height evenly between them.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, [this] { upClick(); });
    connect(down_, &QToolButton::clicked, this, [this] { downClick(); });
}

void UpDown::upClick()
{
    fire(this, onUpClick);
}

void UpDown::downClick()
{
    fire(this, onDownClick);
}

} // namespace platform
