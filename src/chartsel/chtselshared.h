// What the files of the chart selection window share, not for its users: the texts its
// controls show and compare with, the oscillator list's two stochastic items, and short ways
// to the program-wide groups the window reads and sets.
#pragma once

#include "chartsel/selection.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"

#include <QString>

#include <cstddef>

namespace chartsel::chtselshared {

inline const QString Latest = QStringLiteral("LATEST");
inline const QString PointAndFigure = QStringLiteral("Point & Figure");
inline const QString Candlestick = QStringLiteral("Candlestick");
inline const QString SelectTitle = QStringLiteral("Chart Select");

// The oscillator list's items of the fast and the slow stochastic, which share one code.
inline constexpr int FastStochastic = 16;
inline constexpr int SlowStochastic = 17;

inline data::CurrentRecords& cur()
{
    return data::current();
}

inline painter::ChartSelection& sel()
{
    return painter::chartSelection();
}

inline painter::ChartModes& modes()
{
    return painter::chartModes();
}

inline SelectionState& state()
{
    return selectionState();
}

inline bool fullListInForce()
{
    return frame::runState().CurList == FullList;
}

inline int colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

} // namespace chartsel::chtselshared
