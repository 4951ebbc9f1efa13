#include "chartwin/chts.h"
#include "chartwin/meruscroll.h"
#include "chartwin/reversallegend.h"
#include "chartwin/txtdata.h"

#include "chartsel/chtoptions.h"
#include "chartsel/chtsel.h"
#include "chartsel/oscfrm.h"
#include "chartsel/selection.h"
#include "chartwin/chartdialogs.h"
#include "chartwin/chtsmenus.h"
#include "chartwin/drawnlines.h"
#include "chartwin/oscpane.h"
#include "data/current.h"
#include "frame/chartsettings.h"
#include "frame/colours.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/chartselection.h"
#include "painter/details.h"
#include "painter/overlayset.h"
#include "painter/pagelayout.h"
#include "painter/pointfigurechart.h"
#include "platform/errors.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "refdata/securitydetails.h"
#include "refdatawindows/stockinf.h"

#include <cmath>

namespace chartwin {

namespace {

constexpr int DesignWidth = 9600; // twips
constexpr int DesignHeight = 6810;
constexpr int CodeBoxDefaultTop = 41;
constexpr int CodeBoxDefaultLeft = 280;
constexpr int OscToolbarDefaultTop = 50;
constexpr int OscToolbarDefaultLeft = 6;
constexpr int OscToolbarRows = 3;
constexpr int DateFrameDefaultTop = 80;
constexpr int DateFrameDefaultLeft = 470;
// The date-limit buttons in the frame that holds them, in pixels.
constexpr int DateButtonWidth = 32;
constexpr int DateButtonHeight = 24;
constexpr int DateButtonGap = 2;
constexpr int DateButtonMargin = 4;
constexpr int DateButtonTop = 14;
const QString DateLimitNotice = QStringLiteral("Date Limit ON");

qint32 colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

// A per-user number: a missing value reads as `missing`, a non-numeric one as 0.
double storedNumber(const QString& name, double missing = 0)
{
    try {
        return platform::Val(frame::GetSetting(name, platform::NumText(missing)));
    } catch (const platform::RuntimeError&) {
        return 0;
    }
}

} // namespace

Chts::Chts() : Form(QStringLiteral("Chts"), Kind::MdiChild) {}

Chts& Chts::instance()
{
    return platform::formInstance<Chts>();
}

void Chts::build()
{
    setCaption(QStringLiteral("Chts"));
    floatingPlaces_.clear();
    // The design size; the frame fits the window to its inner area afterwards.
    move(0, 0, DesignWidth, DesignHeight);
    setScale(InnerWidth, InnerHeight);
    QWidget* client = widget();

    platform::addMenuTree(*this, chartMenuTree(),
                          [this](const QString& name) { runCommand(name); });
    Toolbar1 = new platform::Toolbar(client, QStringLiteral("Toolbar1"));
    for (const ToolbarButtonSpec& b : mainToolbarButtons()) {
        Toolbar1->addButton(QLatin1String(b.key), QLatin1String(b.toolTip), QLatin1String(b.face));
    }

    Picture1 = new platform::PictureBox(client, QStringLiteral("Picture1"));
    Picture1->place(0, 0, InnerWidth, 400);
    // Right under the toolbar, whose height is fixed on the screen whatever the window's size.
    Picture1->move(0, Toolbar1->height());
    Picture2.add(0, new platform::PictureBox(client));
    Picture2[0]->place(0, 300, InnerWidth, 100);
    Picture2[0]->setVisible(false);
    Picture4 = new platform::PictureBox(client, QStringLiteral("Picture4"));
    Picture4->place(0, 0, LegendWidth, LegendHeight);
    Picture4->setVisible(false);

    StatusBar1 = new platform::StatusBar(client, QStringLiteral("StatusBar1"));
    for (int p = 1; p <= StatusPanelCount; ++p) {
        StatusBar1->addPanel();
        // A panel never cuts its text ("Issued  412,000,000"): the Linux fonts are wider than a
        // ninth of a small window.
        StatusBar1->setPanelAutoSize(p, 1);
    }

    Frame1 = new platform::Frame(client, QStringLiteral("Frame1"));
    static const char* const dateCaptions[] = {"+D", "+W", "+M", "-D", "-W", "-M"};
    for (int i = 0; i < 6; ++i) {
        auto* button = Command31.add(i, new platform::CommandButton(Frame1));
        button->setText(QString::fromLatin1(dateCaptions[i]));
        button->setStyleSheet(i < 3 ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
        button->setGeometry(DateButtonMargin + (i % 3) * (DateButtonWidth + DateButtonGap),
                            DateButtonTop + (i / 3) * (DateButtonHeight + DateButtonGap),
                            DateButtonWidth, DateButtonHeight);
        button->setVisible(false);
    }
    // The frame holds both rows of buttons whole.
    Frame1->resize(2 * DateButtonMargin + 3 * DateButtonWidth + 2 * DateButtonGap,
                   DateButtonTop + DateButtonMargin + 2 * DateButtonHeight + DateButtonGap);
    Frame1->setVisible(false);

    // The oscillator toolbar floats over the chart in a frame of its own.
    Frame2 = new platform::Frame(client, QStringLiteral("Frame2"));
    Frame2->setTitle(QStringLiteral("Hide"));
    Toolbar2 = new platform::Toolbar(Frame2, QStringLiteral("Toolbar2"), true);
    for (const ToolbarButtonSpec& b : oscillatorToolbarButtons()) {
        Toolbar2->addButton(QLatin1String(b.key), QLatin1String(b.toolTip), QLatin1String(b.face));
    }
    // In rows: the faces that stand in for the Windows edition's small pictures are wider, and
    // one row of them would reach over the price axis, and past the edge of a window of the
    // frame's first size.
    Toolbar2->setRows(OscToolbarRows);
    Toolbar2->move(4, Frame2->fontMetrics().height() + 2);
    Frame2->resize(Toolbar2->width() + 8, Toolbar2->height() + Frame2->fontMetrics().height() + 6);
    Frame2->setVisible(false);

    Timer1 = new platform::Timer(this, QStringLiteral("Timer1"));
    Timer1->setEnabled(false);

    Command2 = new platform::CommandButton(client, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("CS"));
    Command2->setVisible(false);
    Command3.add(2, new platform::CommandButton(client));
    Command3[2]->setText(QStringLiteral("Command3(2)"));
    Command3[2]->setVisible(false);
    Command1 = new platform::CommandButton(Toolbar1, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Clip"));
    Toolbar1->addTrailing(Command1);

    Text2 = new platform::TextBox(client, QStringLiteral("Text2"));
    Text2->setToolTip(
        QStringLiteral("Type code and press enter for quick selection - click and hold to move"));
    Text2->place(CodeBoxDefaultLeft, CodeBoxDefaultTop, 50, 16);
    // Room for a whole code of six letters, and for a whole read-out price ("#####.00#"), in
    // the boxes' own font.
    Text2->makeRoomFor(QStringLiteral("WWWWWW"));
    Text1 = new platform::TextBox(client, QStringLiteral("Text1"));
    Text1->place(0, 0, 50, 16);
    Text1->makeRoomFor(QStringLiteral("88888.888"));
    Text1->setVisible(false);
    Label1 = new platform::Label(client, QStringLiteral("Label1"));
    Label1->setVisible(false);

    Command2->onClick = [this] { Command2_Click(); };
    Command3.on(&platform::CommandButton::onClick, [this](int i) { Command3_Click(i); });
    Command31.on(&platform::CommandButton::onClick, [this](int i) { Command31_Click(i); });
    Command1->onClick = [this] { Command1_Click(); };
    Toolbar1->onButtonClick = [this](int i, const QString& key) { Toolbar1_ButtonClick(i, key); };
    Toolbar2->onButtonClick = [this](int i, const QString& key) { Toolbar2_ButtonClick(i, key); };
    Timer1->onTimer = [this] { ShowNextChart(*this); };

    // Repaints, and the oscillator pane's line tool.
    Picture1->onPaint = [this] { Picture1_Paint(*this); };
    Picture2[0]->onPaint = [this] { Picture2_Paint(*this); };
    Picture4->onPaint = [this] {
        if (!repaintSkipped(*this)) {
            P4Legend();
        }
    };
    Picture2[0]->onMouseMove = [this](int, int, double x, double y) {
        Picture2_MouseMove(*this, x, y);
    };
    Picture2[0]->onClick = [this] { Picture2_Click(*this); };
    Picture1->onMouseDown = [this](int b, int sh, double x, double y) {
        Picture1_MouseDown(b, sh, x, y);
    };
    Picture1->onMouseMove = [this](int b, int sh, double x, double y) {
        Picture1_MouseMove(b, sh, x, y);
    };
    Picture1->onMouseUp = [this](int b, int sh, double x, double y) {
        Picture1_MouseUp(b, sh, x, y);
    };
    Picture1->onClick = [this] { Picture1_Click(); };
    Picture1->onKeyPress = [this](int& k) { Picture1_KeyPress(k); };
    installFloatingDrags();
}

void Chts::installTarget()
{
    painter::InstallPriceOverlays();
    painter::boxValueQuestion() = [] { chartsel::askBoxValue(); };
    painter::ChartTarget& target_ = painter::chartTarget();
    target_ = {};
    target_.showChart2 = [] { openChartDialog(ChartDialog::Chart2); };
    chartDialog(ChartDialog::TxtData) = [] { TxtData::instance().showModal(); };
    scrollViewHook() = []() -> ScrollView* { return &MeruScroll::instance(); };
    target_.setScrollBar = [](qint32 min, qint32 max, qint32 value) {
        MeruScroll::instance().setRange(min, max, value);
    };
    target_.Picture1 = Picture1.data();
    target_.pictureSize = [this] {
        return Picture1 ? QSizeF(Picture1->unitsWidth(), Picture1->unitsHeight()) : QSizeF();
    };
    target_.setAutoRedraw = [this](bool on) {
        if (Picture1) {
            Picture1->setAutoRedraw(on);
        }
    };
    target_.Picture2 = Picture2.at(0);
    target_.oscPaneVisible = [this] {
        platform::PictureBox* pane = Picture2.at(0);
        return pane && pane->visible();
    };
    target_.oscPaneSize = [this] {
        platform::PictureBox* pane = Picture2.at(0);
        return pane ? QSizeF(pane->unitsWidth(), pane->unitsHeight()) : QSizeF();
    };
    target_.setCodeBox = [this](const QString& code) {
        if (Text2) {
            Text2->setText(code);
            Text2->setSelStart(0);
            Text2->setSelLength(int(code.size()));
        }
    };
    target_.placeReadout = [this](qint32 back, qint32 text, double right, double top) {
        if (Text1) {
            Text1->setBackColor(back);
            Text1->setForeColor(text);
            // The painter's place is on the price pane, under the heading: in the window it
            // lies below the toolbar that stands over the pane.
            const double perUnitX = Picture1->unitsWidth() / Picture1->scaleWidth();
            const double perUnitY = Picture1->unitsHeight() / Picture1->scaleHeight();
            Text1->place(Picture1->unitsLeft() + right * perUnitX - Text1->unitsWidth(),
                         Picture1->unitsTop() + top * perUnitY);
            // The mouse tools' price read-out and day count show in it from the first chart.
            Text1->setVisible(true);
        }
    };

    // The details panels of the status bar, filled at the end of each chart.
    painter::securityDetailsHooks().ShowSecurityDetails = [this](platform::Currency price) {
        if (!StatusBar1) {
            return;
        }
        painter::StatusPanels panels(StatusBar1->panelCount());
        for (int p = 1; p <= panels.count(); ++p) {
            panels[p].Visible = StatusBar1->panelVisible(p);
            panels[p].Text = StatusBar1->panelText(p);
        }
        painter::ShowSecurityDetails(price, painter::chartModes().UpsideDownChart, panels);
        // Panel 1 is the date-limit notice; the details leave it alone.
        for (int p = 2; p <= panels.count(); ++p) {
            StatusBar1->setPanelVisible(p, panels[p].Visible);
            StatusBar1->setPanelText(p, panels[p].Text);
        }
    };
    // A drawing that leaves no chart of a security takes them away, the upside-down notice too.
    painter::securityDetailsHooks().HideSecurityDetails = [this] {
        if (!StatusBar1) {
            return;
        }
        for (int p = 3; p <= std::min(6, StatusBar1->panelCount()); ++p) {
            StatusBar1->setPanelVisible(p, false);
            StatusBar1->setPanelText(p, QString());
        }
    };
}

void Chts::Form_Load()
{
    frame::frameState().CurrentForm = QStringLiteral("Chts");
    // Opened at its design size, the window would stand out of a smaller frame: it takes the
    // frame's inner area at once, as the frame gives it at every resize.
    fitToFrameArea();
    Flags = {};
    Flags.FirstActivate = true;
    Tools = {};
    painter::chartModes().OscDrawn = false;
    data::current().ListPos = 0;
    steppingState().ShownListPos = 0;
    installTarget();
    // What the chart selection asks of this window.
    chartsel::showChartHook() = [] {
        Chts& chts = Chts::instance();
        if (chts.isLoaded()) {
            chts.Command2->press();
        }
    };
    chartsel::closeChartWindowHook() = [] { Chts::instance().unload(); };
    refdata::chartRedisplayHook() = [] {
        Chts& chts = Chts::instance();
        if (chts.isLoaded()) {
            chts.Command3[2]->press();
        }
    };
    chartsel::drawOscillatorHook() = [](const QString& code) {
        DrawOscillatorNow(Chts::instance(), code);
    };
    chartsel::pfAutoCheckHook() = [](bool checked) {
        platform::setMenuChecked(Chts::instance().menu(QStringLiteral("cmPFAuto")), checked);
    };

    Picture1->setBackColor(colour(17));
    Picture2[0]->setBackColor(colour(17));
    Text1->setBackColor(colour(17));
    Text1->setForeColor(colour(27));
    painter::chartModes().UpsideDownChart = false;

    const bool oscToolbar =
        frame::ReadIni(frame::ChartsSection, frame::ChartsKey::TB2) == QLatin1String("True");
    Frame2->setVisible(oscToolbar);
    platform::setMenuChecked(menu(QStringLiteral("cmTBar2")), oscToolbar);
    const double frameTop = storedNumber(QStringLiteral("TBFTop"));
    const double frameLeft = storedNumber(QStringLiteral("TBFLeft"));
    placeFloating(*Frame2, frameTop > 0 ? frameTop : OscToolbarDefaultTop,
                  frameLeft > 0 ? frameLeft : OscToolbarDefaultLeft);
    // Until a stored place brings it elsewhere, the date-limit frame stands at the right of
    // the chart, under its heading and the price read-out, and clear of the price axis.
    placeFloating(*Frame1, DateFrameDefaultTop, DateFrameDefaultLeft);

    platform::setMenuChecked(menu(QStringLiteral("cmInd")), painter::chartModes().Reversals);
    platform::setMenuChecked(menu(QStringLiteral("cmGridLines")), frame::chartDefaults().Grid);
    platform::setMenuChecked(menu(QStringLiteral("cmPFAuto")), false);
    painter::chartModes().OutsideDays = false;
    const bool gd = frame::runState().CmdGD;
    platform::setMenuChecked(menu(QStringLiteral("cmInsOuts")), false);
    menu(QStringLiteral("cmInsOuts"))->setVisible(gd);
    QAction* details = menu(QStringLiteral("cmStkDetails"));
    if (refdata::CheckSecurityDetails()) {
        details->setVisible(true);
        details->setEnabled(true);
    } else {
        details->setEnabled(false);
    }
    // The Fibonacci time-line and target tools are offered with the start switch "GD" only.
    Toolbar1->setButtonVisible(23, gd);
    Toolbar1->setButtonVisible(24, gd);
    menu(QStringLiteral("cmFTL"))->setVisible(gd);
}

void Chts::Form_Activate()
{
    frame::frameState().CurrentForm = QStringLiteral("Chts");
    if (Flags.FirstActivate) {
        firstActivation();
    }
    defaultPageLayout();
}

void Chts::defaultPageLayout()
{
    const frame::PageLayout& page = frame::pageLayout();
    if (page.Cw != 0 || page.Ch != 0 || !Picture1) {
        return;
    }
    // Without a printer it waits.
    try {
        platform::Printer& printer = platform::printer();
        if (printer.available()) {
            painter::SetDefaultPageLayout(printer, Picture1->unitsWidth(), Picture1->unitsHeight());
        }
    } catch (const platform::RuntimeError&) {
    }
}

void Chts::firstActivation()
{
    SetPanesPriceOnly();
    placeCodeBox();
    // The rest of loading, now that the panes are in place.
    Flags.DateFrameRestore = true;
    Flags.FirstActivate = false;
    SetPanesPriceOnly();
    SetStatusBar();
    GridOFF();
}

void Chts::placeCodeBox()
{
    // A first start finds no place stored and takes the default place, under the chart's
    // heading; only a stored place out of the pane is replaced by it.
    double top = storedNumber(QStringLiteral("CodeBoxT"), CodeBoxDefaultTop);
    if (top < 0 || top >= Picture1->unitsHeight()) {
        top = CodeBoxDefaultTop;
    }
    double left = storedNumber(QStringLiteral("CodeBoxL"), CodeBoxDefaultLeft);
    if (left < 0 || left >= Picture1->unitsWidth()) {
        left = CodeBoxDefaultLeft;
    }
    placeFloating(*Text2, top, left);
}

void Chts::Form_Resize()
{
    platform::Form* frameWindow = platform::Form::mdiFrame();
    if ((frameWindow && frameWindow->isLoaded() && frameWindow->windowState() == 1) ||
        windowState() == 1) {
        return;
    }
    keepFloatingPlaces();
    if (Flags.FirstActivate) {
        return;
    }
    refdata::StockInf& details = refdata::StockInf::instance();
    if (details.isLoaded()) {
        // Closed without redrawing: this resize draws the chart itself.
        frame::frameState().CallerCode = 0;
        details.unload();
    }
    SetStatusBar();
    if (!painter::chartModes().OscDrawn && data::current().ListPos >= 1) {
        data::current().ListPos -= 1;
        ShowNextChart(*this);
    }
}

void Chts::Form_QueryUnload(int& cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    frame::frameState().CurrentForm.clear();
    if (unloadMode != CloseBox) {
        return;
    }
    // Files are closed within each chart; nothing of this window stays open here.
    frame::frameState().CallerCode = 0;
    for (platform::Form* companion :
         {static_cast<platform::Form*>(&chartsel::ChtSel::instance()),
          static_cast<platform::Form*>(&chartsel::ChtOptions::instance())}) {
        if (companion->isLoaded()) {
            companion->unload();
        }
    }
    frame::EnableMainMenus();
}

void Chts::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    SteppingState& st = steppingState();
    st.ScrollFile.clear();
    st.ScrollPos = 1;
    painter::chartModes().PFAutoBox = false;
    storeOscToolbarPlace();
    storeOscToolbarShown();
    // The dialogs that draw into this window have nothing to draw into once it is gone.
    chartsel::drawOscillatorHook() = nullptr;
    chartsel::pfAutoCheckHook() = nullptr;
    refdata::chartRedisplayHook() = nullptr;
    if (MeruScroll::instance().isLoaded()) {
        MeruScroll::instance().unload();
    }
    painter::boxValueQuestion() = nullptr;
    if (painter::securityDetailsHooks().ShowSecurityDetails) {
        painter::securityDetailsHooks().ShowSecurityDetails = nullptr;
    }
    painter::chartTarget() = {};
}

void Chts::SetPanesPriceOnly()
{
    if (!Picture1 || !StatusBar1) {
        return;
    }
    const double inner = scaleHeight();
    Picture1->setUnitsLeft(0);
    Picture1->setUnitsWidth(scaleWidth() - Picture1->unitsLeft());
    const double height = inner - StatusBar1->unitsHeight() - Picture1->unitsTop() - 2;
    if (height > 0) {
        Picture1->setUnitsHeight(height);
    }
    PaneAreaHeight = static_cast<float>(inner - StatusBar1->unitsHeight());
    platform::PictureBox* pane = Picture2.at(0);
    if (pane) {
        if (frame::frameState().CallerCode == 0) {
            pane->cls();
        }
        pane->setVisible(false);
    }
    showLegendStrip();
    platform::doEvents();
}

void Chts::SetPanesWithOscillator()
{
    platform::PictureBox* pane = Picture2.at(0);
    if (!Picture1 || !pane) {
        return;
    }
    // Controls keep their real size when the window is resized, so a layout that took the
    // price pane's width and the pane area from an earlier, smaller window would leave the
    // rest of the window grey: both are taken from the window as it is now.
    if (StatusBar1) {
        PaneAreaHeight = static_cast<float>(scaleHeight() - StatusBar1->unitsHeight());
    }
    Picture1->setUnitsLeft(0);
    Picture1->setUnitsWidth(scaleWidth() - Picture1->unitsLeft());
    pane->setUnitsLeft(0);
    Picture1->setUnitsHeight(0.7 * PaneAreaHeight - 20);
    pane->setUnitsHeight(PaneAreaHeight - Picture1->unitsHeight() - 37);
    pane->setUnitsWidth(Picture1->unitsWidth());
    pane->setUnitsTop(Picture1->unitsHeight() + Picture1->unitsTop() + 2);
    pane->setVisible(true);
    showLegendStrip();
}

void Chts::showLegendStrip()
{
    const QString type = painter::chartSelection().ChartType;
    if (type == QLatin1String("C") || type == QLatin1String("L") || type == QLatin1String("P") ||
        !painter::chartModes().Reversals) {
        Picture4->cls();
        Picture4->setVisible(false);
    } else {
        ShowReversalLegend();
    }
}

platform::Surface& Chts::oscillatorPane()
{
    platform::PictureBox* pane = Picture2[0];
    pane->scale(0, 0, pane->unitsWidth(), pane->unitsHeight());
    return *pane;
}

bool Chts::oscillatorPaneVisible() const
{
    const platform::PictureBox* pane = Picture2.at(0);
    return pane && pane->visible();
}

double Chts::pricePaneHeight() const
{
    return Picture1 ? Picture1->unitsHeight() : 0;
}

void Chts::SetStatusBar()
{
    if (!StatusBar1) {
        return;
    }
    // Panel widths are twips; the window's units are turned into them through the pixels.
    const qint32 units = qint32(std::lround(scaleWidth())) / 9;
    const double twips = double(pixelsX(units)) * platform::twipsPerPixelX();
    for (int p = 1; p < StatusPanelCount; ++p) {
        StatusBar1->setPanelMinWidth(p, twips);
        StatusBar1->setPanelWidth(p, twips);
    }
    StatusBar1->setPanelMinWidth(StatusPanelCount, 1.25 * twips);
}

void Chts::ClearStatusBar()
{
    for (int p = 3; p <= StatusPanelCount; ++p) {
        StatusBar1->setPanelText(p, QString());
    }
}

void Chts::FitToFrame()
{
    if (!isLoaded()) {
        return;
    }
    fitToFrameArea();
    if (data::current().ListPos != 0) {
        Command3[2]->press();
    }
}

void Chts::fitToFrameArea()
{
    const frame::FrameState& f = frame::frameState();
    if (windowState() != 0 || f.MainInnerHeight <= 0 || f.MainInnerWidth <= 0) {
        return;
    }
    setHeight(int(f.MainInnerHeight));
    setWidth(int(f.MainInnerWidth));
}

const Chts::FloatingPlace* Chts::floatingPlace(const platform::Control& control) const
{
    const auto it = floatingPlaces_.find(const_cast<platform::Control*>(&control));
    if (it == floatingPlaces_.end() || it->second.at != control.asWidget()->pos()) {
        return nullptr;
    }
    return &it->second;
}

double Chts::paneTop(const platform::Control& control) const
{
    if (const FloatingPlace* place = floatingPlace(control)) {
        return place->top;
    }
    return control.unitsTop() - Picture1->unitsTop();
}

double Chts::paneLeft(const platform::Control& control) const
{
    if (const FloatingPlace* place = floatingPlace(control)) {
        return place->left;
    }
    return control.unitsLeft() - Picture1->unitsLeft();
}

void Chts::setPaneTop(platform::Control& control, double top)
{
    placeFloating(control, top, paneLeft(control));
}

void Chts::setPaneLeft(platform::Control& control, double left)
{
    placeFloating(control, paneTop(control), left);
}

void Chts::placeFloating(platform::Control& control, double top, double left)
{
    control.place(Picture1->unitsLeft() + left, Picture1->unitsTop() + top);
    floatingPlaces_[&control] = {top, left, control.asWidget()->pos()};
}

void Chts::keepFloatingPlaces()
{
    for (auto& [control, place] : floatingPlaces_) {
        if (control->asWidget()->pos() == place.at) {
            placeFloating(*control, place.top, place.left);
        }
    }
}

void Chts::restoreDateFrame()
{
    const QString stored = frame::GetSetting(QStringLiteral("BDFrame"), QString());
    if (stored.isEmpty()) {
        return;
    }
    const QStringList fields = stored.split(QLatin1Char(','));
    try {
        if (fields.size() >= 1) {
            setPaneTop(*Frame1, platform::Val(fields.at(0)));
        }
        if (fields.size() >= 2) {
            setPaneLeft(*Frame1, platform::Val(fields.at(1)));
        }
    } catch (const platform::RuntimeError&) {
    }
}

void Chts::showDateLimit(bool on)
{
    if (on) {
        if (Flags.DateFrameRestore) {
            restoreDateFrame();
            Flags.DateFrameRestore = false;
        }
        for (int i : Command31.indexes()) {
            Command31[i]->setVisible(true);
        }
        Frame1->setVisible(true);
        StatusBar1->setPanelVisible(1, true);
        StatusBar1->setPanelBevel(1, 1);
        StatusBar1->setPanelBold(1, true);
        StatusBar1->setPanelText(1, DateLimitNotice);
    } else {
        for (int i : Command31.indexes()) {
            Command31[i]->setVisible(false);
        }
        Frame1->setVisible(false);
        StatusBar1->setPanelBevel(1, 0);
        StatusBar1->setPanelVisible(1, false);
        StatusBar1->setPanelText(1, QString());
    }
    platform::doEvents();
}

void Chts::hideDateFrame()
{
    if (Frame1) {
        Frame1->setVisible(false);
    }
    chartsel::ChtSel& selection = chartsel::ChtSel::instance();
    if (selection.isLoaded() && selection.Text6) {
        selection.Text6->setText(QStringLiteral("LATEST"));
    }
}

void Chts::Command2_Click()
{
    ShowNextChart(*this);
}

void Chts::Command3_Click(int index)
{
    Q_UNUSED(index);
    data::current().ListPos -= 1;
    ShowNextChart(*this);
}

void Chts::Command31_Click(int index)
{
    if (!MoveLimitDate(index)) {
        return;
    }
    Flags.DateStepPending = true;
    data::current().ListPos -= 1;
    ShowNextChart(*this);
}

void Chts::Command1_Click()
{
    // Arms the zoom drag as the toolbar's zoom button does (chtsmouse.cpp draws the box).
    if (Flags.ClipState == 0) {
        painter::chartModes().ActionCode = 10;
        Picture1->setDrawMode(7);
        Picture1->setDrawStyle(2);
        Picture1->setForeColor(colour(25));
        Flags.ClipState = 1;
        Tool.ZoomTool = 1;
        Tools.LinePending = -1;
        Tool.LineX1 = Tool.LineY1 = Tool.LineX2 = Tool.LineY2 = Tool.MouseX = Tool.MouseY = 0;
    } else {
        Tool.ZoomTool = 0;
        Picture1->setDrawMode(13);
        Picture1->setDrawStyle(0);
        Picture1->setForeColor(colour(18));
        Flags.ClipState = 0;
    }
}

void showChartSelection()
{
    chartsel::ChtSel::instance().showModal();
}

} // namespace chartwin
