/*
 * Runs the Watchlists window. build lays out the label, the two broker options, three buttons and
 * the six-column grid, and Form_Load restores the stored broker, window size and column widths.
 * Connect checks that the download folder lies under a hand-off folder; handOff then empties the
 * prices file there and writes the broker token, Quotelet is run and waited for, and showPrices
 * fills the grid from that file. BrokerToken is set on load, on an option click and again in
 * handOff, and Form_QueryUnload saves it with the size and widths unless Loading is still set.
 * Every path through Connect ends with the main menus enabled again.
 */
#include "snapshots/watchlist.h"

#include "frame/folders.h"
#include "frame/mainmenus.h"
#include "frame/settings.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "snapshots/watchlistprices.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace snapshots {

using platform::MsgButtons;
using platform::Trim;

namespace {

const QString title = QStringLiteral("Watchlists");
const QString brokerSection = QStringLiteral("Download");
const QString brokerKey = QStringLiteral("Broker");
// Setting names for the window's width and height and the comma-joined column widths; Form_Load
// reads them and Form_QueryUnload writes them.
const QString widthName = QStringLiteral("WatchWth");
const QString heightName = QStringLiteral("WatchHgt");
const QString columnsName = QStringLiteral("WatchCols");
// Quotelet by its fixed name: nothing read from a file or a setting chooses the program.
const QString quoteletProgram = QStringLiteral("quotelet");
// One heading per column, in the same order as the cells watchRow returns; entry 0 heads grid
// column 1.
const char* const headings[WatchColumns] = {"Code", "Open", "High", "Low", "Close", "Volume"};
// Alignment codes passed to setSelectionAlignment in showPrices: centre for the code column, right
// for the numeric columns, middle vertically for both.
constexpr int alignCentre = 3;
constexpr int alignRight = 4;
constexpr int alignMiddle = 2;

// A function-local static, so the folder set by useProgramFolder lasts for the whole run; empty
// means no folder was given.
QString& programFolder()
{
    static QString folder;
    return folder;
}

// Quotelet's working folder is the folder given to useProgramFolder, or the folder of this
// executable when none is set.
QString quoteletFolder()
{
    return programFolder().isEmpty() ? QCoreApplication::applicationDirPath() : programFolder();
}

// A stored size: its number when above 1, else none (the design size stays).
int storedSize(const QString& name)
{
    // The default "1" fails the "above 1" test, so a missing setting returns 0.
    const QString text = frame::GetSetting(name, QStringLiteral("1"));
    const double value = platform::IsNumeric(text) ? platform::Val(text) : 0;
    // A value of 1 or less, or of a million or more, gives 0. For example, "7200.4" gives 7200 and
    // "0.5" gives 0, so the caller keeps the design size.
    return value > 1 && value < 1.0e6 ? int(platform::Round(value)) : 0;
}

// Sets the current folder back to the system folder after handOff changed it. The last character
// of SystemPath is dropped and blanks are trimmed before chDir, and a folder that cannot be
// entered is ignored, so Connect can still re-enable the menus.
void backToProgramFolder()
{
    try {
        const QString system = frame::folders().SystemPath;
        platform::chDir(Trim(platform::Left(system, std::max<qsizetype>(0, system.size() - 1))));
    } catch (const platform::RuntimeError&) {
    }
}

} // namespace

// An empty folder makes quoteletFolder fall back to the application folder.
void Watchlist::useProgramFolder(const QString& folder)
{
    programFolder() = folder;
}

void Watchlist::build()
{
    setCaption(title);
    // Narrower than the design, so that it fits the frame at its first size: the controls
    // end well short of the design's right edge, and the grid follows the window's width.
    move(0, 0, 8880, 4440);
    using namespace platform;
    Label1 = new Label(widget(), QStringLiteral("Label1"));
    Label1->place(120, 120, 5040, 1260);
    Frame1 = new Frame(widget(), QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Your Broker"));
    Frame1->place(5280, 60, 1740, 1020);
    // Index 0 is the first broker and index 1 the second. Option1_Click and handOff read only
    // index 0's value to choose the token.
    Option1.add(0, new OptionButton(Frame1))->setText(QStringLiteral("COMMSEC"));
    Option1[0]->place(120, 300, 1560, 300);
    Option1.add(1, new OptionButton(Frame1))->setText(QStringLiteral("E*TRADE"));
    Option1[1]->place(120, 630, 1560, 300);
    Option1[0]->setChecked(true);
    const char* const buttons[] = {"Connect", "Cancel", "Update Charts"};
    // The buttons are stacked 480 units apart: index 0 Connect, 1 Cancel, 2 Update Charts. These
    // are the indices Command1_Click dispatches on.
    for (int i = 0; i < 3; ++i) {
        Command1.add(i, new CommandButton(widget()))->setText(QString::fromLatin1(buttons[i]));
        Command1[i]->place(7200, 120 + i * 480, 1260, 400);
    }
    // Updating the charts from these prices is no part of the window: the button never shows.
    Command1[2]->setVisible(false);
    Command1[2]->setEnabled(false);
    // This width is only a starting point, since Form_Resize stretches the grid to the window. The
    // top at 1440 clears the label and the frame.
    SS1 = new SheetGrid(widget(), QStringLiteral("SS1"));
    SS1->place(120, 1440, 9105, 2400);

    Option1.on(&OptionButton::onClick, [this](int index) { Option1_Click(index); });
    Command1.on(&CommandButton::onClick, [this](int index) { Command1_Click(index); });
}

void Watchlist::Form_Load()
{
    // Loading stays true until the widths are applied, so a close during load skips the save in
    // Form_QueryUnload.
    Loading = true;
    move(0, 0);
    ColsSaved = false;
    // The setting picks the checked option and the token together, so BrokerToken matches the
    // shown choice before any click.
    const bool second = secondBrokerChosen(frame::ReadIni(brokerSection, brokerKey));
    Option1[second ? 1 : 0]->setValue(true);
    BrokerToken = QLatin1String(second ? SecondBrokerToken : FirstBrokerToken);
    Label1->setText(QStringLiteral(
        "If you have an ETrade or Commsec account you can access this direct from within this "
        "MERU program.\r\nAfter loggiing in click the collect snapshot data icon located in the "
        "top left hand corner of the screen.\r\nIf your watchlist prices are available they will "
        "be listed.\r\n"));
    SS1->setMaxRow(1);
    SS1->setMaxCol(WatchColumns);
    for (int c = 1; c <= WatchColumns; ++c) {
        SS1->setHeadingText(c, QString::fromLatin1(headings[c - 1]));
    }
    if (const int w = storedSize(widthName)) {
        setWidth(w);
    }
    if (const int h = storedSize(heightName)) {
        setHeight(h);
    }
    // The default "0" means no widths were saved; ColsSaved records whether the stored text is
    // anything else.
    const QString saved = frame::GetSetting(columnsName, QStringLiteral("0"));
    ColsSaved = Trim(saved) != QLatin1String("0");
    // The default column width is a seventh of the grid: w is a fourteenth and twice it is passed.
    // For a grid 9105 units wide, 9105 / 14 = 650.36, doubled and rounded, gives 1301 per column.
    const double w = SS1->unitsWidth() / 14;
    const std::array<int, WatchColumns> widths =
        watchColumnWidths(ColsSaved ? saved : QStringLiteral("0"), int(platform::Round(w * 2)));
    for (int c = 1; c <= WatchColumns; ++c) {
        try {
            SS1->setColWidth(c, widths[size_t(c - 1)]);
        } catch (const platform::RuntimeError&) {
            // A width the grid refuses is passed over.
        }
    }
    Loading = false;
}

void Watchlist::Form_Resize()
{
    // Nothing is done before build has made the grid, or while windowState is 1.
    if (!SS1 || windowState() == 1) {
        return;
    }
    // The grid keeps its left and top offsets and fills the rest, less a 100-unit margin. For
    // example, a scale width of 8760 with the grid's left at 120 gives 8760 - 220 = 8540.
    const double w = scaleWidth() - (SS1->unitsLeft() + 100);
    const double h = scaleHeight() - (SS1->unitsTop() + 100);
    // A window smaller than the grid's offsets leaves the grid as it is.
    if (w > 0 && h > 0) {
        SS1->setUnitsWidth(w);
        SS1->setUnitsHeight(h);
    }
}

void Watchlist::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // A close during Form_Load saves nothing, so values from a half-finished load never overwrite
    // the stored ones.
    if (Loading) {
        return;
    }
    qint16 written = 0;
    // The broker is stored as "1" for the second broker's token and "0" otherwise, the values
    // secondBrokerChosen reads back.
    frame::WriteIni(brokerSection, brokerKey,
                    Trim(BrokerToken) == QLatin1String(SecondBrokerToken) ? QStringLiteral("1")
                                                                          : QStringLiteral("0"),
                    written);
    frame::SaveSetting(widthName, QString::number(width()));
    frame::SaveSetting(heightName, QString::number(height()));
    // Widths are read back from the grid, so columns the user dragged are kept and Form_Load
    // restores them through watchColumnWidths.
    std::array<int, WatchColumns> widths{};
    for (int c = 1; c <= WatchColumns; ++c) {
        widths[size_t(c - 1)] = SS1->colWidth(c);
    }
    frame::SaveSetting(columnsName, watchColumnWidthsText(widths));
    frame::EnableMainMenus();
}

void Watchlist::Option1_Click(int index)
{
    Q_UNUSED(index);
    // The index is not used: any click derives the token again from option 0's state, so
    // BrokerToken follows whichever option is now checked.
    BrokerToken = QLatin1String(Option1[0]->value() ? FirstBrokerToken : SecondBrokerToken);
}

void Watchlist::Command1_Click(int index)
{
    // Index 2, Update Charts, has no branch and does nothing here.
    if (index == 0) {
        Connect();
    } else if (index == 1) {
        frame::EnableMainMenus();
        unload();
    }
}

void Watchlist::Connect()
{
    // The menus stay disabled for the whole blocking run; each return path below enables them
    // again.
    frame::DisableMainMenus();
    // For example, a download folder "/data/download/Out/" gives "/data/download". A folder that
    // does not end in the Out folder gives empty, which leads to the message below.
    const QString folder = handOffFolder(frame::folders().DLPath);
    if (folder.isEmpty() || !QFileInfo(platform::resolveCase(folder)).isDir()) {
        platform::msgBox(QStringLiteral("The download folder ") + frame::folders().DLPath +
                             QStringLiteral(" is not inside a folder that can hand prices over. "
                                            "Check the download folder in the download settings."),
                         MsgButtons::OK, title);
        frame::EnableMainMenus();
        return;
    }
    // Quotelet runs only after both hand-off files are written; a failed write has already shown
    // its own message.
    if (handOff(folder)) {
        // runAndWait blocks until Quotelet exits. If it fails to start, the error is reported but
        // showPrices still runs, and the file handOff emptied gives the "not available" row.
        const platform::RunResult run = platform::runAndWait(quoteletProgram, quoteletFolder());
        if (!run.started) {
            platform::msgBox(QStringLiteral("Quotelet could not be started from ") +
                                 quoteletFolder() + QStringLiteral(": ") +
                                 platform::errorDescription(run.error),
                             MsgButtons::OK, title);
        }
        showPrices(folder);
    }
    // handOff moved the current folder into the hand-off folder; it is moved back whether or not
    // Quotelet ran.
    backToProgramFolder();
    frame::EnableMainMenus();
}

bool Watchlist::handOff(const QString& folder)
{
    // The token is read from the options again, so a Connect always uses the choice shown.
    BrokerToken = QLatin1String(Option1[0]->value() ? FirstBrokerToken : SecondBrokerToken);
    try {
        platform::chDir(folder);
        // The prices file is emptied first, so a run that writes nothing shows "not available"
        // instead of the previous run's prices.
        platform::writeFileAtomically(folder + QLatin1Char('/') + QLatin1String(PricesFileName),
                                      QByteArray());
        platform::doEvents();
        // The token is written as Latin-1 with a CRLF line end, after the prices file has been
        // cleared.
        platform::writeFileAtomically(folder + QLatin1Char('/') + QLatin1String(TokenFileName),
                                      BrokerToken.toLatin1() + "\r\n");
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("Quotelet could not be started: the hand-off folder ") +
                             folder + QStringLiteral(" cannot be written (") + e.description() +
                             QStringLiteral(")."),
                         MsgButtons::OK, title);
        return false;
    }
    return true;
}

void Watchlist::showPrices(const QString& folder)
{
    // The grid is cut back to one row and row 1's values are cleared across all columns before
    // anything is added.
    SS1->setMaxRow(1);
    SS1->clearRange(1, 1, 1, SS1->maxCol(), platform::SheetGrid::Clear::Values);
    const QString path = folder + QLatin1Char('/') + QLatin1String(PricesFileName);
    // A file that fileNotEmpty rejects gives a second row, with the message in row 1.
    if (!platform::fileNotEmpty(path)) {
        SS1->setMaxRow(2);
        SS1->setText(1, 1, QStringLiteral(" Watchlist data not available"));
        return;
    }
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        // Each line becomes a new row after the current last one, so with maxRow 1 the first line
        // lands in row 2. A read error ends the loop but keeps the rows already added.
        while (!file.eof()) {
            const std::array<QString, WatchColumns> cells = watchRow(file.lineInput());
            const int row = SS1->maxRow() + 1;
            SS1->setMaxRow(row);
            for (int c = 1; c <= WatchColumns; ++c) {
                SS1->setText(row, c, cells[size_t(c - 1)]);
            }
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The prices could not be read from ") + path +
                             QStringLiteral(": ") + e.description(),
                         MsgButtons::OK, title);
    }
    // Alignment also runs after a read error: column 1 is centred and columns 2 to 6 right-aligned
    // over every row, then the selection goes back to the first cell.
    const int rows = SS1->maxRow();
    SS1->setSelection(1, 1, rows, 1);
    SS1->setSelectionAlignment(alignCentre, false, alignMiddle);
    SS1->setSelection(1, 2, rows, WatchColumns);
    SS1->setSelectionAlignment(alignRight, false, alignMiddle);
    SS1->setSelection(1, 1, 1, 1);
    // Update Charts is enabled once prices have been shown, although build keeps it hidden.
    Command1[2]->setEnabled(true);
}

} // namespace snapshots
