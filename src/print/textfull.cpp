/*
 * Runs the window that exports one security's whole price history. Form_Load opens the name file,
 * which names_ keeps until Form_Unload releases it, and shows the first record. The scroll bar and
 * the Enter key in the code box both move through that file by record number and fill the code and
 * name boxes through showName. Command1_Click checks that the typed code has a price file, then
 * WriteStockDataFile hands the work to print::WriteStockDataFile, showing the target path, a
 * progress bar and the outcome in Label6.
 */
#include "print/textfull.h"

#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/textexport.h"

namespace print {

using namespace platform;
using data::NameFile;
using data::NameRecord;

namespace {

constexpr int Red = 255;

} // namespace

TextFull::TextFull() : Form(QStringLiteral("TextFull"), Kind::MdiChild) {}

TextFull& TextFull::instance()
{
    return formInstance<TextFull>();
}

void TextFull::build()
{
    // The same caption as the closing-prices window, as the Windows edition had it.
    setCaption(QStringLiteral("Create Text File of Closing Prices"));
    move(0, 0, 7200, 5820);
    setFixedBorder(true);
    setControlBox(false);
    QWidget* w = widget();

    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral(
        "This procedure creates a Text file of closing prices for a stock.\n"
        "The text file created will be code.txt  (eg AAA.txt ) \n"
        "and will be located in \\revizid\\chtmisc  folder."));
    Label1->setWordWrap(true);
    Label1->place(240, 120, 6720, 900);

    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Code"));
    Label2->place(360, 1200, 1080, 285);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    // Six characters, the width that showName pads a stored code to.
    Text1->setMaxLength(6);
    Text1->place(360, 1500, 1080, 315);
    Label3 = new Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Name"));
    Label3->place(1680, 1200, 1080, 285);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(1680, 1500, 4560, 315);
    VScroll1 = new VScrollBar(w, QStringLiteral("VScroll1"));
    VScroll1->place(6360, 1200, 255, 615);

    Label4 = new Label(w, QStringLiteral("Label4"));
    Label4->setText(QStringLiteral("Formats Available"));
    Label4->place(360, 2100, 3000, 285);
    // Index 0 is the comma layout and index 1 the tab layout; Command1_Click reads only box 0.
    const char* const layouts[] = {"Code,Date,O,H,L,C,V", "Code    Date    O    H    L    C    V"};
    for (int i = 0; i < 2; ++i) {
        CheckBox* box = Check1.add(i, new CheckBox(w));
        box->setText(QString::fromLatin1(layouts[i]));
        box->place(480, 2460 + i * 360, 4800, 300);
    }

    Label5 = new Label(w, QStringLiteral("Label5"));
    Label5->setText(QStringLiteral("Text File"));
    Label5->place(360, 3300, 1080, 285);
    Label6 = new Label(w, QStringLiteral("Label6"));
    Label6->setForeColor(Red);
    // Two lines for the path, as the closing-prices window has.
    Label6->place(1440, 3300, 5520, 555);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(360, 3960, 6600, 240);
    // Hidden until an export starts.
    ProgressBar1->setVisible(false);

    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Create Text File"));
    Command1->place(1200, 4680, 2160, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3840, 4680, 2160, 420);

    // Change and Scroll run the same handler, so the shown record follows both kinds of scroll bar
    // event.
    VScroll1->onChange = [this] { VScroll1_Change(); };
    VScroll1->onScroll = [this] { VScroll1_Change(); };
    Text1->onClick = [this] { Text1_Click(); };
    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    Check1.on(&CheckBox::onClick, [this](int i) { Check1_Click(i); });
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void TextFull::Form_Load()
{
    move(0, 0);
    // The comma layout is ticked on every load.
    Check1[0]->setValue(1);
    try {
        names_ = NameFile::open(frame::folders().ChtDataPath + data::NamesFileName,
                                RecordFile::ReadOnly);
    } catch (const RuntimeError& e) {
        msgBox(e.description(), MsgButtons::OK, caption());
        names_.reset();
    }
    const qint32 count = names_ ? names_->count() : 0;
    VScroll1->setMin(1);
    // The maximum is kept at 1 or more so it never falls below the minimum of 1.
    VScroll1->setMax(std::max<qint32>(count, 1));
    ShownRecNo = 1;
    // setValue(1) on a bar already at 1 would not change its value, so the handler is called
    // directly to show the first record.
    if (VScroll1->value() == 1) {
        VScroll1_Change();
    } else {
        VScroll1->setValue(1);
    }
}

void TextFull::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Releases the name file that Form_Load opened; cancel is left alone, so the unload goes
    // ahead.
    names_.reset();
}

void TextFull::showName(qint32 recNo)
{
    // An out-of-range number or a missing name file leaves the boxes as they were.
    if (!names_ || recNo < 1 || recNo > names_->count()) {
        return;
    }
    const NameRecord record = names_->get(recNo);
    Text1->setText(record.Code.leftJustified(6, QLatin1Char(' ')));
    // The code is selected whole, as a click into the box selects it: the box holds all the
    // letters it takes, so a code typed next would otherwise be refused until the box is clicked.
    Text1->setSelLength(int(Text1->text().size()));
    Text2->setText(record.Name.leftJustified(35, QLatin1Char(' ')));
}

void TextFull::VScroll1_Change()
{
    const qint32 count = names_ ? names_->count() : 0;
    // With no name file the count is 0, so value 1 is above it; ShownRecNo stays 1 and showName
    // does nothing.
    ShownRecNo = qint16(VScroll1->value());
    if (ShownRecNo > count) {
        ShownRecNo = 1;
    }
    showName(ShownRecNo);
}

void TextFull::Text1_Click()
{
    Text1->setSelStart(0);
    Text1->setSelLength(int(Text1->text().size()));
}

void TextFull::Text1_KeyPress(int& keyAscii)
{
    // Only Enter (13) starts a lookup; other keys reach the box unchanged.
    if (keyAscii != 13) {
        return;
    }
    // Setting the key to 0 swallows the Enter so it is not typed into the box.
    keyAscii = 0;
    const QString entry = Trim(Text1->text()).toUpper();
    // Stored codes are held six wide, so "aaa" becomes "AAA   " before comparing; the records are
    // searched in order and the first match wins.
    const QString key = entry.leftJustified(6, QLatin1Char(' '));
    const qint32 count = names_ ? names_->count() : 0;
    for (qint32 n = 1; n <= count; ++n) {
        if (names_->get(n).Code == key) {
            showName(n);
            // Moving the bar to the found record makes later scrolling start from it; its change
            // handler shows the same record again.
            VScroll1->setValue(n);
            return;
        }
    }
    msgBox(entry + QStringLiteral(" File not found"), MsgButtons::OK, QStringLiteral("Data Entry"));
}

void TextFull::Check1_Click(int index)
{
    // Ticking one box clears the other. Clearing a box leaves both unticked, and Command1_Click
    // then uses the tab layout.
    if (Check1[index]->value() == 1) {
        Check1[1 - index]->setValue(0);
    }
}

void TextFull::Command1_Click()
{
    // Only box 0 decides: ticked gives commas, anything else gives tabs.
    CommaLayout = Check1[0]->value() == 1;
    ChosenCode = Trim(Text1->text()).toUpper();
    const QString folder = frame::folders().ChtDataPath;
    const std::optional<QString> priceFile = data::priceFileName(folder, ChosenCode);
    // The code comes from the box text, not from the record on show, so a typed code need not be
    // in the name file.
    if (!priceFile || !fileExists(*priceFile)) {
        // The path in the message is built by hand because priceFileName may give no value.
        const QString shown = folder + ChosenCode + data::PriceFileExtension;
        msgBox(QStringLiteral("No data for ") + shown, MsgButtons::OK,
               QStringLiteral("Create Text File"));
        return;
    }
    WriteStockDataFile();
}

void TextFull::WriteStockDataFile()
{
    setScreenMousePointer(PointerHourglass);
    const frame::Folders& f = frame::folders();
    ProgressBar1->setVisible(true);
    try {
        const ExportResult result = print::WriteStockDataFile(
            *data::priceFileName(f.ChtDataPath, ChosenCode), f.ChtMiscPath, ChosenCode,
            CommaLayout,
            [this](const QString& path) {
                // Shown lower-cased, then replaced by the completion text once the file is
                // written.
                Label6->setText(path.toLower());
                Label6->refresh();
            },
            [this](qint32 value, qint32 count) {
                // For one record or none the bar keeps the range it had; otherwise the range is
                // set at the first record, so 250 records give 1 to 250.
                if (count > 1) {
                    if (value == 1) {
                        ProgressBar1->setMin(1);
                        ProgressBar1->setMax(count);
                    }
                    ProgressBar1->setValue(value);
                }
            });
        Label6->setText(QStringLiteral("Text File ") + result.fileName + QStringLiteral(" created"));
    } catch (const RuntimeError& e) {
        // The return skips the normal reset below, so the pointer and bar are reset here too;
        // Label6 keeps the path.
        setScreenMousePointer(PointerDefault);
        ProgressBar1->setVisible(false);
        msgBox(e.description(), MsgButtons::OK, QStringLiteral("Create Text File"));
        return;
    }
    ProgressBar1->setVisible(false);
    setScreenMousePointer(PointerDefault);
}

void TextFull::Command2_Click()
{
    // Unloading runs Form_Unload, which closes the name file.
    unload();
}

} // namespace print
