// The fixture of the print tests: a Windows folder of the test's own for meru.ini, and the
// printing group, the cancel flag and the dialog script reset around each test.
#pragma once

#include "frame/globals.h"
#include "frame/taskcancel.h"
#include "platform/ui/dialogs.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace printtest {

class PrintTest : public ::testing::Test
{
protected:
    PrintTest()
    {
        frame::pageLayout() = {};
        frame::chartDefaults() = {};
        frame::TaskCancel() = false;
        platform::dialogLog().clear();
        platform::script().clear();
    }
    ~PrintTest() override
    {
        EXPECT_TRUE(platform::script().empty());
        platform::script().clear();
        frame::pageLayout() = {};
        frame::chartDefaults() = {};
    }

    QString iniPath() const { return root_.path() + "/windows/meru.ini"; }
    // meru.ini as a hand-made file.
    void handMadeIni(const QByteArray& bytes) { testutil::writeBytes(iniPath(), bytes); }
    // meru.ini as it stands, line ends made plain.
    QByteArray ini() const
    {
        return QFile::exists(iniPath()) ? testutil::readBytes(iniPath()).replace("\r\n", "\n")
                                        : QByteArray();
    }

    QTemporaryDir root_;
    testutil::EnvOverride windows_{"LUMO_WINDOWS_DIR", root_.path() + "/windows"};
};

} // namespace printtest
