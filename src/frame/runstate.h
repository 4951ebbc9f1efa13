// The frame's own state while the program runs: the Windows folder, the screen factors, the
// command-line switches and the chart-view flags the windows share. Start-up fills it; every
// member starts as the empty text, 0 or false. Tests reset it by assigning `{}` to runState().
#pragma once

#include <QString>

namespace frame {

// The frame's own state while the program runs.
struct RunState
{
    QString WindowsDir;        // the folder of meru.ini, ending with "/"
    float ScreenFactorX = 0;   // screen width in twips / 9600
    float ScreenFactorY = 0;   // screen height in twips / 7200
    bool ScreenScaled = false; // ScreenFactorY is not 1
    bool CmdRM = false;        // command-line switches
    bool CmdA = false;
    bool CmdN = false;
    bool CmdGD = false;
    bool Ending = false; // the frame window is closing
    QString CompCode;    // code of the compare index of the RMO and RMX oscillators
    bool FinDateOn = false;
    bool SwingOn = false;
    bool MMAOn = false;
    bool UpsideDown = false;    // true: the chart is drawn upright
    bool ChartModeFlag = false; // the second chart-view flag, tested with UpsideDown
    qint16 CurList = 0;         // 1: the whole name file; 2 to 12 the chart lists
};

RunState& runState();

} // namespace frame
