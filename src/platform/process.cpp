#include "platform/process.h"

#include "platform/errors.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QStringList splitWords(const QString& commandLine)
{
    QStringList words;
    QString word;
    for (QChar c : commandLine) {
        if (isBlank(c)) {
            if (!word.isEmpty()) {
                words.append(word);
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) {
        words.append(word);
    }
    return words;
}

bool isPlainFile(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

const QString exeSuffix = QStringLiteral(".exe");

// Looks the program up and checks that it may be run; fills `result.program` and, when it
// cannot be run, `result.error`.
QString locate(const QString& name, const QString& folder, RunResult& result)
{
    result.program = name;
    const QString path = findProgram(name, folder);
    if (path.isEmpty()) {
        result.error = 53;
        return {};
    }
    result.program = path;
    if (::access(QFile::encodeName(path).constData(), X_OK) != 0) {
        result.error = 75;
        return {};
    }
    return path;
}

} // namespace

QString findProgram(const QString& name, const QString& folder)
{
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    const QString dir = resolveCase(slash >= 0 ? name.first(slash + 1) : withTrailingSlash(folder));
    const QString base = name.mid(slash + 1);
    if (base.isEmpty()) {
        return {};
    }
    // The name as asked, then its twin with or without ".exe".
    const QString twin = base.endsWith(exeSuffix, Qt::CaseInsensitive)
                             ? base.chopped(exeSuffix.size())
                             : base + exeSuffix;
    const QStringList wanted = twin.isEmpty() ? QStringList{base} : QStringList{base, twin};

    const QStringList entries =
        QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& want : wanted) {
        if (entries.contains(want) && isPlainFile(dir + want)) {
            return dir + want;
        }
        for (const QString& entry : entries) {
            if (entry.compare(want, Qt::CaseInsensitive) == 0 && isPlainFile(dir + entry)) {
                return dir + entry;
            }
        }
    }
    return {};
}

RunResult runAndWait(const QString& commandLine, const QString& folder)
{
    const QStringList words = splitWords(commandLine);
    if (words.isEmpty()) {
        RunResult result;
        result.error = 53;
        return result;
    }
    return runProgramAndWait(words.first(), words.mid(1), folder);
}

RunResult runProgramAndWait(const QString& program, const QStringList& args, const QString& folder)
{
    RunResult result;
    const QString path = locate(program, folder, result);
    if (path.isEmpty()) {
        return result;
    }

    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(path));
    for (const QString& arg : args) {
        storage.push_back(QFile::encodeName(arg));
    }
    std::vector<char*> argv;
    for (QByteArray& arg : storage) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int err =
        ::posix_spawn(&pid, storage.front().constData(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        result.error = errorFromErrno(err, path);
        return result;
    }
    result.started = true;

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            // The child was reaped elsewhere; it has ended, its status is unknown.
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.exitCode = 128 + WTERMSIG(status);
    }
    return result;
}

RunResult startProgram(const QString& path, const QStringList& args)
{
    RunResult result;
    const QString found = locate(path, QString(), result);
    if (found.isEmpty()) {
        return result;
    }
    // Detached: the program outlives this call and is never waited for.
    if (!QProcess::startDetached(found, args)) {
        result.error = 75;
        return result;
    }
    result.started = true;
    return result;
}

bool processHasEnded(qint64 pid)
{
    if (pid <= 0) {
        return true;
    }
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
        return true;
    }
    // A process killed but not yet collected still answers; its state says it has ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || close + 2 >= text.size()) {
        return false;
    }
    const char state = text.at(close + 2);
    return state == 'Z' || state == 'X';
}

namespace {

// This process's id once asked; 0 before, and again in a child of fork as it starts.
std::atomic<qint64> processId{0};

void forgetProcessId()
{
    processId = 0;
}

} // namespace

qint64 thisProcessId()
{
    // Before the id is first kept: a child of a fork before then has none to forget.
    [[maybe_unused]] static const int toldOfForks =
        ::pthread_atfork(nullptr, nullptr, forgetProcessId);
    qint64 id = processId;
    if (id == 0) {
        id = ::getpid();
        processId = id;
    }
    return id;
}

} // namespace platform
