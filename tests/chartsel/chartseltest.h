// The fixture of the chart selection tests: a Windows folder and a data folder of the test's
// own, the program-wide groups the selection touches reset around each test, and small
// writers of the name file and the chart lists.
#pragma once

#include "chartsel/chtoptions.h"
#include "chartsel/chtsel.h"
#include "chartsel/search.h"
#include "chartsel/selection.h"
#include "data/current.h"
#include "data/records.h"
#include "frame/colours.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "painter/chartselection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace chartseltest {

// Returns every program-wide group the chart selection touches to its default, closes the
// selection files and clears each hook. One test's choices and stubs therefore do not reach the
// next. It runs both before and after each test.
inline void resetState()
{
    chartsel::selectionState() = {};
    painter::chartSelection() = {};
    painter::chartModes() = {};
    chartsel::selectionFiles().closeAll();
    data::current() = {};
    frame::runState() = {};
    frame::oscParams() = {};
    frame::chartDefaults() = {};
    frame::frameState() = {};
    frame::downloadSettings() = {};
    frame::folders() = {};
    chartsel::showChartHook() = nullptr;
    chartsel::closeChartWindowHook() = nullptr;
    chartsel::chartDefaultsHook() = nullptr;
    chartsel::bandsDialogHook() = nullptr;
    chartsel::finishDateHook() = nullptr;
    chartsel::industryClassPickerHook() = nullptr;
    chartsel::gicsClassPickerHook() = nullptr;
    chartsel::dataPathsHook() = nullptr;
    chartsel::drawOscillatorHook() = nullptr;
    chartsel::pfAutoCheckHook() = nullptr;
    // ChtSel is a single instance that lives across tests, so its chart-kind and Loading flags are
    // cleared one by one.
    chartsel::ChtSel& w = chartsel::ChtSel::instance();
    w.LineChosen = w.PFChosen = w.CandleChosen = w.Loading = false;
}

class ChartSelTest : public ::testing::Test
{
protected:
    ChartSelTest()
    {
        // The reset comes first because it clears frame::folders(), which would wipe the
        // ChtDataPath set just after it.
        resetState();
        QDir().mkpath(dataDir());
        frame::folders().ChtDataPath = dataDir();
        // resetState leaves the colour table alone, so these three entries are set again for every
        // test.
        frame::colourTable().Colours[17] = frame::rgb(0, 0, 128);
        frame::colourTable().Colours[20] = frame::rgb(255, 255, 0);
        frame::colourTable().Colours[21] = frame::rgb(0, 255, 0);
        // The dialog log, the scripted answers and the beep count are emptied, so each test sees
        // only its own.
        platform::dialogLog().clear();
        platform::script().clear();
        platform::resetBeepCount();
    }
    ~ChartSelTest() override
    {
        // Unloads the three forms, then lets pending events run before checking that every
        // scripted answer was used.
        for (platform::Form* form :
             {static_cast<platform::Form*>(&chartsel::Search::instance()),
              static_cast<platform::Form*>(&chartsel::ChtOptions::instance()),
              static_cast<platform::Form*>(&chartsel::ChtSel::instance())}) {
            form->unload();
        }
        platform::doEvents();
        EXPECT_TRUE(platform::script().empty());
        platform::script().clear();
        // Resetting again means no global keeps a path into root_ once the temporary folder is
        // removed after this body.
        resetState();
    }

    QString dataDir() const { return root_.path() + QStringLiteral("/data/"); }
    QString iniPath() const { return root_.path() + QStringLiteral("/windows/meru.ini"); }

    // meru.ini as a hand-made file, lines joined by CR LF.
    void handMadeIni(const QByteArray& lines)
    {
        // A copy is changed, because lines is const; each LF becomes CR LF.
        testutil::writeBytes(iniPath(), QByteArray(lines).replace("\n", "\r\n"));
    }
    static QString charts(const char* key)
    {
        // Reads `key` from the Charts section of the ini file.
        return frame::ReadIni(QStringLiteral("Charts"), QString::fromLatin1(key));
    }

    static data::NameRecord security(const char* code, const char* name, qint16 type,
                                     const char* industryClass = "", const char* gics = "")
    {
        data::NameRecord r;
        // Every field is padded to its fixed width, so code "AZB" becomes "AZB   " and the name
        // fills 35 characters.
        r.Code = QString::fromLatin1(code).leftJustified(6, QLatin1Char(' '));
        r.Name = QString::fromLatin1(name).leftJustified(35, QLatin1Char(' '));
        r.RecordType = type;
        r.IndustryClass = QString::fromLatin1(industryClass).leftJustified(3, QLatin1Char(' '));
        r.GicsCode = QString::fromLatin1(gics).leftJustified(4, QLatin1Char(' '));
        r.OtherDetails = QString(15, QLatin1Char(' '));
        r.Id = QStringLiteral(" ");
        r.Spare = QStringLiteral("  ");
        return r;
    }
    void writeNames(const std::vector<data::NameRecord>& records)
    {
        data::rewriteRecords(dataDir() + QStringLiteral("Names.dat"), records);
    }
    // Five securities: two classes of group 01, one of 02, an index, and a second of 011.
    void writeFiveNames()
    {
        writeNames({security("AZB", "AZB BANKING GROUP", 5, "011", "4010"),
                    security("BQM", "BQM MINERALS", 5, "020", "1510"),
                    security("CQB", "Copperstream Bank", 4, "011", "4010"),
                    security("XAO", "ALL ORDINARIES", 3),
                    security("WZB", "WYNDALE BANKING", 5, "012", "4010")});
    }
    // Chart list `letter`: (record number, code) entries.
    void writeList(char letter, const std::vector<std::pair<qint16, const char*>>& entries)
    {
        std::vector<data::ChartListRecord> records;
        // Each entry gives the name record number and the code, padded to six characters like the
        // name file's codes.
        for (const auto& [recNo, code] : entries) {
            data::ChartListRecord r;
            r.NameRecNo = recNo;
            r.Code = QString::fromLatin1(code).leftJustified(6, QLatin1Char(' '));
            records.push_back(r);
        }
        data::rewriteRecords(dataDir() + data::chartListFileName(QLatin1Char(letter)), records);
    }

    // Shows the selection window modal, as the frame's charts command does, with `work` done
    // in it by the user.
    static void openChtSel(std::function<void(chartsel::ChtSel&)> work)
    {
        // The script runs `work` once the modal window named ChtSel is up; showModal returns when
        // the window closes.
        platform::script().window<chartsel::ChtSel>(std::move(work), QStringLiteral("ChtSel"));
        chartsel::ChtSel::instance().showModal();
    }
    // Enter typed into a box that has the focus.
    static void enter(QWidget* box)
    {
        // Focus comes first, so the key goes to this box as it would from the keyboard.
        box->setFocus();
        platform::typeKey(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
    static void type(platform::TextBox* box, const QString& text)
    {
        box->setFocus();
        // Only the text is set, with no Enter, so nothing the box does on Enter runs.
        box->setText(text);
    }

    QTemporaryDir root_;
    // root_ is declared first, so its path is valid when these overrides are built. They point the
    // Windows and registry folders into it, which puts meru.ini under root_/windows.
    testutil::EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + QStringLiteral("/windows")};
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR",
                                    root_.path() + QStringLiteral("/registry")};
};

} // namespace chartseltest
