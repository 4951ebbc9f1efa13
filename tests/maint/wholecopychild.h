// The child process that presses "Backup all files" or "Restore all files" for the tests of whole
// copies made without some of the kernel's notices, or beside another writer
// (WholeCopyWithoutNoticesChild, in wholecopywithoutnotices_test.cpp): what a test tells it
// through the environment, and the tracer that holds each of its links and renames a while.
#pragma once

#include "support/bindfsmount.h"
#include "support/testchild.h"
#include "support/testutil.h"

#include <QHash>
#include <QStandardPaths>

#include <unistd.h>

#include <optional>
#include <string>

namespace mainttest {

using testsupport::ChildNotices;

inline const char* const RootVariable = "LUMO_UNNOTICED_COPY_ROOT";
inline const char* const WayVariable = "LUMO_UNNOTICED_COPY_WAY";
inline const char* const NoticesVariable = "LUMO_UNNOTICED_COPY_NOTICES";
// A file whose making the job waits for after its first file (unset: it waits for nothing).
inline const char* const HoldVariable = "LUMO_UNNOTICED_COPY_HOLD";

// The whole readings of folders the child's job took, and whether fanotify's notices could be had
// there, written beside the folders.
inline QString listingsFile(const QString& root)
{
    return root + "listings.txt";
}

// The child's environment: the folders under `folder`, the way of the copy, the notices the
// kernel refuses it, and the file it waits for after its first file (none when empty).
struct ChildSettings
{
    testutil::EnvOverride root;
    testutil::EnvOverride way;
    testutil::EnvOverride notices;
    testutil::EnvOverride hold;

    ChildSettings(const QString& folder, bool restore, ChildNotices refused,
                  const QString& holdUntil = QString())
        : root(RootVariable, folder), way(WayVariable, restore ? "restore" : "backup"),
          notices(NoticesVariable, refused == ChildNotices::Refused          ? "none"
                                   : refused == ChildNotices::InotifyRefused ? "inotify"
                                                                             : "given"),
          hold(HoldVariable, holdUntil.isEmpty() ? QString() : holdUntil)
    {
    }
};

inline std::string noticesName(ChildNotices notices)
{
    switch (notices) {
    case ChildNotices::Given:
        return "WithInotify";
    case ChildNotices::InotifyRefused:
        return "WithFanotify";
    case ChildNotices::Refused:
        return "WithoutNotices";
    }
    return {};
}

// The tracer's command that runs a program with each of its links and renames held
// `microseconds` after the kernel has made it (strace's delay injection), as a process can be
// preempted at any point of its own change; nothing, with the reason in `whyNot`, where strace is
// not installed or this process may not trace another. The leak checker cannot run under a
// tracer: `leaks` turns it off for the child (the runs of the same job untraced have it).
inline std::optional<QList<QByteArray>> holdingLinksAndRenames(int microseconds,
                                                               std::string& whyNot)
{
    const QByteArray strace = QFile::encodeName(QStandardPaths::findExecutable("strace"));
    if (strace.isEmpty()) {
        whyNot = "strace is not installed (scripts/install-deps installs it)";
        return std::nullopt;
    }
    if (!testsupport::runsToCleanEnd(strace, {"-f", "-qq", "-o", "/dev/null", "--", "/bin/true"})) {
        whyNot = "this process may not trace another (ptrace refused)";
        return std::nullopt;
    }
    const QByteArray calls = "link,linkat,rename,renameat,renameat2";
    return QList<QByteArray>{strace,
                             "-f",
                             "-qq",
                             "-o",
                             "/dev/null",
                             "-e",
                             "trace=" + calls,
                             "-e",
                             "inject=" + calls + ":delay_exit=" + QByteArray::number(microseconds),
                             "--"};
}

// Waits until the job's first file `first` has landed, or the child has ended.
inline void waitForFirstFile(testsupport::TestChild& child, const QString& first)
{
    while (!QFile::exists(first) && child.running()) {
        ::usleep(1000);
    }
}

// The names among `names` that another of them differs from only in letter case.
inline QStringList namesInTwoCases(const QStringList& names)
{
    QHash<QString, int> byFolded;
    for (const QString& name : names) {
        ++byFolded[name.toCaseFolded()];
    }
    QStringList twice;
    for (const QString& name : names) {
        if (byFolded.value(name.toCaseFolded()) > 1) {
            twice << name;
        }
    }
    return twice;
}

// The leak checker's options with its leak check off, for a child run under a tracer.
inline QString leakCheckOff()
{
    QString options = qEnvironmentVariable("LSAN_OPTIONS");
    if (!options.isEmpty()) {
        options += QLatin1Char(':');
    }
    return options + QStringLiteral("detect_leaks=0");
}

} // namespace mainttest
