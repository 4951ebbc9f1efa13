// Whole-file rewrites: the new content replaces the old file in one step, and the scratch
// files of interrupted saves do not stay behind.
#include "platform/atomicfile.h"
#include "platform/errors.h"

#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;

namespace {

void touch(const QString& path, const QByteArray& bytes = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray slurp(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// What the link `path` names, as written; empty when it is no link.
QString linkText(const QString& path)
{
    char text[4096];
    const ssize_t size = ::readlink(QFile::encodeName(path).constData(), text, sizeof text);
    return size < 0 ? QString() : QFile::decodeName(QByteArray(text, size));
}

void makeLink(const QString& text, const QString& path)
{
    ASSERT_EQ(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(path).constData()),
              0)
        << path.toStdString();
}

} // namespace

TEST(AtomicFile, ReplacesUnderTheExistingSpellingAndLeavesNoScratch)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "names.DAT", "old");
    writeFileAtomically(root + "Names.dat", "new content");
    EXPECT_EQ(slurp(root + "names.DAT"), "new content");
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicFile, WithoutCommitTheOldFileStays)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "keep.lst", "old");
    {
        AtomicFile f(root + "keep.lst");
        f.open();
        f.write(QByteArray("half"));
    }
    EXPECT_EQ(slurp(root + "keep.lst"), "old");
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(AtomicFile, DurableOrNotTheNewFileTakesTheOldOnesPlaceWhole)
{
    struct Case
    {
        bool durable;
        bool oldFile;
    };
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "durable " << c.durable << ", old file " << c.oldFile);
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        const QByteArray oldList(100000, 'o');
        int reader = -1;
        if (c.oldFile) {
            touch(root + "TCHT.tmp", oldList);
            ASSERT_EQ(::chmod(QFile::encodeName(root + "TCHT.tmp").constData(), 0640), 0);
            // A reader that opened the old file before the rewrite.
            reader = ::open(QFile::encodeName(root + "TCHT.tmp").constData(), O_RDONLY);
            ASSERT_GE(reader, 0);
        }
        AtomicFile f(root + "TCht.Tmp");
        f.setDurable(c.durable);
        f.open();
        f.write(QByteArray(70000, 'n'));
        f.commit();

        const QString onDisk = root + (c.oldFile ? "TCHT.tmp" : "TCht.Tmp");
        EXPECT_EQ(slurp(onDisk), QByteArray(70000, 'n'));
        // Nothing else is left in the folder: no scratch file, no old content under its name.
        EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(),
                  QFileInfo(onDisk).fileName().toStdString());
        if (c.oldFile) {
            struct stat st = {};
            ASSERT_EQ(::stat(QFile::encodeName(onDisk).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0640u); // the old file's permissions
            // The reader still reads the old list whole.
            QByteArray seen(200000, '\0');
            const ssize_t got = ::pread(reader, seen.data(), std::size_t(seen.size()), 0);
            ::close(reader);
            EXPECT_EQ(seen.left(got), oldList);
        }
    }
}

TEST(AtomicFile, AFolderInTheTargetsPlaceStaysAndTheSaveFails)
{
    for (const bool durable : {true, false}) {
        SCOPED_TRACE(testing::Message() << "durable " << durable);
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        ASSERT_TRUE(QDir(root).mkdir("TCht.Tmp"));
        touch(root + "TCht.Tmp/QZA.WDT", "kept");
        AtomicFile f(root + "TCht.Tmp");
        f.setDurable(durable);
        f.open();
        f.write(QByteArray("new"));
        EXPECT_THROW(f.commit(), RuntimeError);
        EXPECT_TRUE(QFileInfo(root + "TCht.Tmp").isDir());
        EXPECT_EQ(slurp(root + "TCht.Tmp/QZA.WDT"), "kept");
        EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"TCht.Tmp"});
    }
}

namespace {

// Sets a file's modification time `seconds` back, as a file left by an earlier run has it.
void age(const QString& path, int seconds)
{
    const timespec now = {::time(nullptr) - seconds, 0};
    const timespec times[2] = {now, now};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A process killed while it saves `path`, after writing `bytes`: its scratch file stays.
void killedWhileSaving(const QString& path, const QByteArray& bytes)
{
    EXPECT_EXIT(
        {
            AtomicFile f(path);
            f.open();
            if (!bytes.isEmpty()) {
                f.write(bytes);
            }
            ::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
}

// The names of the scratch files in `folder`, sorted, separated by blanks.
QStringList scratchFiles(const QString& folder)
{
    return QDir(folder).entryList({".lumo-new-*"}, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(AtomicFile, ScratchFilesOfInterruptedSavesGoAtTheNextSaveIntoTheirFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "Names.dat", "old");
    // A save killed before it could rename its new file leaves it behind.
    killedWhileSaving(root + "Names.dat", QByteArray(4096, 'n'));
    const QStringList left = scratchFiles(root);
    ASSERT_EQ(left.size(), 1);
    // Left by an earlier run; and what the program named its scratch files before, untouched
    // for two days.
    age(root + left[0], 3600);
    touch(root + ".lumo-new-Ab3xYz", "older scratch");
    age(root + ".lumo-new-Ab3xYz", 2 * 86400);

    // Names of the same look that are not, or not yet, stale stay: a scratch file of a running
    // process, a fresh one, other hidden files, and a folder.
    const QString live = QString(".lumo-new-%1-Qw3rTy").arg(::getppid());
    touch(root + live, "a save of a running program");
    age(root + live, 3600);
    touch(root + ".lumo-new-Fr35hX", "fresh");
    touch(root + ".lumo-newsletter", "kept");
    QDir(root).mkdir(".lumo-new-D1rzzz");
    age(root + ".lumo-new-D1rzzz", 2 * 86400);

    writeFileAtomically(root + "SubListA.Dat", "list");
    QStringList kept = {".lumo-new-Fr35hX", live};
    kept.sort();
    EXPECT_EQ(scratchFiles(root).join(' ').toStdString(), kept.join(' ').toStdString());
    EXPECT_TRUE(QFile::exists(root + ".lumo-newsletter"));
    EXPECT_TRUE(QFileInfo(root + ".lumo-new-D1rzzz").isDir());
    EXPECT_EQ(slurp(root + "Names.dat"), "old");
    EXPECT_EQ(slurp(root + "SubListA.Dat"), "list");
}

namespace {

// What this process's scratch names tell of their writer: machine, boot, namespace of process
// ids, process id.
QStringList ownerParts()
{
    return scratchFileOwner().split('-');
}

enum OwnerPart { Machine, Boot, PidNamespace, Pid };

// A writer's part of a scratch name: this process's, with the parts given changed.
QString ownerWith(std::initializer_list<std::pair<OwnerPart, QString>> changes)
{
    QStringList parts = ownerParts();
    for (const auto& [part, value] : changes) {
        parts[part] = value;
    }
    return parts.join('-');
}

// A namespace of process ids that is not this process's.
QString otherNamespace()
{
    return QString::number(ownerParts()[PidNamespace].toULongLong() + 1);
}

const QString otherMachine = "0123456789abcdef";
const QString otherBoot = "fedcba9876543210";

// Seconds since this machine's boot began.
int secondsSinceBoot()
{
    timespec up = {};
    ::clock_gettime(CLOCK_BOOTTIME, &up);
    return int(up.tv_sec);
}

} // namespace

TEST(AtomicFile, ASweepRemovesOnlyScratchFilesThatNoSaveCanBeWriting)
{
    // A writer this process can ask after (this machine, this boot, these process ids) is
    // asked; one out of its sight (a sandbox with process ids of its own, another machine
    // sharing the folder, a name of an earlier form) may still be writing, and its file goes
    // only when nothing has touched it for a day. A file of an earlier boot of this machine,
    // older than this boot, goes at once.
    const QString ended = QString::number(testutil::endedProcess());
    const QString running = QString::number(::getppid());
    const QString sandbox = ownerWith({{PidNamespace, otherNamespace()}, {Pid, ended}});
    const QString elsewhere = ownerWith({{Machine, otherMachine}, {Boot, otherBoot}, {Pid, ended}});
    const int day = 86400;
    const int beforeBoot = secondsSinceBoot() + 3600;
    struct Case
    {
        const char* what;
        QString owner;
        int age;
        bool removed;
    };
    const Case cases[] = {
        {"here, ended", ownerWith({{Pid, ended}}), 0, true},
        {"here, running", ownerWith({{Pid, running}}), 0, false},
        {"here, running, two days old", ownerWith({{Pid, running}}), 2 * day, false},
        {"in a sandbox, its id ended here", sandbox, 0, false},
        {"in a sandbox, an hour old", sandbox, 3600, false},
        {"in a sandbox, two days old", sandbox, 2 * day, true},
        {"on another machine, its id ended here", elsewhere, 0, false},
        {"on another machine, an hour old", elsewhere, 3600, false},
        {"on another machine, two days old", elsewhere, 2 * day, true},
        // Only a machine with an id of its own (a container may have none) can tell its boots.
        {"in an earlier boot, before this one", ownerWith({{Boot, otherBoot}, {Pid, running}}),
         beforeBoot, ownerParts()[Machine] != QString(16, '0')},
        {"in another boot, written since this one began (a copy of this machine)",
         ownerWith({{Boot, otherBoot}, {Pid, ended}}), 0, false},
        {"earlier form with a process id ended here", ended, 0, false},
        {"earlier form with a process id, two days old", ended, 2 * day, true},
        {"earliest form", QString(), 3600, false},
        {"earliest form, two days old", QString(), 2 * day, true},
    };
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QString(".lumo-new-%1%2Case%3")
                                 .arg(c.owner, c.owner.isEmpty() ? "" : "-")
                                 .arg(++n, 2, 10, QChar('0'));
        touch(root + name, "being written");
        if (c.age > 0) {
            age(root + name, c.age);
        }
    }
    sweepScratchFiles(root);
    const QStringList left = scratchFiles(root);
    n = 0;
    for (const Case& c : cases) {
        const QString tail = QString("Case%1").arg(++n, 2, 10, QChar('0'));
        const bool stays = std::any_of(left.begin(), left.end(),
                                       [&](const QString& f) { return f.endsWith(tail); });
        EXPECT_EQ(stays, !c.removed) << c.what;
    }
}

TEST(AtomicFile, ASaveOutOfTheSweepersSightKeepsItsNewFile)
{
    // A save in a sandbox with process ids of its own, or on another machine sharing the
    // folder, has written its new file when a program starting beside it sweeps the folder;
    // the process id in the name is of a process that has ended here. The save still ends.
    const QString ended = QString::number(testutil::endedProcess());
    const std::pair<const char*, QString> writers[] = {
        {"in a sandbox", ownerWith({{PidNamespace, otherNamespace()}, {Pid, ended}})},
        {"on another machine",
         ownerWith({{Machine, otherMachine}, {Boot, otherBoot}, {Pid, ended}})},
    };
    for (const auto& [what, owner] : writers) {
        SCOPED_TRACE(what);
        QTemporaryDir dir;
        const QString root = dir.path() + "/";
        touch(root + "Names.dat", "old");
        AtomicFile f(root + "Names.dat");
        setScratchFileOwnerForTests(owner);
        f.open();
        setScratchFileOwnerForTests(std::nullopt);
        f.write(QByteArray("new"));
        sweepScratchFiles(root);
        EXPECT_NO_THROW(f.commit());
        EXPECT_EQ(slurp(root + "Names.dat"), "new");
    }
}

TEST(AtomicFile, ScratchFilesOfAProcessKilledAMomentAgoGoAtTheNextSave)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    touch(root + "Names.dat", "old");
    // Killed just now, long after this process started: its scratch file is younger than this
    // process, yet its writer has ended.
    killedWhileSaving(root + "Names.dat", QByteArray(4096, 'n'));
    ASSERT_EQ(scratchFiles(root).size(), 1);
    writeFileAtomically(root + "SubListA.Dat", "list");
    EXPECT_EQ(scratchFiles(root).join(' ').toStdString(), "");
    EXPECT_EQ(slurp(root + "Names.dat"), "old");

    // A process that sweeps a folder more than once (the recovery of an interrupted run) takes
    // what was left there since its first save too.
    killedWhileSaving(root + "SubListA.Dat", {});
    ASSERT_EQ(scratchFiles(root).size(), 1);
    sweepScratchFiles(root);
    EXPECT_EQ(scratchFiles(root).join(' ').toStdString(), "");
}

TEST(AtomicFile, MissingFolderRaisesPathNotFound)
{
    QTemporaryDir dir;
    try {
        writeFileAtomically(dir.path() + "/nofolder/x.dat", "x");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

namespace {

// The files a folder holds, hidden ones included, sorted: what is left after a save.
QStringList allFiles(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

TEST(AtomicFile, FilesCommittedTogetherAllChangeOrNoneDoes)
{
    struct Case
    {
        const char* what;
        bool listExists;         // the first target has an old file
        bool textIsFolder;       // a folder stands where the second target goes
        bool textVanishes;       // the second new file is taken away before the commit
        bool listLinked = false; // the first target is a link to a file in another folder
    };
    const Case cases[] = {
        {"both replaced", true, false, false},
        {"both created", false, false, false},
        {"a folder in the second file's place", true, true, false},
        {"the second rename fails: the first is put back", true, false, true},
        {"the second rename fails: the first, new, goes again", false, false, true},
        {"both replaced, the first through a link", true, false, false, true},
        {"the second rename fails: the first, through a link, is put back", true, false, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString lists = dir.path() + "/lists/";
        const QString texts = dir.path() + "/texts/";
        const QString elsewhere = dir.path() + "/elsewhere/";
        QDir().mkpath(lists);
        QDir().mkpath(texts);
        QDir().mkpath(elsewhere);
        if (c.listLinked) {
            touch(elsewhere + "SubListZ.Dat", "old list");
            makeLink("../elsewhere/SubListZ.Dat", lists + "SubListZ.Dat");
        } else if (c.listExists) {
            touch(lists + "SubListZ.Dat", "old list");
        }
        if (c.textIsFolder) {
            QDir().mkpath(texts + "ChtScan2.txt");
        } else {
            touch(texts + "ChtScan2.txt", "old text");
        }
        const QStringList listsBefore = allFiles(lists);
        const QStringList textsBefore = allFiles(texts);

        AtomicFile list(lists + "SubListZ.Dat");
        AtomicFile text(texts + "ChtScan2.txt");
        list.open();
        list.write(QByteArray("new list"));
        text.open();
        text.write(QByteArray("new text"));
        if (c.textVanishes) {
            for (const QString& name : scratchFiles(texts)) {
                QFile::remove(texts + name);
            }
        }
        const bool fails = c.textIsFolder || c.textVanishes;
        try {
            commitTogether({&list, &text});
            EXPECT_FALSE(fails) << "no error";
        } catch (const ReplaceFailed& e) {
            EXPECT_TRUE(fails);
            EXPECT_EQ(e.target(), texts + "ChtScan2.txt");
            EXPECT_TRUE(e.keptNew().isEmpty());
            EXPECT_EQ(e.number(), c.textIsFolder ? 75 : 53);
        }
        if (fails) {
            EXPECT_EQ(allFiles(lists), listsBefore);
            EXPECT_EQ(allFiles(texts), textsBefore);
            if (c.listExists) {
                EXPECT_EQ(slurp(lists + "SubListZ.Dat"), "old list");
            }
        } else {
            EXPECT_EQ(allFiles(lists), QStringList{"SubListZ.Dat"});
            EXPECT_EQ(allFiles(texts), QStringList{"ChtScan2.txt"});
            EXPECT_EQ(slurp(lists + "SubListZ.Dat"), "new list");
            EXPECT_EQ(slurp(texts + "ChtScan2.txt"), "new text");
        }
        EXPECT_EQ(linkText(lists + "SubListZ.Dat"),
                  c.listLinked ? "../elsewhere/SubListZ.Dat" : QString());
        EXPECT_EQ(allFiles(elsewhere), c.listLinked ? QStringList{"SubListZ.Dat"} : QStringList());
    }
}

TEST(AtomicFile, ASaveThroughALinkWritesItsTargetBesideItAndTheLinkStays)
{
    struct Case
    {
        const char* what;
        // Links made in order in the folder "settings/" of a scratch folder, each "name>text".
        std::vector<std::pair<const char*, const char*>> links;
        const char* target; // the file the chain names, under the scratch folder
        bool targetExists;
    };
    const Case cases[] = {
        {"relative, into another folder", {{"a.ini", "../dotfiles/a.ini"}}, "dotfiles/a.ini", true},
        {"absolute", {{"a.ini", "@/dotfiles/a.ini"}}, "dotfiles/a.ini", true},
        {"in the same folder", {{"a.ini", "real.ini"}}, "settings/real.ini", true},
        {"a chain", {{"b.ini", "@/dotfiles/a.ini"}, {"a.ini", "b.ini"}}, "dotfiles/a.ini", true},
        {"through a linked folder",
         {{"linked", "../dotfiles"}, {"a.ini", "linked/sub/../a.ini"}},
         "dotfiles/a.ini",
         true},
        {"dangling", {{"a.ini", "../dotfiles/new.ini"}}, "dotfiles/new.ini", false},
    };
    for (const Case& c : cases) {
        for (const bool durable : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (durable ? "" : ", not durable"));
            QTemporaryDir dir;
            const QString root = dir.path() + "/";
            ASSERT_TRUE(QDir().mkpath(root + "settings") && QDir().mkpath(root + "dotfiles/sub"));
            if (c.targetExists) {
                touch(root + c.target, "old");
                ASSERT_EQ(::chmod(QFile::encodeName(root + c.target).constData(), 0604), 0);
            }
            for (const auto& [name, text] : c.links) {
                QString written = QString::fromUtf8(text);
                written.replace('@', dir.path());
                makeLink(written, root + "settings/" + name);
            }
            const QString link = root + "settings/a.ini";
            const QString linkBefore = linkText(link);

            AtomicFile f(link);
            f.setDurable(durable);
            f.open();
            f.write(QByteArray("new"));
            f.commit();

            EXPECT_EQ(linkText(link), linkBefore);
            EXPECT_TRUE(QFileInfo(root + c.target).isFile());
            EXPECT_FALSE(QFileInfo(root + c.target).isSymLink());
            EXPECT_EQ(slurp(root + c.target), "new");
            EXPECT_EQ(slurp(link), "new");
            if (c.targetExists) {
                struct stat st = {};
                ASSERT_EQ(::stat(QFile::encodeName(root + c.target).constData(), &st), 0);
                EXPECT_EQ(st.st_mode & 0777, 0604u);
            }
            EXPECT_EQ(scratchFiles(root + "settings").join(' ').toStdString(), "");
            EXPECT_EQ(scratchFiles(root + "dotfiles").join(' ').toStdString(), "");
        }
    }
}

TEST(AtomicFile, ALinkThatLeadsNowhereFailsTheSaveAndStays)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    makeLink("missing/a.ini", root + "dangling.ini");
    makeLink("loop2.ini", root + "loop1.ini");
    makeLink("loop1.ini", root + "loop2.ini");
    struct Case
    {
        const char* name;
        int error;
    };
    for (const Case c : {Case{"dangling.ini", 76}, Case{"loop1.ini", 75}}) {
        SCOPED_TRACE(c.name);
        const QString before = linkText(root + c.name);
        try {
            writeFileAtomically(root + c.name, "new");
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(linkText(root + c.name), before);
    }
    // Dangling links are listed as system entries.
    EXPECT_EQ(QDir(root)
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDir::Name)
                  .join(' ')
                  .toStdString(),
              "dangling.ini loop1.ini loop2.ini");
}
