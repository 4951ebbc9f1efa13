/*
 * Saves the chart on show under a user's ".cht" name and draws such files again. Save Chart as
 * runs the SaveMeru window and reads its answer back from data::current().CurCode. It sorts the
 * answer with checkSaveAnswer, asks before overwriting, and then copies the display list from the
 * chart data folder. Display Saved Chart lets the user pick a file and records it in
 * savedChartFile. It then puts the panes to price only, turns the grid off and replays the file
 * through ShowSavedChart, which marks the chart state as showing a saved chart.
 */
#include "chartwin/savedcharts.h"

#include "chartwin/chts.h"
#include "chartwin/savemeru.h"
#include "data/current.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "painter/displaylist.h"
#include "painter/drawchart.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/displayreplay.h"

#include <QFileInfo>

namespace chartwin {

namespace {

constexpr qint16 SaveChartAction = 16;
const QString ExtensionMessage = QStringLiteral("File extension must be .cht");

// Only the last four characters are compared, upper-cased, so "bhp.Cht" passes. A shorter name is
// compared whole and can never match.
bool hasChartExtension(const QString& name)
{
    return platform::UCase(name.right(4)) == QLatin1String(".CHT");
}

// Strips every trailing "/" but keeps a lone "/": "/data/cht//" becomes "/data/cht", and "/" stays
// "/".
QString withoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/')) {
        folder.chop(1);
    }
    return folder;
}

} // namespace

// A function-local static, so every caller shares one string. Both commands set it even when the
// answer is then rejected.
QString& savedChartFile()
{
    static QString file;
    return file;
}

// The sentinels are checked first, then the name part, then the extension. An answer ending in "/"
// (e.g. "/cht/") has an empty name, which skips the stem test and is reported as BadExtension.
SaveAnswer checkSaveAnswer(const QString& answer)
{
    if (answer == QLatin1String("NOGOOD")) {
        return SaveAnswer::Invalid;
    }
    if (answer == QLatin1String("CANCEL")) {
        return SaveAnswer::Cancelled;
    }
    // With no "/", lastIndexOf gives -1, so the name is the whole answer.
    const QString name = answer.mid(answer.lastIndexOf(u'/') + 1);
    if (!name.isEmpty() && !platform::isSafeFileStem(name)) {
        return SaveAnswer::Invalid;
    }
    if (!hasChartExtension(answer)) {
        return SaveAnswer::BadExtension;
    }
    return SaveAnswer::Save;
}

void copySavedChart(const QString& source, const QString& target)
{
    platform::fileCopy(source, target);
}

bool ShowSavedChart(platform::PictureBox& pane, const QString& path)
{
    // Set before drawing and never cleared here; it stays set even when the file fails.
    painter::chartState().ShowingSaved = true;
    platform::setScreenMousePointer(platform::PointerHourglass);
    pane.setDrawWidth(1);
    pane.cls();
    bool drawn = false;
    // Trendlines replay at the printing line width; one out of range is put back to 2, as
    // printing does.
    frame::ChartDefaults& defaults = frame::chartDefaults();
    if (defaults.LineWidth < 1 || defaults.LineWidth > 10) {
        defaults.LineWidth = 2;
    }
    try {
        // A read failure throws, and the catch below turns it into false.
        const painter::DisplayListContents list = painter::readDisplayList(path);
        QString fontMarker;
        print::DisplayReplay replay(pane, 1, 1, fontMarker, false);
        for (const painter::DisplayElement& e : list.elements) {
            if (e.code != 'X' && e.code != 'K') {
                replay.draw(e);
            }
        }
        // True only when the file was read without an error and its format is valid.
        drawn = !list.formatInvalid;
    } catch (const platform::RuntimeError&) {
        drawn = false;
    }
    // Reached on both paths, because the catch does not rethrow, so the hourglass is always taken
    // away.
    platform::setScreenMousePointer(platform::PointerDefault);
    return drawn;
}

void Chts::cmSaveAs_Click()
{
    ResetChartTools();
    painter::chartModes().ActionCode = SaveChartAction;
    SaveMeru& dialog = SaveMeru::instance();
    dialog.load();
    dialog.setCaption(QStringLiteral("Save Chart As ..."));
    try {
        dialog.Dir1->setPath(withoutTrailingSlash(frame::folders().ChtSavePath));
    } catch (const platform::RuntimeError&) {
        // A missing chtsave folder leaves the list where it opened; the user picks another.
    }
    // The proposed name is the current security's trimmed code with ".cht" added.
    dialog.Text1->setText(platform::Trim(data::current().NameRec.Code) + QStringLiteral(".cht"));
    // Preset so that a window which never writes an answer reads as a cancel.
    data::current().CurCode = QStringLiteral("CANCEL");
    dialog.showModal();
    const QString answer = data::current().CurCode;
    // Stored before it is checked, so a rejected answer is still recorded.
    savedChartFile() = answer;
    switch (checkSaveAnswer(answer)) {
    case SaveAnswer::Invalid:
        platform::msgBox(QStringLiteral("File name invalid"), platform::MsgButtons::OK,
                         SaveChartTitle);
        return;
    case SaveAnswer::Cancelled:
        Command3[2]->press();
        return;
    case SaveAnswer::BadExtension:
        platform::msgBox(ExtensionMessage, platform::MsgButtons::OK, SaveChartTitle);
        return;
    case SaveAnswer::Save:
        break;
    }
    // The overwrite question is asked only when the file exists. Any reply but OK stops with
    // "CHART NOT SAVED" and leaves the file alone.
    if (platform::fileExists(answer) &&
        platform::msgBox(answer + QStringLiteral(" already exists - Overwrite"),
                         platform::MsgButtons::OKCancel,
                         SaveChartTitle) != platform::MsgAnswer::OK) {
        platform::msgBox(QStringLiteral(" CHART NOT SAVED "), platform::MsgButtons::OK,
                         SaveChartTitle);
        return;
    }
    try {
        // The source is the display list in the chart data folder; the copy replaces the target
        // only after a successful copy.
        copySavedChart(painter::displayListPath(frame::folders().ChtDataPath), answer);
    } catch (const platform::RuntimeError& e) {
        // The platform's error text goes on a second line under the message.
        platform::msgBox(QStringLiteral(" CHART NOT SAVED ") + u'\n' + e.description(),
                         platform::MsgButtons::OK, SaveChartTitle);
        return;
    }
    platform::msgBox(QStringLiteral(" CHART SAVED "), platform::MsgButtons::OK, SaveChartTitle);
}

void Chts::cmSSavedCht_Click()
{
    ResetChartTools();
    const QString chosen = platform::openFileBox(QStringLiteral("Display Saved Chart"),
                                                 withoutTrailingSlash(frame::folders().ChtSavePath),
                                                 QStringLiteral("Saved charts (*.cht)"));
    // An empty choice means the box was cancelled, and savedChartFile keeps its old value.
    if (chosen.isEmpty()) {
        return;
    }
    // Recorded before the extension check, like the save path.
    savedChartFile() = chosen;
    if (!hasChartExtension(chosen)) {
        platform::msgBox(ExtensionMessage, platform::MsgButtons::OK,
                         QStringLiteral("Saved Charts"));
        return;
    }
    SetPanesPriceOnly();
    // The picture is to hold a saved chart, no chart of the current security.
    GridOFF();
    // Drawn on Picture1; a false result brings the invalid-chart message, but whatever was drawn
    // before the failure stays on the pane.
    if (!ShowSavedChart(*Picture1, chosen)) {
        platform::msgBox(painter::SavedChartInvalidMessage, platform::MsgButtons::OK,
                         painter::SavedChartTitle);
    }
}

} // namespace chartwin
