// The fixture of the name file and price file window tests: a program folder, a data folder and
// a download input folder of the test's own, settings and print output kept inside them, the
// program-wide groups the windows touch reset around each test, and a frame for the child
// windows to live in.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "dataeditors/dataform.h"
#include "dataeditors/entercode.h"
#include "dataeditors/exmaster.h"
#include "dataeditors/nameform.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/recsav.h"
#include "frame/runstate.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "platform/dates.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "print/printmeru.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "support/testframe.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <vector>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace editortest {

using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

using testsupport::TestFrame;

// Builds a name record whose fields encode whole. With no name given, the name is the code
// followed by " LIMITED", so security("AAA") is named "AAA LIMITED". A given name replaces both
// the code and the suffix. The type defaults to 4 and the category to 1.
inline data::NameRecord security(const char* code, qint16 type = 4, qint16 category = 1,
                                 const char* name = "")
{
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.RecordType = type;
    r.Category = category;
    r.Name = QString::fromLatin1(*name ? name : code) + (*name ? "" : " LIMITED");
    r.Reserved = 0.05f;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

// Gives each test its own temporary root with data, program, input, output and settings folders.
// The program-wide settings are reset on entry and again on exit, so no test sees another's
// folders, flags or queued answers. The destructor also fails a test whose scripted boxes were
// never shown.
class EditorTest : public ::testing::Test
{
protected:
    EditorTest()
    {
        // The reset runs before the folders are filled in, because resetting afterwards would wipe
        // them.
        resetState();
        // The registry and windows folders receive the settings that the overrides below point at,
        // and out receives the print output and its log.
        for (const char* sub : {"/data", "/program", "/in", "/out", "/registry", "/windows"}) {
            QDir().mkpath(root_.path() + sub);
        }
        frame::Folders& f = frame::folders();
        f.ChtDataPath = dataDir();
        // Each folder ends in a slash because callers join file names by plain concatenation, as
        // in dataDir() + "Names.dat".
        f.SystemPath = root_.path() + "/program/";
        f.DLInPath = root_.path() + "/in/";
        frame::FrameState& state = frame::frameState();
        // These are twips, the same units the screen-size test computes by multiplying pixels by
        // twipsPerPixel.
        state.MainInnerWidth = 12000;
        state.MainInnerHeight = 8000;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().CFontSize = QStringLiteral("8");
        frame::pageLayout().Zoom = 100;
        frame::pageLayout().Orient = 1;
        frame::downloadSettings().DataService = 1;
        // The frame is created up front so the child windows opened by tests have a parent to live
        // in.
        platform::formInstance<TestFrame>();
        // The fixed clock, half a day past the date's serial, gives printed headers a known date.
        platform::setClockForTests(platform::DateSerial(2024, 7, 5) + 0.5);
    }

    ~EditorTest() override
    {
        // Windows are unloaded before the deferred deletes are flushed, so their widgets are
        // really destroyed before the next test starts.
        closeWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Any answer still queued means a box or window the test expected never appeared. It is
        // checked before the queue is cleared.
        EXPECT_TRUE(script().empty()) << "an expected box or window was not shown";
        script().clear();
        // Passing nullopt restores the real clock.
        platform::setClockForTests(std::nullopt);
        resetState();
    }

    // This is called from both the constructor and the destructor. Every program-wide group the
    // windows touch goes back to its default, including hooks, the cancel flag and the logs.
    static void resetState()
    {
        data::current() = {};
        data::dataGridRange() = {};
        data::dataModificationHook() = nullptr;
        data::chartListAddHook() = nullptr;
        frame::folders() = {};
        frame::frameState() = {};
        frame::chartDefaults() = {};
        frame::pageLayout() = {};
        frame::downloadSettings() = {};
        frame::runState() = {};
        frame::TaskCancel() = false;
        // The code window remembers the entry chosen last across openings, so this index is zeroed
        // too.
        data::EnterCode::instance().LastListIndex = 0;
        dialogLog().clear();
        script().clear();
        platform::sendKeysLog().clear();
    }

    // Closes every window a test may leave open, without questions.
    static void closeWindows()
    {
        data::NameForm& names = data::NameForm::instance();
        // The change flags are cleared first so that unloading asks no save question.
        names.NameFileChanged = false;
        data::DataForm& prices = data::DataForm::instance();
        prices.DataChanged = false;
        for (platform::Form* form : std::initializer_list<platform::Form*>{
                 &data::ExMaster::instance(), &names, &prices, &data::EnterCode::instance(),
                 &frame::RecSav::instance(), &frame::TaskBox::instance()}) {
            // Windows that are not loaded are skipped.
            if (form->isLoaded()) {
                form->unload();
            }
        }
        // A data file window closed from code shows the code selection again.
        if (data::EnterCode::instance().isLoaded()) {
            // This second check catches the code window reopened by the data window's unload in
            // the loop above.
            data::EnterCode::instance().unload();
        }
    }

    // Each path helper ends in a slash, as the folder settings do.
    QString dataDir() const { return root_.path() + "/data/"; }
    QString programDir() const { return root_.path() + "/program/"; }
    QString inDir() const { return root_.path() + "/in/"; }
    QString namesPath() const { return dataDir() + "Names.dat"; }

    // Replaces the whole name file with exactly these records.
    void writeNames(const std::vector<data::NameRecord>& records)
    {
        data::rewriteRecords(namesPath(), records);
    }
    std::vector<data::NameRecord> readNames() const
    {
        return data::readAllRecords<data::NameRecord>(namesPath());
    }
    // Concatenates the encoded records into the byte image a name file of them would have, so
    // tests can compare whole files byte for byte.
    QByteArray namesBytes(const std::vector<data::NameRecord>& records) const
    {
        QByteArray bytes;
        for (const data::NameRecord& r : records) {
            bytes += r.encode();
        }
        return bytes;
    }

    // Types `text` into a cell as the user does: the editor opens on the cell and Enter commits.
    static void typeInto(platform::SheetGrid* grid, int row, int col, const QString& text)
    {
        grid->setActiveCell(row, col);
        // startEdit(true) opens the cell's editor. The assertion stops here if no editor appears.
        grid->startEdit(true);
        ASSERT_NE(grid->editor(), nullptr);
        grid->editor()->setText(text);
        // The Return key with "\r" as its text is what commits the edit.
        platform::typeKey(grid->editor(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // Pending events are processed so the commit and its checks have run before the caller
        // reads the cell.
        QCoreApplication::processEvents();
    }

    static QAction* item(const platform::Form& form, const char* name)
    {
        // A menu item missing by that name fails the test with the name in the message.
        QAction* action = platform::findMenu(form, QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // The lines the printer logged, without their line ends.
    QStringList printLog() const
    {
        QFile f(root_.path() + "/out/print.log");
        // With no print log written yet, the result is an empty list.
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        // SkipEmptyParts drops the empty piece after the final line end.
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // root_ is declared before the overrides, so its path already exists when they are
    // initialised. The overrides are also in place before the constructor body creates the frame.
    QTemporaryDir root_;
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry"};
    testutil::EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + "/windows"};
    // These overrides send print jobs to a PDF printer, with the files and the line log in the out
    // folder.
    testutil::EnvOverride printer_{"LUMO_PRINTER", QStringLiteral("pdf")};
    testutil::EnvOverride printDir_{"LUMO_PRINT_DIR", root_.path() + "/out"};
    testutil::EnvOverride printLog_{"LUMO_PRINT_LOG", root_.path() + "/out/print.log"};
};

} // namespace editortest
