/*
 * Runs the "Data Folders" window: one row for each data type, each with an option button, a folder
 * text box and a folder icon that opens the Locate picker. folderWindowState().DataPathsNotify
 * picks the mode. In settings mode all folders can be edited and saved, and a choice is mirrored
 * into the Text2 box of a loaded CPath window. In current-folder mode, which
 * chooseCurrentDataFolder opens, only rows whose folder holds the name file can be chosen, and
 * choosing one switches ChtDataPath at once and writes it to the ini file. SAVE normalises the
 * folders, offers to create missing ones, writes the folder list with the chosen row's selector,
 * and restores the folders in memory if that write fails.
 */
#include "frame/datafolders.h"

#include "frame/folderlists.h"
#include "frame/folderpicker.h"
#include "frame/folders.h"
#include "frame/folderwindowstate.h"
#include "frame/foldericon.h"
#include "frame/framestate.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "frame/pathdetails.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QFileInfo>
#include <QFrame>

#include <array>

namespace frame {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Data Folders");
// The name file that makes a folder a data folder.
const QString NamesFile = QStringLiteral("names.DAT");

struct RowText
{
    const char* label;
    const char* toolTip;
};

const std::array<RowText, DataTypeCount> RowTexts = {{
    {"Stocks ", "Australian Stocks & warrants - path usually c:\\Revizid\\Data\\"},
    {"Indices", "Australian Indices - path usually either c:\\Revizid\\Data\\  or  "
                "c:\\Revizid\\DataIDX\\"},
    {"Sydney Futures", "Sydney Futures - path usually c:\\Revizid\\DataSFE\\"},
    {"Put/Call Options", "Australian Put/Call Options - path usually c:\\Revizid\\DataOPT\\"},
    {"World Commodities", "World Commodities, Indices and Exchange Rates - path usually "
                          "c:\\Revizid\\DataOVS\\"},
    {"Stocks ", "London Stocks - path usually c:\\Revizid\\DataLSE\\"},
    {"Indices", "London Indices - path usually c:\\Revizid\\DataLSX\\"},
    {"Liffe Futures", "London Liffe Futures - path usually c:\\Revizid\\DataLIF\\"},
}};

constexpr double FirstRowTop = 960;
constexpr double RowPitch = 420;
// A little room between the groups Australia, International and London.
double rowTop(int row)
{
    // The top is 960 + row × 420 + gap, where the gap is 0 before WcmOvs, 120 from WcmOvs on, and
    // 240 from LsxStk on.
    const double groupGap = row >= LsxStk ? 240 : row >= WcmOvs ? 120 : 0;
    return FirstRowTop + row * RowPitch + groupGap;
}

bool settingsMode()
{
    // True for settings mode; chooseCurrentDataFolder clears it to open the window in
    // current-folder mode.
    return folderWindowState().DataPathsNotify;
}

// A row of the current-folder mode can be chosen only when its folder holds a name file.
bool holdsNameFile(const QString& folder)
{
    const QString f = Trim(folder);
    // A blank folder never counts, so an empty row cannot be chosen.
    return !f.isEmpty() && FileExists(joinPath(f, NamesFile));
}

bool isFolder(const QString& path)
{
    // The path's case is resolved before the test, because files are found without regard to case.
    return QFileInfo(resolveCase(path)).isDir();
}

} // namespace

DataPaths::DataPaths() : Form(QStringLiteral("DataPaths"), Kind::TopLevel) {}

DataPaths& DataPaths::instance()
{
    return formInstance<DataPaths>();
}

void DataPaths::build()
{
    setCaption(WindowTitle);
    move(0, 0, 10560, 5760);
    setFixedBorder(true);
    QWidget* w = widget();

    Label6 = new Label(w, QStringLiteral("Label6"));
    Label6->place(240, 120, 9480, 285);
    for (int head = 0; head < 2; ++head) {
        // The two heading labels sit in Label7 after the per-row entries, at indices DataTypeCount
        // and DataTypeCount + 1.
        Label* label = Label7.add(DataTypeCount + head, new Label(w));
        label->setText(head == 0 ? QStringLiteral("Data Type")
                                 : QStringLiteral("Current folder selected and path"));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->place(head == 0 ? 240 : 4560, 540, head == 0 ? 3480 : 5400, 285);
    }
    const char* groups[] = {"Australia", "International", "London"};
    const int groupRows[] = {AsxStk, WcmOvs, LsxStk};
    for (int g = 0; g < 3; ++g) {
        Label8.add(g, new Label(w))->setText(QString::fromLatin1(groups[g]));
        // Each group label is aligned with the first row of its group.
        Label8[g]->place(240, rowTop(groupRows[g]) + 30, 1440, 285);
    }
    // The row labels: Label1 and Label2 hold the Australian rows, Label4 the overseas row,
    // Label3 the London stocks and indices, Label5 the London futures.
    const std::array<Label*, DataTypeCount> rowLabels = {
        Label1.add(0, new Label(w)), Label1.add(1, new Label(w)), Label2.add(0, new Label(w)),
        Label2.add(1, new Label(w)), Label4 = new Label(w, QStringLiteral("Label4")),
        Label3.add(0, new Label(w)), Label3.add(1, new Label(w)),
        Label5 = new Label(w, QStringLiteral("Label5")),
    };
    for (int row = 0; row < DataTypeCount; ++row) {
        const double top = rowTop(row);
        rowLabels[row]->setText(QString::fromLatin1(RowTexts[row].label));
        rowLabels[row]->setToolTip(QString::fromLatin1(RowTexts[row].toolTip));
        rowLabels[row]->place(1680, top + 30, 1920, 285);
        // Label7 entries 0 to DataTypeCount - 1 show each row's data-type label next to the row
        // text.
        Label7.add(row, new Label(w))->setText(QString::fromLatin1(DataTypes[row].label));
        Label7[row]->place(3660, top + 30, 840, 285);
        Option1.add(row, new OptionButton(w))->place(4560, top + 30, 300, 255);
        Text1.add(row, new TextBox(w))->place(4920, top, 4920, 315);
        Picture1.add(row, makeFolderIcon(w, 9960, top));
    }
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("SAVE"));
    Command1->place(3180, 4860, 1335, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(5820, 4860, 1335, 420);

    // The control arrays pass the row index to the handler; the key-press handlers capture their
    // row instead.
    Option1.on(&OptionButton::onClick, [this](int row) { Option1_Click(row); });
    Picture1.on(&PictureBox::onClick, [this](int row) { Picture1_Click(row); });
    for (int row = 0; row < DataTypeCount; ++row) {
        Text1[row]->onKeyPress = [this, row](int& key) { Text1_KeyPress(row, key); };
    }
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void DataPaths::Form_Load()
{
    FolderWindowState& state = folderWindowState();
    if (settingsMode()) {
        CentreForm(*this);
        Label6->setText(QStringLiteral("Sets the folder locations for MERU data and the current "
                                       "path for viewing charts."));
    } else {
        // In current-folder mode the window is centred horizontally, and its top edge is placed at
        // half the screen height.
        move((screenWidth() - width()) / 2, screenHeight() / 2);
        // Cleared on every showing, so chooseCurrentDataFolder reports only a switch made during
        // this showing.
        state.DataPathChanged = false;
        Label6->setText(QStringLiteral("Set the current data path for viewing charts."));
    }

    std::vector<platform::ListLineFault> faults;
    // Line faults are collected rather than raised, so the window still opens and lists them after
    // the rows are set up. A missing selector reads as empty.
    const QString selector = Trim(readChtPaths(&faults).value_or(QString()));
    const auto& paths = folders().dataTypePaths;
    for (int row = 0; row < DataTypeCount; ++row) {
        Text1[row]->setText(Trim(paths[std::size_t(row)]));
    }

    // The rows are checked before any is chosen, so the current data folder never switches to
    // a folder without a name file.
    std::array<bool, DataTypeCount> usable;
    usable.fill(true);
    if (!settingsMode()) {
        for (int row = 0; row < DataTypeCount; ++row) {
            usable[std::size_t(row)] = holdsNameFile(paths[std::size_t(row)]);
            if (!usable[std::size_t(row)]) {
                Option1[row]->setEnabled(false);
                Option1[row]->setVisible(false);
                Text1[row]->setEnabled(false);
            }
        }
        // Close is hidden in current-folder mode.
        Command2->setVisible(false);
    }

    // An empty selector chooses row 0; a number outside the rows marks row 0 and chooses
    // nothing.
    const std::optional<int> row = selector.isEmpty() ? std::optional<int>(0)
                                                      : selectorRow(selector);
    if (!row) {
        // markRow checks row 0 with its signals blocked, so no click handling runs and the current
        // folder is not switched.
        markRow(0);
    } else if (usable[std::size_t(*row)]) {
        Option1[*row]->setValue(true);
    }
    if (!faults.empty()) {
        msgBox(QStringLiteral("These lines of %1 are not as the folder list keeps them. The "
                              "folders are shown as they were read: correct them before the "
                              "list is saved.\n\n%2")
                   .arg(QLatin1String(ChtPathsFileName), platform::listLineFaultsText(faults)),
               MsgButtons::OK, WindowTitle);
    }
}

void DataPaths::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    setScreenMousePointer(PointerDefault);
}

void DataPaths::markRow(int row)
{
    // The blocker stops the button's signals only while this function runs.
    QSignalBlocker blocker(Option1[row]);
    Option1[row]->setChecked(true);
}

void DataPaths::Option1_Click(int row)
{
    const QString folder = Trim(Text1[row]->text());
    // An empty row changes nothing, in either mode.
    if (folder.isEmpty()) {
        return;
    }
    if (settingsMode()) {
        CPath& paths = CPath::instance();
        if (paths.isLoaded()) {
            // In settings mode the choice only updates ChtDataPath and the path window's box;
            // nothing is written until SAVE.
            paths.Text2->setText(folder);
        }
    }
    folders().ChtDataPath = folder;
    if (!settingsMode()) {
        folderWindowState().DataPathChanged = true;
        setMainCaptionAtStart();
        // In current-folder mode the switch takes effect at once: the caption is redrawn, CurList
        // is set to 1 and the folder is written to the ini file; the written count is not checked.
        runState().CurList = 1;
        qint16 written = 0;
        WriteIni(MeruPathsSection, MeruPathsKey::ChtData, Trim(folders().ChtDataPath), written);
    }
}

void DataPaths::Picture1_Click(int row)
{
    setScreenMousePointer(PointerHourglass);
    // LocateCaller tells the picker which row it is filling, and CurrentForm names this window as
    // the picker's caller. Both are set before the modal call and CurrentForm is cleared after it
    // returns.
    folderWindowState().LocateCaller = qint16(row);
    frameState().CurrentForm = QStringLiteral("DataPaths");
    Locate::instance().showModal();
    setScreenMousePointer(PointerDefault);
    frameState().CurrentForm.clear();
}

void DataPaths::Text1_KeyPress(int row, int& keyAscii)
{
    Q_UNUSED(row);
    // Enter (13) is swallowed and moves focus to the next control instead of being typed.
    if (keyAscii == 13) {
        keyAscii = 0;
        focusNext();
    }
}

void DataPaths::Command1_Click()
{
    setScreenMousePointer(PointerHourglass);
    auto& paths = folders().dataTypePaths;
    // The folders are copied before editing so that a failed list write can put them back.
    const auto before = paths;
    for (int row = 0; row < DataTypeCount; ++row) {
        QString folder = Trim(Text1[row]->text());
        // A trailing slash is added, so "C:/data" becomes "C:/data/"; an empty row stays empty.
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) {
            folder += QLatin1Char('/');
        }
        paths[std::size_t(row)] = folder;
        Text1[row]->setText(folder);
    }

    bool anyFolder = false;
    for (const QString& folder : paths) {
        if (folder.isEmpty()) {
            continue;
        }
        anyFolder = true;
        if (isFolder(folder)) {
            continue;
        }
        // The pointer is reset before asking so the prompt shows a normal cursor.
        setScreenMousePointer(PointerDefault);
        if (msgBox(QStringLiteral("Directory ") + folder +
                       QStringLiteral(" does not exist. Create this directory ?"),
                   MsgButtons::YesNo, QStringLiteral("Create Directory")) == MsgAnswer::Yes) {
            try {
                mkDir(folder);
            } catch (const RuntimeError&) {
                // A folder that cannot be made is left missing, as the user will see.
            }
        }
    }
    // When every row is empty nothing is written and the window stays open, though the normalised
    // folders already stand in memory.
    if (!anyFolder) {
        msgBox(QStringLiteral("At least one data folder must be entered"), MsgButtons::OK,
               QStringLiteral("Chart Data Folders"));
        setScreenMousePointer(PointerDefault);
        return;
    }

    std::optional<int> chosen;
    // The first checked row wins; with none checked, chosen stays empty and selectorText is given
    // no row.
    for (int row = 0; row < DataTypeCount && !chosen; ++row) {
        if (Option1[row]->value()) {
            chosen = row;
        }
    }
    const QString selector = selectorText(chosen);
    try {
        writeChtPaths(selector);
    } catch (const RuntimeError& e) {
        // Nothing is kept: the folders stay as they were and the window stays open.
        paths = before;
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("The folder list %1 could not be saved.\n%2")
                   .arg(resolveCase(joinPath(folders().SystemPath, ChtPathsFileName)),
                        e.description()),
               MsgButtons::OK, WindowTitle);
        return;
    }
    if (settingsMode()) {
        // With no row chosen, row 0's folder is mirrored into the path window.
        const QString& folder = paths[std::size_t(chosen.value_or(0))];
        CPath& pathDetails = CPath::instance();
        if (!Trim(folder).isEmpty() && pathDetails.isLoaded()) {
            pathDetails.Text2->setText(folder);
            pathDetails.Text2->repaint();
        }
    }
    try {
        writeWMPaths(selector);
    } catch (const RuntimeError&) {
        // The download program's own list; the program itself never reads it.
    }
    // On success the hourglass is left in place, and Form_Unload resets it.
    unload();
}

void DataPaths::Command2_Click()
{
    unload();
}

bool chooseCurrentDataFolder()
{
    FolderWindowState& state = folderWindowState();
    // Clearing the flag opens the window in current-folder mode. showModal returns only after the
    // window closes, so the result reflects what Option1_Click set.
    state.DataPathsNotify = false;
    DataPaths::instance().showModal();
    return state.DataPathChanged;
}

} // namespace frame
