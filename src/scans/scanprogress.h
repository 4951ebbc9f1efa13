// What a scan run reports while it walks its securities, for the progress window, and, for a
// run that lists what it finds, each match as it is found.
#pragma once

#include <QString>

#include <functional>

namespace scans {

struct ScanProgress
{
    std::function<void(int max)> start;                  // the securities to walk
    std::function<void(int at, const QString& code)> at; // a security past the name filters
};

template <typename Match> struct MatchProgress : ScanProgress
{
    std::function<void(const Match& match)> match; // a match, as soon as it is found
};

} // namespace scans
