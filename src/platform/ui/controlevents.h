// Running a control's event handler, shared by the controls' files: through the dispatch of the
// control's form, and nothing at all when no handler is set.
#pragma once

#include <QObject>

#include <functional>

namespace platform::controlevents {

void fire(const QObject* source, const std::function<void()>& handler);

} // namespace platform::controlevents
