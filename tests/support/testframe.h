// The frame window that window tests open their MDI children in (an empty "Main", one per
// test program), and the unloading of what a test left open.
#pragma once

#include "platform/ui/forms.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {

class TestFrame : public platform::Form
{
public:
    TestFrame() : Form(QStringLiteral("Main"), Kind::MdiFrame) {}
};

// Unloads the windows a test left open (the frame too unless `keepFrame`) and lets Qt delete
// what they left for later, so the next test starts with none of them.
inline void unloadWindows(bool keepFrame)
{
    for (platform::Form* form : platform::loadedForms()) {
        if (!keepFrame || form->name() != QLatin1String("Main")) {
            form->unload();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
