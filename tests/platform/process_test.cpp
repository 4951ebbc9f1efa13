/*
 * Tests running other programs: runAndWait splits a command line into words and runs the first
 * directly, without a shell, while runProgramAndWait and startProgram take a path and an argument
 * list. findProgram looks a name up without regard to case and with or without an .exe suffix, and
 * processHasEnded and thisProcessId report on processes. Each ProcessTest gets a fresh temporary
 * folder where small shell scripts are written, and the scripts write what they received into
 * files the test reads back.
 */
#include "platform/process.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A folder of stand-in programs: small shell scripts.
class ProcessTest : public ::testing::Test
{
protected:
    // The trailing slash lets file names be appended directly.
    QString dir() const { return tmp_.path() + "/"; }

    // An ASSERT failing here leaves only this helper, not the test. Passing an empty firstLine
    // writes a file with no interpreter line.
    void script(const QString& name, const QByteArray& body, bool executable = true,
                const QByteArray& firstLine = "#!/bin/sh\n")
    {
        QFile f(dir() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(firstLine + body);
        f.close();
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable) {
            perms |= QFile::ExeOwner;
        }
        ASSERT_TRUE(f.setPermissions(perms));
    }

    // A stand-in that writes its arguments, one a line, into `out`.
    void echoScript(const QString& name, const QString& out)
    {
        // printf prints each argument whole on its own line, so blanks and shell characters in
        // arguments show up exactly as received.
        script(name, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                         QFile::encodeName(out) + "'\n");
    }

    static QByteArray slurp(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so a comparison fails with a visible
        // value instead of an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir tmp_;
};

} // namespace

TEST_F(ProcessTest, PassesTheWordsAsArgumentsWithoutAShell)
{
    echoScript("MeruDL8", dir() + "args.txt");
    // No variable expansion, globbing, quote removal or splitting at ';' happens, and the double
    // space gives no empty argument; "MeruDL8.exe" runs the file MeruDL8, which has no suffix.
    const RunResult r = runAndWait("MeruDL8.exe  AD $HOME *  'q' a;b", dir());
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.exitCode, 0);
    // program holds the path found on disk, not the name as asked.
    EXPECT_EQ(r.program, dir() + "MeruDL8");
    EXPECT_EQ(slurp(dir() + "args.txt"), "AD\n$HOME\n*\n'q'\na;b\n");
}

TEST_F(ProcessTest, AProgramWhoseNameHoldsBlanksIsNeverSplit)
{
    ASSERT_TRUE(QDir().mkpath(dir() + "hand off"));
    echoScript("hand off/QbManager", dir() + "args.txt");
    const RunResult r = runProgramAndWait(dir() + "hand off/QbManager.Exe", {"a b", "c"}, QString());
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.program, dir() + "hand off/QbManager");
    EXPECT_EQ(slurp(dir() + "args.txt"), "a b\nc\n");
    // A missing program is reported as error 53.
    EXPECT_EQ(runProgramAndWait(dir() + "hand off/Missing", {}, QString()).error, 53);
}

TEST_F(ProcessTest, WaitsForTheProgramToEnd)
{
    // The script sleeps before writing, so finding the file right after the call shows the call
    // waited for the end.
    script("Slow", "sleep 0.3\necho done > '" + QFile::encodeName(dir()) + "done.txt'\n");
    const RunResult r = runAndWait("Slow", dir());
    ASSERT_TRUE(r.started);
    // The hand-off file is read as soon as the call returns.
    EXPECT_EQ(slurp(dir() + "done.txt"), "done\n");
}

TEST_F(ProcessTest, InheritsTheCurrentFolderAndTheEnvironment)
{
    script("Where", "pwd > '" + QFile::encodeName(dir()) +
                        "where.txt'\n"
                        "printf '%s' \"$LUMO_PROCESS_TEST\" >> '" +
                        QFile::encodeName(dir()) + "where.txt'\n");
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    qputenv("LUMO_PROCESS_TEST", "inherited");
    const RunResult r = runAndWait("Where", dir());
    // The variable and the current folder are restored before the ASSERT below, so a failure there
    // does not leave them changed for later tests.
    qunsetenv("LUMO_PROCESS_TEST");
    QDir::setCurrent(before);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(slurp(dir() + "where.txt"),
              QFile::encodeName(QDir(work.path()).canonicalPath()) + "\ninherited");
}

TEST_F(ProcessTest, ReportsTheExitCode)
{
    struct Case
    {
        const char* body;
        int exitCode;
    };
    const Case cases[] = {
        {"exit 0\n", 0}, {"exit 3\n", 3}, {"exit 255\n", 255}, {"kill -TERM $$\n", 128 + 15}};
    for (const Case& c : cases) {
        script("Code", c.body);
        const RunResult r = runAndWait("Code", dir());
        EXPECT_TRUE(r.started) << c.body;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.body;
    }
}

TEST_F(ProcessTest, AProgramThatCannotStartIsReported)
{
    script("NoExec", "exit 0\n", false);
    // Executable, but no interpreter line: a shell would run it, exec refuses it.
    script("NoShebang", "exit 0\n", true, "");
    QDir(dir()).mkdir("Folder");

    struct Case
    {
        const char* commandLine;
        int error;
    };
    // A missing program, a folder, or an empty or blank line gives 53; a file without execute
    // permission or without an interpreter line gives 75; none of them counts as started.
    const Case cases[] = {
        {"Missing.exe AD", 53}, {"Folder", 53},    {"", 53}, {"   ", 53},
        {"NoExec", 75},         {"NoShebang", 75},
    };
    for (const Case& c : cases) {
        const RunResult r = runAndWait(c.commandLine, dir());
        EXPECT_FALSE(r.started) << c.commandLine;
        EXPECT_EQ(r.error, c.error) << c.commandLine;
    }
    // When nothing is found, program keeps the name as asked; when a file is found but cannot
    // start, program holds its full path.
    EXPECT_EQ(runAndWait("Missing.exe AD", dir()).program, "Missing.exe");
    EXPECT_EQ(runAndWait("NoExec", dir()).program, dir() + "NoExec");
}

TEST_F(ProcessTest, FindsProgramsWithoutCaseAndWithOrWithoutExe)
{
    struct Case
    {
        const char* onDisk;
        const char* asked;
        bool found;
    };
    // Case and an .exe suffix are ignored on either side, but the rest of the name must match
    // whole: MeruDL8x and MeruDL do not match MeruDL8, and Prog.exe.exe is not taken for prog.
    const Case cases[] = {
        {"MeruDL8", "MeruDL8.exe", true},   {"meruDL8.exe", "MeruDL8.exe", true},
        {"Quotelet", "QUOTELET", true},     {"MeruMaxScan.EXE", "MeruMaxScan.exe", true},
        {"mrubda32", "Mrubda32.exe", true}, {"Pelcomm.exe", "pelcomm", true},
        {"MeruDL8x", "MeruDL8.exe", false}, {"MeruDL", "MeruDL8.exe", false},
        {"Prog.exe.exe", "prog", false},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder, so files from earlier cases cannot match.
        QTemporaryDir folder;
        QFile f(folder.path() + "/" + c.onDisk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        const QString expected = c.found ? folder.path() + "/" + c.onDisk : QString();
        EXPECT_EQ(findProgram(c.asked, folder.path()), expected) << c.asked << " " << c.onDisk;
    }
}

TEST_F(ProcessTest, AnExactSpellingComesFirst)
{
    for (const char* name : {"Prog", "prog", "X", "X.exe"}) {
        QFile f(dir() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An exact spelling beats a twin that differs only in case or suffix.
    EXPECT_EQ(findProgram("prog", dir()), dir() + "prog");
    EXPECT_EQ(findProgram("Prog", dir()), dir() + "Prog");
    EXPECT_EQ(findProgram("X.exe", dir()), dir() + "X.exe");
    EXPECT_EQ(findProgram("X", dir()), dir() + "X");
    // The folder is given without its slash here; with no exact match for x.EXE, the file that
    // keeps the suffix, X.exe, is taken over X.
    EXPECT_EQ(findProgram("x.EXE", tmp_.path()), dir() + "X.exe");
}

TEST_F(ProcessTest, LooksOnlyInTheFolderGivenOrTheProgramsOwnFolder)
{
    QDir(dir()).mkpath("system");
    QDir(dir()).mkpath("other");
    const QString system = dir() + "system/";
    echoScript("other/Helper", dir() + "helper.txt");

    // Present in the current folder and on the search path, but not in the folder given.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir() + "other"));
    // Neither the current folder nor the search path is searched: Helper and sh are both reported
    // missing.
    EXPECT_EQ(runAndWait("Helper", system).error, 53);
    EXPECT_EQ(runAndWait("sh -c true", system).error, 53);
    QDir::setCurrent(before);

    // A program named with its folder is taken from there, whatever the folder given.
    const RunResult r = runAndWait(dir() + "OTHER/helper.EXE one", system);
    EXPECT_TRUE(r.started);
    // Each folder of the named path is matched without case too, so OTHER/helper.EXE becomes
    // other/Helper.
    EXPECT_EQ(r.program, dir() + "other/Helper");
    EXPECT_EQ(slurp(dir() + "helper.txt"), "one\n");
}

TEST_F(ProcessTest, StartProgramDoesNotWait)
{
    // The stand-in waits for the test to let it go, so it can only finish after the call.
    const QByteArray go = QFile::encodeName(dir() + "go");
    const QByteArray out = QFile::encodeName(dir() + "started.txt");
    // The script polls for the go file, then writes to a .tmp name and renames it, so the test
    // never reads a half-written result.
    script("Host", "while [ ! -e '" + go +
                       "' ]; do sleep 0.05; done\n"
                       "printf '%s' \"$1\" > '" +
                       out + ".tmp'\nmv '" + out + ".tmp' '" + out + "'\n");
    const RunResult r = startProgram(dir() + "host.exe", {"arg"});
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.error, 0);
    // No output before the go file exists shows that startProgram returned without waiting.
    EXPECT_FALSE(QFile::exists(dir() + "started.txt"));

    QFile goFile(dir() + "go");
    ASSERT_TRUE(goFile.open(QIODevice::WriteOnly));
    goFile.close();
    // The script is given up to 30 seconds to finish after being released.
    QDeadlineTimer deadline(30000);
    while (!QFile::exists(dir() + "started.txt") && !deadline.hasExpired()) {
        QThread::msleep(20);
    }
    EXPECT_EQ(slurp(dir() + "started.txt"), "arg");

    const RunResult missing = startProgram(dir() + "Absent", {});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, 53);
}

TEST(ProcessEnd, AProcessThatEndedCountsAsEndedBeforeAndAfterItIsCollected)
{
    // The test process and its parent are both running.
    EXPECT_FALSE(processHasEnded(::getpid()));
    EXPECT_FALSE(processHasEnded(::getppid()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, skipping exit handlers and the test framework's teardown in
    // the child.
    if (child == 0) {
        ::_exit(0);
    }
    // Waits for the end without collecting the child, which stays a zombie meanwhile.
    siginfo_t info = {};
    // WNOWAIT leaves the child a zombie, so processHasEnded must count a zombie as ended.
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_TRUE(processHasEnded(child));
    // Once collected, the pid stands for no process, and it still counts as ended.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(processHasEnded(child));
}

// The id is kept once asked, and a child of fork has its own.
TEST(ProcessId, AChildOfForkHasItsOwn)
{
    EXPECT_EQ(thisProcessId(), ::getpid());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The id is asked twice in the child, and the result leaves through its exit status.
        const bool own = thisProcessId() == ::getpid() && thisProcessId() == ::getpid();
        ::_exit(own ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent still gets its own pid after the child has asked for its id.
    EXPECT_EQ(thisProcessId(), ::getpid());
}
