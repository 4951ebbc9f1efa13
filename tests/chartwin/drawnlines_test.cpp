/*
 * Tests the drawn-lines file ChtLns.Tmp: how its text records are parsed, appended, read and
 * emptied, and how they are painted on the chart window's panes and drawn with the line tool on
 * the oscillator pane. Each record is a code followed by five numbers. AppendDrawnLine writes it
 * to both the file and the display list, and parseDrawnLine turns one into a DrawnLine. The
 * repaint tests switch on recording on the picture boxes and compare the logged drawing calls.
 * PaneWindow implements ChartWindowSide over a bare 640 x 100 PictureBox, with a price pane height
 * of 400, so that Picture2_Paint, Picture2_Click and Picture2_MouseMove can run without the full
 * window.
 */
#include "chartwin/drawnlines.h"

#include "chartwin/chtsfixture.h"
#include "oscillators/panelframe.h"
#include "platform/ui/picturebox.h"

#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

using chartwin::Chts;
using chartwin::DrawnLine;

namespace {

// Keeps only the "line " entries of a recorded log, dropping pen, style and other calls.
QStringList onlyLines(const QStringList& log)
{
    QStringList lines;
    for (const QString& entry : log) {
        if (entry.startsWith(QLatin1String("line "))) {
            lines << entry;
        }
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------
// The file

TEST(DrawnLineReading, FieldsAreTrimmedRoundedAndPadded)
{
    struct Case
    {
        const char* line;
        std::optional<DrawnLine> expected;
    };
    // Codes are trimmed and upper-cased, spaces inside a number are dropped ("1 0" reads as 10),
    // and halves round to even. So 85.5 gives 86, 412.5 gives 412, -2.5 gives -2, 3.5 gives 4 and
    // .5 gives 0.
    const Case cases[] = {
        {"H, 120, 85.5, 260, 40, 65280", DrawnLine{"H", 120, 86, 260, 40, 65280}},
        {"m,10,412.5,20,430,1023", DrawnLine{"M", 10, 412, 20, 430, 1023}},
        {" d , -2.5 , 3.5,1 0,.5,7", DrawnLine{"D", -2, 4, 10, 0, 7}},
        // Missing fields read as 0; fields past the sixth are not read.
        {"M, 5, 6", DrawnLine{"M", 5, 6, 0, 0, 0}},
        {"H,1,2,3,4,5,6,7", DrawnLine{"H", 1, 2, 3, 4, 5}},
        {"", DrawnLine{"", 0, 0, 0, 0, 0}},
        // A number beyond 32 bits cannot be drawn.
        {"H,1,3000000000,3,4,5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(chartwin::parseDrawnLine(QString::fromLatin1(c.line)), c.expected);
    }
}

class DrawnLinesFile : public chtstest::ChartWindow
{
};

TEST_F(DrawnLinesFile, AnAppendedLineGoesToBothFilesInTheToolsNumberForm)
{
    showAt(1);
    const QStringList chart = listLines();
    ASSERT_FALSE(chart.isEmpty());
    EXPECT_TRUE(drawnLines().isEmpty());

    // The file uses a compact number form. A positive number gets a leading space and loses its
    // leading zero, as in " .25". A negative one puts its sign where that space would be, as in
    // "-3". 1e6 is written out in full as 1000000.
    chartwin::AppendDrawnLine(painter::LineCode::H, 120, 85.5f, 260, 40, 65280);
    chartwin::AppendDrawnLine(painter::LineCode::D, 0.25f, -3, 1e6f, 2, 1020);
    const QStringList expected = {QStringLiteral("H, 120, 85.5, 260, 40, 65280"),
                                  QStringLiteral("D, .25,-3, 1000000, 2, 1020")};
    EXPECT_EQ(drawnLines(), expected);
    // The appended lines also follow the chart's own lines at the end of the display list.
    EXPECT_EQ(listLines(), chart + expected);

    const std::vector<DrawnLine> read = chartwin::ReadDrawnLines();
    ASSERT_EQ(read.size(), 2u);
    // Reading the lines back rounds the values: 85.5 becomes 86 and .25 becomes 0.
    EXPECT_EQ(read[0], (DrawnLine{"H", 120, 86, 260, 40, 65280}));
    EXPECT_EQ(read[1], (DrawnLine{"D", 0, -3, 1000000, 2, 1020}));

    // Stepping to another chart, or showing this one again, starts with no lines.
    chartwin::steppingState().StepDir = 1;
    chartwin::StepChart(Chts::instance());
    // The file is emptied, not deleted.
    EXPECT_TRUE(QFile::exists(folder + "ChtLns.Tmp"));
    EXPECT_TRUE(drawnLines().isEmpty());
    chartwin::AppendDrawnLine(painter::LineCode::H, 1, 2, 3, 4, 5);
    Chts::instance().Command3[2]->press();
    EXPECT_TRUE(drawnLines().isEmpty());
}

TEST_F(DrawnLinesFile, EmptyingCreatesTheFileAndAMissingFileReadsAsNoLines)
{
    // A missing file reads as no lines. Emptying creates the file at size 0 and returns true. It
    // returns false when the folder does not exist.
    EXPECT_TRUE(chartwin::ReadDrawnLines().empty());
    EXPECT_TRUE(chartwin::EmptyDrawnLines());
    EXPECT_TRUE(QFile::exists(folder + "ChtLns.Tmp"));
    EXPECT_EQ(QFileInfo(folder + "ChtLns.Tmp").size(), 0);

    frame::folders().ChtDataPath = folder + "gone/";
    EXPECT_FALSE(chartwin::EmptyDrawnLines());
    EXPECT_TRUE(chartwin::ReadDrawnLines().empty());
}

// ---------------------------------------------------------------------------------------------
// The repaints, on the chart window

class Repaint : public chtstest::ChartWindow
{
protected:
    void showWithOscillator(const QString& code)
    {
        // With RSI's period in range, and the code set in both the selection and the saved state,
        // showAt opens the chart with its oscillator pane.
        frame::oscParams().RsiP = 14;
        painter::ChartSelection& sel = painter::chartSelection();
        sel.OscOn = true;
        sel.OscCode = code;
        chartsel::selectionState().SavedOscCode = code;
        showAt(1);
        ASSERT_TRUE(Chts::instance().Picture2[0]->visible());
    }

    // Lines of each kind, "M" inside the oscillator pane.
    void writeOneOfEach()
    {
        // The "M" line's Y values are the price pane's height plus 12 and plus 30, so the
        // oscillator pane draws them at 12 and 30.
        const qint32 offset = qint32(std::lround(Chts::instance().Picture1->unitsHeight()));
        writeDrawnLines(QStringLiteral("H, 10, 20, 30, 40, 1023\r\n"
                                       "D, 50, 60, 70, 80, 1020\r\n"
                                       "M, 15, %1, 25, %2, 1023\r\n")
                            .arg(offset + 12)
                            .arg(offset + 30)
                            .toLatin1());
    }

    platform::PictureBox& price() { return *Chts::instance().Picture1; }
    platform::PictureBox& pane() { return *Chts::instance().Picture2[0]; }
};

TEST_F(Repaint, ThePricePaneDrawsNothingUnlessNoPlotFileIsOn)
{
    showAt(1);
    writeOneOfEach();
    const QStringList chart = listLines();
    const QDateTime stamp = QFileInfo(folder + "ChtLns.Tmp").lastModified();
    // The unchanged timestamp below shows that painting did not rewrite the file.
    price().setRecording(true);
    Chts::instance().Picture1->onPaint();
    EXPECT_TRUE(price().recordedLog().isEmpty());
    EXPECT_EQ(listLines(), chart);
    EXPECT_EQ(drawnLines().size(), 3);
    EXPECT_EQ(QFileInfo(folder + "ChtLns.Tmp").lastModified(), stamp);
    EXPECT_FALSE(painter::chartModes().NoPlotFile);
}

TEST_F(Repaint, AfterPrintingThePricePaneRedrawsTheChartAndTheDottedLinesOnly)
{
    struct Case
    {
        bool oscillator;
        bool noPlotFileAfter;
    };
    // After the price pane repaints with an oscillator shown, NoPlotFile stays set. Without an
    // oscillator it is cleared.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.oscillator);
        if (c.oscillator) {
            showWithOscillator(QStringLiteral("RSI"));
        } else {
            painter::chartSelection().OscOn = false;
            showAt(1);
        }
        writeOneOfEach();
        const QStringList chart = listLines();
        painter::chartModes().NoPlotFile = true;
        price().setRecording(true);
        Chts::instance().Picture1->onPaint();
        const QStringList log = price().recordedLog();
        price().setRecording(false);

        // The chart itself, then the "D" line dotted and the pen back to solid.
        const qsizetype dotted = log.indexOf(QStringLiteral("line 50 60 70 80 1020"));
        // The chart's own drawing comes first, then the "D" line, preceded by a style 2 entry. The
        // "H" line is not redrawn.
        ASSERT_GT(dotted, 10);
        EXPECT_TRUE(log[dotted - 1].contains(QLatin1String("style 2")))
            << log[dotted - 1].toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("line 10 20 30 40 1023")));
        EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
        // After painting, the pen style is back to 0 and the mouse pointer is back to the default.
        EXPECT_EQ(price().drawStyle(), 0);
        EXPECT_EQ(painter::chartModes().NoPlotFile, c.noPlotFileAfter);
        EXPECT_EQ(listLines(), chart);
        painter::chartModes().NoPlotFile = false;
    }
}

TEST_F(Repaint, NothingIsDrawnWhileLoadingOrWhileTheScrollDialogIsOpen)
{
    showWithOscillator(QStringLiteral("RSI"));
    writeOneOfEach();
    Chts& w = Chts::instance();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        // Pass 0 sets FirstActivate and pass 1 sets ScrollOpening. Either one stops all three
        // panes from drawing and leaves NoPlotFile set.
        w.Flags.FirstActivate = c == 0;
        chartwin::steppingState().ScrollOpening = c == 1;
        painter::chartModes().NoPlotFile = true;
        price().setRecording(true);
        pane().setRecording(true);
        w.Picture1->onPaint();
        w.Picture2[0]->onPaint();
        w.Picture4->onPaint();
        EXPECT_TRUE(price().recordedLog().isEmpty());
        EXPECT_TRUE(pane().recordedLog().isEmpty());
        EXPECT_TRUE(painter::chartModes().NoPlotFile);
    }
    // The global flags are restored for the tests that follow.
    w.Flags.FirstActivate = false;
    chartwin::steppingState().ScrollOpening = false;
    painter::chartModes().NoPlotFile = false;
}

TEST_F(Repaint, TheOscillatorPaneRedrawsItsOscillatorAndThenTheMLines)
{
    struct Case
    {
        const char* code;
        bool priceRedrawn;
    };
    frame::oscParams().Md1 = 12;
    frame::oscParams().Md2 = 26;
    frame::oscParams().Md3 = 9;
    // Repainting MACD's pane also draws on the price pane, while repainting RSI's does not.
    for (const Case& c : {Case{"RSI", false}, Case{"MACD", true}}) {
        SCOPED_TRACE(c.code);
        showWithOscillator(QString::fromLatin1(c.code));
        writeOneOfEach();
        const QStringList chart = listLines();
        price().setRecording(true);
        pane().setRecording(true);

        // Without NoPlotFile only the "M" line.
        Chts::instance().Picture2[0]->onPaint();
        // Without NoPlotFile only the "M" line is drawn, its Y values less the price pane's
        // height.
        EXPECT_EQ(onlyLines(pane().recordedLog()), QStringList{"line 15 12 25 30 1023"});
        EXPECT_TRUE(price().recordedLog().isEmpty());

        pane().clearRecordedLog();
        painter::chartModes().NoPlotFile = true;
        Chts::instance().Picture2[0]->onPaint();
        const QStringList lines = onlyLines(pane().recordedLog());
        EXPECT_GT(lines.size(), 5);
        // With NoPlotFile the oscillator is drawn first and the "M" line last.
        EXPECT_EQ(lines.last(), QStringLiteral("line 15 12 25 30 1023"));
        EXPECT_EQ(!price().recordedLog().isEmpty(), c.priceRedrawn);
        EXPECT_EQ(listLines(), chart);
        price().setRecording(false);
        pane().setRecording(false);
        painter::chartModes().NoPlotFile = false;
    }
}

TEST_F(Repaint, OscillatorsWithoutARedrawGetOnlyTheirMLines)
{
    frame::OscParams& params = frame::oscParams();
    params.AtrD = 14;
    params.CopD = 10;
    params.VtyD = 10;
    params.HolyD = 20;
    showWithOscillator(QStringLiteral("RSI"));
    writeOneOfEach();
    painter::chartModes().NoPlotFile = true;
    pane().setRecording(true);
    for (const char* code : {"ATR", "COP", "VTY", "DHG", "PARA"}) {
        SCOPED_TRACE(code);
        pane().clearRecordedLog();
        painter::chartSelection().OscCode = QString::fromLatin1(code);
        Chts::instance().Picture2[0]->onPaint();
        QStringList log = pane().recordedLog();
        // Pen changes are removed before the comparison, so only the drawing of lines is compared.
        log.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("pen ")); });
        EXPECT_EQ(log, QStringList{"line 15 12 25 30 1023"});
    }
    pane().setRecording(false);
    painter::chartModes().NoPlotFile = false;
}

// ---------------------------------------------------------------------------------------------
// The oscillator pane alone: a window side with a price pane 400 high and a 640 x 100 pane.

class PaneWindow : public chartwin::ChartWindowSide
{
public:
    PaneWindow()
    {
        // Recording starts at construction, so every call a test makes is logged.
        parent.resize(700, 200);
        pane = new platform::PictureBox(&parent, QStringLiteral("Picture2"));
        pane->setGeometry(0, 0, 640, 100);
        pane->setRecording(true);
    }

    chartwin::WindowFlags& flags() override { return windowFlags; }
    chartwin::LineToolState& lineTools() override { return tools; }
    void SetPanesPriceOnly() override {}
    void SetPanesWithOscillator() override {}
    painter::ChartTarget& chartTarget() override { return target; }
    platform::Surface& oscillatorPane() override
    {
        // Each call sets the scale to 640 x 100, the pane's own size.
        pane->scale(0, 0, 640, 100);
        return *pane;
    }
    bool oscillatorPaneVisible() const override { return true; }
    // This height is taken off an "M" line's Y values: 412.5 - 400 = 12.5 is drawn at 12, and 430
    // at 30.
    double pricePaneHeight() const override { return 400; }
    void showDateLimit(bool) override {}
    void hideDateFrame() override {}

    QStringList drawn() const { return onlyLines(pane->recordedLog()); }

    chartwin::WindowFlags windowFlags;
    chartwin::LineToolState tools;
    painter::ChartTarget target;
    QWidget parent;
    platform::PictureBox* pane = nullptr;
};

class OscillatorPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chtstest::ChartWindow::resetState();
        folder = chartfixture::useChartSettings(tmp.path());
        // This is the frame the line tool keeps its bands inside. In the tests below, moves to x
        // 620 or 650, or to y 1, fall outside it.
        oscillators::oscEdges() = {5, 2, 600, 98};
        ASSERT_TRUE(chartwin::EmptyDrawnLines());
    }

    void TearDown() override
    {
        oscillators::oscEdges() = {};
        chtstest::ChartWindow::resetState();
    }

    QStringList fileLines(const char* name) const
    {
        QFile f(folder + name);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        // Records end in CRLF, and the empty string after the last one is removed.
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }

    void arm()
    {
        // An armed tool has LineTool 1 and LinePending -1. The first click sets LinePending to 0,
        // and recording the line sets it back to -1.
        w.tools = {};
        w.tools.LineTool = 1;
        w.tools.LinePending = -1;
    }

    QTemporaryDir tmp;
    QString folder;
    PaneWindow w;
};

TEST_F(OscillatorPane, AnMLineIsDrawnAtItsWholeChartYLessThePricePaneHeight)
{
    {
        QFile f(folder + "ChtLns.Tmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the "M" and "m" lines are drawn on this pane, with 400 taken off their Y values:
        // 412.5 gives 12 and 413.5 gives 14.
        f.write("M, 10, 412.5, 20, 430, 1023\r\nH, 1, 2, 3, 4, 5\r\nD, 1, 2, 3, 4, 5\r\n"
                "X, 1, 2, 3, 4, 5\r\nm,30,413.5,40,420,7\r\n");
    }
    chartwin::Picture2_Paint(w);
    EXPECT_EQ(w.drawn(), (QStringList{"line 10 12 20 30 1023", "line 30 14 40 20 7"}));
}

TEST_F(OscillatorPane, TheLineToolTakesTwoClicksAndRecordsTheLastBandInsideTheFrame)
{
    using chartwin::Picture2_Click;
    using chartwin::Picture2_MouseMove;
    arm();
    w.pane->setDrawMode(7);

    // The first point is the last mouse position, even outside the frame.
    Picture2_MouseMove(w, 620, 50);
    EXPECT_TRUE(w.drawn().isEmpty());
    Picture2_Click(w);
    EXPECT_EQ(w.tools.LinePending, 0);
    EXPECT_EQ(w.tools.RubberFresh, 1);
    EXPECT_FLOAT_EQ(w.tools.OscLineX1, 620);
    EXPECT_FLOAT_EQ(w.tools.OscLineY1, 50);

    // A second click before any band: the line has no end yet, so nothing is recorded.
    Picture2_Click(w);
    EXPECT_EQ(w.tools.LinePending, 0);
    EXPECT_TRUE(fileLines("ChtLns.Tmp").isEmpty());

    // The band follows the mouse inside the frame, each move erasing the band before.
    Picture2_MouseMove(w, 100, 40);
    Picture2_MouseMove(w, 150.5, 60);
    Picture2_MouseMove(w, 650, 70); // outside: the band stays
    Picture2_MouseMove(w, 300, 1);
    // The first band is drawn, then drawn again over itself to erase it, then the new band is
    // drawn. The moves to x 650 and to y 1 add nothing.
    EXPECT_EQ(w.drawn(), (QStringList{"line 620 50 100 40 1023", "line 620 50 100 40 1023",
                                      "line 620 50 150.5 60 1023"}));
    EXPECT_EQ(w.tools.RubberFresh, 0);

    Picture2_Click(w);
    // The recorded line adds the price pane's 400 back to Y, so 50 becomes 450 and 60 becomes 460,
    // while X 150.5 is kept. It goes to both files.
    const QStringList expected = {QStringLiteral("M, 620, 450, 150.5, 460, 1023")};
    EXPECT_EQ(fileLines("ChtLns.Tmp"), expected);
    EXPECT_EQ(fileLines("TCht.Tmp"), expected);
    EXPECT_EQ(w.tools.LinePending, -1);
    EXPECT_FLOAT_EQ(w.tools.OscLineX1, 0);
    EXPECT_FLOAT_EQ(w.tools.OscLineY2, 0);
    EXPECT_FLOAT_EQ(w.tools.OscMouseX, 0);
    EXPECT_EQ(w.drawn().size(), 3); // the last band stays as the line

    // Replayed, the line lands where it was drawn.
    w.pane->clearRecordedLog();
    chartwin::Picture2_Paint(w);
    // Replaying rounds 150.5 to 150, half to even as in parsing.
    EXPECT_EQ(w.drawn(), QStringList{"line 620 50 150 60 1023"});
}

TEST_F(OscillatorPane, WithTheToolOffOrWhileLoadingMovesOnlyRecordThePosition)
{
    using chartwin::Picture2_Click;
    using chartwin::Picture2_MouseMove;
    // With the tool off, a click only stores the last mouse position, and nothing becomes pending.
    Picture2_MouseMove(w, 100, 40);
    Picture2_Click(w);
    EXPECT_FLOAT_EQ(w.tools.OscMouseX, 100);
    EXPECT_FLOAT_EQ(w.tools.OscMouseY, 40);
    EXPECT_EQ(w.tools.LinePending, 0);
    EXPECT_FLOAT_EQ(w.tools.OscLineX1, 0);

    arm();
    // With FirstActivate set, even an armed tool ignores the click, so LinePending stays -1 and
    // the file stays empty.
    w.windowFlags.FirstActivate = true;
    Picture2_MouseMove(w, 120, 30);
    Picture2_Click(w);
    EXPECT_EQ(w.tools.LinePending, -1);
    EXPECT_TRUE(w.drawn().isEmpty());
    EXPECT_TRUE(fileLines("ChtLns.Tmp").isEmpty());
}

// The chart window routes its oscillator pane's events to the tool and records the line in the
// units of the panels drawn with it.
TEST_F(Repaint, TheWindowsPaneEventsDrawAndRecordAPaneLine)
{
    showWithOscillator(QStringLiteral("RSI"));
    Chts& w = Chts::instance();
    w.Tools.LineTool = 1;
    w.Tools.LinePending = -1;
    const oscillators::OscEdges e = oscillators::oscEdges();
    ASSERT_LT(e.top + 10, e.bottom);
    w.Picture2[0]->onMouseMove(0, 0, 20, e.top + 5);
    w.Picture2[0]->onClick();
    w.Picture2[0]->onMouseMove(0, 0, 60, e.top + 9);
    w.Picture2[0]->onClick();
    // The expected Y values are the price pane's rounded height plus the pane Y of each click.
    const qint32 offset = qint32(std::lround(w.Picture1->unitsHeight()));
    ASSERT_EQ(drawnLines().size(), 1);
    EXPECT_EQ(
        drawnLines()[0],
        QStringLiteral("M, 20, %1, 60, %2, 1023").arg(offset + e.top + 5).arg(offset + e.top + 9));
    // The recorded line is also appended at the end of the display list.
    EXPECT_EQ(listLines().last(), drawnLines()[0]);
}

} // namespace
