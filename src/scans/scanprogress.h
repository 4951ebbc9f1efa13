// What a scan run reports while it walks its securities, for the progress window.
#pragma once

#include <QString>

#include <functional>

namespace scans {

struct ScanProgress
{
    std::function<void(int max)> start;                  // the securities to walk
    std::function<void(int at, const QString& code)> at; // a security past the name filters
};

} // namespace scans
