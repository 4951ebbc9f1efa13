/*
 * Takes a snapshot of the disabled windows, controls and menu-bar titles in every visible
 * top-level widget, merged with an earlier snapshot when one is given, and answers membership by
 * address checked against a guarded pointer.
 */
#include "platform/ui/busyinput/greyedscreen.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

namespace platform {

std::shared_ptr<const GreyedScreen> GreyedScreen::now(const GreyedScreen* before)
{
    auto greyed = std::make_shared<GreyedScreen>();
    // Copying the earlier snapshot keeps what it held, even objects enabled again since.
    if (before) {
        greyed->greyed_ = before->greyed_;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (!window->isVisible()) {
            continue;
        }
        if (!window->isEnabled()) {
            greyed->add(window);
        }
        // findChildren searches recursively, so controls nested at any depth are checked.
        const QList<QWidget*> children = window->findChildren<QWidget*>();
        for (const QWidget* w : children) {
            if (!w->isEnabled()) {
                greyed->add(w);
            }
            if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
                const QList<QAction*> titles = bar->actions();
                for (const QAction* title : titles) {
                    if (!title->isEnabled()) {
                        greyed->add(title);
                    }
                }
            }
        }
    }
    return greyed;
}

bool GreyedScreen::contains(const QObject* object) const
{
    const auto found = greyed_.constFind(object);
    // The QPointer turns null once its object is destroyed, so a new object at a reused address
    // fails the value comparison.
    return object && found != greyed_.cend() && found.value() == object;
}

void GreyedScreen::add(const QObject* object)
{
    greyed_.insert(object, object);
}

} // namespace platform
