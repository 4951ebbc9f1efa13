// A saved chart for the sample installation: a small display list in the program folder's
// chtsave folder, so File > Show Saved Chart has something to draw before the user saves one.
#pragma once

#include <QString>

namespace tools {

// Writes chtsave/ACM-sample.cht under `programFolder` (the folder made when missing): a title,
// sixty days of an invented share's closes as a line chart, a trendline and a note. Raises the
// file errors.
void writeSampleSavedChart(const QString& programFolder);

} // namespace tools
