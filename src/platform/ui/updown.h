// Up and down arrows without a box of their own: a click runs UpClick or DownClick, whose
// handler changes the box beside them.
#pragma once

#include "platform/ui/controls.h"

#include <QWidget>

#include <functional>

class QToolButton;

namespace platform {

class UpDown : public QWidget, public Control
{
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent, const QString& name = QString());

    // The same as a click on the arrow.
    void upClick();
    void downClick();

    std::function<void()> onUpClick;
    std::function<void()> onDownClick;

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace platform
