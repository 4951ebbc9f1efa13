// A start of Lumo of the test's own: a Windows folder, a per-user store and a drive root with
// an installed program in a temporary folder, a fixed screen, the program-wide state reset,
// the program's end caught, and every box answered from the test's script.
#pragma once

#include "app/startup/about.h"
#include "app/startup/initsettings.h"
#include "app/startup/logo.h"
#include "app/startup/main.h"
#include "app/startup/menus.h"
#include "app/startup/tips.h"
#include "chartsel/chtsel.h"
#include "frame/colours.h"
#include "frame/defaultsettings.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/startupsettings.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/usersettings.h"
#include "tools/sampledata.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <optional>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace lumotest {

using testutil::EnvOverride;
using testutil::writeBytes;

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return f.readAll();
}

// Every file under `folder` with its content.
inline QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readBytes(path));
    }
    return files;
}

inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void resetProgramState()
{
    frame::registryNames() = {};
    frame::runState() = {};
    frame::folders() = {};
    frame::downloadSettings() = {};
    frame::chartDefaults() = {};
    frame::pageLayout() = {};
    frame::oscParams() = {};
    frame::colourTable() = {};
    frame::printerFlags() = {};
    frame::startupInputs() = {};
    frame::frameState() = {};
    frame::mainMenuHooks() = {};
}

class LumoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        root = tmp.path() + "/root/";
        program = root + "revizid/";
        data = program + "data/";
        QDir().mkpath(root);
        useWindowsDir("windows");
        registry.emplace("LUMO_REGISTRY_DIR", tmp.path() + "/registry/");
        screen.emplace("LUMO_SCREEN", QStringLiteral("640x480"));
        platform::setDriveRoot(root);
        platform::clearPathCache();
        resetProgramState();
        savedEndHook = frame::endProgramHook();
        platform::setProgramExit([this](int) { ++exits; });
        savedFolder = QDir::currentPath();
        // A start that knows no program folder makes its working folders relative to the
        // current one: that is the test's own.
        const QString working = tmp.path() + "/working";
        QDir().mkpath(working);
        QDir::setCurrent(working);
        platform::clearPathCache();
        platform::dialogLog().clear();
        platform::sendKeysLog().clear();
        platform::script().clear();
    }

    void TearDown() override
    {
        EXPECT_TRUE(platform::script().empty()) << "a scripted answer was not used";
        platform::script().clear();
        for (platform::Form* form : {static_cast<platform::Form*>(&frame::frmTip::instance()),
                                     static_cast<platform::Form*>(&frame::Logo::instance()),
                                     static_cast<platform::Form*>(&frame::Main::instance())}) {
            form->unload();
        }
        flushDeletes();
        platform::setProgramExit({});
        frame::endProgramHook() = savedEndHook;
        resetProgramState();
        platform::setDriveRoot(QString());
        platform::setScreenMousePointer(platform::PointerDefault);
        QDir::setCurrent(savedFolder);
    }

    // Points the Windows folder at tmp/<name>/, so that a start there is a first copy.
    void useWindowsDir(const QString& name)
    {
        windows = tmp.path() + "/" + name + "/";
        windowsEnv.reset();
        windowsEnv.emplace("LUMO_WINDOWS_DIR", windows);
    }

    void ini(const QByteArray& text) { writeBytes(windows + "meru.ini", text); }
    QString stored(const QString& section, const QString& key) const
    {
        return platform::getProfileString("meru.ini", section, key, "<missing>");
    }
    QString userValue(const QString& name) const
    {
        return platform::getSetting("MERU Investor Software", "MERU Charting System", name,
                                    "<missing>");
    }
    void setUserValue(const QString& name, const QString& value)
    {
        platform::saveSetting("MERU Investor Software", "MERU Charting System", name, value);
    }

    void installProgram() { writeBytes(program + "Tavo32.exe", "MZ"); }
    void printerFile() { writeBytes(program + "meruprn.dat", QByteArray("\x01\x00\x00\x00", 4)); }

    // An installed program whose settings name its folders, with a printer file, so that
    // start-up asks nothing; `more` adds keys and sections after [MeruPaths].
    void installed(const QByteArray& more = QByteArray())
    {
        installProgram();
        printerFile();
        QDir().mkpath(data);
        ini("[MeruDisk]\r\nMeruDrv=" + root.toUtf8() + "\r\n[MeruPaths]\r\nSystem=" +
            program.toUtf8() + "\r\nChtData=" + data.toUtf8() + "\r\n" + more);
    }

    // Runs the start-up up to the hand-over: the splash's load, then its timer's tick.
    void start(const QString& commandLine = QString())
    {
        frame::StartLumo(commandLine);
        frame::Logo& logo = frame::Logo::instance();
        ASSERT_TRUE(logo.isLoaded());
        ASSERT_TRUE(logo.Timer2 && logo.Timer2->isArmed());
        logo.Timer2->tick();
        flushDeletes();
    }

    // A year of invented prices of each of `codes`, with their name file, in the data folder the
    // start settled on.
    void writeSample(const QStringList& codes)
    {
        QDir().mkpath(frame::folders().ChtDataPath);
        data::SampleOptions sample;
        sample.years = 1;
        sample.codes = codes;
        data::writeSampleData(frame::folders().ChtDataPath, sample);
    }

    // The download program's details of ACM (35 columns: issued shares, earnings, dividend)
    // in a download folder of the maker's service, whose stocks folder is the data folder.
    void securityDetailsOfAcm()
    {
        const QString dl = root + "revizid/download/";
        QDir().mkpath(dl);
        frame::folders().DLSystemPath = dl;
        frame::folders().AsxStkPath() = frame::folders().ChtDataPath;
        frame::downloadSettings().DataService = 3;
        QByteArray header = " 35 \r\nCODE\r\nDescription\r\n";
        for (int k = 3; k <= 35; ++k) {
            header += "Column " + QByteArray::number(k) + "\r\n";
        }
        writeBytes(dl + "STKHeader.txt", header);
        QByteArrayList fields(34);
        fields[0] = "ACME MINING LTD";
        fields[8] = "412000000";
        fields[12] = "0.31";
        fields[31] = "905";
        writeBytes(dl + "SecurityDetails.Mru", QByteArray("ACM").leftJustified(6, ' ') +
                                                   fields.join(',').leftJustified(306, ' ', true));
        writeBytes(dl + "Sdix1.inx", "A,1\r\n");
    }

    frame::Main& main() { return frame::Main::instance(); }
    QAction* item(const char* name) { return main().menu(QLatin1String(name)); }

    // File > CHARTS, `typed` entered as the code, SHOW CHART.
    void showChartOf(const QString& typed)
    {
        platform::script().window<chartsel::ChtSel>([typed](chartsel::ChtSel& w) {
            w.Text1->setFocus();
            w.Text1->setText(typed);
            platform::typeKey(w.Text1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            w.OK->press();
        });
        item("mnuChartDisplay")->trigger();
        platform::doEvents();
    }

    // The installation's folders are shown in the windows' labels: as long as a user's.
    QTemporaryDir tmp{testutil::shortTempTemplate()};
    QString windows;
    QString root;
    QString program;
    QString data;
    std::optional<EnvOverride> windowsEnv;
    std::optional<EnvOverride> registry;
    std::optional<EnvOverride> screen;
    std::function<void()> savedEndHook;
    QString savedFolder;
    int exits = 0;
};

} // namespace lumotest
