// The fixture of the market statistics and price target tests: a program folder and a data
// folder of the test's own with small name and price files, per-user settings and print output
// kept inside them, the program-wide groups the windows touch reset around each test, and a
// frame for the child windows.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include "support/testframe.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace marketstest {

using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

using testsupport::TestFrame;

// One trading day: close, and the day's low and high (both the close unless given).
struct Day
{
    float close;
    qint32 volume = 1000;
    float low = -1;
    float high = -1;
};

class MarketsTest : public ::testing::Test
{
protected:
    MarketsTest()
    {
        resetState();
        for (const char* sub : {"/data", "/program", "/registry", "/out"}) {
            QDir().mkpath(root_.path() + sub);
        }
        frame::Folders& f = frame::folders();
        f.ChtDataPath = dataDir();
        f.SystemPath = programDir();
        frame::FrameState& state = frame::frameState();
        state.MainInnerWidth = 12000;
        state.MainInnerHeight = 8000;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().CFontSize = QStringLiteral("8");
        frame::pageLayout().Zoom = 100;
        frame::downloadSettings().DataService = 1;
        platform::formInstance<TestFrame>();
    }

    ~MarketsTest() override
    {
        testsupport::unloadWindows(true);
        EXPECT_TRUE(script().empty()) << "an expected box or window was not shown";
        script().clear();
        resetState();
    }

    static void resetState()
    {
        data::current() = {};
        frame::folders() = {};
        frame::frameState() = {};
        frame::chartDefaults() = {};
        frame::pageLayout() = {};
        frame::downloadSettings() = {};
        dialogLog().clear();
        script().clear();
        platform::sendKeysLog().clear();
    }

    QString dataDir() const { return root_.path() + "/data/"; }
    QString programDir() const { return root_.path() + "/program/"; }
    QString targetsPath() const { return programDir() + "Targets.txt"; }

    // The name file of `folder`: one record a code, named after it.
    static void writeNames(const QString& folder, const QStringList& codes)
    {
        QByteArray bytes;
        for (const QString& code : codes) {
            data::NameRecord r;
            r.Code = code;
            r.Name = code.trimmed() + " Holdings";
            bytes += r.encode();
        }
        testutil::writeBytes(folder + "Names.dat", bytes);
    }
    // The price file `name` in `folder`, one record a day from 1 March 2008.
    static void writePrices(const QString& folder, const QString& name, const std::vector<Day>& days)
    {
        QByteArray bytes;
        int n = 0;
        for (const Day& d : days) {
            data::PriceRecord r;
            r.TradeDate = QStringLiteral("200803%1").arg(++n, 2, 10, QLatin1Char('0'));
            r.Close = d.close;
            r.Open = d.close;
            r.Low = d.low < 0 ? d.close : d.low;
            r.High = d.high < 0 ? d.close : d.high;
            r.Volume = d.volume;
            bytes += r.encode();
        }
        testutil::writeBytes(folder + name, bytes);
    }

    // Types `text` into a cell as the user does: the editor opens on the cell and Enter commits.
    static void typeInto(platform::SheetGrid* grid, int row, int col, const QString& text)
    {
        grid->setActiveCell(row, col);
        grid->startEdit(true);
        ASSERT_NE(grid->editor(), nullptr);
        grid->editor()->setText(text);
        platform::typeKey(grid->editor(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::processEvents();
    }

    static void choose(const platform::Form& form, const char* name)
    {
        QAction* action = platform::findMenu(form, QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QCoreApplication::processEvents();
    }

    QTemporaryDir root_;
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry"};
    testutil::EnvOverride printer_{"LUMO_PRINTER", "pdf"};
    testutil::EnvOverride printDir_{"LUMO_PRINT_DIR", root_.path() + "/out"};
    testutil::EnvOverride printLog_{"LUMO_PRINT_LOG", root_.path() + "/out/print.log"};
};

} // namespace marketstest
