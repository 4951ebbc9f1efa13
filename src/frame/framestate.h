// The frame window's state that the other windows read and set: the active child, the frame's
// sizes, and the caller code of the shared dialogs. Tests reset it by assigning `{}` to
// frameState().
#pragma once

#include <QString>

namespace frame {

// The frame window's state that the other windows read and set.
struct FrameState
{
    QString CurrentForm;        // the active child window's name; "Main" once the frame loads
    double MainHeight = 0;      // the frame's outer size in twips, as last kept
    double MainWidth = 0;       //   in the per-user store
    float MainInnerHeight = 0;  // the frame's client area in twips, which child windows
    float MainInnerWidth = 0;   //   size themselves from
    bool MainFirstShow = false; // from just before the frame first shows to its activation
    qint16 PathsMissing = 0;    // 1: no program folder was known when the frame opened
    qint16 CallerCode = 0;      // who-called code a window sets before a shared dialog opens
    bool FontsFromChart = false; // the fonts dialog is opened from the frame's own menu
    QString HelpFile;           // the program's help file; kept as a name, no viewer here
};

FrameState& frameState();

} // namespace frame
