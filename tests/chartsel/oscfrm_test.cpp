/*
 * Tests OscFrm, the dialog that edits an oscillator's periods and, on point-and-figure charts, the
 * box value. A test opens it through openFor, which sets the oscillator code first. It can also
 * register work with script().window and then call showModal or askBoxValue. The work runs while
 * the dialog is open and ends by pressing Command1 for OK, Command2 for Close or Command3. Message
 * boxes are answered by queuing script().answer before the action that shows them, and messages()
 * reads them back afterwards. Draws and auto-box checks reach the test only through the two hooks
 * the fixture records.
 */
#include "chartsel/oscfrm.h"

#include "chartsel/selection.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "painter/bars.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include "chartsel/chartseltest.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <vector>

using namespace chartsel;
using chartseltest::ChartSelTest;
using platform::MsgAnswer;
using platform::script;

namespace {

using Period = qint16 frame::OscParams::*;
using P = frame::OscParams;

// Shorthand for the global oscillator parameters. Cases reset them with osc() = {}, and untouched
// periods then read 0.
frame::OscParams& osc()
{
    return frame::oscParams();
}

class OscFrmTest : public ChartSelTest
{
protected:
    OscFrmTest()
    {
        // Every test starts from a reset painter state, chart type B and period A. The dialog is
        // therefore in oscillator mode with the plain, non-W variables unless a test changes them.
        painter::painterState() = {};
        painter::chartSelection().ChartType = QStringLiteral("B");
        painter::chartSelection().Period = QStringLiteral("A");
        // Each draw is recorded by its code, so a test can check for exactly one draw or none.
        drawOscillatorHook() = [this](const QString& code) { drawn.push_back(code); };
        // Records the flag passed to each auto-box menu check.
        pfAutoCheckHook() = [this](bool checked) { pfChecks.push_back(checked); };
    }
    ~OscFrmTest() override
    {
        // Unloading here lets the next test's isLoaded checks start from a closed dialog.
        OscFrm::instance().unload();
        painter::painterState() = {};
    }

    // Opens the dialog for oscillator `code` as the chart window does, with `work` done in it.
    void openFor(const QString& code, std::function<void(OscFrm&)> work)
    {
        // The dialog reads the oscillator code when it opens, so the code is set first.
        painter::chartSelection().OscCode = code;
        open(std::move(work));
    }
    static void open(std::function<void(OscFrm&)> work)
    {
        // The work is registered for the window named OscFrm and runs while showModal has the
        // dialog open.
        script().window<OscFrm>(std::move(work), QStringLiteral("OscFrm"));
        OscFrm::instance().showModal();
    }
    // The messages shown, as (title, text).
    static std::vector<std::pair<QString, QString>> messages()
    {
        std::vector<std::pair<QString, QString>> out;
        // Only message boxes are kept, in the order they were shown.
        for (const platform::DialogRecord& r : platform::dialogLog()) {
            if (r.kind == QLatin1String("msgbox")) {
                out.emplace_back(r.title, r.text);
            }
        }
        return out;
    }
    // A compare index price file in the test's data folder.
    QString compareFile(const char* name = "XAO.WDT")
    {
        const QString path = dataDir() + QString::fromLatin1(name);
        testutil::writeBytes(path, QByteArray(8, '\0'));
        return path;
    }

    std::vector<QString> drawn;
    std::vector<bool> pfChecks;
};

// Answers are matched on message text, and part of the text is enough, as the not-available
// answers show.
const QString PeriodsMessage = QStringLiteral(" Periods must be between 1 - 200 ");
const QString CompareFileMessage = QStringLiteral("RMX/RMO Compare file path/file details");

// ---------------------------------------------------------------------------------------------
// Set-up

struct ShownRow
{
    const char* label; // null: row hidden
    Period variable;   // null: no number box
    qint16 shown;      // the value the box shows and the variable holds afterwards
};

// One set-up case: code, the chart's period letter, expected caption and up to four rows. Rows
// left out are value-initialised, so their label is null and the row must be hidden.
struct SetUpCase
{
    const char* code;
    const char* period;
    const char* caption;
    std::array<ShownRow, 4> rows;
};

// Period A uses the plain variables, and W or M use the twins ending in W, e.g. FX on M shows
// FXFW. Labels are compared exactly, trailing blanks included. R/F shows ROC Ave with default 0,
// whereas ROC alone gives RocA 10.
const SetUpCase SetUpCases[] = {
    {"STO", "A", "Stochastic", {{{"Period K", &P::StochK, 10}, {"Period D", &P::StochD, 5}}}},
    {"STO", "W", "Stochastic", {{{"Period K", &P::StochKW, 10}, {"Period D", &P::StochDW, 5}}}},
    {"FX", "A", "FX", {{{"Period F", &P::FXF, 50}, {"Period X", &P::FXX, 25}}}},
    {"FX", "M", "FX", {{{"Period F", &P::FXFW, 50}, {"Period X", &P::FXXW, 25}}}},
    {"RMX", "A", "RMX", {{{"Period RMX", &P::RmxP, 100}, {"RMX Ave", &P::RmxA, 20}}}},
    {"RMX", "W", "RMX", {{{"Period RMX", &P::RmxPW, 50}, {"RMX Ave", &P::RmxAW, 20}}}},
    {"RMO", "A", "RMO", {{{"Period RMO", &P::RmoP, 30}, {"RMO Ave", &P::RmoA, 10}}}},
    {"ROC", "A", "ROC", {{{"Period ROC", &P::RocP, 21}, {"ROC Ave", &P::RocA, 10}}}},
    {"ROC", "W", "ROC", {{{"Period ROC", &P::RocPW, 21}, {"ROC Ave", &P::RocAW, 10}}}},
    {"R/F",
     "A",
     "ROC & FX",
     {{{"Period F", &P::FXF, 50},
       {"Period X", &P::FXX, 25},
       {"Period ROC", &P::RocP, 21},
       {"ROC Ave", &P::RocA, 0}}}},
    {"RSI", "A", "RSI", {{{"RSI period", &P::RsiP, 14}}}},
    {"MACD",
     "A",
     "MACD",
     {{{"EMA 1", &P::Md1, 12}, {"EMA 2", &P::Md2, 26}, {"EMA 3 signal", &P::Md3, 9}}}},
    {"MACD",
     "W",
     "MACD",
     {{{"EMA 1", &P::Md1W, 12}, {"EMA 2", &P::Md2W, 26}, {"EMA 3 signal", &P::Md3W, 9}}}},
    {"WMS", "A", "Williams %R", {{{"Period", &P::WmsA, 7}}}},
    {"WMS", "W", "Williams %R", {{{"Period", &P::WmsW, 7}}}},
    {"DM", "A", "Dir.Mvmt", {{{"Period ", &P::DMA, 14}, {"AveDX", &P::DMXA, 14}}}},
    {"DM", "W", "Dir.Mvmt", {{{"Period ", &P::DMW, 14}, {"AveDX", &P::DMXW, 14}}}},
    {"MOM", "A", "Momentum", {{{"Period ", &P::MMA, 14}}}},
    {"ERY", "A", "Elder Ray", {{{"Period", &P::ERA, 14}}}},
    {"COP", "W", "Coppock", {{{"Period ", &P::CopW, 14}}}},
    {"DHG", "A", "Dorvin Holy Grail", {{{"Period ", &P::HolyD, 50}}}},
    {"VTY", "A", "Volatility", {{{"Period ", &P::VtyD, 3}}}},
    {"ATR", "A", "Average True Range", {{{"Period ", &P::AtrD, 14}}}},
    {"ATR", "W", "Average True Range", {{{"Period ", &P::AtrW, 14}}}},
};

TEST_F(OscFrmTest, EachOscillatorShowsItsRowsAndGivesUnsetPeriodsTheirDefaults)
{
    // Each case starts from zeroed parameters, so every shown value is the default that the
    // opening writes in.
    for (const SetUpCase& c : SetUpCases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.period);
        osc() = {};
        painter::chartSelection().Period = QString::fromLatin1(c.period);
        openFor(QString::fromLatin1(c.code), [&c](OscFrm& f) {
            EXPECT_EQ(f.caption(), QString::fromLatin1(c.caption));
            const std::array<platform::Label*, 4> labels = {f.Label1, f.Label2, f.Label3, f.Label4};
            const std::array<platform::TextBox*, 4> boxes = {f.Text1, f.Text2, f.Text3, f.Text4};
            // RMX and RMO use rows 3 and 4 for the compare file.
            const bool compare = QLatin1String(c.code) == QLatin1String("RMX") ||
                                 QLatin1String(c.code) == QLatin1String("RMO");
            for (int i = 0; i < 4; ++i) {
                SCOPED_TRACE(i + 1);
                const ShownRow& row = c.rows[i];
                if (compare && i >= 2) {
                    continue; // the compare file rows have their own test
                }
                EXPECT_EQ(labels[i]->visible(), row.label != nullptr);
                EXPECT_EQ(boxes[i]->visible(), row.label != nullptr);
                if (row.label) {
                    EXPECT_EQ(labels[i]->text(), QString::fromLatin1(row.label));
                    // Str gives a non-negative number a leading blank, so 14 shows as " 14" and -3
                    // as "-3".
                    EXPECT_EQ(boxes[i]->text(), platform::Str(row.shown));
                    EXPECT_EQ(boxes[i]->maxLength(), 4);
                }
            }
            EXPECT_FALSE(f.Command3->visible());
            // The first box gets the focus with its whole text selected.
            EXPECT_TRUE(f.Text1->hasFocus());
            EXPECT_EQ(f.Text1->selectedText(), f.Text1->text());
            // At its design place in the middle of the screen, not in its top-left corner.
            EXPECT_NEAR(f.left(), (platform::screenWidth() - f.width()) / 2, 15);
            EXPECT_NEAR(f.top(), (platform::screenHeight() * 0.97 - f.height()) / 2, 15);
            f.Command2->press();
        });
        // Close keeps the defaults the opening gave the variables.
        for (const ShownRow& row : c.rows) {
            if (row.variable) {
                EXPECT_EQ(osc().*row.variable, row.shown);
            }
        }
    }
    // Opening and closing never draws.
    EXPECT_TRUE(drawn.empty());
}

TEST_F(OscFrmTest, SetPeriodsAreShownAsTheyAreAndTheOtherPeriodsAreLeftAlone)
{
    // Only zero counts as unset, so 14 and -3 are shown and kept. StochKW stays 0 because a
    // period-A chart does not use it.
    osc().StochK = 14;
    osc().StochD = -3;
    osc().StochKW = 0;
    openFor(QStringLiteral("STO"), [](OscFrm& f) {
        EXPECT_EQ(f.Text1->text(), " 14");
        EXPECT_EQ(f.Text2->text(), "-3");
        f.Command2->press();
    });
    EXPECT_EQ(osc().StochK, 14);
    EXPECT_EQ(osc().StochD, -3);
    EXPECT_EQ(osc().StochKW, 0); // the weekly twin is not the chart's
}

TEST_F(OscFrmTest, CompareFileRowsShowTheFileInAWideBox)
{
    osc().CompFile = compareFile();
    // With an existing compare file, rows 3 and 4 become a label and one wide box of up to 100
    // characters.
    openFor(QStringLiteral("RMX"), [this](OscFrm& f) {
        EXPECT_TRUE(f.Label3->visible());
        EXPECT_EQ(f.Label3->text(), "Compare to:");
        EXPECT_FALSE(f.Text3->visible());
        EXPECT_FALSE(f.Label4->visible());
        EXPECT_TRUE(f.Text4->visible());
        EXPECT_NEAR(f.Text4->unitsLeft(), 20, 15); // whole pixels
        EXPECT_NEAR(f.Text4->unitsWidth(), 3100, 15);
        EXPECT_EQ(f.Text4->maxLength(), 100);
        EXPECT_EQ(f.Text4->text(), dataDir() + "XAO.WDT");
        f.Command2->press();
    });
    // Close derives the compare code from the file name: XAO.WDT gives XAO.
    EXPECT_EQ(frame::runState().CompCode, "XAO");
    EXPECT_TRUE(messages().empty());
}

TEST_F(OscFrmTest, AnUnusableCompareFileIsReportedAsTheDialogOpensAndABlankOneIsNotChecked)
{
    frame::runState().CompCode = QStringLiteral("OLD");
    osc().CompFile = dataDir() + "NONE.WDT";
    // A missing file is reported while the dialog opens, so its answer is queued before showModal;
    // the old code is then cleared.
    script().answer(MsgAnswer::OK, CompareFileMessage); // as the dialog opens
    script().window<OscFrm>([](OscFrm& f) { f.Command2->press(); });
    painter::chartSelection().OscCode = QStringLiteral("RMO");
    OscFrm::instance().showModal();
    EXPECT_TRUE(frame::runState().CompCode.isEmpty());

    frame::runState().CompCode = QStringLiteral("OLD");
    // A blank file name is not checked on opening: no message is shown, the box shows the blanks
    // and CompCode keeps OLD.
    osc().CompFile = QStringLiteral("   ");
    openFor(QStringLiteral("RMX"), [](OscFrm& f) {
        EXPECT_EQ(f.Text4->text(), "   ");
        f.Command2->press();
    });
    EXPECT_EQ(frame::runState().CompCode, "OLD");
}

TEST_F(OscFrmTest, ACodeWithoutPeriodsShowsNoRowsAndItsOkOnlyDraws)
{
    // OBV has no periods, so all four boxes are hidden and OK only draws.
    openFor(QStringLiteral("OBV"), [](OscFrm& f) {
        EXPECT_EQ(f.caption(), "OBV");
        for (QWidget* w : {static_cast<QWidget*>(f.Text1), static_cast<QWidget*>(f.Text2),
                           static_cast<QWidget*>(f.Text3), static_cast<QWidget*>(f.Text4)}) {
            EXPECT_FALSE(dynamic_cast<platform::Control*>(w)->visible());
        }
        f.Command1->press();
    });
    EXPECT_EQ(drawn, std::vector<QString>{"OBV"});
}

// ---------------------------------------------------------------------------------------------
// OK in oscillator mode

struct Stored
{
    // Pointer to the parameter checked after OK, and the value it must then hold.
    Period variable;
    qint16 value;
};

struct OkCase
{
    const char* name;
    const char* code;
    const char* period;
    std::array<const char*, 4> typed; // null: left as shown
    std::vector<Stored> stored;
    bool periodsMessage;
};

// The 1 to 200 range applies to some boxes only. STO D, FX X and ROC averages of 0, 500 or -9
// pass, while STO K, the MACD signal, DM AveDX and the R/F ROC period are checked. Values are
// stored even when out of range. Blanks are dropped and the number is read from the start, so 7abc
// gives 7, 1 2 gives 12 and abc gives 0. Halves round to even: 12.5 gives 12 and 13.5 gives 14.
const OkCase OkCases[] = {
    {"stochastic", "STO", "A", {"14", "3"}, {{&P::StochK, 14}, {&P::StochD, 3}}, false},
    {"stochastic D of 0", "STO", "A", {"10", "0"}, {{&P::StochD, 0}}, false},
    {"stochastic K of 0", "STO", "A", {"0", "5"}, {{&P::StochK, 0}, {&P::StochD, 5}}, true},
    {"stochastic K of 201", "STO", "A", {"201", "6"}, {{&P::StochK, 201}, {&P::StochD, 6}}, true},
    {"FX X of 0", "FX", "A", {"50", "0"}, {{&P::FXF, 50}, {&P::FXX, 0}}, false},
    {"FX X of -1", "FX", "A", {"50", "-1"}, {{&P::FXX, -1}}, true},
    {"ROC average 500", "ROC", "A", {"21", "500"}, {{&P::RocA, 500}}, false},
    {"ROC average negative", "ROC", "A", {"21", "-9"}, {{&P::RocA, -9}}, false},
    {"weekly stores the twins",
     "ROC",
     "W",
     {"30", "12"},
     {{&P::RocPW, 30}, {&P::RocAW, 12}, {&P::RocP, 0}, {&P::RocA, 0}},
     false},
    {"daily leaves the twins", "RSI", "A", {"9"}, {{&P::RsiP, 9}, {&P::RsiPW, 0}}, false},
    {"letters after a number", "WMS", "A", {"7abc"}, {{&P::WmsA, 7}}, false},
    {"letters alone", "WMS", "A", {"abc"}, {{&P::WmsA, 0}}, true},
    {"blanks inside", "MOM", "A", {"1 2"}, {{&P::MMA, 12}}, false},
    {"half to even down", "ERY", "A", {"12.5"}, {{&P::ERA, 12}}, false},
    {"half to even up", "ERY", "A", {"13.5"}, {{&P::ERA, 14}}, false},
    {"MACD signal 201", "MACD", "A", {"12", "26", "201"}, {{&P::Md1, 12}, {&P::Md3, 201}}, true},
    {"DM AveDX of 0", "DM", "A", {"14", "0"}, {{&P::DMXA, 0}}, true},
    {"R/F average 0", "R/F", "A", {"50", "25", "21", "0"}, {{&P::RocA, 0}, {&P::RocP, 21}}, false},
    {"R/F ROC of 0", "R/F", "W", {"50", "25", "0", "7"}, {{&P::RocPW, 0}, {&P::RocAW, 7}}, true},
    {"ATR", "ATR", "A", {"20"}, {{&P::AtrD, 20}}, false},
    // A number beyond 16 bits cannot be stored: the entry fails and the variable keeps its
    // value, with or without a range.
    {"period beyond 16 bits", "COP", "A", {"1E5"}, {{&P::CopD, 14}}, true},
    {"average beyond 16 bits", "ROC", "A", {"21", "9E9"}, {{&P::RocP, 21}, {&P::RocA, 10}}, true},
};

TEST_F(OscFrmTest, OkStoresEveryBoxAndDrawsOnlyWhenAllAreInRange)
{
    for (const OkCase& c : OkCases) {
        SCOPED_TRACE(c.name);
        // Parameters, draws and the message log are reset for each case, so each case is judged on
        // its own.
        osc() = {};
        drawn.clear();
        platform::dialogLog().clear();
        painter::chartSelection().Period = QString::fromLatin1(c.period);
        openFor(QString::fromLatin1(c.code), [&c](OscFrm& f) {
            const std::array<platform::TextBox*, 4> boxes = {f.Text1, f.Text2, f.Text3, f.Text4};
            for (int i = 0; i < 4; ++i) {
                if (c.typed[i]) {
                    boxes[i]->setText(QString::fromLatin1(c.typed[i]));
                }
            }
            if (c.periodsMessage) {
                // The answer to the range message is queued before OK shows it.
                script().answer(MsgAnswer::OK, PeriodsMessage);
            }
            f.Command1->press();
        });
        for (const Stored& s : c.stored) {
            EXPECT_EQ(osc().*s.variable, s.value);
        }
        if (c.periodsMessage) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].first, "Oscillator Values");
            EXPECT_TRUE(drawn.empty());
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_EQ(drawn, std::vector<QString>{QString::fromLatin1(c.code)});
        }
        // OK closes the dialog whether or not the range message was shown.
        EXPECT_FALSE(OscFrm::instance().isLoaded());
    }
}

TEST_F(OscFrmTest, WhileTheSelectionWindowWaitsOkStoresButDrawsNothing)
{
    selectionState().ChtSelShown = true;
    openFor(QStringLiteral("MACD"), [](OscFrm& f) {
        f.Text1->setText(QStringLiteral("8"));
        f.Command1->press();
    });
    EXPECT_EQ(osc().Md1, 8);
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(OscFrm::instance().isLoaded());
}

TEST_F(OscFrmTest, CloseStoresNothingAndTurnsTheOscillatorPaneOff)
{
    // Close drops the typed 33, leaves the default 10 that the opening wrote, and turns OscOn off.
    painter::chartSelection().OscOn = true;
    openFor(QStringLiteral("STO"), [](OscFrm& f) {
        f.Text1->setText(QStringLiteral("33"));
        f.Command2->press();
    });
    EXPECT_EQ(osc().StochK, 10);
    EXPECT_FALSE(painter::chartSelection().OscOn);
    EXPECT_TRUE(drawn.empty());
}

// ---------------------------------------------------------------------------------------------
// The compare file of RMX and RMO

TEST_F(OscFrmTest, OkWithAnExistingCompareFileDraws)
{
    // A lower-case name still gives the upper-case code XJO; OK stores the default periods and
    // draws.
    osc().CompFile = compareFile("xjo.wdt");
    openFor(QStringLiteral("RMO"), [](OscFrm& f) { f.Command1->press(); });
    EXPECT_EQ(frame::runState().CompCode, "XJO");
    EXPECT_EQ(drawn, std::vector<QString>{"RMO"});
    EXPECT_EQ(osc().RmoP, 30);
    EXPECT_EQ(osc().RmoA, 10);
}

TEST_F(OscFrmTest, AMissingCompareFileKeepsTheDialogOpenOnOkWithThePeriodsStored)
{
    const QString missing = dataDir() + "NONE.WDT";
    osc().CompFile = missing;
    script().answer(MsgAnswer::OK, CompareFileMessage); // as the dialog opens
    script().window<OscFrm>([missing](OscFrm& f) {
        f.Text1->setText(QStringLiteral("0")); // out of range: no message while the file is
                                               // missing
        script().answer(MsgAnswer::OK, CompareFileMessage);
        script().answer(MsgAnswer::OK, QStringLiteral(" is not available"));
        f.Command1->press();
        EXPECT_TRUE(OscFrm::instance().isLoaded());
        EXPECT_EQ(osc().RmxP, 0);
        f.Command2->press();
    });
    painter::chartSelection().OscCode = QStringLiteral("RMX");
    OscFrm::instance().showModal();

    const auto shown = messages();
    // Three messages: the report on opening, the report on OK and the not-available message.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "RMX/RMO Compare file");
    EXPECT_EQ(shown[1].first, "RMX/RMO Compare file");
    EXPECT_EQ(shown[2].first, "RMX Compare ");
    EXPECT_EQ(shown[2].second,
              missing + " is not available. Use your code for the All Ordinaries Index");
    EXPECT_TRUE(drawn.empty());
}

TEST_F(OscFrmTest, ABlankCompareFileIsNotAvailableAndCancelCloses)
{
    osc().CompFile.clear();
    openFor(QStringLiteral("RMO"), [](OscFrm& f) {
        // A blank file raises nothing on opening, so both messages come from OK. The not-available
        // text starts with the empty path, and Cancel on it closes the dialog without drawing.
        script().answer(MsgAnswer::OK, CompareFileMessage);
        script().answer(MsgAnswer::Cancel, QStringLiteral(" is not available"));
        f.Command1->press();
    });
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].first, "RMX Compare "); // for RMO too
    EXPECT_EQ(shown[1].second, " is not available. Use your code for the All Ordinaries Index");
    EXPECT_FALSE(OscFrm::instance().isLoaded());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(OscFrmTest, EnterInTheCompareFileBoxTakesTheFileAndPressesOk)
{
    const QString file = compareFile();
    osc().CompFile.clear();
    openFor(QStringLiteral("RMX"), [this, file](OscFrm& f) {
        f.Text4->setFocus();
        // Enter trims the blanks around the name, stores the file, derives the code and presses
        // OK.
        f.Text4->setText(QStringLiteral("  ") + file + QStringLiteral(" "));
        enter(f.Text4);
    });
    EXPECT_EQ(osc().CompFile, file);
    EXPECT_EQ(frame::runState().CompCode, "XAO");
    EXPECT_EQ(drawn, std::vector<QString>{"RMX"});
    EXPECT_TRUE(messages().empty());
}

TEST_F(OscFrmTest, EnterWithAnUnusableCompareFileAsksForTheCode)
{
    osc().CompFile.clear();
    openFor(QStringLiteral("RMO"), [this](OscFrm& f) {
        f.Text4->setFocus();
        f.Text4->setText(QStringLiteral("nofile.txt"));
        // An unusable file brings the compare-file message and then a message titled RMO asking
        // for the code. OK on it beeps and keeps the dialog open, and Cancel closes it. The typed
        // name is stored either way.
        script().answer(MsgAnswer::OK, CompareFileMessage);
        script().answer(MsgAnswer::OK, QStringLiteral("Compare file code must be entered"));
        enter(f.Text4);
        EXPECT_TRUE(OscFrm::instance().isLoaded()); // OK keeps it open
        EXPECT_EQ(platform::beepCount(), 1);
        f.Text4->setFocus();
        script().answer(MsgAnswer::OK, CompareFileMessage);
        script().answer(MsgAnswer::Cancel, QStringLiteral("Compare file code must be entered"));
        enter(f.Text4);
    });
    const auto shown = messages();
    // Each Enter brings two messages.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1].first, "RMO");
    EXPECT_EQ(osc().CompFile, "nofile.txt");
    EXPECT_FALSE(OscFrm::instance().isLoaded());
    EXPECT_TRUE(drawn.empty());
}

TEST_F(OscFrmTest, TheCompareFileBoxGivesItsFileWhenItLosesTheFocus)
{
    const QString file = compareFile();
    osc().CompFile.clear();
    openFor(QStringLiteral("RMX"), [file](OscFrm& f) {
        f.Text4->setFocus();
        // Leaving the box with a file stores it and sets CompCode before OK is pressed.
        f.Text4->setText(file);
        f.Command1->setFocus(); // the click on OK takes the focus first
        EXPECT_EQ(osc().CompFile, file);
        EXPECT_EQ(frame::runState().CompCode, "XAO");
        f.Command1->press();
    });
    EXPECT_EQ(drawn, std::vector<QString>{"RMX"});

    // A blank box gives nothing.
    osc().CompFile = file;
    openFor(QStringLiteral("RMX"), [file](OscFrm& f) {
        f.Text4->setFocus();
        // Leaving a box of blanks keeps the earlier file.
        f.Text4->setText(QStringLiteral("  "));
        f.Text1->setFocus();
        EXPECT_EQ(osc().CompFile, file);
        f.Command2->press();
    });
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(OscFrmTest, EnterMovesOnAndInTheSecondBoxPressesOkForStochasticAndRoc)
{
    // For STO and ROC, Enter in the first box moves to the second with its text selected. Enter in
    // the second presses OK, which draws.
    for (const char* code : {"STO", "ROC"}) {
        SCOPED_TRACE(code);
        drawn.clear();
        openFor(QString::fromLatin1(code), [this](OscFrm& f) {
            enter(f.Text1);
            EXPECT_TRUE(f.Text2->hasFocus());
            EXPECT_EQ(f.Text2->selectedText(), f.Text2->text());
            enter(f.Text2);
        });
        EXPECT_EQ(drawn, std::vector<QString>{QString::fromLatin1(code)});
    }
    // For FX and DM, Enter in the second box only moves the focus to OK; the dialog stays open and
    // nothing is drawn.
    for (const char* code : {"FX", "DM"}) {
        SCOPED_TRACE(code);
        drawn.clear();
        openFor(QString::fromLatin1(code), [this](OscFrm& f) {
            enter(f.Text2);
            EXPECT_TRUE(f.Command1->hasFocus());
            EXPECT_TRUE(OscFrm::instance().isLoaded());
            f.Command2->press();
        });
        EXPECT_TRUE(drawn.empty());
    }
    // Enter in the third box of R/F moves on to the fourth, its text selected.
    openFor(QStringLiteral("R/F"), [this](OscFrm& f) {
        enter(f.Text3);
        EXPECT_TRUE(f.Text4->hasFocus());
        EXPECT_EQ(f.Text4->selectedText(), f.Text4->text());
        enter(f.Text4);
        EXPECT_TRUE(f.Command1->hasFocus());
        f.Command2->press();
    });
}

// ---------------------------------------------------------------------------------------------
// Box value mode

TEST_F(OscFrmTest, BoxValueModeAsksForTheBoxValueAlone)
{
    // A lower-case p still puts the dialog in box value mode.
    painter::chartSelection().ChartType = QStringLiteral("p");
    painter::chartSelection().OscCode = QStringLiteral("STO");
    painter::painterState().BoxValue = 0.2f;
    script().window<OscFrm>([](OscFrm& f) {
        EXPECT_TRUE(f.boxValueMode());
        EXPECT_EQ(f.caption(), "Point and Figure");
        // Wide enough for a window manager to show the title whole: the title in a bold face,
        // centred between the icon and three buttons of about its height each.
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics title(bold);
        // E.g. a title 150 pixels wide and 16 high needs a window at least 150 + 8 × 16 = 278
        // pixels wide.
        EXPECT_GE(f.window()->width(),
                  title.horizontalAdvance(f.caption()) + 8 * title.height());
        EXPECT_EQ(f.Label1->text(), "Box Value ");
        // The box value 0.2 shows as " .2": a leading blank and no zero before the point.
        EXPECT_EQ(f.Text1->text(), " .2");
        EXPECT_EQ(f.Text1->maxLength(), 5);
        EXPECT_TRUE(f.Command3->visible());
        EXPECT_EQ(f.Command3->text(), "Auto ");
        for (platform::Control* c : std::initializer_list<platform::Control*>{
                 f.Label2, f.Text2, f.Label3, f.Text3, f.Label4, f.Text4}) {
            EXPECT_FALSE(c->visible());
        }
        f.Command2->press();
    });
    // askBoxValue opens the dialog on point-and-figure charts, and the scripted work then runs.
    askBoxValue();
    EXPECT_FLOAT_EQ(painter::painterState().BoxValue, 0.2f); // Close keeps the proposal
    EXPECT_EQ(osc().StochK, 0);                              // no periods touched
}

TEST_F(OscFrmTest, BoxValueOkTakesOnlyAPositiveNumber)
{
    struct Case
    {
        const char* typed;
        const char* message; // null: taken
        float stored;
    };
    // 0, empty text, letters, negatives and 1E-50 all get the must-have-a-value message. A number
    // followed by letters gets the numeric one, and blanks around a number are accepted. Unlike
    // the period boxes, 1.5ab is refused rather than read as 1.5.
    const Case cases[] = {
        {"0", "Box value must have a value. eg 0.20", 0},
        {"", "Box value must have a value. eg 0.20", 0},
        {"abc", "Box value must have a value. eg 0.20", 0},
        {"-0.5", "Box value must have a value. eg 0.20", 0},
        {"1.5ab", "Box value must be numeric eg 0.20", 0},
        {".25", nullptr, 0.25f},
        {" 2 ", nullptr, 2.0f},
        {"1E-50", "Box value must have a value. eg 0.20", 0},
    };
    painter::chartSelection().ChartType = QStringLiteral("P");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        platform::dialogLog().clear();
        // Set to 7 first so the test can see that a refused entry keeps it.
        painter::painterState().BoxValue = 7;
        script().window<OscFrm>([&c](OscFrm& f) {
            f.Text1->setText(QString::fromLatin1(c.typed));
            // A refused entry keeps the dialog open with the focus back in the box, so Close is
            // pressed to end.
            if (c.message) {
                script().answer(MsgAnswer::OK, QString::fromLatin1(c.message));
                f.Command1->press();
                EXPECT_TRUE(OscFrm::instance().isLoaded());
                EXPECT_TRUE(f.Text1->hasFocus());
                f.Command2->press();
            } else {
                f.Command1->press();
            }
        });
        askBoxValue();
        if (c.message) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].first, "Box Value");
            EXPECT_FLOAT_EQ(painter::painterState().BoxValue, 7);
        } else {
            EXPECT_TRUE(messages().empty());
            EXPECT_FLOAT_EQ(painter::painterState().BoxValue, c.stored);
        }
    }
    EXPECT_TRUE(drawn.empty());
}

TEST_F(OscFrmTest, AutoSwitchesToComputedBoxValuesAndChecksTheMenuItem)
{
    painter::chartSelection().ChartType = QStringLiteral("P");
    painter::painterState().BoxValue = 0.5f;
    // Auto turns PFAutoBox on, checks the menu item once with true, leaves the box value as it was
    // and closes the dialog.
    script().window<OscFrm>([](OscFrm& f) { f.Command3->press(); });
    askBoxValue();
    EXPECT_TRUE(painter::chartModes().PFAutoBox);
    EXPECT_EQ(pfChecks, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(painter::painterState().BoxValue, 0.5f);
    EXPECT_FALSE(OscFrm::instance().isLoaded());
}

TEST_F(OscFrmTest, TheBoxValueQuestionIsAskedOnPointAndFigureChartsOnly)
{
    painter::chartSelection().ChartType = QStringLiteral("B");
    askBoxValue(); // no window is scripted: showing one would fail the test
    EXPECT_FALSE(OscFrm::instance().isLoaded());
}

} // namespace
