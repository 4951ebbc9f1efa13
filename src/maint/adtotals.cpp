/*
 * Lets the user pick an advance/decline series (names-file records of type 3) and recompute its
 * cumulative totals from a chosen base. Picking a code looks up its name and sets the shared
 * CurDataFile, then reads the series' price records and shows the base taken from the first one.
 * Check Totals parses the base into ADBase, confirms the series still has records, recomputes the
 * totals in the file and reports either an overflowing record or the final total. The window
 * disables the main menus when it loads and enables them again on Close.
 */
#include "maint/adtotals.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "maint/advancedecline.h"
#include "maint/filejobs.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

#include <QFileInfo>

namespace maint {

using namespace platform;

namespace {

const QString Title = QStringLiteral("Advance/Decline");

// Reads the whole names file on every call; a read failure is reported and gives an empty list, so
// callers simply find no entries.
std::vector<data::NameRecord> nameRecords()
{
    const QString path = joinPath(frame::folders().ChtDataPath, data::NamesFileName);
    try {
        return data::readAllRecords<data::NameRecord>(path);
    } catch (const RuntimeError& e) {
        msgBox(fileFailureText(FileJobError(path, e)), MsgButtons::OK, Title);
        return {};
    }
}

// The records of the chosen series; no value (told) when there are none or they cannot be read.
std::optional<std::vector<data::PriceRecord>> seriesRecords(const QString& path)
{
    const QString& file = data::current().CurDataFile;
    std::vector<data::PriceRecord> records;
    try {
        // An empty path or a path that is not a file leaves the record list empty, which is
        // reported as "no records" rather than as a read error.
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            records = data::readAllRecords<data::PriceRecord>(path);
        }
    } catch (const RuntimeError& e) {
        msgBox(fileFailureText(FileJobError(path, e)), MsgButtons::OK, Title);
        return std::nullopt;
    }
    // PriceRecCount is updated even when no records were found.
    data::current().PriceRecCount = qint32(records.size());
    if (records.empty()) {
        msgBox(QStringLiteral("There are no records for ") + file, MsgButtons::OK, Title);
        return std::nullopt;
    }
    return records;
}

QString seriesPath()
{
    // A code that could name a file outside the data folder has no records here.
    const QString& file = data::current().CurDataFile;
    // Drops as many trailing characters as PriceFileExtension has; because ShowADBase builds
    // CurDataFile as code plus that extension, this recovers the code. When priceFileName gives no
    // value, the empty path leads to "no records".
    const QString code = file.left(file.size() - data::PriceFileExtension.size());
    return data::priceFileName(frame::folders().ChtDataPath, code).value_or(QString());
}

} // namespace

ADTotals::ADTotals() : Form(QStringLiteral("ADTotals"), Kind::MdiChild) {}

ADTotals& ADTotals::instance()
{
    return formInstance<ADTotals>();
}

void ADTotals::build()
{
    setCaption(QStringLiteral("Check Advance/Decline Totals"));
    move(0, 0, 6720, 4680);
    setFixedBorder(true);
    setControlBox(false);
    QWidget* w = widget();

    List1 = new ListBox(w, QStringLiteral("List1"));
    List1->place(240, 240, 1440, 2640);
    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setBorderStyle(1);
    Label1->place(1920, 240, 4560, 315);
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Advance/Decline Base"));
    Label2->place(1920, 780, 2400, 285);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->setText(QStringLiteral("0"));
    Text1->place(1920, 1080, 1800, 315);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Check Totals"));
    Command2->place(4080, 1020, 1680, 420);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->place(1920, 1620, 4560, 1260);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Close"));
    Command1->place(2640, 3240, 1440, 420);

    List1->onClick = [this] { List1_Click(); };
    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text1->onLostFocus = [this] { Text1_LostFocus(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void ADTotals::Form_Load()
{
    move(0, 0);
    frame::DisableMainMenus();
    Label3->setText(QStringLiteral("This procedure checks Advance/Decline cumulative totals.(record "
                                   "type 3).\nIt does not apply to the, already calculated, "
                                   "advance-declines issued by the ASX. eg ALODAD \nThe base of the "
                                   "Advance-Decline can be altered."));
    List1->clear();
    for (const data::NameRecord& record : nameRecords()) {
        if (record.RecordType == 3) {
            List1->addItem(record.Code);
        }
    }
    if (List1->listCount() == 0) {
        Label1->setText(QStringLiteral("There are no Advance/Declines"));
        Command2->setEnabled(false);
    } else {
        // Preselects the first series whenever at least one exists.
        List1->setListIndex(0);
    }
}

void ADTotals::List1_Click()
{
    ShowADBase();
}

void ADTotals::ShowADBase()
{
    data::CurrentRecords& cur = data::current();
    // Cleared first so that a code with no matching record leaves it empty, and the return below
    // stops the lookup.
    cur.CurDataFile.clear();
    const QString chosen = Trim(List1->text());
    for (const data::NameRecord& record : nameRecords()) {
        // The loop does not stop at a match, so with duplicate codes the last matching record sets
        // both the label and the file.
        if (record.RecordType == 3 && Trim(record.Code) == chosen) {
            Label1->setText(Trim(record.Name));
            Label1->refresh();
            cur.CurDataFile = Trim(record.Code) + data::PriceFileExtension;
        }
    }
    if (cur.CurDataFile.isEmpty()) {
        return;
    }
    const std::optional<std::vector<data::PriceRecord>> records = seriesRecords(seriesPath());
    if (!records) {
        return;
    }
    Text1->setText(Trim(Str(advanceDeclineBase(records->front()))));
    Text1->selectAll();
}

void ADTotals::CheckADTotals()
{
    data::CurrentRecords& cur = data::current();
    if (cur.CurDataFile.isEmpty()) {
        return;
    }
    const QString path = seriesPath();
    // Called only for its check and its message when the series is empty or unreadable; the
    // records it reads are discarded.
    if (!seriesRecords(path)) {
        return;
    }
    setScreenMousePointer(PointerHourglass);
    TotalsResult result;
    try {
        result = recomputeTotalsOfFile(path, ADBase);
    } catch (const FileJobError& e) {
        // The pointer is restored on the error path too, before the message is shown.
        setScreenMousePointer(PointerDefault);
        msgBox(fileFailureText(e), MsgButtons::OK, Title);
        return;
    }
    setScreenMousePointer(PointerDefault);
    if (result.overflowRecord) {
        // The records before it carry their new totals; it and the ones after keep theirs.
        msgBox(QStringLiteral("The cumulative total of record ") +
                   QString::number(*result.overflowRecord) + QStringLiteral(" of ") +
                   cur.CurDataFile + QStringLiteral(" is too large to store; the totals from there "
                                                    "on are unchanged."),
               MsgButtons::OK, Title);
        return;
    }
    msgBox(cur.CurDataFile + QStringLiteral(" Checked \nCumulative Total at end is ") +
               Str(result.finalTotal),
           MsgButtons::OK, Title);
}

void ADTotals::Text1_KeyPress(int& keyAscii)
{
    // Only Enter (13) is handled, and setting keyAscii to 0 swallows it; a blank box becomes "0",
    // and a valid number moves focus on with TAB, which leads into Text1_LostFocus.
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    if (Trim(Text1->text()).isEmpty()) {
        Text1->setText(QStringLiteral("0"));
    }
    if (frame::IsValidNumber(Text1->text())) {
        sendKeys(QStringLiteral("{TAB}"));
    }
}

void ADTotals::Text1_LostFocus()
{
    if (Trim(Text1->text()).isEmpty()) {
        Text1->setText(QStringLiteral("0"));
    }
    if (!IsNumeric(Text1->text())) {
        msgBox(QStringLiteral("Base Value must be numeric"), MsgButtons::OK,
               QStringLiteral("Base Value"));
        Text1->setFocus();
    }
}

void ADTotals::Command2_Click()
{
    // Val takes the leading number and the 32-bit conversion then rejects values that do not fit;
    // for example "3000000000" gives no value and the message is shown.
    const std::optional<Int32> base = tryCLng(Val(Text1->text()));
    if (!base) {
        msgBox(QStringLiteral("Base Value must be numeric"), MsgButtons::OK,
               QStringLiteral("Base Value"));
        Text1->setFocus();
        return;
    }
    // ADBase is stored before the check runs, because CheckADTotals passes it to
    // recomputeTotalsOfFile.
    ADBase = base->value();
    CheckADTotals();
}

void ADTotals::Command1_Click()
{
    // The window unloads first, and then the main menus that Form_Load disabled are enabled again.
    unload();
    frame::EnableMainMenus();
}

} // namespace maint
