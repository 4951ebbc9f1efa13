// The chart window's drawing-tool modes: cancelling the tool in progress, the status bar's
// mode words, the Gann fan, and the commands that start a note, remove notes or trendlines,
// select a trendline, set price alerts and show the stock details.
#include "chartwin/chartdialogs.h"
#include "chartwin/chts.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "painter/trendfiles.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"

#include <cmath>

namespace chartwin {

namespace {

constexpr int ModePanel = 2;
constexpr qint16 StockDetailsCaller = 90;

const QString RemoveTrendlinesTitle = QStringLiteral("Remove all Trendlines");

qint32 colour(int entry)
{
    return frame::colourTable().Colours[std::size_t(entry)];
}

bool isPointAndFigure()
{
    return painter::chartSelection().ChartType == QLatin1String("P");
}

QString trimmedCode()
{
    return platform::Trim(data::current().NameRec.Code);
}

} // namespace

void Chts::GridON()
{
    SetStatusBar();
    for (int p = 1; p <= StatusPanelCount; ++p) {
        StatusBar1->setPanelText(p, QString());
        StatusBar1->setPanelVisible(p, true);
    }
    StatusBar1->setPanelText(ModePanel, QStringLiteral("GRID"));
}

void Chts::GridOFF()
{
    for (int p = 1; p <= StatusPanelCount; ++p) {
        StatusBar1->setPanelVisible(p, false);
    }
}

void Chts::FibON()
{
    const qint32 units = qint32(std::lround(scaleWidth())) / 9;
    const double twips = double(pixelsX(units)) * platform::twipsPerPixelX();
    for (int p = 1; p <= StatusPanelCount; ++p) {
        StatusBar1->setPanelMinWidth(p, twips);
        StatusBar1->setPanelWidth(p, twips);
        StatusBar1->setPanelText(p, QString());
        StatusBar1->setPanelVisible(p, true);
    }
    StatusBar1->setPanelText(ModePanel, QStringLiteral("FIBONACCI"));
}

void Chts::FibOFF()
{
    for (int p = 2; p <= StatusPanelCount; ++p) {
        StatusBar1->setPanelText(p, QString());
        StatusBar1->setPanelVisible(p, false);
    }
}

void Chts::ResetChartTools()
{
    Tools = {};
    // Every mouse tool ends but the Fibonacci time lines and targets, which only their own
    // buttons switch; the note being typed is dropped below.
    const ToolFields kept = Tool;
    Tool = {};
    Tool.NoteMode = kept.NoteMode;
    Tool.NoteText = kept.NoteText;
    Tool.FibCalendarDays = kept.FibCalendarDays;
    Tool.FibLinesMode = kept.FibLinesMode;
    Tool.FibTargetsMode = kept.FibTargetsMode;
    Tool.GridFormat = kept.GridFormat;
    compactStoredTrendlines();
    GridOFF();
    SetTB(0);
    frame::frameState().CallerCode = 0;
    FibOFF();
    SetTB(0);
    Tool.AutoDisplayOn = false;
    Timer1->setEnabled(false);
    for (platform::PictureBox* pane : {Picture1.data(), Picture2.at(0)}) {
        if (pane) {
            pane->setDrawMode(13);
            pane->setDrawStyle(0);
            pane->setForeColor(colour(18));
        }
    }
    painter::chartModes().ActionCode = 0;
    Picture1->setMousePointer(platform::PointerDefault);
    Label1->setText(QString());
    Label1->setVisible(false);
    if (Tool.NoteMode) {
        // The note being typed is dropped, and the caption that prompted for it goes.
        Tool.NoteMode = false;
        Tool.NoteText.clear();
        setCaption(QStringLiteral("MERU Charting 8 ") + QStringLiteral("  -  CHARTS  ") +
                   platform::Trim(frame::folders().ChtDataPath));
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    // The tools' status modes are gone and the chart stays: its panels describe it again,
    // whether or not the command that ended the tools goes on to draw.
    showChartDetails();
}

void Chts::DrawGAngles(double x, double y, qint16 direction)
{
    painter::PainterState& s = painter::painterState();
    painter::ChartSelection& sel = painter::chartSelection();
    if (x < s.PaneLeft || x > s.PaneRight || y < s.PaneTop || y > s.PaneBottom) {
        return;
    }
    if (sel.BarSpacing == 0) {
        sel.BarSpacing = 1;
    }
    for (const GannLine& line : GannFan(x, y, direction, sel.BarSpacing, s.PaneLeft, s.PaneRight,
                                        s.PaneTop, s.PaneBottom)) {
        Picture1->line(line.x1, line.y1, line.x2, line.y2, colour(line.colourEntry));
    }
}

void Chts::cmText_Click()
{
    if (isPointAndFigure()) {
        return;
    }
    platform::setScreenMousePointer(platform::PointerCross);
    Tool.NoteMode = true;
    Tool.NoteText.clear();
    Tool.TextEntryStage = 1;
}

void Chts::cmRText_Click()
{
    const std::optional<QString> file =
        painter::noteFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    if (file && platform::fileExists(*file)) {
        openChartDialog(ChartDialog::TxtData);
    }
}

void Chts::cmRemAllTrend_Click()
{
    if (isPointAndFigure()) {
        return;
    }
    const QString code = trimmedCode();
    if (platform::msgBox(QStringLiteral("Remove all trendlines for ") + code,
                         platform::MsgButtons::YesNo,
                         RemoveTrendlinesTitle) != platform::MsgAnswer::Yes) {
        return;
    }
    if (platform::msgBox(QStringLiteral("WARNING - All trendlines for ") + code +
                             QStringLiteral(" will be removed. Are you sure?"),
                         platform::MsgButtons::YesNo,
                         RemoveTrendlinesTitle) != platform::MsgAnswer::Yes) {
        return;
    }
    // A code that cannot name a file in the folder has no trendlines to remove, and one that
    // reads as a wildcard pattern never takes other securities' lines with it.
    const std::optional<QString> file =
        painter::trendlineFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    if (file && !code.contains(QLatin1Char('*')) && !code.contains(QLatin1Char('?'))) {
        try {
            if (platform::fileExists(*file)) {
                platform::kill(*file);
            }
        } catch (const platform::RuntimeError&) {
            // Left as it is; the chart shows the lines that are still stored.
        }
    }
    platform::doEvents();
    Command3[2]->press();
}

void Chts::cmFTL_Click()
{
    QAction* item = menu(QStringLiteral("cmFTL"));
    if (item->isChecked()) {
        platform::setMenuChecked(item, false);
        Tool.FibCalendarDays = false;
        item->setText(QStringLiteral("Fib Time Lines - Trading Days"));
    } else {
        platform::setMenuChecked(item, true);
        Tool.FibCalendarDays = true;
        item->setText(QStringLiteral("Fib Time Lines - Calander Days"));
    }
}

void Chts::cmSLInd_Click()
{
    ResetChartTools();
    openChartDialog(ChartDialog::Targets);
    redisplay();
}

void Chts::cmStkDetails_Click()
{
    if (Tool.AutoDisplayOn) {
        SetTB(0);
        ResetChartTools();
    }
    frame::frameState().CallerCode = StockDetailsCaller;
    openChartDialog(ChartDialog::StockInf);
}

bool Chts::runToolCommand(const QString& name)
{
    if (name == QLatin1String("cmText")) {
        cmText_Click();
    } else if (name == QLatin1String("cmRText")) {
        cmRText_Click();
    } else if (name == QLatin1String("cmSelectTrendline")) {
        Tool.TrendSelectMode = true;
        Tool.TrendCopyMode = false;
        Tool.TrendDeleteMode = false;
    } else if (name == QLatin1String("smMove")) {
        Tool.TrendCopyMode = true;
        Tool.TrendDeleteMode = false;
        Tool.TrendSelectMode = false;
    } else if (name == QLatin1String("smDelete")) {
        Tool.TrendDeleteMode = true;
        Tool.TrendCopyMode = false;
        Tool.TrendSelectMode = false;
    } else if (name == QLatin1String("cmRemAllTrend")) {
        cmRemAllTrend_Click();
    } else if (name == QLatin1String("cmFTL")) {
        cmFTL_Click();
    } else if (name == QLatin1String("cmSLInd")) {
        cmSLInd_Click();
    } else if (name == QLatin1String("cmStkDetails")) {
        cmStkDetails_Click();
    } else {
        return false;
    }
    return true;
}

} // namespace chartwin
