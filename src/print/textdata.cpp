/*
 * Runs the window that writes a text file of closing prices. Command1_Click gathers the choices
 * (latest date or a typed date, and one of two line layouts) into members. WriteClosingPricesFile
 * then passes them, with the data and misc folders, to print::WriteClosingPricesFile, which
 * reports the file path and progress back through two callbacks. A typed date is converted in
 * Command1_Click, but the latest date is looked up later, so ChosenDateYmd is set only for a typed
 * date. Errors raised while writing are shown in a message box and the window stays open.
 */
#include "print/textdata.h"

#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "print/textexport.h"

namespace print {

using namespace platform;

namespace {

const QString WindowTitle = QStringLiteral("Text Data");

} // namespace

TextData::TextData() : Form(QStringLiteral("TextData"), Kind::MdiChild) {}

TextData& TextData::instance()
{
    return formInstance<TextData>();
}

void TextData::build()
{
    setCaption(QStringLiteral("Create Text File of Closing Prices"));
    move(0, 0, 7200, 5460);
    setFixedBorder(true);
    setControlBox(false);
    QWidget* w = widget();

    Label1 = new Label(w, QStringLiteral("Label1"));
    Label1->setText(
        QStringLiteral("This procedure creates a Text file of closing prices for each stock.\n\n"
                       "The text file created will be DATE.TXT eg 20NOV96.TXT and will be "
                       "located in \\REVIZID\\CHTMISC directory."));
    Label1->setWordWrap(true);
    Label1->place(240, 120, 6720, 1080);

    // Option index 0 is the latest date and 1 is a particular date; Command1_Click reads them by
    // these indices.
    const char* const options[] = {"Latest Date", "Particular date"};
    for (int i = 0; i < 2; ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(w));
        option->setText(QString::fromLatin1(options[i]));
        option->place(360, 1320 + i * 420, 2160, 300);
    }
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(2640, 1740, 1560, 315);

    Label2 = new Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Formats Available"));
    Label2->place(360, 2340, 3000, 285);
    // Check1 index 0 is the comma layout; Command1_Click treats every other state, including none
    // checked, as the spaced layout.
    const char* const layouts[] = {"Code,Date,Close", "Code        Date        Close"};
    for (int i = 0; i < 2; ++i) {
        CheckBox* box = Check1.add(i, new CheckBox(w));
        box->setText(QString::fromLatin1(layouts[i]));
        box->place(480, 2700 + i * 360, 4200, 300);
    }

    Label3 = new Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("Text File"));
    Label3->place(360, 3540, 1080, 285);
    // Two lines for the path: a Linux folder path runs longer than a Windows one, and the label
    // breaks it after a "/".
    Label4 = new Label(w, QStringLiteral("Label4"));
    Label4->place(1440, 3540, 5520, 555);
    ProgressBar1 = new ProgressBar(w, QStringLiteral("ProgressBar1"));
    ProgressBar1->place(360, 4110, 6600, 225);
    ProgressBar1->setVisible(false);

    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Create Text File"));
    Command1->place(1200, 4380, 2160, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3840, 4380, 2160, 420);

    Option1.on(&OptionButton::onClick, [this](int i) { Option1_Click(i); });
    Check1.on(&CheckBox::onClick, [this](int i) { Check1_Click(i); });
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void TextData::Form_Load()
{
    // Each load resets the choices: latest date, an empty date box and the comma layout checked.
    move(0, 0);
    Option1[0]->setValue(true);
    Text1->setText(QString());
    Check1[0]->setValue(1);
}

void TextData::Option1_Click(int index)
{
    if (index == 0) {
        Text1->setText(QString());
        return;
    }
    // Today's date in the form the box is read back in.
    const double today = Date();
    // Gives day and month without padding and a two-digit year from formatDate, then selects it
    // all so that typing replaces it.
    Text1->setText(QString::number(Day(today)) + QLatin1Char('/') + QString::number(Month(today)) +
                   QLatin1Char('/') + formatDate(today, QStringLiteral("yy")));
    Text1->setSelStart(0);
    Text1->setSelLength(int(Text1->text().size()));
    Text1->setFocus();
}

void TextData::Check1_Click(int index)
{
    // Checking one layout unchecks the other; unchecking leaves both clear, which Command1_Click
    // reads as the spaced layout.
    if (Check1[index]->value() == 1) {
        Check1[1 - index]->setValue(0);
    }
}

void TextData::Command1_Click()
{
    // Read first so that WriteClosingPricesFile knows whether to look the date up itself.
    UseLatestDate = Option1[0]->value();
    if (Option1[1]->value()) {
        const QString entry = Trim(Text1->text());
        if (entry.isEmpty()) {
            msgBox(QStringLiteral("A particular date has not been entered"), MsgButtons::OK,
                   WindowTitle);
            return;
        }
        // typedDateAsDmy gives no value for text that is not a date; the user is told and nothing
        // is written.
        const std::optional<QString> dmy = typedDateAsDmy(entry);
        if (!dmy) {
            msgBox(QStringLiteral("The particular date is not a date: enter it as day/month/year"),
                   MsgButtons::OK, WindowTitle);
            return;
        }
        ChosenDateDmy = *dmy;
        // The request carries the Ymd form, while the Dmy form is passed to the export alongside
        // it.
        ChosenDateYmd = frame::DmyToPlainDate(ChosenDateDmy);
    }
    CommaLayout = Check1[0]->value() == 1;
    WriteClosingPricesFile();
}

void TextData::WriteClosingPricesFile()
{
    // On each way out that shows a message, the hourglass is reset before the message box appears.
    setScreenMousePointer(PointerHourglass);
    const frame::Folders& f = frame::folders();
    try {
        if (UseLatestDate) {
            const std::optional<QString> latest = latestPriceDate(f.ChtDataPath);
            // Nothing is written, and the progress bar has not been shown yet.
            if (!latest) {
                setScreenMousePointer(PointerDefault);
                msgBox(QStringLiteral("No security of the name file has prices: there is no "
                                      "latest date to write"),
                       MsgButtons::OK, WindowTitle);
                return;
            }
            ChosenDateDmy = *latest;
        }
        ClosingPricesRequest request;
        request.dataFolder = f.ChtDataPath;
        request.miscFolder = f.ChtMiscPath;
        request.useLatestDate = UseLatestDate;
        request.commaLayout = CommaLayout;
        request.chosenDateYmd = ChosenDateYmd;
        ProgressBar1->setVisible(true);
        const ExportResult result = print::WriteClosingPricesFile(
            request, ChosenDateDmy,
            [this](const QString& path) {
                // The path is shown in lower case in the two-line label and refreshed at once, so
                // it appears while the export is still running.
                Label4->setText(path.toLower());
                Label4->refresh();
            },
            [this](qint32 value, qint32 count) {
                // A single item shows no progress; the bounds are set on the first item, so the
                // bar runs from 1 to count.
                if (count > 1) {
                    if (value == 1) {
                        ProgressBar1->setMin(1);
                        ProgressBar1->setMax(count);
                    }
                    ProgressBar1->setValue(value);
                }
            });
        setScreenMousePointer(PointerDefault);
        msgBox(QStringLiteral("Text File ") + result.fileName + QStringLiteral(" created"),
               MsgButtons::OK, QStringLiteral("Text File"));
    } catch (const RuntimeError& e) {
        setScreenMousePointer(PointerDefault);
        msgBox(e.description(), MsgButtons::OK, WindowTitle);
    }
    // Hidden after success and after an error alike; the early return above never made the bar
    // visible.
    ProgressBar1->setVisible(false);
}

void TextData::Command2_Click()
{
    unload();
}

} // namespace print
