// Saved charts: the display list of the chart on show kept under a name of the user's (a
// ".cht" file, byte for byte the display list TCht.Tmp), and such a file drawn again on the
// chart window's price pane.
#pragma once

#include <QString>

namespace platform {
class PictureBox;
}

namespace chartwin {

inline constexpr QLatin1String SaveChartTitle("Save Chart");

// The saved chart last saved or chosen for display; printing reads it while a saved chart is
// on show.
QString& savedChartFile();

// What Save Chart as makes of the save window's answer.
enum class SaveAnswer {
    Invalid,      // "NOGOOD", or a name that could leave its folder: "File name invalid"
    Cancelled,    // "CANCEL": the chart is shown again
    BadExtension, // not ending in ".cht" (any case): "File extension must be .cht"
    Save,
};
SaveAnswer checkSaveAnswer(const QString& answer);

// Copies the display list `source` to `target` through a new file beside it that then takes the
// target's place, so a failure leaves an existing target as it was. Raises the platform's
// errors.
void copySavedChart(const QString& source, const QString& target);

// Draws the saved chart `path` on `pane`, which is cleared first (line width 1). Every line the
// chart reader knows is drawn but the point-and-figure boxes and thick points ("X", "K"); the
// result says whether the file was drawn: false for a file that cannot be read, holds no known
// line or stops at a bad one (what was drawn before stays).
bool ShowSavedChart(platform::PictureBox& pane, const QString& path);

} // namespace chartwin
