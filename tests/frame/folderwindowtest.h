// The fixture of the folder window tests: a program folder, data folders and a Windows folder
// of the test's own, the drive root at the test's folder, a frame for the child windows, and
// the program-wide groups reset around each test.
#pragma once

#include "frame/datafolders.h"
#include "frame/folderpicker.h"
#include "frame/folders.h"
#include "frame/folderwindowstate.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/pathdetails.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "support/testframe.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages instead of as raw object
// bytes.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace foldertest {

using testsupport::TestFrame;

class FolderWindowTest : public ::testing::Test
{
protected:
    // The environment overrides are built in the initializer list so the settings written in the
    // body already land in this test's Windows folder. root_ is declared first, so its path exists
    // before windows_ uses it.
    FolderWindowTest()
        : windows_("LUMO_WINDOWS_DIR", root_.path() + QStringLiteral("/windows/")),
          screen_("LUMO_SCREEN", QStringLiteral("1024x768"))
    {
        // Only the folders are saved and put back; the other program-wide groups are simply reset
        // here and in the destructor.
        savedFolders_ = frame::folders();
        frame::folders() = {};
        frame::folders().SystemPath = program();
        frame::frameState() = {};
        frame::runState() = {};
        frame::downloadSettings() = {};
        frame::folderWindowState() = {};
        // The program folder must exist before the drive root moves and before files are written
        // into it.
        QDir().mkpath(program());
        platform::setDriveRoot(root());
        // The installed program, and settings that name its folders.
        testutil::writeBytes(program() + QStringLiteral("Tavo32.exe"));
        // Each folder() call also creates its folder, so every path named in the settings exists.
        for (const auto& [key, value] :
             {std::pair{"System", program()}, std::pair{"ChtData", folder("revizid/data")},
              std::pair{"ChtBackUp", folder("revizid/chtbak")},
              std::pair{"PFMData", folder("revizid/pfdata")},
              std::pair{"PFMBackUp", folder("revizid/pfbak")}}) {
            writeIni("MeruPaths", key, value);
        }
        // DataService 3 is one of the services for which CPath shows its Command3 button.
        writeIni("Download", "DataService", QStringLiteral("3"));
        platform::formInstance<TestFrame>().load();
        // The logs and the script are cleared after the frame loads, so each test counts only the
        // dialogs and answers of its own steps.
        platform::dialogLog().clear();
        platform::script().clear();
        platform::resetBeepCount();
        platform::clearPathCache();
    }
    ~FolderWindowTest() override
    {
        // Unloading the three singleton windows and then delivering deferred deletes removes their
        // widgets before the next test shows them again.
        for (platform::Form* form : {static_cast<platform::Form*>(&frame::Locate::instance()),
                                     static_cast<platform::Form*>(&frame::DataPaths::instance()),
                                     static_cast<platform::Form*>(&frame::CPath::instance())}) {
            if (form->isLoaded()) {
                form->unload();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A scripted answer or window left unused means the test expected a dialog that never
        // came.
        EXPECT_TRUE(platform::script().empty());
        platform::script().clear();
        platform::setDriveRoot(QString());
        frame::folders() = savedFolders_;
        frame::frameState() = {};
        frame::folderWindowState() = {};
        frame::reloadSettingsHook() = nullptr;
        platform::setScreenMousePointer(platform::PointerDefault);
    }

    QString root() const { return root_.path() + QStringLiteral("/"); }
    QString program() const { return root() + QStringLiteral("revizid/"); }
    // A folder under the root, made when `make`; ends with "/".
    QString folder(const char* name, bool make = true) const
    {
        const QString path = root() + QString::fromLatin1(name) + QStringLiteral("/");
        if (make) {
            QDir().mkpath(path);
        }
        return path;
    }
    // A data folder: a folder holding a name file.
    QString dataFolder(const char* name) const
    {
        const QString path = folder(name);
        testutil::writeBytes(path + QStringLiteral("names.DAT"));
        return path;
    }
    // The lines are joined and ended with CR LF, and written as UTF-8.
    void chtPaths(const QStringList& lines) const
    {
        testutil::writeBytes(program() + QStringLiteral("ChtPaths.lst"),
                             (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
    QByteArray file(const char* name) const
    {
        return testutil::readBytes(program() + QString::fromLatin1(name));
    }
    static QString ini(const char* section, const char* key)
    {
        return frame::ReadIni(QString::fromLatin1(section), QString::fromLatin1(key));
    }
    static void writeIni(const char* section, const char* key, const QString& value)
    {
        // The success flag is not checked here; settings_test covers it.
        qint16 written = 0;
        frame::WriteIni(QString::fromLatin1(section), QString::fromLatin1(key), value, written);
    }
    static platform::Form& mainFrame() { return platform::formInstance<TestFrame>(); }

private:
    QTemporaryDir root_;
    testutil::EnvOverride windows_;
    testutil::EnvOverride screen_;
    frame::Folders savedFolders_;
};

} // namespace foldertest
