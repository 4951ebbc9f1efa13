/*
 * Runs the Chart Scan 1 window, an MDI child whose criteria boxes feed runScan1 and whose grid SS1
 * holds the matches. build lays out the controls and wires their events, and Form_Load restores
 * column widths and criteria from the settings. Proceed clears the grid, checkCriteria copies the
 * boxes into the criteria member or refuses them, and RunScan1 runs the scan, writing each match
 * into the grid from the progress callback while a RepaintPacer formats new rows a screenful at a
 * time. Running and NoResults are shared by the handlers: Running blocks right-clicks and closing
 * during a run, and NoResults decides whether closing stores list Z and whether Print has
 * anything.
 */
#include "scans/pricescanwindow.h"

#include "scans/pricescanprint.h"
#include "scans/pricescanresults.h"
#include "scans/scanwindowframe.h"
#include "scans/scanwindowparts.h"

#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/recsav.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/printmeru.h"
#include "print/printsettings.h"
#include "refdatawindows/classlists.h"

namespace scans {

using platform::CheckBox;
using platform::CommandButton;
using platform::Label;
using platform::MsgButtons;
using platform::TextBox;
using platform::Trim;
using platform::Val;

namespace {

const QString AnalysisTitle = QStringLiteral("Analysis");
const QString ScanTitle = QStringLiteral(" Chart Scan");
const QStringList Headings = {QStringLiteral("Code"),       QStringLiteral("Last $"),
                              QStringLiteral("% +/ -"),     QStringLiteral("Stochastic"),
                              QStringLiteral("Williams %R"), QStringLiteral("ROC"),
                              QStringLiteral("Momentum"),   QStringLiteral("R.S.I")};
// There are ten grid columns: the eight shown ones, plus the file and Names.dat record numbers,
// kept hidden in columns 9 and 10 for list Z.
constexpr int Columns = 10;
constexpr int DarkRed = 192;
constexpr int Navy = 128 * 65536;

// The criteria rows, in twips from the top of the inner area.
constexpr int Rows[6] = {855, 1170, 1440, 1755, 2070, 2385};
// The inner width the window is made with, the left edge of the signal column, and the top of
// the buttons that stand in the last criteria row.
constexpr int InnerWidth = 8760;
constexpr int RightColumn = 6150;
constexpr int ButtonsTop = 2355;

// The chart font's size as the grid and the print take it: the nearest whole point.
double chartFontSize()
{
    // Example: "9.6" gives 10, while an empty or unreadable size gives 0 and falls back to 8.
    const double size = platform::Round(Val(frame::chartDefaults().CFontSize));
    return size > 0 && size <= 2048 ? size : 8;
}

// A price box as stored: "0.00#" for a number, the text itself otherwise.
QString priceText(const QString& field)
{
    // Example: "0.5" comes back as "0.50".
    return platform::Format(field, QStringLiteral("0.00#"));
}

// The date of the results from "yyyymmdd": day and year as stored, the month without a
// leading zero.
QString resultsDate(const QString& ymd)
{
    // Day and year are cut from fixed places, so the text must have all eight characters; a month
    // of "03" is shown as 3.
    if (ymd.isEmpty()) {
        return {};
    }
    return ymd.mid(6, 2) + QLatin1Char('/') +
           platform::Format(Val(ymd.mid(4, 2)), QStringLiteral("#0")) + QLatin1Char('/') +
           ymd.left(4);
}

} // namespace

chtScan1::chtScan1() : Form(QStringLiteral("chtScan1"), Kind::MdiChild) {}

chtScan1& chtScan1::instance()
{
    return platform::formInstance<chtScan1>();
}

void chtScan1::build()
{
    setCaption(QString());
    // As wide as the frame's first inner area allows: the Linux font sets the captions wider
    // than the design, so the buttons moved from beside the criteria to the free end of the
    // last criteria row, and the grid and its heading moved down below them.
    move(0, 0, 8880, 6500);
    QWidget* w = widget();

    Label1 = scanLabel(w, "Label1",
                   QStringLiteral("Indicates stocks that match ALL of the scan selections made below"),
                   0, 60, InnerWidth);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setForeColor(65535);
    Label1->setBackColor(0xC0C0C0);
    Label2 = scanLabel(w, "Label2", QStringLiteral("Scan Selections"), 270, 360, 1800);
    Combo1 = new platform::ComboBox(w, QStringLiteral("Combo1"), platform::ComboBox::DropDownList);
    // Clear of the column captions below it, whose capitals the Linux font sets taller.
    Combo1->place(2040, 300, 2800, 315);
    Label6 = scanLabel(w, "Label6", QStringLiteral("Min"), 2750, 620, 600);
    Label5 = scanLabel(w, "Label5", QStringLiteral("Max"), 3380, 620, 600);
    Label12 = scanLabel(w, "Label12", QStringLiteral("Oscillators"), 4250, 620, 1400);
    Label9 = scanLabel(w, "Label9", QStringLiteral("Notify if"), RightColumn, 620, 1400);

    Check7 = scanCheck(w, "Check7", QStringLiteral("By closing price range"), 270, Rows[0], 2450);
    // Price range, rise and warrant skipping start ticked here, and Form_Load may then change them
    // from the stored criteria.
    Check7->setValue(1);
    Text3 = scanBox(w, "Text3", QStringLiteral("0.50"), 2750, Rows[0], 600);
    Text2 = scanBox(w, "Text2", QStringLiteral("5.00"), 3380, Rows[0], 600);
    Check1 = scanCheck(w, "Check1", QStringLiteral("Percentage Rise"), 270, Rows[1], 2450);
    Check1->setValue(1);
    Text1 = scanBox(w, "Text1", QStringLiteral("10"), 2750, Rows[1], 600);
    Label3 = scanLabel(w, "Label3", QStringLiteral("%"), 3380, Rows[1], 300);
    Check15 = scanCheck(w, "Check15", QStringLiteral("Percentage Fall"), 270, Rows[2], 2450);
    Text6 = scanBox(w, "Text6", QStringLiteral("10"), 2750, Rows[2], 600);
    Label11 = scanLabel(w, "Label11", QStringLiteral("%"), 3380, Rows[2], 300);
    Check8 = scanCheck(w, "Check8", QStringLiteral("Check only Category "), 270, Rows[3], 2450);
    Text4 = scanBox(w, "Text4", QStringLiteral("0"), 2750, Rows[3], 600);
    Label7 = scanLabel(w, "Label7", QStringLiteral("stocks"), 3380, Rows[3], 700);
    // The class box stands clear of its check box's caption, which the Linux font sets wider.
    Check14 =
        scanCheck(w, "Check14", QStringLiteral("Check only Industry Class "), 270, Rows[4], 2760);
    Text5 = scanBox(w, "Text5", QString(), 3060, Rows[4], 540);
    Label10 = scanLabel(w, "Label10", QStringLiteral("stocks"), 3630, Rows[4], 600);
    Check16 = scanCheck(w, "Check16", QStringLiteral("Do not check warrants"), 270, Rows[5], 2550);
    Check16->setValue(1);

    Check2 = scanCheck(w, "Check2", QStringLiteral("Stochastic "), 4250, Rows[0], 1850);
    Check3 = scanCheck(w, "Check3", QStringLiteral("Williams %R"), 4250, Rows[1], 1850);
    Check5 = scanCheck(w, "Check5", QStringLiteral("Rate of Change"), 4250, Rows[2], 1850);
    Check6 = scanCheck(w, "Check6", QStringLiteral("Momentum"), 4250, Rows[3], 1850);
    Check13 = scanCheck(w, "Check13", QStringLiteral("RSI"), 4250, Rows[4], 1850);
    Check9 = scanCheck(w, "Check9", QStringLiteral("OB (over bought)"), RightColumn, Rows[0], 2450);
    Check12 =
        scanCheck(w, "Check12", QStringLiteral("Cut OB (up or down)"), RightColumn, Rows[1], 2450);
    Check10 = scanCheck(w, "Check10", QStringLiteral("OS (over sold)"), RightColumn, Rows[2], 2450);
    Check11 =
        scanCheck(w, "Check11", QStringLiteral("Cut OS (up or down) "), RightColumn, Rows[3], 2450);

    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Proceed"));
    Command1->place(4250, ButtonsTop, 1050, 345);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(5420, ButtonsTop, 1050, 345);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Print"));
    Command3->place(6590, ButtonsTop, 1050, 345);
    // Print stays disabled until a run has finished.
    Command3->setEnabled(false);

    Label4 = scanLabel(w, "Label4", QStringLiteral("SCAN RESULTS        Date:"), 270, 2790, 2400);
    Label8 = scanLabel(w, "Label8", QString(), 2700, 2790, 1800);
    SS1 = new platform::SheetGrid(w, QStringLiteral("SS1"));
    SS1->place(135, 3060, InnerWidth - 270, 3000);
    SS1->setProtection(true);

    Combo1->onClick = [this] { Combo1_Click(); };
    Check1->onClick = [this] { Check1_Click(); };
    Check7->onClick = [this] { Check7_Click(); };
    Check8->onClick = [this] { Check8_Click(); };
    Check14->onClick = [this] { Check14_Click(); };
    Check15->onClick = [this] { Check15_Click(); };
    Text5->onDblClick = [this] { Text5_DblClick(); };
    Text5->onKeyPress = [](int& key) { classBoxKeyPress(key); };
    Text5->onLostFocus = [this] { checkClassBox(*Text5); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    SS1->onRClick = [this](int row, int col) { SS1_RClick(row, col); };
}

void chtScan1::Form_Load()
{
    move(0, 0);
    frame::frameState().CurrentForm = QStringLiteral("Scan1");
    // The scan source is reset to its default on every opening.
    criteria.source = ScanSourceChoice{};
    FitToFrame();
    SS1->setDefaultFont(QStringLiteral("Arial"), 8);
    FillCombos();
    Combo1->setListIndex(0);

    // The column widths kept from the last opening, else eight equal columns.
    const QString widths = frame::GetSetting(QStringLiteral("Scan1_Form"), QString());
    SS1->setMaxCol(Columns);
    if (Trim(widths).isEmpty()) {
        // With no stored widths, all ten columns take an eighth of 97.5% of the grid's width. The
        // eight shown columns fill it, and the two hidden ones get the same width.
        const int width = int(platform::Round(SS1->unitsWidth() * 0.975 / 8));
        SS1->setColWidth(1, Columns, width);
    } else {
        const QStringList fields = widths.split(QLatin1Char(','));
        // Only the nine widths that Form_QueryUnload saves are read. A field that is not a number
        // between 0 and 100000 (both excluded) leaves its column's width unchanged.
        for (int c = 1; c <= 9 && c <= fields.size(); ++c) {
            const double v = Val(fields[c - 1]);
            if (platform::IsNumeric(fields[c - 1]) && v > 0 && v < 100000) {
                SS1->setColWidth(c, int(platform::Round(v)));
            }
        }
    }
    // The grid always keeps one row: the first match is written into it, and later matches add
    // rows.
    SS1->setMaxRow(1);
    SS1->setZoom(print::gridZoomPercent());
    const frame::ChartDefaults& fonts = frame::chartDefaults();
    SS1->setHeadingFont(Trim(fonts.CFont).isEmpty() ? QStringLiteral("Arial") : Trim(fonts.CFont),
                        chartFontSize(), false, false, false, false, Navy);
    for (int c = 0; c < Headings.size(); ++c) {
        SS1->setHeadingText(c + 1, Headings[c]);
    }
    // Eight headings name the shown columns; columns 9 and 10 get none and are hidden.
    SS1->setColHidden(9, true);
    SS1->setColHidden(10, true);
    NoResults = true;

    const QString stored = frame::GetSetting(QStringLiteral("Scan1_Other"), QString());
    // With nothing stored, the warrant box ends up unticked, overriding build's default.
    if (Trim(stored).isEmpty()) {
        Text1->setText(QStringLiteral("10"));
        Text1->selectAll();
        Check16->setValue(0);
    } else {
        restoreCriteria(stored);
    }
    Text3->setEnabled(Check7->value() == 1);
    Text2->setEnabled(Check7->value() == 1);
    Text1->setEnabled(Check1->value() == 1);
    Text6->setEnabled(Check15->value() == 1);
    Text4->setEnabled(Check8->value() == 1);
    Text5->setEnabled(Check14->value() == 1);
}

void chtScan1::restoreCriteria(const QString& stored)
{
    const QStringList f = stored.split(QLatin1Char(','));
    // Fields are numbered from 1, and a missing field reads as empty.
    const auto field = [&f](int i) { return i <= f.size() ? f[i - 1] : QString(); };
    applyStoredTick(*Check7, field(1));
    Text3->setText(priceText(field(2)));
    Text2->setText(priceText(field(3)));
    applyStoredTick(*Check1, field(4));
    Text1->setText(field(5));
    applyStoredTick(*Check15, field(6));
    Text6->setText(field(7));
    applyStoredTick(*Check8, field(8));
    Text4->setText(field(9));
    // The industry class is never restored: its tick and box start cleared on every opening.
    Check14->setValue(0);
    Text5->setText(QString());
    applyStoredTick(*Check16, field(10));
}

QString chtScan1::storedCriteria() const
{
    // Boxes are kept as the numbers the scan reads from them, so no field can hold a comma.
    const auto whole = [](const TextBox* t) {
        // Example: "12.6" is kept as 13.
        return platform::NumText(platform::Round(Val(t->text())));
    };
    // The first ten fields follow restoreCriteria's order, and restoreCriteria reads no further
    // than the tenth.
    return QStringList{storedTick(*Check7),  storedNumber(*Text3),  storedNumber(*Text2), storedTick(*Check1),
                       whole(Text1),  storedTick(*Check15),  whole(Text6),  storedTick(*Check8),
                       whole(Text4),  storedTick(*Check16),  whole(Text4)}
        .join(QLatin1Char(','));
}

void chtScan1::Form_Resize()
{
    stretchGrid();
}

void chtScan1::FitToFrame()
{
    if (!isLoaded()) {
        return;
    }
    const double inner = frame::frameState().MainInnerHeight;
    // A frame height of 0 or less keeps the window's own height, but the grid is still stretched.
    if (inner > 0) {
        setHeight(int(inner));
    }
    stretchGrid();
}

void chtScan1::stretchGrid()
{
    // The grid runs down to 50 twips above the inner area's bottom. A window too short to leave
    // the grid more than 100 twips keeps the grid's last height.
    const double height = scaleHeight() - SS1->unitsTop() - 50;
    if (height > 100) {
        SS1->setUnitsHeight(height);
    }
}

void chtScan1::FillCombos()
{
    scans::FillCombos(*Combo1);
}

void chtScan1::Combo1_Click()
{
    chooseScanSource(criteria.source, Combo1->listIndex());
}

void chtScan1::Check1_Click()
{
    // Rise and fall exclude each other: ticking one unticks the other and locks its box, while
    // unticking one leaves the other as it is.
    const bool on = Check1->value() == 1;
    Text1->setEnabled(on);
    if (on && Check15->value() == 1) {
        Check15->setValue(0);
        Text6->setEnabled(false);
    }
}

void chtScan1::Check15_Click()
{
    const bool on = Check15->value() == 1;
    Text6->setEnabled(on);
    if (on && Check1->value() == 1) {
        Check1->setValue(0);
        Text1->setEnabled(false);
    }
}

void chtScan1::Check7_Click()
{
    Text3->setEnabled(Check7->value() == 1);
    Text2->setEnabled(Check7->value() == 1);
}

void chtScan1::Check8_Click()
{
    Text4->setEnabled(Check8->value() == 1);
}

void chtScan1::Check14_Click()
{
    Text5->setEnabled(Check14->value() == 1);
}

void chtScan1::Text5_DblClick()
{
    openClassPicker(refdata::Scan1PickerCode, Text5, Check14);
}

void chtScan1::Command2_Click()
{
    unload();
}

bool chtScan1::checkCriteria()
{
    Scan1Criteria& c = criteria;
    // Each refusal shows its message, puts the focus in the offending box and ends the check. The
    // criteria already set stay as they are, and no run starts.
    const auto refuse = [](const QString& message, TextBox* focus) {
        platform::msgBox(message, MsgButtons::OK, AnalysisTitle);
        if (focus) {
            focus->setFocus();
        }
        return false;
    };
    // Each criterion is cleared before it is read, so an unticked test never keeps the last run's
    // value.
    c.UsePriceRange = false;
    c.MinPrice = c.MaxPrice = 0;
    if (Check7->value() == 1) {
        const QString low = Text3->text();
        const QString high = Text2->text();
        if (low.isEmpty() || Val(low) < 0) {
            return refuse(QStringLiteral("Invalid price range"), Text3);
        }
        if (high.isEmpty() || Val(high) < 0) {
            return refuse(QStringLiteral("Invalid price range"), Text2);
        }
        // Example: a range of 5 to 0.5 is refused, and the focus goes to the minimum box.
        if (Val(low) > Val(high)) {
            return refuse(QStringLiteral("Invalid price range"), Text3);
        }
        c.UsePriceRange = true;
        c.MinPrice = float(Val(low));
        c.MaxPrice = float(Val(high));
    }
    // A percentage counts as the whole number the scan uses: 0.4 is 0, which is refused.
    const auto percentage = [&](TextBox* t, bool& use, qint32& value) {
        use = false;
        value = 0;
        const double typed = Val(t->text());
        const double v = platform::Round(typed);
        // Example: "200.4" is refused even though it rounds to 200, because the upper limit checks
        // the typed value; "150.6" is kept as 151.
        if (t->text().isEmpty() || v < 1 || typed > 200) {
            return refuse(QStringLiteral("Percentage Not valid - Valid Range 1 to 200 "), t);
        }
        use = true;
        value = qint32(v);
        return true;
    };
    c.UseRise = c.UseFall = false;
    c.RisePercent = c.FallPercent = 0;
    if (Check1->value() == 1 && !percentage(Text1, c.UseRise, c.RisePercent)) {
        return false;
    }
    if (Check15->value() == 1 && !percentage(Text6, c.UseFall, c.FallPercent)) {
        return false;
    }
    c.UseCategory = false;
    c.ScanCategory = 0;
    if (Check8->value() == 1) {
        const double v = platform::Round(Val(Text4->text()));
        // A category is accepted from 0 to 99 after rounding.
        if (Text4->text().isEmpty() || v < 0 || v > 99) {
            return refuse(QStringLiteral("Category invalid"), Text4);
        }
        c.UseCategory = true;
        c.ScanCategory = qint32(v);
    }
    c.ClassOnly = false;
    c.ClassCode.clear();
    if (Check14->value() == 1) {
        if (Trim(Text5->text()).isEmpty()) {
            return refuse(QStringLiteral("Industry Classification invalid"), Text5);
        }
        c.ClassOnly = true;
        c.ClassCode = Trim(Text5->text());
    }
    // The oscillator periods come from the chart defaults, not from this window.
    const frame::OscParams& osc = frame::oscParams();
    c.StochK = osc.StochK;
    c.WmsA = osc.WmsA;
    c.RocP = osc.RocP;
    c.RsiP = osc.RsiP;
    struct Oscillator
    {
        CheckBox* box;
        qint16 parameter;
        bool* use;
        const char* name;
    };
    const Oscillator oscillators[] = {{Check2, osc.StochK, &c.UseStochastic, "STOCHASTIC"},
                                      {Check3, osc.WmsA, &c.UseWilliams, "WILLIAMS %R"},
                                      {Check5, osc.RocA, &c.UseROC, "RATE OF CHANGE"},
                                      {Check6, osc.MMA, &c.UseMomentum, "MOMENTUM"},
                                      {Check13, osc.RsiP, &c.UseRSI, "R.S.I"}};
    QString inError;
    for (const Oscillator& o : oscillators) {
        *o.use = o.box->value() == 1 && o.parameter != 0;
        if (o.box->value() == 1 && o.parameter == 0) {
            inError = QString::fromLatin1(o.name);
        }
    }
    // SkipWarrants and the use flags are set even when the oscillator check then refuses.
    c.SkipWarrants = Check16->value() == 1;
    if (!inError.isEmpty()) {
        platform::msgBox(QStringLiteral("Invalid ") + inError +
                             QStringLiteral(" Oscillator Values. Correct the values in the CHART "
                                            "DEFAULTS List"),
                         MsgButtons::OK, AnalysisTitle);
        return false;
    }
    // The four notify choices reach the signal functions of every oscillator alike.
    c.wants.WantOB = Check9->value() == 1;
    c.wants.WantCutOB = Check12->value() == 1;
    c.wants.WantOS = Check10->value() == 1;
    c.wants.WantCutOS = Check11->value() == 1;
    return true;
}

void chtScan1::Command1_Click()
{
    // The grid is emptied before validation, so even a refused run shows no old rows.
    SS1->clearRange(1, 1, SS1->maxRow(), Columns);
    SS1->setMaxRow(1);
    if (!checkCriteria()) {
        return;
    }
    RunScan1();
}

void chtScan1::RunScan1()
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    DisableMenusForScan();
    // Running stops right-clicks on the grid and a close until the run ends; the disabled window
    // stops all other input.
    Running = true;
    Command1->setEnabled(false);
    widget()->setEnabled(false);
    NoResults = true;
    bool firstRow = true;
    QString failure;
    {
        const platform::Form* frameForm = platform::Form::mdiFrame();
        ScanTaskBox task((frameForm ? frameForm->top() : 0) + int(Text1->unitsTop()));
        // The matches are formatted and the newest scrolled into view when the window is about
        // to show them, a screenful at a time: thousands of matches come faster than a screen
        // shows them, and each step of the grid's selection costs far more than a row's texts.
        UnshownRows unshown;
        platform::RepaintPacer pacer([&] { showRows(unshown); });
        pacer.paintShown(frame::TaskBox::instance().window());
        Scan1Progress progress;
        const ScanProgress shown = task.progress(pacer);
        // The task box's start and at drive its counter, while match is this window's own.
        progress.start = shown.start;
        progress.at = shown.at;
        progress.match = [&](const Scan1Row& row, const QString& latestDate) {
            // The first match fills the row the grid always keeps, and each later match adds a
            // row.
            if (!firstRow) {
                SS1->setMaxRow(SS1->maxRow() + 1);
            }
            firstRow = false;
            // The date caption follows the newest last-record date met so far, so it can change as
            // the run goes on.
            Label8->setText(resultsDate(latestDate));
            const int r = SS1->maxRow();
            setRowTexts(r, row);
            // unshown.first marks the first row not yet formatted, and showRows clears it after
            // each repaint.
            if (unshown.first == 0) {
                unshown.first = r;
            }
            // Fall rows are collected so their percentages can be coloured in runs of neighbouring
            // rows.
            if (row.fall) {
                unshown.falls.push_back(r);
            }
            NoResults = false;
            // Only repaints: the window's inputs wait until the run has ended.
            pacer.step();
        };
        try {
            // The returned result is not kept, because every row already reached the grid through
            // match.
            runScan1(frame::folders().ChtDataPath, criteria, progress);
        } catch (const platform::RuntimeError& e) {
            // An error ends the run but keeps the rows already listed. Its message is shown only
            // after the window has been enabled again.
            failure = e.description();
        }
        // Rows matched since the pacer's last repaint are painted here, before the task box and
        // pacer go out of scope.
        pacer.paintNow();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    Running = false;
    widget()->setEnabled(true);
    // Print is enabled after every run, and Command3_Click itself refuses when there were no
    // results.
    Command3->setEnabled(true);
    Command1->setEnabled(true);
    frame::EnableMainMenus();
    if (!failure.isEmpty()) {
        platform::msgBox(QStringLiteral("The scan stopped: ") + failure, MsgButtons::OK, ScanTitle);
    } else if (!NoResults) {
        // List Z itself is written when the window closes, by SaveScan from Form_QueryUnload.
        platform::msgBox(QStringLiteral("The codes have been stored in list Chart Scan Results List\n"
                                        " This list can be selected to view charts from the\n"
                                        " Chart Selection form."),
                         MsgButtons::OK, ScanTitle);
        SS1->setActiveCell(1, 1);
    } else {
        platform::msgBox(noScan1ResultMessage(criteria), MsgButtons::OK, ScanTitle);
    }
    show();
    Command2->setFocus();
}

void chtScan1::setRowTexts(int r, const Scan1Row& row)
{
    const QStringList cells = row.cells();
    for (int c = 1; c <= Columns; ++c) {
        // A row without a percentage leaves column 3 as it was cleared, so an empty text is never
        // written there.
        if (c == 3 && row.percent.isEmpty()) {
            continue;
        }
        SS1->setText(r, c, cells[c - 1]);
    }
}

void chtScan1::showRows(UnshownRows& rows)
{
    if (rows.first == 0) {
        return;
    }
    const int last = SS1->maxRow();
    formatRows(rows.first, last);
    // A fall's percentage in dark red, a run of neighbouring falls at once.
    for (std::size_t i = 0; i < rows.falls.size();) {
        std::size_t j = i;
        while (j + 1 < rows.falls.size() && rows.falls[j + 1] == rows.falls[j] + 1) {
            ++j;
        }
        SS1->setSelection(rows.falls[i], 3, rows.falls[j], 3);
        SS1->setSelectionFont(Trim(frame::chartDefaults().CFont), chartFontSize(), false, false,
                              false, false, DarkRed);
        i = j + 1;
    }
    // Making the last row active scrolls the newest match into view.
    SS1->setActiveCell(last, 1);
    rows = {};
}

void chtScan1::FmtRow(int row)
{
    formatRows(row, row);
}

void chtScan1::formatRows(int first, int last)
{
    if (first == 0) {
        return;
    }
    // The font, in colour 0, goes over every column. The code column and columns 2 to 8 then take
    // different alignments, and the selection ends on the first row's code cell.
    SS1->setSelection(first, 1, last, SS1->maxCol());
    SS1->setSelectionFont(Trim(frame::chartDefaults().CFont), chartFontSize(), false, false, false,
                          false, 0);
    SS1->setSelection(first, 1, last, 1);
    SS1->setSelectionAlignment(2, false, 1);
    SS1->setSelection(first, 2, last, 8);
    SS1->setSelectionAlignment(4, false, 1);
    SS1->setSelection(first, 1, first, 1);
}

void chtScan1::SS1_RClick(int row, int col)
{
    // During a run the rows are still being written, so sorting and deleting are refused.
    if (Running) {
        return;
    }
    const int n = SS1->maxRow();
    // Row 0 is the heading row: only columns 1, 2 and 3 sort from it, while other headings just
    // move the cell cursor.
    if (row == 0) {
        if (col == 1) {
            SS1->sortRows(1, 1, n, Columns, 1, 2);
        } else if (col == 2) {
            SS1->sortRows(1, 1, n, Columns, -2, 1);
        } else if (col == 3) {
            platform::setScreenMousePointer(platform::PointerHourglass);
            SortByPercentage();
        }
        platform::sendKeys(QStringLiteral("{DOWN}"));
        platform::sendKeys(QStringLiteral("{UP}"));
        return;
    }
    // Deletion acts on the grid's selected rows, not on the clicked row.
    const int s = SS1->selStartRow();
    const int e = SS1->selEndRow();
    QString question;
    // One row is asked about by the text of its active cell; a range is asked about by its first
    // and last non-blank codes.
    if (s == e) {
        SS1->setActiveRow(s);
        const QString text = Trim(SS1->text(s, SS1->activeCol()));
        if (!text.isEmpty()) {
            question = QStringLiteral("Delete row ") + SS1->text(s, SS1->activeCol()) +
                       QStringLiteral(" ?");
        }
    } else {
        QString first;
        QString last;
        for (int r = s; r <= e; ++r) {
            const QString code = Trim(SS1->text(r, 1));
            if (!code.isEmpty()) {
                if (first.isEmpty()) {
                    first = code;
                }
                last = code;
            }
        }
        question = QStringLiteral("Delete items ") + first + QStringLiteral(" to ") + last +
                   QStringLiteral(" ?");
    }
    if (platform::msgBox(Trim(question), MsgButtons::OKCancel, QStringLiteral("Delete Rows")) ==
        platform::MsgAnswer::OK) {
        SS1->deleteRows(s, e);
        // MaxRow is lowered by the number of rows deleted only when the range starts inside the
        // grid.
        if (s >= 1 && s <= SS1->maxRow()) {
            SS1->setMaxRow(SS1->maxRow() - (e - s + 1));
        }
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

void chtScan1::SortByPercentage()
{
    const int n = SS1->maxRow();
    if (n <= 1) {
        platform::setScreenMousePointer(platform::PointerDefault);
        return;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    QStringList keys;
    std::vector<QStringList> copies;
    std::vector<bool> fell;
    // Every row's ten cells are copied first, because the grid is cleared before the rows are
    // written back in their new order.
    for (int r = 1; r <= n; ++r) {
        keys << SS1->text(r, 3);
        QStringList cells;
        for (int c = 1; c <= Columns; ++c) {
            cells << SS1->text(r, c);
        }
        copies.push_back(cells);
    }
    const std::vector<int> order = percentageSortOrder(keys);
    SS1->clearRange(1, 1, n, Columns, platform::SheetGrid::Clear::Values);
    // Column 3's formats are cleared so that the dark red follows the percentages rather than the
    // rows' old places.
    SS1->clearRange(1, 3, n, 3, platform::SheetGrid::Clear::Formats);
    for (int r = 1; r <= n; ++r) {
        // order holds former row numbers counted from 1, so order[r-1] - 1 indexes the copies.
        const QStringList& cells = copies[std::size_t(order[std::size_t(r - 1)] - 1)];
        for (int c = 1; c <= Columns; ++c) {
            SS1->setText(r, c, cells[c - 1]);
        }
    }
    for (int r = 1; r <= n; ++r) {
        SS1->setSelection(r, 3, r, 3);
        SS1->setSelectionAlignment(4, false, 1);
        // Falls are found again by a negative percentage, since the run's fall flag is not kept in
        // the grid.
        if (Val(SS1->text(r, 3)) < 0) {
            SS1->setSelectionFont(Trim(frame::chartDefaults().CFont), chartFontSize(), false, false,
                                  false, false, DarkRed);
        }
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    SS1->setSelection(1, 3, 1, 3);
}

bool chtScan1::SaveScan()
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    std::vector<QStringList> rows;
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        // A grid whose rows were all deleted keeps one blank row, which is no result.
        if (Trim(SS1->text(r, 1)).isEmpty()) {
            continue;
        }
        QStringList cells;
        for (int c = 1; c <= Columns; ++c) {
            cells << SS1->text(r, c);
        }
        rows.push_back(cells);
    }
    bool saved = true;
    try {
        // An overflow from scan1ListZ, for a record number beyond 16 bits, is caught here along
        // with any write error, and scanStoreErrorMessage words the message.
        writeScanResults(frame::folders().ChtDataPath, scan1ListZ(rows, criteria.source.ScanFromList));
        frame::RecSav::instance().show();
    } catch (const platform::RuntimeError& e) {
        platform::setScreenMousePointer(platform::PointerDefault);
        platform::msgBox(scanStoreErrorMessage(e), MsgButtons::OK, ScanTitle);
        saved = false;
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    return saved;
}

void chtScan1::Form_QueryUnload(int& cancel, int)
{
    // A close during a run is refused.
    if (Running) {
        cancel = 1;
        return;
    }
    // A close with results stores list Z; if storing fails, the message is shown but the close
    // still goes ahead.
    if (!NoResults) {
        SaveScan();
    }
    // The settings are written last and their errors are ignored, so a failed write never keeps
    // the window open.
    try {
        QStringList widths;
        // Column 10's width is not stored.
        for (int c = 1; c <= 9; ++c) {
            widths << QString::number(SS1->colWidth(c));
        }
        frame::SaveSetting(QStringLiteral("Scan1_Form"), widths.join(QLatin1Char(',')));
        frame::SaveSetting(QStringLiteral("Scan1_Other"), storedCriteria());
    } catch (const platform::RuntimeError&) {
    }
}

void chtScan1::Form_Unload(int&)
{
    // Undoes the "Scan1" that Form_Load set.
    frame::frameState().CurrentForm.clear();
}

void chtScan1::Command3_Click()
{
    // A grid holding only one blank row also counts as nothing to print.
    if (NoResults || Trim(SS1->text(1, 1)).isEmpty()) {
        platform::msgBox(QStringLiteral("No records to print"), MsgButtons::OK,
                         QStringLiteral("Analysis Results"));
        return;
    }
    frame::PageLayout& page = frame::pageLayout();
    platform::Printer& printer = platform::printer();
    // Its copies are one print: the files they became are named together at the end.
    platform::PrintJob job(printer);
    try {
        // An orientation other than 1 or 2 is reset to 1, both in the layout and on the printer.
        if (page.Orient != 1 && page.Orient != 2) {
            page.Orient = 1;
            printer.setOrientation(1);
        }
        print::PrintMeru::instance().showModal();
        // A cancel in the print dialog ends here without printing.
        if (frame::TaskCancel()) {
            return;
        }
        frame::ChartDefaults& fonts = frame::chartDefaults();
        // A font is asked for only when the chart font is blank. The choice, or the unchanged
        // defaults if the dialog gives none, is then written to the settings.
        if (Trim(fonts.CFont).isEmpty()) {
            const std::optional<platform::FontChoice> choice = platform::FontDialog::choose(
                QStringLiteral("Font"),
                platform::FontChoice{fonts.CFont, Val(fonts.CFontSize), fonts.CFontBold,
                                     fonts.CFontItalic},
                5, 12);
            if (choice) {
                fonts.CFont = choice->name;
                fonts.CFontSize = platform::NumText(choice->size);
                fonts.CFontBold = choice->bold;
                fonts.CFontItalic = choice->italic;
            }
            qint16 written = 0;
            frame::WriteIni(QStringLiteral("Chart Fonts"), QStringLiteral("CFont"), Trim(fonts.CFont), written);
            frame::WriteIni(QStringLiteral("Chart Fonts"), QStringLiteral("CFontSize"),
                            Trim(fonts.CFontSize), written);
        }
        std::vector<QStringList> rows;
        // Every grid row goes to the print. A blank row still takes a line, since
        // printScan1Results only skips empty cells.
        for (int r = 1; r <= SS1->maxRow(); ++r) {
            QStringList cells;
            // Only the eight shown columns are printed.
            for (int c = 1; c <= 8; ++c) {
                cells << SS1->text(r, c);
            }
            rows.push_back(cells);
        }
        QStringList headings;
        for (int c = 1; c <= 8; ++c) {
            headings << SS1->headingText(c);
        }
        const int copies = print::printCopyCount(page.PrintCopies);
        // Each copy is printed as a whole document of its own, with its own task box, and
        // orientation and font are set before each one.
        for (int copy = 0; copy < copies; ++copy) {
            platform::setScreenMousePointer(platform::PointerHourglass);
            frame::TaskBox& task = frame::TaskBox::instance();
            task.load();
            task.setCaption(QStringLiteral("Printer"));
            task.Label1->setText(QStringLiteral("PRINTING ANALYSIS RESULTS -  WAIT"));
            task.show();
            printer.setOrientation(page.Orient);
            printer.setFontName(Trim(fonts.CFont));
            printer.setFontSize(chartFontSize());
            printer.setFontBold(fonts.CFontBold);
            printer.setFontItalic(fonts.CFontItalic);
            printScan1Results(printer, rows, headings, Label8->text());
            task.unload();
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The scan results could not be printed.\n") + e.description(),
                         MsgButtons::OK, ScanTitle);
    }
    // An error in the middle of a copy can leave the task box loaded, so it is closed here.
    if (frame::TaskBox::instance().isLoaded()) {
        frame::TaskBox::instance().unload();
    }
    try {
        // A document left open by an error is ended here, and its errors are ignored so that the
        // pointer is still reset.
        printer.endDoc();
    } catch (const platform::RuntimeError&) {
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace scans
