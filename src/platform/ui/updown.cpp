/*
 * Builds two arrow buttons stacked to fill the widget with no margins or spacing; a click on
 * either, or a call to upClick or downClick, passes the matching handler to Form::dispatchFor, and
 * nothing runs while that handler is unset.
 */
#include "platform/ui/updown.h"

#include "platform/ui/forms.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

UpDown::UpDown(QWidget* parent, const QString& name) : QWidget(parent), Control(this, name)
{
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        // The arrows take no focus, so clicking one leaves focus where it was.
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
    if (onUpClick) {
        Form::dispatchFor(this, onUpClick);
    }
}

void UpDown::downClick()
{
    if (onDownClick) {
        Form::dispatchFor(this, onDownClick);
    }
}

} // namespace platform
