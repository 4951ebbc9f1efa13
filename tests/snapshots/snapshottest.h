// What the snapshot and watchlist tests share: a program folder and a download folder of the
// test's own, the frame they are children of, and outside programs played by small scripts.
#pragma once

#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/taskcancel.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include "support/testframe.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace snaptest {

// The frame the windows are children of.
using testsupport::TestFrame;

class SnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(program());
        QDir().mkpath(download() + "Out");
        QDir().mkpath(root_.path() + "/windows");
        QDir().mkpath(root_.path() + "/registry");
        frame::folders() = {};
        frame::folders().SystemPath = program();
        frame::folders().DLSystemPath = download();
        frame::folders().DLPath = download() + "Out/";
        frame::pageLayout() = {};
        frame::pageLayout().Orient = 1;
        frame::chartDefaults() = {};
        frame::chartDefaults().CFont = QStringLiteral("Courier New");
        frame::chartDefaults().CFontSize = QStringLiteral("10");
        frame::frameState().MainInnerWidth = 12000;
        frame::frameState().MainInnerHeight = 7000;
        frame::TaskCancel() = false;
        frame::mainMenuHooks().enable = [this] { ++menusEnabled; };
        frame::mainMenuHooks().disable = [this] { ++menusDisabled; };
        platform::dialogLog().clear();
        platform::script().clear();
        platform::formInstance<TestFrame>();
        startFolder_ = QDir::currentPath();
    }
    void TearDown() override
    {
        EXPECT_TRUE(platform::script().empty());
        platform::script().clear();
        frame::mainMenuHooks() = {};
        frame::folders() = {};
        QDir::setCurrent(startFolder_);
    }

    QString program() const { return root_.path() + "/program/"; }
    QString download() const { return root_.path() + "/download/"; }

    // An outside program played by a shell script: `name` in `folder`, running `body` in the
    // folder it is started in.
    static void writeProgram(const QString& folder, const QString& name, const QByteArray& body)
    {
        const QString path = folder + name;
        testutil::writeBytes(path, "#!/bin/sh\n" + body);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }

    static QByteArray read(const QString& path) { return testutil::readBytes(path); }
    static void write(const QString& path, const QByteArray& bytes)
    {
        testutil::writeBytes(path, bytes);
    }

    int menusEnabled = 0;
    int menusDisabled = 0;
    QTemporaryDir root_;
    QString startFolder_;
    testutil::EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + "/windows/"};
    testutil::EnvOverride registry_{"LUMO_REGISTRY_DIR", root_.path() + "/registry/"};
};

} // namespace snaptest
