// What the chart settings dialogs ask of the chart window, and the number rule their boxes share.
#pragma once

#include <QString>

#include <optional>

namespace chartsettings {

// Draws the chart on show again with the current settings (the chart window's Command3(2)),
// when the chart window is open.
void redrawChartOnShow();

// Shows the chart at the next list position (the chart window's Command2), when the chart
// window is open.
void showNextChart();

// `value` taken to the nearest whole number, halves to the even one; none when that does not
// fit a 16-bit integer.
std::optional<qint16> wholeInt16(double value);

// The leading number of `text` (platform::Val) taken as wholeInt16.
std::optional<qint16> leadingInt16(const QString& text);

// Installs every dialog of this library in the hooks of the chart window, the chart selection
// window and the frame, so their menu items and buttons open them.
void installChartSettingsDialogs();

} // namespace chartsettings
