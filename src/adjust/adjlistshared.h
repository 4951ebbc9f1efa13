// What the files of the adjustment list window share, not for its users: the title of its
// messages and the list's font size as the chart settings give it.
#pragma once

#include "frame/globals.h"
#include "platform/values.h"

#include <QString>

namespace adjust::adjlistshared {

inline const QString ListTitle = QStringLiteral("Adjustments List");

inline double chartFontSize()
{
    const double size = platform::Val(frame::chartDefaults().CFontSize);
    return size > 0 && size <= 2048 ? size : 8;
}

} // namespace adjust::adjlistshared
