// Small helpers shared by the tests: environment overrides, whole-file reads and writes, and a
// temporary folder whose path does not depend on the machine.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

// A QTemporaryDir template for a folder as near the root as a user's home folder, whatever the
// machine's temp folder (TMPDIR) is: windows that show a folder path in a label are tried with
// a path of the length users have, not with the length of wherever the machine keeps its temp
// files. /tmp is there on every Linux system; the machine's temp folder stands in where /tmp
// cannot be written.
inline QString shortTempTemplate()
{
    const QFileInfo tmp(QStringLiteral("/tmp"));
    const QString folder = tmp.isDir() && tmp.isWritable() ? tmp.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/lumo-XXXXXX");
}

// Sets an environment variable for the life of the object (a null value unsets it), then
// puts back what was there.
class EnvOverride
{
public:
    EnvOverride(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, QFile::encodeName(value));
        }
    }
    ~EnvOverride()
    {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Writes `bytes` as the whole file, creating its folder.
inline void writeBytes(const QString& path, const QByteArray& bytes = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The whole file; a test failure when it cannot be read.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// The error number a step raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const platform::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// The id of a process that has ended: what a file left by a killed process names.
inline qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace testutil
