// Shared pieces of Quotelet's tests: a hand-off folder of the test's own (made the current
// folder, as Lumo makes it for Quotelet), writers of the hand-off files and of the stand-in
// programs, and a reset of Quotelet's settings.
#pragma once

#include "quotelet/programstate.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/usersettings.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace quotelettest {

// A hand-off folder, current for the life of the object; OrSystem.Lst names it.
class HandOffFolder
{
public:
    HandOffFolder() : previous_(QDir::currentPath())
    {
        EXPECT_TRUE(dir_.isValid());
        platform::chDir(path());
        quotelet::programState() = {};
    }
    ~HandOffFolder()
    {
        QDir::setCurrent(previous_);
        quotelet::programState() = {};
    }
    HandOffFolder(const HandOffFolder&) = delete;
    HandOffFolder& operator=(const HandOffFolder&) = delete;

    // The folder, ending with "/".
    QString path() const { return dir_.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const
    {
        testutil::writeBytes(file(name), bytes);
    }
    QByteArray read(const QString& name) const { return testutil::readBytes(file(name)); }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

    // OrSystem.Lst naming this folder, and the launch token.
    void writeOrSystem() const
    {
        write(QStringLiteral("OrSystem.Lst"), "\"" + path().toLocal8Bit() + "\",1\r\n");
    }
    void writeToken(const QByteArray& token) const
    {
        write(QStringLiteral("Dm.stt"), token + "\r\n");
    }

    // A stand-in program: a shell script that appends `name` and the hand-off files it sees to
    // ran.txt in this folder.
    void writeStandIn(const QString& name) const
    {
        write(name, "#!/bin/sh\ncd \"$(dirname \"$0\")\"\n"
                    "{ echo \"" +
                        name.toLatin1() +
                        "\"; cat Dm.Stt DistrPrices.Lst 2>/dev/null; } "
                        ">> ran.txt\n");
        QFile::setPermissions(file(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Forgets Quotelet's per-user settings (the broker addresses).
inline void resetQuoteletSettings()
{
    QFile::remove(platform::userSettingsDir() + QStringLiteral("Quotelet.ini"));
}

} // namespace quotelettest
