/*
 * Five manual adjustment dialogs (bonus issue, cash issue, share split, call, dividend) share the
 * AdjustDialog frame and differ by AdjustKind. Each buildBoxes lays out its boxes and calls
 * resultLine, whose height build uses to place the OK, Close and Adjust Data buttons. Values
 * travel through the global AdjustHandOff. Lost-focus handlers store the ratio; OK checks the
 * boxes, date and security, stores date and kind, and runs ConfirmAdjustDate before enabling
 * Adjust Data. Adjust Data reads the close at h.RecNo, computes factor and description, and calls
 * ApplyAdjustment, which applies them, reports, and closes the adjustment windows.
 */
#include "adjust/adjustdialogs.h"

#include "adjust/adjdate.h"
#include "adjust/adjustr.h"
#include "adjust/chartnotes.h"
#include "adjust/handoff.h"
#include "adjust/manualadjust.h"
#include "adjust/manualapply.h"
#include "adjust/pricehistory.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

namespace adjust {

using platform::Currency;
using platform::MsgButtons;
using platform::TextBox;

namespace {

const QString AdjustTitle = QStringLiteral("Adjust Data");
const QString DataIncomplete = QStringLiteral("Data incomplete");
const QString RatioIncomplete = QStringLiteral("Ratio Data incomplete");
const QString DateFormatTitle = QStringLiteral("Incorrect Date Format ");
const QString AppliedTitle = QStringLiteral("Data Adjustments");

// These are the help label's text and background colours.
constexpr int DarkBlue = frame::rgb(0, 0, 128);
constexpr int PaleYellow = frame::rgb(255, 255, 192);
// Layout in twips.
constexpr double Margin = 240;
// Left edge and width of every input box. Captions run from Margin up to this edge.
constexpr double BoxLeft = 3480;
constexpr double BoxWidth = 1500;
constexpr double RowHeight = 420;
constexpr double DialogWidth = 5400;
constexpr double ButtonWidth = 1500;
constexpr double ButtonHeight = 420;

// The value of a box: its leading number, blanks ignored; 0 when it starts with none.
double valueOf(const TextBox* box)
{
    return box ? platform::Val(box->text()) : 0;
}

Currency amountOf(const TextBox* box)
{
    // A value that cannot be a Currency gives the zero Currency, the same as an empty box.
    return platform::tryCCur(valueOf(box)).value_or(Currency());
}

bool blank(const TextBox* box)
{
    // A missing box and a box holding only blanks both count as blank.
    return !box || platform::Trim(box->text()).isEmpty();
}

void message(const QString& text, const QString& title = AdjustTitle)
{
    platform::msgBox(text, MsgButtons::OK, title);
}

void focus(TextBox* box)
{
    if (box) {
        box->setFocus();
    }
}

// A typed date written back as the dialogs show it, "d/m/yy".
QString shortDate(double date)
{
    // Day and month are not padded: 2 October 1993 becomes "2/10/93".
    return QStringLiteral("%1/%2/%3")
        .arg(platform::Day(date))
        .arg(platform::Month(date))
        .arg(platform::Format(date, QStringLiteral("yy")));
}

} // namespace

// ---- the shared frame ---------------------------------------------------------------------------

AdjustDialog::AdjustDialog(const QString& name, AdjustKind kind)
    : Form(name, Kind::TopLevel), kind_(kind)
{
}

TextBox* AdjustDialog::dateBox() const
{
    // The cash dialog keeps its date in Text3 because its Text4 holds the cost per share. The
    // other four dialogs use Text4.
    return kind_ == AdjustKind::Cash ? Text3 : Text4;
}

platform::Label* AdjustDialog::captionLabel(const QString& name, const QString& text, double left,
                                            double top, double width)
{
    auto* label = new platform::Label(widget(), name);
    // The caption sits 45 twips below the row top and is 285 high, beside the 315-high box.
    label->place(left, top + 45, width, 285);
    label->setText(text);
    return label;
}

TextBox* AdjustDialog::box(const QString& name, double left, double top, double width)
{
    auto* text = new TextBox(widget(), name);
    text->place(left, top, width, 315);
    return text;
}

platform::Label* AdjustDialog::helpLabel(const QString& name, const QString& text, double height)
{
    auto* label = new platform::Label(widget(), name);
    label->place(Margin, 120, DialogWidth - 2 * Margin, height);
    label->setText(text);
    label->setForeColor(DarkBlue);
    label->setBackColor(PaleYellow);
    label->setWordWrap(true);
    return label;
}

platform::Label* AdjustDialog::resultLine(const QString& name, double top)
{
    auto* label = new platform::Label(widget(), name);
    label->place(Margin, top, DialogWidth - 2 * Margin, 285);
    // Records the label as result_ and sets the form height from it: top, plus 285 of label, 240,
    // a button and 240. For the bonus dialog the line is at 2520, so the height is 3705 and the
    // buttons sit at 3045.
    result_ = label;
    height_ = top + 285 + 240 + ButtonHeight + 240;
    return label;
}

void AdjustDialog::build()
{
    setFixedBorder(true);
    // result_ is cleared before buildBoxes, which must call resultLine. The height_ set by that
    // call places the buttons below.
    result_ = nullptr;
    buildBoxes();
    const double top = height_ - ButtonHeight - 240;
    // Focus order: the boxes, then OK, Close, Adjust Data.
    Command3 = new platform::CommandButton(widget(), QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("OK"));
    Command3->place(Margin, top, ButtonWidth, ButtonHeight);
    Command2 = new platform::CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(DialogWidth - Margin - ButtonWidth, top, ButtonWidth, ButtonHeight);
    Command1 = new platform::CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Adjust Data"));
    Command1->place((DialogWidth - ButtonWidth) / 2, top, ButtonWidth, ButtonHeight);
    // Adjust Data stays off until OK accepts the entries.
    Command1->setEnabled(false);
    move(0, 0, int(DialogWidth), int(height_));
    frame::CentreForm(*this);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    // Call and dividend dialogs have no Text2, and only the cash dialog has Text3, hence the null
    // checks.
    for (TextBox* text : {Text1.data(), Text2.data(), Text3.data(), Text4.data()}) {
        if (text) {
            text->onKeyPress = [this](int& key) { box_KeyPress(key); };
        }
    }
    Text1->onLostFocus = [this] { Text1_LostFocus(); };
    if (Text2) {
        Text2->onLostFocus = [this] { Text2_LostFocus(); };
    }
    switch (kind_) {
    case AdjustKind::Cash:
        Text4->onLostFocus = [this] { amount_LostFocus(); };
        break;
    case AdjustKind::Call:
    case AdjustKind::Dividend:
        // Assigning here replaces the ratio handler set on Text1 above. For calls and dividends,
        // leaving Text1 records the amount instead.
        Text1->onLostFocus = [this] { amount_LostFocus(); };
        break;
    case AdjustKind::Bonus:
        Text1->onClick = [this] { ratio_Click(); };
        Text2->onClick = [this] { ratio_Click(); };
        break;
    case AdjustKind::Split:
        break;
    }
    // This is set last. For cash the date box is Text3, so this does not displace the cost handler
    // on Text4.
    dateBox()->onLostFocus = [this] { date_LostFocus(); };
}

void AdjustDialog::Form_Load()
{
    // Amount starts at zero each time the dialog loads.
    Amount = Currency();
}

void AdjustDialog::box_KeyPress(int& keyAscii)
{
    // Enter moves on to the next box, as a Tab would.
    if (keyAscii == 13) {
        platform::sendKeys(QStringLiteral("{TAB}"));
    }
}

void AdjustDialog::ratio_Click()
{
    // Home then Shift+End selects the box's whole text, so after a click a ratio can be typed
    // over.
    platform::sendKeys(QStringLiteral("{HOME}+{END}"));
}

// Only bonus and cash show a ratio. The bonus line, hidden when built, is made visible on first
// use. The other kinds leave the result line as it is.
void AdjustDialog::showRatio()
{
    const AdjustHandOff& h = adjustHandOff();
    if (kind_ == AdjustKind::Bonus) {
        result_->setVisible(true);
        result_->setText(QStringLiteral("Ratio of Bonus Issue is ") +
                         platform::Str(h.AdjNewShares) + QLatin1Char(':') +
                         platform::Str(h.AdjHeldShares));
    } else if (kind_ == AdjustKind::Cash) {
        result_->setText(QStringLiteral("Ratio = ") + platform::Str(h.AdjNewShares) +
                         QLatin1Char(':') + platform::Str(h.AdjHeldShares) + QStringLiteral(" @ ") +
                         platform::Str(Amount));
    }
}

void AdjustDialog::Text1_LostFocus()
{
    AdjustHandOff& h = adjustHandOff();
    // The new-share count is always stored. The held count and the ratio follow only when Text2
    // holds a nonzero number.
    h.AdjNewShares = float(valueOf(Text1));
    if (valueOf(Text2) != 0) {
        h.AdjHeldShares = float(valueOf(Text2));
        showRatio();
    }
}

void AdjustDialog::Text2_LostFocus()
{
    AdjustHandOff& h = adjustHandOff();
    h.AdjHeldShares = float(valueOf(Text2));
    if (valueOf(Text1) != 0) {
        h.AdjNewShares = float(valueOf(Text1));
        showRatio();
    }
}

// For cash, a valid cost is kept as Amount, then focus goes to the first zero ratio box; with both
// ratio boxes filled, the cost is retaken and the ratio shown. Other kinds take Amount from Text1.
// A call sends focus back to Text1 when the amount is zero and on to the date otherwise. A
// dividend moves to the date only on a nonzero amount and beeps on zero.
void AdjustDialog::amount_LostFocus()
{
    if (kind_ == AdjustKind::Cash) {
        if (!blank(Text4) && frame::IsValidNumber(Text4->text())) {
            Amount = amountOf(Text4);
        }
        if (valueOf(Text1) == 0) {
            focus(Text1);
        } else if (valueOf(Text2) == 0) {
            focus(Text2);
        } else {
            Amount = amountOf(Text4);
            AdjustHandOff& h = adjustHandOff();
            h.AdjNewShares = float(valueOf(Text1));
            h.AdjHeldShares = float(valueOf(Text2));
            showRatio();
        }
        return;
    }
    Amount = amountOf(Text1);
    if (kind_ == AdjustKind::Call) {
        focus(Amount == Currency() ? Text1.data() : dateBox());
    } else if (Amount != Currency()) {
        focus(dateBox());
    } else {
        platform::beep();
    }
}

// Boxes are checked in order: new shares, held shares, cost for cash, then the date box when all
// those are filled.
TextBox* AdjustDialog::firstIncompleteBox() const
{
    if (valueOf(Text1) == 0) {
        return Text1;
    }
    if (Text2 && valueOf(Text2) == 0) {
        return Text2;
    }
    if (kind_ == AdjustKind::Cash && blank(Text4)) {
        return Text4;
    }
    return dateBox();
}

void AdjustDialog::date_LostFocus()
{
    bool incomplete = false;
    switch (kind_) {
    case AdjustKind::Bonus:
    case AdjustKind::Split:
        // Bonus and split need both ratio numbers and a date. Any gap brings the message and moves
        // focus to the first gap.
        incomplete = valueOf(Text1) == 0 || valueOf(Text2) == 0 || blank(dateBox());
        break;
    case AdjustKind::Cash:
        incomplete =
            valueOf(Text1) == 0 || valueOf(Text2) == 0 || blank(Text4) || Text3->text().isEmpty();
        break;
    case AdjustKind::Call:
        incomplete = valueOf(Text1) == 0 || blank(dateBox());
        break;
    // A dividend checks only the amount. A zero amount clears the date and sends focus back to
    // Text1.
    case AdjustKind::Dividend:
        if (valueOf(Text1) == 0) {
            message(DataIncomplete);
            dateBox()->setText(QString());
            focus(Text1);
        }
        return;
    }
    if (incomplete) {
        message(DataIncomplete);
        focus(firstIncompleteBox());
    }
}

QString AdjustDialog::okRefusal() const
{
    // A box is missing when it is blank or its leading number is zero, so "0.00" and "abc" both
    // fail. An empty result means OK may go on.
    const auto missing = [](const TextBox* box) { return blank(box) || valueOf(box) == 0; };
    switch (kind_) {
    case AdjustKind::Bonus:
    case AdjustKind::Split:
        return missing(Text1) || missing(Text2) ? RatioIncomplete : QString();
    case AdjustKind::Cash:
        return missing(Text1) || missing(Text2) || missing(Text4) || Text3->text().isEmpty()
                   ? DataIncomplete
                   : QString();
    case AdjustKind::Call:
    case AdjustKind::Dividend:
        break;
    }
    return missing(Text1) ? DataIncomplete : QString();
}

bool AdjustDialog::adjustIncomplete() const
{
    // This is checked again when Adjust Data is pressed. Here a date box holding only blanks
    // counts as filled.
    if (valueOf(Text1) == 0 || dateBox()->text().isEmpty()) {
        return true;
    }
    switch (kind_) {
    case AdjustKind::Bonus:
    case AdjustKind::Split:
        return valueOf(Text2) == 0;
    case AdjustKind::Cash:
        return valueOf(Text2) == 0 || valueOf(Text4) == 0;
    case AdjustKind::Call:
    case AdjustKind::Dividend:
        break;
    }
    return false;
}

bool AdjustDialog::commitSecurity()
{
    Adjust& window = Adjust::instance();
    const QString refused =
        QStringLiteral("Choose the stock to be adjusted in the Adjustments for Issues window.");
    // Without that window loaded there is no chosen security, so OK is refused.
    if (!window.isLoaded()) {
        message(refused);
        return false;
    }
    // The prices and the notes must be those of one security: a code typed without Enter is
    // looked up (and checked) first, and adjusting anything else is refused.
    const QString typed = platform::Trim(window.Text7->text()).toUpper();
    data::CurrentRecords& cur = data::current();
    if (platform::Trim(cur.CurCode).toUpper() != typed) {
        window.commitCode();
    }
    if (typed.isEmpty() || platform::Trim(cur.CurCode).toUpper() != typed ||
        cur.CurDataFile.isEmpty()) {
        message(refused);
        return false;
    }
    return true;
}

void AdjustDialog::Command3_Click()
{
    const QString refusal = okRefusal();
    if (!refusal.isEmpty()) {
        message(refusal);
        dateBox()->setText(QString());
        focus(Text1);
        return;
    }
    const QString d = dateBox()->text();
    const QString prompt = d.isEmpty() ? QStringLiteral(" Date must be entered")
                                       : QStringLiteral(" Use  /   or  -  to separate "
                                                        "day/month/year\n eg.  2/10/93");
    // Slashes and dashes count together: "2/10/93" and "2-10/93" pass this check, while "2/10" or
    // an empty box does not. The empty case gets the "Date must be entered" prompt.
    const int separators = int(d.count(QLatin1Char('/')) + d.count(QLatin1Char('-')));
    if (separators != 2) {
        message(prompt, DateFormatTitle);
        return;
    }
    const std::optional<double> date = platform::ParseDate(d);
    // The parsed date must have no fractional part, so text that parses to a date with a time of
    // day is refused.
    if (!date || *date != platform::Int(*date)) {
        message(QLatin1Char(' ') + platform::Trim(d) + QStringLiteral(" is not a date"),
                DateFormatTitle);
        return;
    }
    if (!commitSecurity()) {
        return;
    }
    // The box is rewritten as d/m/yy. The hand-off gets the date as yyyymmdd and the kind's code
    // before ConfirmAdjustDate runs.
    dateBox()->setText(shortDate(*date));
    AdjustHandOff& h = adjustHandOff();
    h.AdjDateYmd = platform::Format(*date, QStringLiteral("yyyymmdd"));
    h.AdjKind = kindCode(kind_);
    ConfirmAdjustDate();
    Command1->setEnabled(true);
    // OK is disabled once accepted, leaving Adjust Data as the next step.
    Command3->setEnabled(false);
}

void AdjustDialog::Command1_Click()
{
    if (adjustIncomplete()) {
        message(DataIncomplete);
        return;
    }
    AdjustHandOff& h = adjustHandOff();
    const data::CurrentRecords& cur = data::current();
    // h.RecNo below 1 means no trading day is chosen. It is also reset to 0 after every applied
    // adjustment.
    if (h.RecNo < 1) {
        message(QStringLiteral("No trading day has been chosen for the adjustment.\nPress OK "
                               "with a date on or after the second day on file."));
        return;
    }
    try {
        const data::PriceFile file =
            data::PriceFile::open(cur.CurDataFile, platform::RecordFile::ReadOnly);
        // The record count is stored as the file now holds it. A RecNo past the end raises an
        // error, which the catch below reports.
        data::current().PriceRecCount = file.count();
        if (h.RecNo > file.count()) {
            platform::raiseError(63);
        }
        h.AdjClose = file.get(h.RecNo).Close;
    } catch (const platform::RuntimeError& e) {
        message(QStringLiteral("The prices of ") + platform::Trim(cur.CurCode) +
                QStringLiteral(" cannot be read.\n") + e.description());
        return;
    }
    ManualTerms terms;
    terms.newShares = h.AdjNewShares;
    terms.heldShares = h.AdjHeldShares;
    terms.amount = Amount;
    terms.close = h.AdjClose;
    // manualFactor may give no factor for these terms, in which case nothing is applied.
    const std::optional<float> factor = manualFactor(kind_, terms);
    if (!factor) {
        message(UnusableFactorMessage);
        return;
    }
    h.NewAdjFactor = *factor;
    h.NewAdjDesc = manualDescription(kind_, terms);
    result_->setVisible(true);
    result_->setText(QStringLiteral("Adjustment Desc :") + h.NewAdjDesc);
    ApplyAdjustment();
}

void AdjustDialog::Command2_Click()
{
    // Close also unloads the date window if it is open.
    if (AdjDate::instance().isLoaded()) {
        AdjDate::instance().unload();
    }
    unload();
}

// ---- the five dialogs
// -----------------------------------------------------------------------------

AdjustB::AdjustB() : AdjustDialog(QStringLiteral("AdjustB"), AdjustKind::Bonus) {}

AdjustB& AdjustB::instance()
{
    return platform::formInstance<AdjustB>();
}

void AdjustB::buildBoxes()
{
    setCaption(QStringLiteral("Bonus Issue"));
    Label1 = helpLabel(QStringLiteral("Label1"),
                       QStringLiteral(" Enter the Ratio of the Bonus Issue.\n ie 1 Bonus Share/s "
                                      "for every 4 Shares held\n Date is the day before the "
                                      "equity is Ex Bonus"),
                       900);
    // Rows step down by RowHeight from 1200, below the 900-high help label that starts at 120.
    double top = 1200;
    captionLabel(QStringLiteral("Label3"), QStringLiteral("Bonus Shares for every"), Margin, top,
                 3000);
    Text1 = box(QStringLiteral("Text1"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label4"), QStringLiteral("Shares held"), Margin, top, 3000);
    Text2 = box(QStringLiteral("Text2"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label5"), QStringLiteral("Date of Adjustment (d/m/yy)"), Margin,
                 top, 3000);
    Text4 = box(QStringLiteral("Text4"), BoxLeft, top, BoxWidth);
    Label2 = resultLine(QStringLiteral("Label2"), top + RowHeight + 60);
    Label2->setForeColor(DarkBlue);
    Label2->setVisible(false);
}

AdjustC::AdjustC() : AdjustDialog(QStringLiteral("AdjustC"), AdjustKind::Cash) {}

AdjustC& AdjustC::instance()
{
    return platform::formInstance<AdjustC>();
}

void AdjustC::buildBoxes()
{
    setCaption(QStringLiteral("Cash Issues"));
    Label3 = helpLabel(QStringLiteral("Label3"),
                       QStringLiteral(" Enter the Ratio of the Cash Issue.\n ie 1 New Share/s for "
                                      "every 4 Shares held\n and the cost per share of the New "
                                      "Shares\n Date is the day before the exercise date "),
                       1140);
    double top = 1440;
    captionLabel(QStringLiteral("Label1"), QStringLiteral("New shares for every"), Margin, top,
                 3000);
    Text1 = box(QStringLiteral("Text1"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label2"), QStringLiteral("Shares held"), Margin, top, 3000);
    Text2 = box(QStringLiteral("Text2"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label4"), QStringLiteral("Cost per New Share"), Margin, top, 3000);
    Text4 = box(QStringLiteral("Text4"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label5"), QStringLiteral("Exercise Date"), Margin, top, 3000);
    Text3 = box(QStringLiteral("Text3"), BoxLeft, top, BoxWidth);
    Label11 = resultLine(QStringLiteral("Label11"), top + RowHeight + 60);
}

AdjustSS::AdjustSS() : AdjustDialog(QStringLiteral("AdjustSS"), AdjustKind::Split) {}

AdjustSS& AdjustSS::instance()
{
    return platform::formInstance<AdjustSS>();
}

void AdjustSS::buildBoxes()
{
    setCaption(QStringLiteral("Share Splits"));
    Label3 = helpLabel(QStringLiteral("Label3"),
                       QStringLiteral(" Enter the Ratio of the Share Split.\n ie 1 New Share/s for "
                                      "every 4 Shares held\n Date is the day before Split takes "
                                      "effect"),
                       900);
    double top = 1200;
    captionLabel(QStringLiteral("Label1"), QStringLiteral("No. of New Shares "), Margin, top, 3000);
    Text1 = box(QStringLiteral("Text1"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    // The "for every" caption takes a row of its own, indented, with no box beside it.
    captionLabel(QStringLiteral("Label2"), QStringLiteral("for every"), Margin + 1200, top, 1800);
    top += RowHeight;
    captionLabel(QStringLiteral("Label5"), QStringLiteral("Old Shares"), Margin, top, 3000);
    Text2 = box(QStringLiteral("Text2"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label6"), QStringLiteral("Date of Adjustment (d/m/yy)"), Margin,
                 top, 3000);
    Text4 = box(QStringLiteral("Text4"), BoxLeft, top, BoxWidth);
    Label4 = resultLine(QStringLiteral("Label4"), top + RowHeight + 60);
}

AdjustCC::AdjustCC() : AdjustDialog(QStringLiteral("AdjustCC"), AdjustKind::Call) {}

AdjustCC& AdjustCC::instance()
{
    return platform::formInstance<AdjustCC>();
}

void AdjustCC::buildBoxes()
{
    setCaption(QStringLiteral("Calls on Contributing Shares"));
    double top = 360;
    captionLabel(QStringLiteral("Label1"), QStringLiteral("Amount of Call per share"), Margin, top,
                 3000);
    Text1 = box(QStringLiteral("Text1"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label3"), QStringLiteral("Date of Adjustment (d/m/yy)"), Margin,
                 top, 3000);
    Text4 = box(QStringLiteral("Text4"), BoxLeft, top, BoxWidth);
    Label2 = resultLine(QStringLiteral("Label2"), top + RowHeight + 60);
}

AdjustD::AdjustD() : AdjustDialog(QStringLiteral("AdjustD"), AdjustKind::Dividend) {}

AdjustD& AdjustD::instance()
{
    return platform::formInstance<AdjustD>();
}

void AdjustD::buildBoxes()
{
    setCaption(QStringLiteral("Dividends"));
    double top = 360;
    captionLabel(QStringLiteral("Label1"), QStringLiteral("Dividend Amount per Share"), Margin, top,
                 3000);
    Text1 = box(QStringLiteral("Text1"), BoxLeft, top, BoxWidth);
    top += RowHeight;
    captionLabel(QStringLiteral("Label3"), QStringLiteral("Date of Adjustment (d/m/yy)"), Margin,
                 top, 3000);
    Text4 = box(QStringLiteral("Text4"), BoxLeft, top, BoxWidth);
    Label2 = resultLine(QStringLiteral("Label2"), top + RowHeight + 60);
}

AdjustDialog* adjustDialogOf(const QString& kindCode)
{
    // Returns the dialog whose kind has this code, or null when none does.
    for (AdjustDialog* dialog : std::initializer_list<AdjustDialog*>{
             &AdjustB::instance(), &AdjustC::instance(), &AdjustSS::instance(),
             &AdjustCC::instance(), &AdjustD::instance()}) {
        if (adjust::kindCode(dialog->kind()) == kindCode) {
            return dialog;
        }
    }
    return nullptr;
}

// ---- applying the adjustment ------------------------------------------------------------------

void closeAdjustmentWindows()
{
    // Only forms already loaded are unloaded.
    for (platform::Form* form : std::initializer_list<platform::Form*>{
             &AdjDate::instance(), &AdjustB::instance(), &AdjustC::instance(),
             &AdjustCC::instance(), &AdjustD::instance(), &AdjustSS::instance(),
             &AdjustR::instance()}) {
        if (form->isLoaded()) {
            form->unload();
        }
    }
}

void ApplyAdjustment()
{
    AdjustHandOff& h = adjustHandOff();
    data::CurrentRecords& cur = data::current();
    ManualAdjustment adjustment;
    adjustment.code = platform::Trim(cur.CurCode);
    adjustment.pricePath = cur.CurDataFile;
    adjustment.notesPath = notesFileName(frame::folders().ChtMiscPath, cur.CurCode);
    adjustment.recNo = h.RecNo;
    adjustment.factor = h.NewAdjFactor;
    adjustment.description = h.NewAdjDesc;
    adjustment.noteColour = frame::colourTable().Colours[AdjustedNoteColourEntry];
    // A thrown error means the prices were not changed; nothing further happens, the windows stay
    // open and RecNo is kept. A returned notes error means the prices were adjusted but the notes
    // were not, and the success box still follows.
    std::optional<platform::RuntimeError> notesError;
    try {
        notesError = applyManualAdjustment(adjustment);
    } catch (const platform::RuntimeError& e) {
        message(QStringLiteral("The prices of ") + adjustment.code +
                    QStringLiteral(" could not be adjusted; the price file is as it was.\n") +
                    e.description(),
                AppliedTitle);
        return;
    }
    if (notesError) {
        message(QStringLiteral("The chart notes of ") + adjustment.code +
                    QStringLiteral(" could not be adjusted; they are as they were.\n") +
                    notesError->description(),
                AppliedTitle);
    }
    platform::msgBox(QStringLiteral("Adjustments made to") + QLatin1Char('\n') + cur.CurCode,
                     MsgButtons::OK, AppliedTitle);
    try {
        // The record count is recomputed from the file length, with integer division dropping any
        // partial record. If the length cannot be read, the old count stays.
        cur.PriceRecCount = qint32(platform::fileLen(cur.CurDataFile) / data::PriceRecord::Size);
    } catch (const platform::RuntimeError&) {
    }
    // RecNo goes back to 0, so Adjust Data refuses until a day is chosen again.
    h.RecNo = 0;
    closeAdjustmentWindows();
}

} // namespace adjust
