/*
 * A keyboard window for entering price records one at a time. The user picks a security by typing
 * its code and pressing Enter, or steps through the name file with the up-down control. The window
 * shows that security's last price record beside empty value boxes, and Save appends one record,
 * built from the date and value boxes, to the end of its price file. The security shown lives in
 * the shared current records (NameRec, PriceRec and the counts), while priceFile_ and
 * securityShown_ tell whether there is a file to save to. Each box moves focus on Enter only after
 * passing its own check.
 */
#include "maint/dataentry.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/datafolders.h"
#include "frame/folders.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/mainmenus.h"
#include "maint/dataentryrules.h"
#include "platform/dates.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QTimer>

namespace maint {

using namespace platform;
using data::current;

namespace {

const QString Title = QStringLiteral("Data Entry");
const QString DateTitle = QStringLiteral("Incorrect Date Format ");
// The date forms of the boxes and labels: day first.
const QString ShortDate = QStringLiteral("dd/mm/yyyy");
// The pattern the date box is rewritten in once its text has two separators.
const QString TypedDate = QStringLiteral("d/m/yy");

// An empty box and a box holding only "0" are treated alike: both ask for values to be copied from
// another box.
bool emptyOrZero(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("0");
}

// The message of a failed save, by the error's number.
void tellSaveError(const RuntimeError& e, const QString& file)
{
    // Numbers 5 and 6 get the bad-data message, 7, 14 and 28 the memory message, and 52, 53, 63,
    // 75 and 76 the cannot-find-or-open message naming the file. Any other number shows itself and
    // its description.
    switch (e.number()) {
    case 5:
    case 6:
        msgBox(QStringLiteral("There is a problem with the data entered "), MsgButtons::OK, Title);
        break;
    case 7:
    case 14:
    case 28:
        msgBox(QStringLiteral("Out of memory\nThere appears to be a memory problem\nExit Windows "
                              "then retry"),
               MsgButtons::OK, Title);
        break;
    case 52:
    case 53:
    case 63:
    case 75:
    case 76:
        msgBox(QStringLiteral("There is a problem with ") + file +
                   QStringLiteral(" Cannot find or open"),
               MsgButtons::OK, Title);
        break;
    default:
        msgBox(QStringLiteral("There is an unexpected error No. \n") + QString::number(e.number()) +
                   QLatin1Char('\n') + e.description(),
               MsgButtons::OK, Title);
        break;
    }
}

} // namespace

DataEntry::DataEntry() : Form(QStringLiteral("DataEntry"), Kind::MdiChild) {}

DataEntry& DataEntry::instance()
{
    // There is one window per program.
    return formInstance<DataEntry>();
}

void DataEntry::build()
{
    setCaption(QStringLiteral("Data Entry - Keyboard"));
    move(0, 0, 7440, 5280);
    setFixedBorder(true);
    QWidget* w = widget();

    // Makes a label 300 high. Bordered labels (the folder line and the previous-record column) get
    // border style 1.
    auto label = [w](const char* name, const QString& text, double x, double y, double width,
                     bool bordered = false) {
        auto* l = new platform::Label(w, QString::fromLatin1(name));
        l->setText(text);
        l->place(x, y, width, 300);
        if (bordered) {
            l->setBorderStyle(1);
        }
        return l;
    };
    auto box = [w](const char* name, double x, double y, double width) {
        auto* t = new TextBox(w, QString::fromLatin1(name));
        t->place(x, y, width, 315);
        return t;
    };

    Label2 = label("Label2", QStringLiteral("Code"), 240, 120, 1200);
    Label3 = label("Label3", QStringLiteral("Name"), 1920, 120, 1200);
    Label18 = label("Label18", QString(), 240, 840, 6900, true);
    Label17 = label("Label17", QStringLiteral("Rec.Tp "), 240, 1260, 1440);
    Label14 = label("Label14", QStringLiteral("Current"), 1800, 1260, 1440);
    Label15 = label("Label15", QStringLiteral("Previous"), 3480, 1260, 1440);
    Label1 = label("Label1", QStringLiteral("Date  d/m/yy"), 240, 1620, 1440);
    Label4 = label("Label4", QStringLiteral("Open"), 240, 2040, 1440);
    Label5 = label("Label5", QStringLiteral("High"), 240, 2460, 1440);
    Label6 = label("Label6", QStringLiteral("Low"), 240, 2880, 1440);
    Label7 = label("Label7", QStringLiteral("Close"), 240, 3300, 1440);
    Label16 = label("Label16", QStringLiteral("Volume"), 240, 3720, 1440);
    Label8 = label("Label8", QString(), 3480, 1620, 1440, true);
    Label9 = label("Label9", QString(), 3480, 2040, 1440, true);
    Label10 = label("Label10", QString(), 3480, 2460, 1440, true);
    Label11 = label("Label11", QString(), 3480, 2880, 1440, true);
    Label12 = label("Label12", QString(), 3480, 3300, 1440, true);
    Label13 = label("Label13", QString(), 3480, 3720, 1440, true);

    // Created in tab order: the date and values, the buttons, then the code, the modes and
    // the name.
    Text1 = box("Text1", 1800, 1620, 1440);
    Text2 = box("Text2", 1800, 2040, 1440);
    Text3 = box("Text3", 1800, 2460, 1440);
    Text4 = box("Text4", 1800, 2880, 1440);
    Text5 = box("Text5", 1800, 3300, 1440);
    Text6 = box("Text6", 1800, 3720, 1440);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Save"));
    Command1->place(240, 4320, 1320, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Reset"));
    Command2->place(1680, 4320, 1320, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Close"));
    Command3->place(3120, 4320, 1320, 420);
    Text7 = box("Text7", 240, 420, 1200);
    Text7->setMaxLength(6);
    UpDown1 = new UpDown(w, QStringLiteral("UpDown1"));
    UpDown1->place(1470, 390, 255, 375);
    Check1 = new CheckBox(w, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("Advance after Save"));
    // As wide as the window allows, for the Linux font's wider captions.
    Check1->place(5040, 1620, 2250, 300);
    // The window opens with Advance after Save ticked and Auto Date Advance disabled, the same
    // pairing Check1_Click keeps.
    Check1->setValue(1);
    Check2 = new CheckBox(w, QStringLiteral("Check2"));
    Check2->setText(QStringLiteral("Auto Date Advance"));
    Check2->place(5040, 2040, 2250, 300);
    Check2->setEnabled(false);
    Text8 = box("Text8", 1920, 420, 5220);
    Command4 = new CommandButton(w, QStringLiteral("Command4"));
    Command4->setText(QStringLiteral("Change Folder"));
    Command4->place(5160, 4320, 1800, 420);

    // Clicking the code box selects its text, so a new code typed replaces the old one.
    Text7->onClick = [this] { Text7->selectAll(); };
    Text7->onKeyPress = [this](int& key) { Text7_KeyPress(key); };
    UpDown1->onDownClick = [this] { UpDown1_DownClick(); };
    UpDown1->onUpClick = [this] { UpDown1_UpClick(); };
    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text2->onKeyPress = [this](int& key) { Text2_KeyPress(key); };
    Text3->onKeyPress = [this](int& key) { Text3_KeyPress(key); };
    Text4->onKeyPress = [this](int& key) { Text4_KeyPress(key); };
    Text5->onKeyPress = [this](int& key) { Text5_KeyPress(key); };
    Text6->onKeyPress = [this](int& key) { Text6_KeyPress(key); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    Check1->onClick = [this] { Check1_Click(); };
    Check2->onClick = [this] { Check2_Click(); };
}

void DataEntry::Form_Load()
{
    // The window is centred in the MDI frame when that frame is loaded; otherwise it keeps its
    // place at 0,0.
    if (Form* frame = Form::mdiFrame(); frame && frame->isLoaded()) {
        move(frame->width() / 2 - width() / 2, frame->height() / 2 - height() / 2);
    }
    // Change Folder is shown and enabled only when the download settings' data service is 3.
    const bool changeFolder = frame::downloadSettings().DataService == 3;
    Command4->setVisible(changeFolder);
    Command4->setEnabled(changeFolder);

    setScreenMousePointer(PointerHourglass);
    const QString folder = frame::folders().ChtDataPath;
    Label18->setText(Trim(folder));
    EntryNamesFile = joinPath(folder, data::NamesFileName);
    // The record number starts at 1, and any security shown before is cleared before the name file
    // is read.
    EntryRecNo = 1;
    ShowNoSecurity();
    data::CurrentRecords& cur = current();
    // When the open fails, its message is shown and the count is set to 0, so "No Records in Name
    // File" follows it as a second message.
    try {
        // Opening a missing name file creates it empty, as the Windows edition did.
        data::NameFile names = data::NameFile::open(EntryNamesFile, RecordFile::CreateIfMissing);
        cur.NameRecCount = names.count();
    } catch (const RuntimeError& e) {
        cur.NameRecCount = 0;
        tellSaveError(e, EntryNamesFile);
    }
    // The first name record is shown on load. If reading it fails, only that failure's message
    // appears and no security is shown.
    if (cur.NameRecCount > 0 && readNameRecord(1)) {
        ShowEntrySecurity();
        EmptyValueBoxes();
    } else if (cur.NameRecCount == 0) {
        msgBox(QStringLiteral("No Records in Name File"), MsgButtons::OK, Title);
    }
    setScreenMousePointer(PointerDefault);
}

void DataEntry::Form_Activate()
{
    Text7->setFocus();
    Text7->selectAll();
}

bool DataEntry::readNameRecord(qint32 recordNo)
{
    try {
        // The file is reopened for each read. On failure the message is shown, false is returned,
        // and NameRec keeps its earlier value, because get throws before the assignment.
        data::NameFile names = data::NameFile::open(EntryNamesFile, RecordFile::Existing);
        current().NameRec = names.get(recordNo);
        return true;
    } catch (const RuntimeError& e) {
        tellSaveError(e, EntryNamesFile);
        return false;
    }
}

qint16 DataEntry::recordType() const
{
    return current().NameRec.RecordType;
}

void DataEntry::ShowEntrySecurity()
{
    data::CurrentRecords& cur = current();
    Text7->setText(cur.NameRec.Code);
    Text8->setText(cur.NameRec.Name);
    const QString folder = frame::folders().ChtDataPath;
    // CurDataFile is the plain folder-and-code name used in messages. priceFile_ is the checked
    // path and is empty for a code that could name a file outside the folder, which leaves
    // PriceRecCount at 0.
    cur.CurDataFile = folder + Trim(cur.NameRec.Code) + data::PriceFileExtension;
    priceFile_ = data::priceFileName(folder, cur.NameRec.Code);
    // This is set even when priceFile_ ends up empty. Save then goes on and fails with error 53,
    // the cannot-find-or-open message, instead of "No security chosen".
    securityShown_ = true;
    cur.PriceRecCount = 0;
    if (priceFile_) {
        try {
            // Showing a security creates its price file when it has none, so its first record
            // can be saved.
            data::PriceFile file = data::PriceFile::open(*priceFile_, RecordFile::CreateIfMissing);
            cur.PriceRecCount = file.count();
        } catch (const data::TooManyRecords& e) {
            RefuseSecurity(e);
            return;
        } catch (const RuntimeError& e) {
            // For any other failure the file is dropped, so a later Save reports error 53. The
            // last-record section still runs, with a count of 0.
            priceFile_.reset();
            tellSaveError(e, cur.CurDataFile);
        }
    }
    ShowLastRecord();
}

void DataEntry::ShowNoSecurity()
{
    // Clears what a save relies on. securityShown_ false makes Save refuse, and the
    // previous-record column and the name go blank, but the code box keeps its text.
    securityShown_ = false;
    priceFile_.reset();
    Text8->setText(QString());
    for (platform::Label* l : {Label8, Label9, Label10, Label11, Label12, Label13}) {
        l->setText(QString());
    }
    Label17->setText(QStringLiteral("Rec.Tp "));
}

void DataEntry::RefuseSecurity(const RuntimeError& error)
{
    // The file is whole; only its length is beyond what the program counts, so the message
    // says so, and no other message follows it. Nothing of the last security stays on show
    // behind it.
    ShowNoSecurity();
    msgBox(error.description(), MsgButtons::OK, Title);
    Text7->setFocus();
    Text7->selectAll();
}

void DataEntry::ShowLastRecord()
{
    data::CurrentRecords& cur = current();
    // Records are numbered from 1, so the count is the number of the last record. Both a count and
    // a file are needed; otherwise the "No previous data" branch runs.
    if (cur.PriceRecCount > 0 && priceFile_) {
        try {
            data::PriceFile file = data::PriceFile::open(*priceFile_, RecordFile::ReadOnly);
            cur.PriceRec = file.get(cur.PriceRecCount);
        } catch (const data::TooManyRecords& e) {
            RefuseSecurity(e);
            return;
        } catch (const RuntimeError& e) {
            tellSaveError(e, cur.CurDataFile);
            return;
        }
        SetEntryFields();
        Label17->setText(QStringLiteral("Rec.Tp ") + Str(recordType()));
        const QString date = frame::YmdToSlashDate(cur.PriceRec.TradeDate);
        // The stored date is turned into slash form and shown as dd/mm/yyyy when it parses;
        // otherwise the slash text is shown as it is.
        const std::optional<double> value = ParseDate(date);
        Label8->setText(value ? formatDate(*value, ShortDate) : date);
        Label9->setText(NumText(cur.PriceRec.Open));
        Label10->setText(NumText(cur.PriceRec.High));
        Label11->setText(NumText(cur.PriceRec.Low));
        Label12->setText(NumText(cur.PriceRec.Close));
        Label13->setText(NumText(cur.PriceRec.Volume));
        // PrevCumTotal, the base that rises and falls are added to, changes only when an
        // advance/decline record is shown.
        if (recordType() == 3) {
            // A total beyond 32 bits keeps the one before; the check then refuses the entry.
            if (const std::optional<qint32> total = cumulativeTotalOf(cur.PriceRec.Close)) {
                PrevCumTotal = *total;
            }
        }
        // With Auto Date Advance ticked, the date box gets the day after the last date and focus
        // goes to the first value box the layout allows.
        if (Check2->value() == 1) {
            proposeNextDate();
            FocusFirstEntryBox();
        } else {
            Text1->setFocus();
        }
        return;
    }
    // With no previous record or no file, the column goes blank but the boxes are still set for
    // the record type, so a first record can be entered. PrevCumTotal keeps whatever it held
    // before.
    msgBox(QStringLiteral("No previous data for ") + cur.NameRec.Code, MsgButtons::OK, Title);
    for (platform::Label* l : {Label8, Label9, Label10, Label11, Label12, Label13}) {
        l->setText(QString());
    }
    Label17->setText(QStringLiteral("Rec.Tp ") + Str(recordType()));
    Label17->refresh();
    SetEntryFields();
}

void DataEntry::proposeNextDate()
{
    // Needs a previous date on show. A date that does not parse leaves the date box as it was.
    if (Label8->text().isEmpty()) {
        return;
    }
    if (const std::optional<double> last = ParseDate(Label8->text())) {
        Text1->setText(formatDate(NextEntryDate(*last), ShortDate));
    }
}

void DataEntry::SetEntryFields()
{
    // In an advance/decline layout High, Low and Close become Rises, Falls and Cum.Total. Each box
    // is enabled or disabled together with its label.
    const EntryLayout layout = entryLayout(recordType());
    Label5->setText(layout.advanceDecline ? QStringLiteral("Rises") : QStringLiteral("High"));
    Label6->setText(layout.advanceDecline ? QStringLiteral("Falls") : QStringLiteral("Low"));
    Label7->setText(layout.advanceDecline ? QStringLiteral("Cum.Total") : QStringLiteral("Close"));
    const std::pair<bool, std::pair<TextBox*, platform::Label*>> boxes[] = {
        {layout.open, {Text2, Label4}},  {layout.high, {Text3, Label5}},
        {layout.low, {Text4, Label6}},   {layout.close, {Text5, Label7}},
        {layout.volume, {Text6, Label16}},
    };
    for (const auto& [enabled, pair] : boxes) {
        pair.first->setEnabled(enabled);
        pair.second->setEnabled(enabled);
    }
}

void DataEntry::FocusFirstEntryBox()
{
    // Only boxes 2, 3 and 5 can come first; any other value leaves focus where it is.
    switch (entryLayout(recordType()).firstBox) {
    case 2:
        Text2->setFocus();
        break;
    case 3:
        Text3->setFocus();
        break;
    case 5:
        Text5->setFocus();
        break;
    default:
        break;
    }
}

void DataEntry::EmptyValueBoxes()
{
    // Clears the value boxes and PriceRec's values but not the date box or TradeDate, so the date
    // typed carries over to the next record.
    for (TextBox* box : {Text2, Text3, Text4, Text5, Text6}) {
        box->setText(QString());
    }
    data::PriceRecord& r = current().PriceRec;
    r.Open = r.High = r.Low = r.Close = 0;
    r.Volume = 0;
}

void DataEntry::Text7_KeyPress(int& keyAscii)
{
    // As in every key handler here, only Enter (13) acts, and it is swallowed by setting the key
    // to 0.
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    data::CurrentRecords& cur = current();
    const QString typed = UCase(Trim(Text7->text()));
    // The typed code is upper-cased and padded with blanks to 6, then compared exactly with the
    // stored code, so "bhp" matches "BHP   ".
    const QString key = typed.leftJustified(6, QLatin1Char(' '));
    // The scan reads into a record of its own, so NameRec keeps the security last shown
    // until another is found.
    std::optional<data::NameRecord> found;
    try {
        data::NameFile names = data::NameFile::open(EntryNamesFile, RecordFile::CreateIfMissing);
        cur.NameRecCount = names.count();
        // EntryRecNo serves as the loop counter, so after a match it holds the found record's
        // number for later stepping.
        for (EntryRecNo = 1; EntryRecNo <= cur.NameRecCount; ++EntryRecNo) {
            data::NameRecord record = names.get(EntryRecNo);
            if (record.Code == key) {
                found = std::move(record);
                break;
            }
        }
    } catch (const RuntimeError& e) {
        ShowNoSecurity();
        tellSaveError(e, EntryNamesFile);
        return;
    }
    // A code that could name a file outside the data folder has no data here.
    if (!found || !data::priceFileName(frame::folders().ChtDataPath, key)) {
        // EntryRecNo is set past the last record. The next step down then wraps to record 1, and a
        // step up lands on the last record (count + 1 - 1).
        EntryRecNo = cur.NameRecCount + 1;
        ShowNoSecurity();
        msgBox(typed + QStringLiteral(" File not found"), MsgButtons::OK, Title);
        return;
    }
    cur.NameRec = *found;
    ShowEntrySecurity();
    EmptyValueBoxes();
}

void DataEntry::stepSecurity(int step)
{
    data::CurrentRecords& cur = current();
    // The file is dropped first, so a failed read or an empty name file leaves nothing to save to.
    priceFile_.reset();
    if (cur.NameRecCount < 1) {
        return;
    }
    // Steps wrap around: from the last record, +1 goes to record 1; from record 1, -1 goes to the
    // last.
    EntryRecNo += step;
    if (EntryRecNo > cur.NameRecCount) {
        EntryRecNo = 1;
    } else if (EntryRecNo < 1) {
        EntryRecNo = cur.NameRecCount;
    }
    if (!readNameRecord(EntryRecNo)) {
        ShowNoSecurity();
        return;
    }
    Text7->setText(cur.NameRec.Code);
    Text8->setText(cur.NameRec.Name);
    Text7->repaint();
    Text8->repaint();
    ShowEntrySecurity();
}

void DataEntry::UpDown1_DownClick()
{
    // Down moves forward through the name file, Up moves back.
    stepSecurity(1);
}

void DataEntry::UpDown1_UpClick()
{
    stepSecurity(-1);
}

void DataEntry::Text1_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    const QString text = Text1->text();
    // Only the separators are checked here. The text is rewritten as d/m/yy and focus moves on;
    // whether the date exists is checked at Save.
    if (hasTwoDateSeparators(text)) {
        Text1->setText(Format(text, TypedDate));
        Text1->repaint();
        focusNext();
        return;
    }
    msgBox(text.isEmpty() ? QStringLiteral(" Date must be entered")
                          : QStringLiteral(" Use  /   or  -  to separate day/month/year\n eg.  2/10/93"),
           MsgButtons::OK, DateTitle);
}

QString DataEntry::typedTotal() const
{
    // The new cumulative total, made from PrevCumTotal and the texts of the rises and falls boxes.
    return enteredTotalText(PrevCumTotal, Text3->text(), Text4->text());
}

void DataEntry::Text2_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    // An empty or 0 open copies the last close shown into open, high, low and close, then jumps
    // four boxes to volume. Text that is not a valid number leaves focus where it is, with no
    // message.
    if (emptyOrZero(Text2->text())) {
        const QString close = Label12->text();
        for (TextBox* box : {Text2, Text3, Text4, Text5}) {
            box->setText(close);
        }
        focusNext(4);
    } else if (frame::IsValidNumber(Text2->text())) {
        focusNext();
    }
}

void DataEntry::Text3_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    const bool series = recordType() == 3;
    // For a non-series record, an empty or 0 high fills high, low and close from open, or all four
    // from the last close when open is empty too, then jumps three boxes to volume. For a series,
    // an empty rises box becomes 0.
    if (emptyOrZero(Text3->text())) {
        if (!series) {
            if (emptyOrZero(Text2->text())) {
                const QString close = Label12->text();
                for (TextBox* box : {Text2, Text3, Text4, Text5}) {
                    box->setText(close);
                }
            } else {
                const QString open = Text2->text();
                for (TextBox* box : {Text3, Text4, Text5}) {
                    box->setText(open);
                }
            }
            focusNext(3);
            return;
        }
        Text3->setText(QStringLiteral("0"));
    }
    if (frame::IsValidNumber(Text3->text())) {
        if (series) {
            // For a series, the total box is refreshed each time rises is entered.
            Text5->setText(typedTotal());
        }
        focusNext();
    }
}

void DataEntry::Text4_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    const bool series = recordType() == 3;
    // For a series, empty falls become 0, and focus skips the total box, already filled in, to go
    // to volume.
    if (series && Text4->text().isEmpty()) {
        Text4->setText(QStringLiteral("0"));
    }
    if (frame::IsValidNumber(Text4->text())) {
        if (series) {
            Text5->setText(typedTotal());
            Text6->setFocus();
        } else {
            Text5->setFocus();
        }
    }
}

void DataEntry::Text5_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    const bool series = recordType() == 3;
    // For a non-series record, an empty close takes the last close shown, then 0 if it is still
    // empty. With no previous record the column is blank, so close becomes 0.
    if (!series && Text5->text().isEmpty()) {
        Text5->setText(Label12->text());
    }
    if (Text5->text().isEmpty()) {
        Text5->setText(QStringLiteral("0"));
    }
    if (!frame::IsValidNumber(Text5->text())) {
        return;
    }
    // For a series, the total typed must equal what enteredTotal makes of PrevCumTotal, rises and
    // falls; otherwise focus stays on the total box.
    if (series && enteredTotal(PrevCumTotal, Text3->text(), Text4->text()) != Val(Text5->text())) {
        beep();
        msgBox(QStringLiteral("Cumulative total must equal\nPrevious total + Rises - Falls"),
               MsgButtons::OK, QStringLiteral("Advance/Decline Edit"));
        return;
    }
    focusNext();
}

void DataEntry::Text6_KeyPress(int& keyAscii)
{
    if (keyAscii != 13) {
        return;
    }
    keyAscii = 0;
    // An empty volume counts as 0.
    if (Text6->text().isEmpty()) {
        Text6->setText(QStringLiteral("0"));
    }
    if (frame::IsValidNumber(Text6->text())) {
        focusNext();
    }
}

bool DataEntry::saveRecord()
{
    if (!securityShown_) {
        // A code not found or refused leaves nothing to save to: no file is named.
        beep();
        msgBox(QStringLiteral("No security chosen"), MsgButtons::OK, Title);
        Text7->setFocus();
        Text7->selectAll();
        return false;
    }
    data::CurrentRecords& cur = current();
    const EntryTexts texts{Text2->text(), Text3->text(), Text4->text(), Text5->text(),
                           Text6->text()};
    // The record type's rules are applied to all value boxes, using PrevCumTotal for a series,
    // before the date is looked at.
    if (const std::optional<EntryRefusal> refusal = saveRefusal(recordType(), texts, PrevCumTotal)) {
        beep();
        msgBox(refusal->text, MsgButtons::OK, refusal->title);
        return false;
    }
    // The date box checks only its separators: a date the calendar does not have (45/13/99)
    // is never written.
    const std::optional<double> date = ParseDate(Text1->text());
    // Text with a time part is refused even when it parses.
    if (!date || Text1->text().contains(QLatin1Char(':'))) {
        beep();
        msgBox(QStringLiteral(" Date is not valid"), MsgButtons::OK, DateTitle);
        Text1->setFocus();
        return false;
    }
    // The parsed date is written out as dd/mm/yyyy and then put into plain form, so every typed
    // form of one date gives the same key.
    const QString key = frame::DmyToPlainDate(formatDate(*date, ShortDate));
    // Loops only to retry after error 71 when the user answers OK; every other outcome returns.
    for (;;) {
        try {
            if (!priceFile_) {
                // No file, whether from a refused code or a failed open, is reported as error 53,
                // the cannot-find-or-open message.
                raiseError(53);
            }
            const data::PriceRecord record = enteredRecord(key, texts);
            data::PriceFile file = data::PriceFile::open(*priceFile_, RecordFile::CreateIfMissing);
            const qint32 count = file.count();
            // Appends after the last record, with no check of the date against earlier records.
            // The count and PriceRec change only after the put succeeds.
            file.put(count + 1, record);
            cur.PriceRec = record;
            cur.PriceRecCount = count + 1;
            return true;
        } catch (const RuntimeError& e) {
            if (e.number() != 71) {
                tellSaveError(e, cur.CurDataFile);
                return false;
            }
            const QString text = QStringLiteral("Disk Not ready. Close drive door");
            // On Cancel the message is shown once more, with only OK, and the save gives up.
            if (msgBox(text, MsgButtons::OKCancel, Title) != MsgAnswer::OK) {
                msgBox(text, MsgButtons::OK, Title);
                return false;
            }
        }
    }
}

void DataEntry::Command1_Click()
{
    if (!saveRecord()) {
        return;
    }
    // With Advance after Save, the window moves on to the next name record, wrapping at the end,
    // and returns to the code box. Otherwise the count is read again and the record just saved is
    // shown as the previous one.
    if (Check1->value() == 1) {
        stepSecurity(1);
        Text7->setFocus();
        Text7->selectAll();
    } else {
        data::CurrentRecords& cur = current();
        try {
            // priceFile_ is set here, because saveRecord succeeds only with a file.
            data::PriceFile file = data::PriceFile::open(*priceFile_, RecordFile::ReadOnly);
            cur.PriceRecCount = file.count();
        } catch (const RuntimeError& e) {
            tellSaveError(e, cur.CurDataFile);
        }
        ShowLastRecord();
    }
    EmptyValueBoxes();
}

void DataEntry::Command2_Click()
{
    EmptyValueBoxes();
    // Clears the values and returns focus to the first box the layout allows, keeping the date.
    FocusFirstEntryBox();
}

void DataEntry::Command3_Click()
{
    // The main menus are enabled again before the window unloads.
    frame::EnableMainMenus();
    unload();
}

void DataEntry::Command4_Click()
{
    // If no folder is chosen, the window stays on the old folder.
    if (!frame::chooseCurrentDataFolder()) {
        return;
    }
    if (Form* frame = Form::mdiFrame()) {
        frame->bringToTop();
    }
    unload();
    // Loaded afresh on the new folder, once this window has gone.
    QTimer::singleShot(0, [] { DataEntry::instance().show(); });
}

void DataEntry::Check1_Click()
{
    // The two boxes exclude each other. Ticking Advance after Save clears and disables Auto Date
    // Advance; unticking it enables Auto Date Advance and ticks it.
    if (Check1->value() == 1) {
        Check2->setValue(0);
        Check2->setEnabled(false);
    } else {
        Check2->setEnabled(true);
        Check2->setValue(1);
    }
}

void DataEntry::Check2_Click()
{
    // Ticking proposes the next date at once, and unticking sends focus to the date box.
    if (Check2->value() == 1) {
        proposeNextDate();
        FocusFirstEntryBox();
    } else {
        Text1->setFocus();
    }
}

} // namespace maint
