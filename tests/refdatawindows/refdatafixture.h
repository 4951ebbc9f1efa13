// The fixture of the reference data window tests: a program folder, a data folder and the
// download program's folders of the test's own, per-user settings and print output kept inside
// them, the program-wide groups the windows touch reset around each test, and a frame for the
// child windows.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/taskbox.h"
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

// Lets gtest print QString values in failure messages as quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace refdatatest {

using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

using testsupport::TestFrame;

class RefDataTest : public ::testing::Test
{
protected:
    // State is reset first so that values left by an earlier test cannot leak into the folder and
    // frame settings set below.
    RefDataTest()
    {
        resetState();
        for (const char* sub : {"/data", "/program", "/in", "/sys", "/out", "/registry"}) {
            QDir().mkpath(root_.path() + sub);
        }
        frame::Folders& f = frame::folders();
        f.ChtDataPath = dataDir();
        // The stocks path points at the data folder, so the windows find details and prices in the
        // same place unless a test moves it.
        f.AsxStkPath() = dataDir();
        f.SystemPath = programDir();
        f.DLInPath = root_.path() + "/in/";
        f.DLSystemPath = sysDir();
        frame::FrameState& state = frame::frameState();
        state.MainInnerWidth = 12000;
        state.MainInnerHeight = 8000;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().CFontSize = QStringLiteral("8");
        frame::pageLayout().Zoom = 100;
        frame::downloadSettings().DataService = 1;
        // Creating the test frame instance gives child windows a parent before any test shows one.
        platform::formInstance<TestFrame>();
    }

    // Windows are unloaded before the script is checked so that answers consumed during unload
    // count. Any answer or window left in the script then fails the test.
    ~RefDataTest() override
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

    // Folder paths end in a slash so that file names can be appended directly.
    QString dataDir() const { return root_.path() + "/data/"; }
    QString programDir() const { return root_.path() + "/program/"; }
    QString sysDir() const { return root_.path() + "/sys/"; }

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

    // Finds a menu action by its object name on the form and triggers it, then processes events so
    // the handler's effects are visible. A missing name fails the test.
    static void choose(const platform::Form& form, const char* name)
    {
        QAction* action = platform::findMenu(form, QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        QCoreApplication::processEvents();
    }

    // root_ is declared before the environment overrides so it is built first and their paths can
    // use it. Members are destroyed in reverse, so the overrides are undone before the folder is
    // deleted.
    QTemporaryDir root_;
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry"};
    testutil::EnvOverride printer_{"LUMO_PRINTER", "pdf"};
    testutil::EnvOverride printDir_{"LUMO_PRINT_DIR", root_.path() + "/out"};
    testutil::EnvOverride printLog_{"LUMO_PRINT_LOG", root_.path() + "/out/print.log"};
};

} // namespace refdatatest
