// Quotelet's program-wide variables, set at start-up from the hand-off files.
#pragma once

#include <QString>

namespace quotelet {

struct ProgramState
{
    QString DataFolder; // the hand-off folder, the first field of OrSystem.Lst
    int BrokerNo = 0;   // 1 the first broker, 2 the second, from the launch token
};

ProgramState& programState();

} // namespace quotelet
