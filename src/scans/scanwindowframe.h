// The pieces of the scan windows' shared frame that live on the windows: the list choice, the
// class box with its check box, its check on leaving and its picker, the progress window of a
// run and the closing message of Chart Scans 2, 3 and 5.
#pragma once

#include "scans/scanframe.h"
#include "scans/scanlistprint.h"
#include "scans/scanprogress.h"

#include "platform/errors.h"
#include "platform/ui/controls.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Form;
class RepaintPacer;
}

namespace scans {

// Fills the list choice with scanListEntries().
void FillCombos(platform::ComboBox& combo);

// The class box leaving the focus: formats a number to three digits, or shows ClassIdMessage
// (title "Chart Scan") and empties the box.
void checkClassBox(platform::TextBox& box);

// Enter in the class box moves the focus on, as Tab does.
void classBoxKeyPress(int& keyAscii);

// Opens the class list as a picker for `callerCode`; a pick writes the id into `box` of the
// window that opened it and ticks `check` (a window since closed is left alone).
void openClassPicker(qint16 callerCode, QPointer<platform::TextBox> box,
                     QPointer<platform::CheckBox> check);

// The progress window of a run: shown with "Checking Data - WAIT", its bar and labels; unloaded
// when the object goes.
class ScanTaskBox
{
public:
    // `top` is the progress window's top edge in twips; `caption` replaces the window's own
    // ("Task Box") when given.
    explicit ScanTaskBox(int top, const std::optional<QString>& caption = std::nullopt);
    ~ScanTaskBox();
    ScanTaskBox(const ScanTaskBox&) = delete;
    ScanTaskBox& operator=(const ScanTaskBox&) = delete;

    // The progress reports of a run, updating the window; `pacer` paints them at a screen's
    // pace.
    ScanProgress progress(platform::RepaintPacer& pacer);
};

// A criterion refused: its message under `title` and the focus to `focus` when given; false.
bool refuseCriterion(const QString& message, const QString& title, platform::TextBox* focus);

// The closing-price range of Chart Scans 2, 3 and 5 when `check` is ticked: a minimum of 0 or
// less is 0.005; a maximum of 0 or below the minimum is refused ("Price values invalid").
// `use` is set only when the range counts.
bool readPriceRange(const platform::CheckBox& check, const platform::TextBox& minBox,
                    platform::TextBox& maxBox, float& minPrice, float& maxPrice, bool& use);

// The industry class of Chart Scans 2, 3 and 5 when `check` is ticked: a number, kept as three
// digits; anything else is refused ("Industry Class invalid"). `use` is set only when it counts.
bool readIndustryClass(const platform::CheckBox& check, platform::TextBox& box, QString& code,
                       bool& use);

// One security that a list scan found, as its window shows and keeps it.
struct ListScanMatch
{
    qint32 nameRecNo = 0;
    QString code;
    QString listRow;
    QString textLine; // the line of the scan's text file, when it has one
};

// What stays on screen after a list scan's run.
struct ListScanOutcome
{
    QString textFile;    // the scan's text file in the data folder; empty for none
    QString storedLine1; // the two lines of the closing message after a run that found some
    QString storedLine2;
};

// A match of a list scan's run, told as soon as it is found.
using ListScanFound = std::function<void(const ListScanMatch& match)>;
// A list scan's run: it reports its walk to `progress` and each match to `found`; false when
// it had no securities to walk (a chart list chosen without a file name, an empty source),
// which leaves the results as they were.
using ListScanRun = std::function<bool(const ScanProgress& progress, const ListScanFound& found)>;

// The run of Chart Scans 2, 3 and 5: the hourglass and the frame's menus off while `run` works
// under the progress window (its top at `progressTop` twips, no caption). Each match becomes a
// row at the end of `list` as it is found, the newest shown at a screen's pace; at the end the
// matches become list Z (and the text file with their lines), then the closing message under
// `title`. A run that a file error ends (a file that could not be read, results that could not
// be written) takes its rows away again, as the message says the previous results are kept:
// the list shows no row that list Z does not hold.
void runListScan(platform::ListBox& list, int progressTop, const QString& title,
                 const ListScanOutcome& outcome, const ListScanRun& run);

// "Print" of Chart Scans 2, 3 and 5: the print dialog, the chart font chosen first when none
// is set (`chooseFont`), then one document per copy of every row of `list`. A failed print
// says so in a message titled `title`.
void printScanListCommand(const platform::ListBox& list, const ScanListLayout& layout,
                          bool chooseFont, const QString& title);

// The closing message of Chart Scans 2, 3 and 5 after a run that found something: the two
// lines given, " from the" and " Chart Selection Window." on a line of its own.
QString storedResultsMessage(const QString& firstLine, const QString& secondLine);
inline constexpr QLatin1String
    NothingFoundMessage("No records for the criteria selected were found");

// The message of a run that a file error ended (a file that could not be read or replaced,
// or a name file or list too large for list Z): the previous results are kept, unless a result
// file that was replaced could not be put back, which the message then names.
QString scanFileErrorMessage(const platform::RuntimeError& error);

// The message of Chart Scan 1 when the rows it shows could not be stored as chart list Z.
QString scanStoreErrorMessage(const platform::RuntimeError& error);

} // namespace scans
