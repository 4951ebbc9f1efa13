// What Quotelet does when it starts, decided from the hand-off files in its current folder:
// end at once, start a host program of the download service in its place, or open its window
// for the broker that Lumo's launch token names.
#pragma once

#include <QString>

namespace quotelet {

struct StartPlan
{
    enum class Action {
        End,    // no OrSystem.Lst, or a token that names no broker (the token file stays)
        Launch, // no token: not started by Lumo; start `hostProgram` (when one exists) and end
        Open,   // open the window for `brokerNo`
    };
    Action action = Action::End;
    QString dataFolder;
    int brokerNo = 0;
    QString pageUrl;     // Open: the address Quotelet.Lst gives, empty for the built-in one
    QString hostProgram; // Launch: the first of Quimbel, Corvantide, Corvan~1 that exists
};

// Reads OrSystem.Lst, then takes the launch token (deleting it when it names a broker), then
// reads Quotelet.Lst, all as found in `currentFolder`.
StartPlan planStart(const QString& currentFolder);

} // namespace quotelet
