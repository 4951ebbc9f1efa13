// The order a sorted list box keeps its items in, shared by the list box's files: ascending
// without regard to case.
#pragma once

#include <QString>

namespace platform::listboxorder {

inline bool sortsBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace platform::listboxorder
