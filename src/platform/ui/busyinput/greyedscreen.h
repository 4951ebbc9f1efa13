// What took no input on the screen at one moment: the windows, controls and menu titles that
// were greyed then.
//
// Input is judged against what the user saw when making it. A job greys its buttons and menus
// while it runs and gives them back at its end; input made before the screen showed them back is
// judged against them greyed, though they are enabled by the time it is read.
#pragma once

#include <QHash>
#include <QPointer>

#include <memory>

class QObject;

namespace platform {

class GreyedScreen
{
public:
    // What is greyed now in every window on show: a disabled window, each control disabled by
    // itself or with what holds it, each disabled menu title of a menu bar; with what `before`
    // held, when given (what the screen still shows greyed, though given back since).
    static std::shared_ptr<const GreyedScreen> now(const GreyedScreen* before = nullptr);

    // Whether `object` (a window, a control, the action of a menu title) was greyed then. One
    // made since, though at the same address, was not.
    bool contains(const QObject* object) const;

private:
    void add(const QObject* object);

    QHash<const QObject*, QPointer<const QObject>> greyed_;
};

} // namespace platform
