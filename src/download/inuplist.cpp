/*
 * Runs the update list window, where the user picks which stocks a download updates. A grid holds
 * code, category and name rows read from the update list file in the system folder. Beside it, a
 * checkable list shows every code of the master list, and 26 letter labels jump to each letter's
 * first code. Three options set UpdateAll and NoWarrants in the download settings and grey the
 * grid unless only listed stocks are updated. Edits, sorts and added or deleted rows set
 * ListChanged, which closing turns into a save question; a failed save keeps the window open.
 */
#include "download/inuplist.h"

#include "data/masterlist.h"
#include "download/updatelist.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/recsav.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/listtext.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

namespace download {

namespace {

using platform::MenuEntry;
constexpr platform::MenuKind Top = platform::MenuKind::Top;
constexpr platform::MenuKind Item = platform::MenuKind::Item;

// name, index, parent, kind, caption, shortcut, help, hidden, disabled
const std::vector<MenuEntry> menuTree = {
    {"ulFile", -1, "", Top, "&File", "", 0, false, false},
    {"ulSave", -1, "ulFile", Item, "&Save List", "", 0, false, false},
    {"ulPrint", -1, "ulFile", Item, "&Print List", "", 0, false, false},
    {"ulClose", -1, "ulFile", Item, "&Close", "", 0, false, false},
    {"ulEdit", -1, "", Top, "&Edit", "", 0, false, false},
    {"ulAddRows", -1, "ulEdit", Item, "&Add Row/s", "", 0, false, false},
    {"ulDelRows", -1, "ulEdit", Item, "&Delete Row/s", "", 0, false, false},
};

const QString listTitle = QStringLiteral("Update List");
const int white = 255 + 256 * 255 + 65536 * 255;
const int grey = 192 + 256 * 192 + 65536 * 192;
const int navy = 65536 * 128;

// Grid columns are 1-based; row 0 is the heading row that SS1_Click sorts on.
constexpr int CodeCol = 1;
constexpr int CatCol = 2;
constexpr int NameCol = 3;

// Grid geometry in twips.
constexpr double GridLeft = 120;
constexpr double RightLeft = 5100; // List1, the letters and the name label
constexpr double ButtonHeight = 375;

QString withoutCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

// A typed code or name that the list file could not give back as typed is refused at once.
bool refusedForTheList(const QString& text)
{
    const QString fault = platform::listTextFault(text, platform::ListSplit::Delimited);
    if (fault.isEmpty()) {
        return false;
    }
    platform::msgBox(QStringLiteral("This entry cannot be saved in the list: it ") + fault);
    return true;
}

} // namespace

INUpList::INUpList() : Form(QStringLiteral("INUpList"), Kind::MdiChild) {}

INUpList& INUpList::instance()
{
    return platform::formInstance<INUpList>();
}

void INUpList::build()
{
    setCaption(QStringLiteral("Download Update List"));
    move(0, 0, 9900, 6600);
    platform::addMenuTree(*this, menuTree, [this](const QString& name) {
        if (name == QLatin1String("ulSave")) {
            SaveUpdateList();
        } else if (name == QLatin1String("ulPrint")) {
            ulPrint_Click();
        } else if (name == QLatin1String("ulClose")) {
            unload();
        } else if (name == QLatin1String("ulAddRows")) {
            ulAddRows_Click();
        } else if (name == QLatin1String("ulDelRows")) {
            ulDelRows_Click();
        }
    });

    Frame1 = new platform::Frame(widget(), QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("DOWNLOAD OPTIONS"));
    Frame1->place(GridLeft, 60, 4620, 1260);
    const char* captions[] = {"Update ALL STOCKS", "Update ONLY the stocks listed below",
                              "Update ALL stocks but exclude WARRANTS"};
    // The three options are stacked 300 units apart inside Frame1; their index is the one
    // Option1_Click and SaveUpdateList test.
    for (int i = 0; i < 3; ++i) {
        platform::OptionButton* option = Option1.add(i, new platform::OptionButton(Frame1));
        option->place(180, 270 + i * 300, 4300, 285);
        option->setText(QLatin1String(captions[i]));
    }
    Option1[0]->setValue(true);

    SS1 = new platform::SheetGrid(widget(), QStringLiteral("SS1"));

    // The labels form two rows of 13: label i sits in column i % 13 and row i / 13, so "O" (i =
    // 14) is at left 5400 and top 420. The index is also the offset into LetterListPos.
    for (int i = 0; i < 26; ++i) {
        platform::Label* letter = Label1.add(i, new platform::Label(widget()));
        letter->place(RightLeft + (i % 13) * 300, 120 + (i / 13) * 300, 270, 270);
        letter->setText(QString(QChar('A' + i)));
        letter->setAlignment(Qt::AlignCenter);
        letter->setBorderStyle(1);
        letter->setCursor(Qt::PointingHandCursor);
    }
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->place(RightLeft, 780, 3900, 285);
    List1 = new platform::ListBox(widget(), QStringLiteral("List1"));
    List1->setCheckBoxStyle(true);
    List1->place(RightLeft, 1140, 4500, 4200);
    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Add checked items to list"));
    Command1->place(RightLeft, 5400, 2700, ButtonHeight);
    Label3 = new platform::Label(widget(), QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Cols"));
    Text1 = new platform::TextBox(widget(), QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("1"));

    Option1.on(&platform::OptionButton::onClick, [this](int i) { Option1_Click(i); });
    Label1.on(&platform::Label::onClick, [this](int i) { Label1_Click(i); });
    Command1->onClick = [this] { Command1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    Text1->onChange = [this] { Text1_Change(); };
    SS1->onClick = [this](int row, int col) { SS1_Click(row, col); };
    SS1->onEndEdit = [this](QString& text, bool& cancel) { SS1_EndEdit(text, cancel); };
    SS1->onKeyPress = [this](int& key) { SS1_KeyPress(key); };
}

void INUpList::Form_Load()
{
    // FormLoading stays true until the options below are set, so Option1_Click, when it runs for
    // those changes, neither warns nor marks the list changed.
    FormLoading = true;
    frame::FrameState& frameState = frame::frameState();
    move(0, 0);
    if (frameState.MainInnerHeight > 0) {
        setHeight(int(frameState.MainInnerHeight));
    }
    frameState.CurrentForm = QStringLiteral("INUPList");

    const double gridTop = Frame1->unitsTop() + Frame1->unitsHeight() + 10;
    // The width 5100 − 4·120 = 4620 matches Frame1's width, and the height is at least 600 however
    // small the window is.
    SS1->place(GridLeft, gridTop, Label2->unitsLeft() - 4 * GridLeft,
               std::max(600.0, scaleHeight() - 10 - gridTop));
    SS1->setMaxCol(3);
    SS1->setMaxRow(1);
    SS1->setColWidth(CodeCol, 1280);
    SS1->setColWidth(CatCol, 512);
    SS1->setColWidth(NameCol, 2816);
    SS1->setHeadingText(CodeCol, QStringLiteral("ASX Code"));
    SS1->setHeadingText(CatCol, QStringLiteral("CAT."));
    SS1->setHeadingText(NameCol, QStringLiteral("Name"));
    const frame::ChartDefaults& chart = frame::chartDefaults();
    // A font size that is zero, negative or not a number gives 9.
    const double size = platform::Val(chart.CFontSize) > 0 ? platform::Val(chart.CFontSize) : 9;
    if (!platform::Trim(chart.CFont).isEmpty()) {
        SS1->setDefaultFont(platform::Trim(chart.CFont), size);
    }

    UpdateListFile = platform::joinPath(frame::folders().SystemPath, UpdateListFileName);
    data::BuildMasterListTables();
    // Zeroed first, so a letter the index gives no start for, or an index that fails to read,
    // makes lookUp answer false for codes of that letter.
    LetterStartRec.fill(0);
    try {
        const std::array<qint16, 26> starts = data::readMasterIndex(
            platform::joinPath(frame::folders().SystemPath, data::MasterIndexFileName));
        std::copy(starts.begin(), starts.end(), LetterStartRec.begin());
    } catch (const platform::RuntimeError&) {
        // An index that cannot be read leaves every letter without a start.
    }

    // The grid is filled and formatted before the code list is loaded; the option is then chosen
    // from the settings.
    ShowUpdateList();
    formatRows();
    ShowFullCodesList();
    if (List1->listCount() > 1) {
        List1->setListIndex(0);
    }

    const frame::DownloadSettings& d = frame::downloadSettings();
    if (!d.UpdateAll) {
        Option1[1]->setValue(true);
    } else if (d.NoWarrants) {
        Option1[2]->setValue(true);
    } else {
        // Chosen from the design: only the grid's look follows.
        SS1->setEnabled(false);
        SS1->setBackColor(grey);
    }

    // Reset after all loading steps, so the window opens with nothing to save.
    ListChanged = false;
    SS1->setActiveCell(1, 1);
    SS1->setSelection(1, 1, 1, 1);
    FormLoading = false;
    platform::setScreenMousePointer(platform::PointerDefault);
}

void INUpList::Form_Resize()
{
    // There is nothing to lay out before SS1 exists or while windowState is 1.
    if (!SS1 || windowState() == 1) {
        return;
    }
    const double innerHeight = frame::frameState().MainInnerHeight > 0
                                   ? frame::frameState().MainInnerHeight
                                   : scaleHeight();
    SS1->setUnitsHeight(std::max(600.0, innerHeight - SS1->unitsTop() - 500));
    // The button sits 500 above the bottom. With a scaleHeight of 6000 its top is 5125, and List1,
    // which starts at 1140, gets 5125 − 50 − 1140 = 3935.
    const double buttonTop = scaleHeight() - 500 - ButtonHeight;
    Command1->setUnitsTop(buttonTop);
    List1->setUnitsHeight(std::max(600.0, buttonTop - 50 - List1->unitsTop()));
    List1->setUnitsWidth(std::max(1200.0, scaleWidth() - 200 - List1->unitsLeft()));
    const double boxLeft = Command1->unitsLeft() + Command1->unitsWidth() + 400;
    Label3->place(boxLeft, buttonTop + 45, 450, 285);
    Text1->place(boxLeft + 480, buttonTop, 450, ButtonHeight);
}

void INUpList::ShowUpdateList()
{
    // With no list file, the grid keeps its single blank row.
    if (!platform::fileExists(UpdateListFile)) {
        return;
    }
    std::vector<UpdateListEntry> entries;
    std::vector<platform::ListLineFault> faults;
    try {
        entries = readUpdateList(UpdateListFile, &faults);
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The update list cannot be read:\n") + e.description(),
                         platform::MsgButtons::OK, listTitle);
        return;
    }
    {
        // The grid lays the rows out once they are all in and formatted.
        const platform::GridFill fill(SS1);
        // Each entry goes into the current last row and the grid grows by one, which leaves a
        // spare blank row after the loop. Three entries end with maxRow 4, which is cut back to 3;
        // with no entries maxRow stays 1.
        for (const UpdateListEntry& entry : entries) {
            const int row = SS1->maxRow();
            SS1->setText(row, CodeCol, entry.code.toUpper());
            SS1->setText(row, CatCol, entry.category);
            SS1->setText(row, NameCol, entry.name);
            SS1->setMaxRow(row + 1);
        }
        if (SS1->maxRow() > 1) {
            SS1->setMaxRow(SS1->maxRow() - 1);
        }
        formatRows();
    }
    if (!faults.empty()) {
        // Shown as read, so nothing changes unseen; the save refuses them until corrected.
        platform::msgBox(QStringLiteral("These lines of the update list are not as the list "
                                        "keeps them. They are shown as they were read: correct "
                                        "them before saving the list.\n\n") +
                             platform::listLineFaultsText(faults),
                         platform::MsgButtons::OK, listTitle);
    }
}

void INUpList::formatRows()
{
    const frame::ChartDefaults& chart = frame::chartDefaults();
    const double size = platform::Val(chart.CFontSize) > 0 ? platform::Val(chart.CFontSize) : 9;
    // Font and alignment are applied over every row of the three columns, then the selection
    // returns to the first cell.
    SS1->setSelection(1, 1, SS1->maxRow(), 3);
    SS1->setSelectionFont(platform::Trim(chart.CFont), size, false, false, false, false, navy);
    SS1->setSelectionAlignment(2, false, 1);
    SS1->setSelection(1, 1, 1, 1);
}

void INUpList::ShowFullCodesList()
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    const QString path = platform::joinPath(frame::folders().SystemPath, data::MasterListFileName);
    qint64 records = 0;
    try {
        if (platform::fileExists(path)) {
            // The record count is the file length divided by the record size; a missing or
            // unreadable file counts as zero.
            records = platform::fileLen(path) / data::MasterRecordSize;
        }
    } catch (const platform::RuntimeError&) {
    }
    // With fewer than two records, three message lines are shown instead of codes.
    if (records < 2) {
        List1->clear();
        List1->addItem(QStringLiteral("MERU Master list is missing"));
        List1->addItem(QStringLiteral("Download from the MERU web page"));
        List1->addItem(QStringLiteral("or ring MERU "));
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    List1->clear();
    // Zeroed first, so a letter with no codes jumps to the top of the list.
    LetterListPos.fill(0);
    try {
        platform::RecordFile file = platform::RecordFile::open(path, data::MasterRecordSize,
                                                               platform::RecordFile::Existing);
        const QByteArray bytes = file.readAll();
        QChar previous;
        for (qint64 n = 1; n <= records; ++n) {
            // Each code is the first six bytes of its record read as CP1252, trimmed for the list.
            const QString code = platform::fromCp1252(
                bytes.constData() + (n - 1) * data::MasterRecordSize, 6);
            const QChar letter = code.isEmpty() ? QChar() : code[0].toUpper();
            // A position is recorded wherever the first letter changes, so each letter gets the
            // list index where its run of codes starts. A letter whose codes appear again after
            // another letter takes the later run's start.
            if (letter >= QLatin1Char('A') && letter <= QLatin1Char('Z') && letter != previous) {
                LetterListPos[std::size_t(letter.unicode() - 'A')] = qint32(n - 1);
            }
            previous = letter;
            List1->addItem(platform::Trim(code));
        }
    } catch (const platform::RuntimeError& e) {
        // A read failure keeps the codes already added.
        platform::msgBox(QStringLiteral("The master list cannot be read:\n") + e.description(),
                         platform::MsgButtons::OK, listTitle);
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

bool INUpList::lookUp(const QString& code, QString& category, QString& name) const
{
    QString key = platform::Trim(code);
    qint32 start = 1;
    const QChar first = key.isEmpty() ? QChar() : key[0].toUpper();
    // A code starting with A–Z is searched from that letter's start record; any other first
    // character is searched from record 1. A zero start returns false without searching and leaves
    // category and name untouched.
    if (first >= QLatin1Char('A') && first <= QLatin1Char('Z')) {
        start = LetterStartRec[std::size_t(first.unicode() - 'A')];
        if (start == 0) {
            return false;
        }
    }
    QString type;
    QString industryClass;
    QString other;
    try {
        // The start is clamped to 32767 to fit the qint16 parameter.
        data::FindMasterListCode(key, type, category, industryClass, name, other,
                                 qint16(std::min<qint32>(start, 32767)));
    } catch (const platform::RuntimeError&) {
        // A failed search clears both values but still returns true.
        category.clear();
        name.clear();
    }
    // A name with a comma would split its line of the list file.
    name = withoutCommas(name);
    category = platform::Trim(category);
    return true;
}

bool INUpList::gridHasCodes() const
{
    // Used by Option1_Click to decide whether to offer clearing the grid.
    for (int row = 1; row <= SS1->maxRow(); ++row) {
        if (!platform::isBlankListText(SS1->text(row, CodeCol))) {
            return true;
        }
    }
    return false;
}

void INUpList::Command1_Click()
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    if (List1->listCount() < 2) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    bool added = false;
    for (int i = 0; i < List1->listCount(); ++i) {
        if (!List1->selected(i)) {
            continue;
        }
        const QString code = platform::Trim(List1->list(i));
        bool present = false;
        // The duplicate check ignores case and surrounding blanks, so a code already in any row is
        // skipped.
        for (int row = 1; row <= SS1->maxRow() && !present; ++row) {
            present = platform::Trim(SS1->text(row, CodeCol)).toUpper() == code.toUpper();
        }
        if (present) {
            continue;
        }
        QString category;
        QString name;
        lookUp(code, category, name);
        // New rows go after the last row even when it is blank, so a fresh grid with its single
        // empty row gets its first code in row 2.
        const int row = SS1->maxRow() + 1;
        SS1->setMaxRow(row);
        SS1->setText(row, CodeCol, code);
        SS1->setText(row, CatCol, platform::Format(category, QStringLiteral("##0")));
        SS1->setText(row, NameCol, name);
        added = true;
    }
    formatRows();
    SS1->refresh();
    // The list is marked changed only when a row was actually added.
    if (added) {
        ListChanged = true;
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void INUpList::List1_Click()
{
    const int index = List1->listIndex();
    if (index < 0) {
        return;
    }
    QString category;
    QString name;
    // A code that lookUp refuses leaves name empty, which blanks Label2.
    lookUp(List1->list(index), category, name);
    Label2->setText(platform::Trim(name));
    Label2->refresh();
}

void INUpList::Label1_Click(int index)
{
    // Lists of fewer than ten entries, including the three message lines, are not jumped in.
    if (List1->listCount() < 10) {
        return;
    }
    const int position = LetterListPos[std::size_t(index)];
    if (position >= 0 && position < List1->listCount()) {
        List1->setListIndex(position);
        List1->scrollToItem(List1->item(position), QAbstractItemView::PositionAtTop);
    }
}

void INUpList::Text1_Change()
{
    const QString text = Text1->text();
    if (!platform::IsNumeric(text)) {
        return;
    }
    const double value = platform::Val(text);
    // For example, "3.7" gives 3 columns, while "12" or "0" give 1. Text that is not a number
    // leaves the columns as they are.
    List1->setColumns(value >= 1 && value <= 9 ? int(value) : 1);
}

void INUpList::SS1_EndEdit(QString& text, bool& cancel)
{
    const int row = SS1->activeRow();
    const int col = SS1->activeCol();
    // A blank cell is accepted without checks and without marking a change.
    if (platform::Trim(text).isEmpty()) {
        return;
    }
    // ListChanged is set before validation, so even a refused entry marks the list changed.
    ListChanged = true;
    if (col == CodeCol) {
        text = platform::Trim(text).toUpper();
        if (text.contains(QLatin1Char(','))) {
            platform::msgBox(QStringLiteral("Commas cannot be used"));
            cancel = true;
            return;
        }
        if (refusedForTheList(text)) {
            cancel = true;
            return;
        }
        QString category;
        QString name;
        // Category and name are filled only when lookUp returns true; a code whose letter has no
        // start keeps whatever the row held.
        if (lookUp(text, category, name)) {
            SS1->setText(row, CatCol, platform::Format(category, QStringLiteral("#0")));
            SS1->setText(row, NameCol, platform::Trim(name));
        }
    } else if (col == CatCol) {
        const QString value = platform::Trim(text);
        const double number = platform::Val(value);
        // For example, "100", "-1" and "a" are refused, while "0", "99" and "2.5" pass.
        if (!platform::IsNumeric(value) || number < 0 || number > 99) {
            platform::msgBox(QStringLiteral("Category must be in the range 0 to 99"),
                             platform::MsgButtons::OK, QStringLiteral("Category"));
            cancel = true;
        }
    } else if (col == NameCol) {
        if (text.contains(QLatin1Char(','))) {
            platform::msgBox(QStringLiteral("Commas cannot be used"));
            cancel = true;
        } else {
            cancel = refusedForTheList(platform::Trim(text));
        }
    }
    // A refused edit returns focus to the grid.
    if (cancel) {
        SS1->setFocus();
    }
}

void INUpList::SS1_KeyPress(int& keyAscii)
{
    if (keyAscii == 13 && (SS1->activeCol() == CatCol || SS1->activeCol() == NameCol)) {
        // Enter moves on to the next cell, as the column's data is typed across.
        const int col = SS1->activeCol() == NameCol ? CodeCol : SS1->activeCol() + 1;
        const int row = SS1->activeCol() == NameCol ? SS1->activeRow() + 1 : SS1->activeRow();
        SS1->setActiveCell(std::min(row, SS1->maxRow()), col);
        keyAscii = 0;
    }
}

void INUpList::SS1_Click(int row, int col)
{
    // Only clicks on the heading row (row 0) sort.
    if (row != 0 || col < 1) {
        return;
    }
    const int rows = SS1->maxRow();
    if (col == CodeCol) {
        // Rows 1 to maxRow are sorted across columns 1 to 3; ties in CAT are ordered by code.
        SS1->sortRows(1, 1, rows, 3, CodeCol);
    } else if (col == CatCol) {
        SS1->sortRows(1, 1, rows, 3, CatCol, CodeCol);
    } else if (col == NameCol) {
        SS1->sortRows(1, 1, rows, 3, NameCol);
    }
    ListChanged = true;
    platform::sendKeys(QStringLiteral("{DOWN}{UP}"));
}

void INUpList::ulAddRows_Click()
{
    const QString answer =
        platform::inputBox(QStringLiteral("Enter number of rows to add (1 - 200)"),
                           QStringLiteral("Add Blank Row/s to list"), QStringLiteral("1"));
    if (platform::Trim(answer).isEmpty() || !platform::IsNumeric(answer)) {
        return;
    }
    const double n = platform::Val(answer);
    // Only whole numbers from 1 to 200 are accepted; "2.5", "0" and "201" add nothing.
    if (n < 1 || n > 200 || n != std::floor(n)) {
        return;
    }
    SS1->setMaxRow(SS1->maxRow() + int(n));
    formatRows();
    ListChanged = true;
}

void INUpList::ulDelRows_Click()
{
    // The selection is clamped so that it starts at row 1 or later and ends no earlier than it
    // starts.
    const int r1 = std::max(1, SS1->selStartRow());
    const int r2 = std::max(r1, SS1->selEndRow());
    const QString question =
        r1 == r2 ? QStringLiteral("Delete row %1 ?").arg(r1)
                 : QStringLiteral("Delete items %1 to %2 ?").arg(r1).arg(r2);
    if (platform::msgBox(question, platform::MsgButtons::OKCancel,
                         QStringLiteral("Delete Rows")) != platform::MsgAnswer::OK) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    const int before = SS1->maxRow();
    const int removed = r2 - r1 + 1;
    SS1->deleteRows(r1, r2);
    // For example, with 5 rows, deleting rows 2–3 leaves maxRow 3. Deleting every row leaves one
    // cleared row instead.
    if (before > removed) {
        SS1->setMaxRow(before - removed);
    } else {
        SS1->setMaxRow(1);
        SS1->clearRange(1, 1, 1, 3);
    }
    ListChanged = true;
    platform::setScreenMousePointer(platform::PointerDefault);
    // The active cell moves only when the deletion began at row 2 or later, onto row r1 or the new
    // last row.
    if (r1 >= 2 && r1 <= SS1->maxRow() + 1) {
        SS1->setActiveCell(std::min(r1, SS1->maxRow()), 2);
    }
}

void INUpList::ulPrint_Click()
{
    try {
        SS1->printSheet(true);
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The list could not be printed:\n") + e.description(),
                         platform::MsgButtons::OK, listTitle);
    }
}

void INUpList::Option1_Click(int index)
{
    frame::DownloadSettings& d = frame::downloadSettings();
    // This changes only the in-memory settings; SaveUpdateList later passes the options to
    // saveUpdateOptions.
    if (index == 2) {
        d.UpdateAll = true;
        d.NoWarrants = true;
        SS1->setEnabled(false);
        SS1->setBackColor(grey);
    } else if (index == 1) {
        d.UpdateAll = false;
        d.NoWarrants = false;
        SS1->setEnabled(true);
        SS1->setBackColor(white);
        if (!FormLoading) {
            platform::msgBox(QStringLiteral("IMPORTANT !! \r\nSelecting this option only allows "
                                            "the stocks in this list to be updated during the "
                                            "download process.\r\n ALL OTHER STOCKS ARE IGNORED. "));
        }
    } else {
        d.UpdateAll = true;
        d.NoWarrants = false;
        SS1->setEnabled(false);
        SS1->setBackColor(grey);
    }
    if (!FormLoading) {
        ListChanged = true;
    }
    // Leaving the list-only option while the grid has codes offers to clear it; "No" keeps the
    // rows.
    if (index != 1 && gridHasCodes() &&
        platform::msgBox(QStringLiteral("Do you want to remove all items from the list?"),
                         platform::MsgButtons::YesNo, listTitle) == platform::MsgAnswer::Yes) {
        SS1->clearRange(1, 1, SS1->maxRow(), 3);
        SS1->setMaxRow(1);
        ListChanged = true;
    }
}

void INUpList::SaveUpdateList()
{
    saveFailed_ = false;
    std::vector<UpdateListEntry> entries;
    // Every row, blank ones included, is handed to saveUpdateList, which decides what is written.
    for (int row = 1; row <= SS1->maxRow(); ++row) {
        entries.push_back({SS1->text(row, CodeCol), SS1->text(row, CatCol),
                           SS1->text(row, NameCol)});
    }
    bool written = false;
    try {
        written = saveUpdateList(frame::folders().SystemPath, entries);
    } catch (const platform::RuntimeError& e) {
        // saveFailed_ tells Form_QueryUnload to keep the window open.
        saveFailed_ = true;
        platform::msgBox(QStringLiteral("The update list could not be saved; the list on file "
                                        "is as it was.\n") +
                             e.description(),
                         platform::MsgButtons::OK, listTitle);
        return;
    }
    if (written) {
        ListChanged = false;
        frame::RecSav::instance().showModal();
    } else if (!frame::downloadSettings().UpdateAll) {
        platform::msgBox(QStringLiteral("You have selected the option to update only stocks the "
                                        "stocks listed, but THERE ARE NO STOCKS LISTED. Your "
                                        "option will be reset to update All Stocks."),
                         platform::MsgButtons::OK, listTitle);
        Option1[0]->setValue(true);
    }
    // The options are saved even when no rows were written; UpdateAll is passed as the inverse of
    // the list-only option.
    const bool warrants = Option1[2]->value();
    const bool listed = Option1[1]->value();
    saveUpdateOptions(!listed, warrants);
}

void INUpList::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // Answering "No" discards the changes and lets the window close.
    if (ListChanged) {
        if (platform::msgBox(QStringLiteral("File has changed. SAVE Changes?"),
                             platform::MsgButtons::YesNo, listTitle) == platform::MsgAnswer::Yes) {
            SaveUpdateList();
            if (saveFailed_) {
                // The changes are still only in the window: it stays open to keep them.
                cancel = 1;
                return;
            }
        } else {
            ListChanged = false;
        }
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace download
