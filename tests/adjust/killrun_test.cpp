// Cutting the adjustment run short at chosen points of its file work: the run's process (a child
// of the test) kills itself just before its Nth change to a file (support/filesteps.h), so every
// point is reached whatever the machine's load. Whenever the run is cut short, every price file
// that is to stay is there and whole; and the list opened again (which puts the cut run right) and
// run to its end leaves the folders exactly as one uninterrupted run does, with no scratch file,
// set-aside file, journal or kept copy left over.
//
// An adjustment by hand is cut short the same way: the next start takes it back whole or finds
// it made, its prices and its notes together.
//
// LUMO_KILL_LOOP=n makes KillRunTest.KillLoopFigures cut the fixture list short n times (spread
// over all its steps, each followed by a normal run) and print its figures;
// ManualKillTest.KillLoopFigures does the same with an adjustment by hand.
#include "adjust/manualapply.h"
#include "adjust/runjournal.h"
#include "adjust/runrecovery.h"
#include "support/filesteps.h"
#include "support/symlinks.h"

#include "listrunfixture.h"

#include <QDirIterator>
#include <QUrl>

#include <cstdio>
#include <map>
#include <unistd.h>

using namespace adjust;
using namespace adjtest;
using testsupport::linkText;

namespace {

// The differences between two snapshots, one text a file. The name file's byte copy is only
// required to be a whole name file: a run put right may have taken it at another moment.
QStringList differences(const Snapshot& got, const Snapshot& wanted)
{
    QStringList found;
    for (const auto& [name, bytes] : got) {
        const auto other = wanted.find(name);
        if (name.endsWith("/names.bak")) {
            if (bytes.isEmpty() || bytes.size() % NameRecord::Size != 0) {
                found << name + " is not a whole name file";
            }
        } else if (other == wanted.end()) {
            found << name + " is left over";
        } else if (other->second != bytes) {
            found << name + " differs";
        }
    }
    for (const auto& [name, bytes] : wanted) {
        if (!got.count(name)) {
            found << name + " is missing";
        }
    }
    return found;
}

// What the runs after the kills left, against an uninterrupted run's files: the runs that left
// a file behind (the kinds of file counted), and the runs that ended unlike it (each
// difference counted).
struct RunsAfterKills
{
    int runsLeavingFiles = 0;
    int differing = 0;
    std::map<QString, int> left;
    std::map<QString, int> unlike;

    void add(const Snapshot& after, const Snapshot& finished)
    {
        bool leftSome = false;
        for (const auto& [name, bytes] : after) {
            if (!finished.count(name) && !name.endsWith("/names.bak")) {
                QString kind = QFileInfo(name).fileName();
                if (kind.startsWith(".lumo-new-")) {
                    kind = ".lumo-new-*";
                } else if (kind.startsWith(".lumo-keep-")) {
                    kind = ".lumo-keep-*";
                }
                ++left[kind];
                leftSome = true;
            }
        }
        runsLeavingFiles += leftSome ? 1 : 0;
        const QStringList diff = differences(after, finished);
        differing += diff.isEmpty() ? 0 : 1;
        for (const QString& d : diff) {
            if (!d.endsWith(" is left over")) {
                ++unlike[d];
            }
        }
    }

    // Prints the figures after `heading` ("after each normal run") and expects none.
    void report(const char* heading) const
    {
        std::printf("%s: %d runs left files behind, %d ended unlike an uninterrupted run\n",
                    heading, runsLeavingFiles, differing);
        for (const auto& [kind, count] : left) {
            std::printf("  left: %s x%d\n", qPrintable(kind), count);
        }
        for (const auto& [what, count] : unlike) {
            std::printf("  %s x%d\n", qPrintable(what), count);
        }
        EXPECT_EQ(runsLeavingFiles, 0);
        EXPECT_EQ(differing, 0);
    }
};

// A bonus issue of 1 for 4 made by hand on QZA of the fixture folder, at its seventh day
// (11 March 2008): one of its two notes is dated on that day, the other after it.
ManualAdjustment fixtureManualAdjustment(const QString& data, const QString& misc)
{
    ManualAdjustment adjustment;
    adjustment.code = QStringLiteral("QZA");
    adjustment.pricePath = data + "QZA.WDT";
    adjustment.notesPath = misc + "QZA.Txt";
    adjustment.recNo = 7;
    adjustment.factor = 0.8f;
    adjustment.description = QStringLiteral("bi1:4");
    adjustment.noteColour = 65535;
    return adjustment;
}

// Runs the list in `dataFolder()` to its end.
void runListOf(const QString& listPath)
{
    ListRows rows(readAdjustList(listPath), listPath);
    AdjustmentRun run;
    runAdjustments(rows, run);
}

class KillRunChild : public AdjustTest
{
};

TEST_F(KillRunChild, RunsTheJobWhenAsked)
{
    const QString data = qEnvironmentVariable(ChildDataVariable);
    // The steps in the data folder and its neighbours (the notes and trendlines folder).
    if (!testsupport::armChildStop(QFileInfo(QDir(data).absolutePath()).path())) {
        GTEST_SKIP() << "runs only as the child of the kill tests";
    }
    frame::folders().ChtDataPath = data;
    frame::folders().ChtMiscPath = qEnvironmentVariable(ChildMiscVariable);
    const QString job = qEnvironmentVariable(ChildJobVariable);
    if (job == "recover") {
        recoverInterruptedRun(data);
    } else if (job == "manual") {
        applyManualAdjustment(fixtureManualAdjustment(data, frame::folders().ChtMiscPath));
    } else {
        runListOf(data + "Adjust.Lst");
    }
}

class KillRunTest : public AdjustTest
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        // Syncs cost nothing on a memory file system, so a kill at every step stays quick.
        const QString shm = QStringLiteral("/dev/shm");
        trees.emplace(QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
                          ? shm + "/lumo-killrun-XXXXXX"
                          : QDir::tempPath() + "/lumo-killrun-XXXXXX");
        ASSERT_TRUE(trees->isValid());
    }

    // A fresh folder tree "<name>/" with a data and a misc folder, made the folders in use.
    QString useTree(const QString& name)
    {
        const QString top = trees->path() + "/" + name + "/";
        QDir(top).removeRecursively();
        QDir().mkpath(top + "data");
        QDir().mkpath(top + "misc");
        frame::folders().ChtDataPath = top + "data/";
        frame::folders().ChtMiscPath = top + "misc/";
        platform::clearPathCache();
        tree = top;
        return top;
    }

    // The fixture folders in the tree in use; with `linkedTree`, the price files of QZA and QZE
    // and the notes of QZA are kept in its folder "store/", each behind a link in its folder.
    void writeTree()
    {
        writeFixtureFolder(dataFolder(), miscFolder());
        if (!linkedTree) {
            return;
        }
        for (const QString& file : linkedFiles) {
            testsupport::moveBehindLink(tree + file, tree + "store/" + QFileInfo(file).fileName(),
                                        "../store/" + QFileInfo(file).fileName());
        }
    }

    // Whether every file of a linked tree is still behind its link.
    void expectLinks() const
    {
        for (const QString& file : linkedFiles) {
            EXPECT_EQ(linkText(tree + file), "../store/" + QFileInfo(file).fileName())
                << file.toStdString();
        }
    }

    QString listPath() const { return dataFolder() + "Adjust.Lst"; }

    // Opens the list as the window does (a run cut short is put right first) and runs it.
    void openAndRun()
    {
        const Recovery recovery = recoverInterruptedRun(dataFolder());
        EXPECT_TRUE(recovery.problems.isEmpty()) << recovery.problems.join("; ").toStdString();
        ListRows rows(readAdjustList(listPath()), listPath());
        AdjustmentRun run;
        runAdjustments(rows, run);
        EXPECT_TRUE(run.context().problems.isEmpty())
            << run.context().problems.join("; ").toStdString();
    }

    bool runCutShortAt(long step, const char* job)
    {
        return runListCutShortAt(step, dataFolder(), miscFolder(), job);
    }

    void runList() { runListOf(listPath()); }

    // The fixture tree after one uninterrupted run, and how many file steps that run took.
    Snapshot referenceRun(long& steps)
    {
        const QString top = useTree("reference");
        writeTree();
        testsupport::armFileSteps(top);
        runList();
        steps = testsupport::fileSteps();
        testsupport::disarmFileSteps();
        return snapshot(top);
    }

    std::optional<QTemporaryDir> trees;
    QString tree;
    bool linkedTree = false;
    const QStringList linkedFiles = {"data/QZA.WDT", "data/QZE.WDT", "misc/QZA.Txt"};
};

TEST_F(KillRunTest, TheNewCodesPriceFileIsWholeWheneverACombiningCodeChangeIsCutShort)
{
    const auto writeFolder = [this] {
        writeNames(dataFolder(), {name("QZD"), name("QZE")});
        writePrices(dataFolder(), "QZD", series(20));
        writePrices(dataFolder(), "QZE", doubled(series(20)));
        write(listPath(), lines({"NC,QZD,,,Y,10MAR08,QZE,"}));
    };
    useTree("finished");
    writeFolder();
    runList();
    const QByteArray combined = read(dataFolder() + "QZE.WDT");

    int cuts = 0;
    for (long step = 1;; ++step) {
        useTree("cut");
        writeFolder();
        if (!runCutShortAt(step, "run")) {
            break;
        }
        ++cuts;
        SCOPED_TRACE("cut short before file step " + std::to_string(step));
        ASSERT_TRUE(exists(dataFolder() + "QZE.WDT"));
        const QByteArray e = read(dataFolder() + "QZE.WDT");
        EXPECT_TRUE(e == bytesOf(doubled(series(20))) || e == combined);
        EXPECT_EQ(read(dataFolder() + "Names.dat").size() % NameRecord::Size, 0);
        // The old code's history is whole under its own name or its set-aside name until the
        // change is done on file (its records before the change live on in the new code's).
        if (exists(dataFolder() + "QZD.WDT") || exists(dataFolder() + "QZD.Old")) {
            const QString oldCode = exists(dataFolder() + "QZD.WDT") ? "QZD.WDT" : "QZD.Old";
            EXPECT_EQ(read(dataFolder() + oldCode), bytesOf(series(20)));
        } else {
            // (The end of the run drops the rows marked "D" from the list.)
            const std::vector<AdjustItem> list = readAdjustList(listPath());
            EXPECT_TRUE(list.empty() || list.front().indicator() == AdjIndicator::Delete);
        }
    }
    EXPECT_GT(cuts, 10);
}

TEST_F(KillRunTest, ARunCutShortAtAnyStepIsPutRightWhenTheListIsOpenedAgain)
{
    long steps = 0;
    const Snapshot finished = referenceRun(steps);
    ASSERT_GT(steps, 20);
    // Two dozen points spread over the whole run cut every kind of item short (the kill loop
    // below takes every step).
    constexpr long Points = 24;
    for (long k = 0; k < Points; ++k) {
        const long step = 1 + k * steps / Points;
        SCOPED_TRACE("cut short before file step " + std::to_string(step));
        const QString top = useTree("cut");
        writeFixtureFolder(dataFolder(), miscFolder());
        ASSERT_TRUE(runCutShortAt(step, "run"));
        openAndRun();
        const QStringList diff = differences(snapshot(top), finished);
        ASSERT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
    }
}

TEST_F(KillRunTest, PuttingARunRightCanItselfBeCutShortAtAnyStep)
{
    // Two delistings: the first done on file, the second cut short once it had marked its name
    // entry. Putting that right takes the second back and writes the name file again without
    // the first; cut short anywhere in that, and put right again, it ends as one whole run.
    const auto writeFolder = [this] {
        writeNames(dataFolder(), {name("QZA"), name("QZB"), name("QZC")});
        for (const char* code : {"QZA", "QZB", "QZC"}) {
            writePrices(dataFolder(), QLatin1String(code), series(20));
        }
        write(listPath(), lines({"DC,QZA,,,Y,,,", "DC,QZC,,,Y,,,"}));
    };
    const QString reference = useTree("finished");
    writeFolder();
    runList();
    const Snapshot finished = snapshot(reference);

    const QString top = useTree("cut");
    long cut = 1;
    for (;; ++cut) {
        useTree("cut");
        writeFolder();
        ASSERT_TRUE(runCutShortAt(cut, "run"));
        if (names(dataFolder())[2].Mark != 0) {
            break;
        }
    }
    ASSERT_EQ(readAdjustList(listPath())[1].cell(AdjColumn), "Y");
    int cuts = 0;
    for (long again = 1;; ++again) {
        SCOPED_TRACE("putting right cut short before file step " + std::to_string(again));
        useTree("cut");
        writeFolder();
        ASSERT_TRUE(runCutShortAt(cut, "run"));
        const bool stopped = runCutShortAt(again, "recover");
        openAndRun();
        const QStringList diff = differences(snapshot(top), finished);
        ASSERT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
        if (!stopped) {
            break;
        }
        ++cuts;
    }
    EXPECT_GT(cuts, 5);
}

TEST_F(KillRunTest, TheJournalOfARunStillGoingOnIsLeftAlone)
{
    useTree("live");
    writeFixtureFolder(dataFolder(), miscFolder());
    // A run of the test's parent (a process that runs) was about to create tempdata.wdt.
    const QString tempdata = dataFolder() + "tempdata.wdt";
    write(tempdata, "in the making");
    QByteArray journal = "lumo-adjust-journal\t1\t" + QByteArray::number(qint64(::getppid())) +
                         "\nrow\t5\t" + QUrl::toPercentEncoding("NC,QZD,,,Y,10MAR08,QZE") +
                         "\nabsent\t" + QUrl::toPercentEncoding(tempdata) + "\n";
    write(dataFolder() + JournalFileName, journal);
    const Recovery recovery = recoverInterruptedRun(dataFolder());
    EXPECT_FALSE(recovery.found);
    EXPECT_TRUE(exists(tempdata));
    // No run begins beside it either.
    ListRows rows(readAdjustList(listPath()), listPath());
    AdjustmentRun run;
    EXPECT_FALSE(runAdjustments(rows, run));
    EXPECT_EQ(read(dataFolder() + "QZE.WDT"), bytesOf(doubled(series(20))));
    ASSERT_EQ(run.context().problems.size(), 1);
    EXPECT_TRUE(run.context().problems[0].contains("cut short"));
}

TEST_F(KillRunTest, ARunOverLinkedFilesCutShortAnywhereIsPutRightBehindTheLinks)
{
    linkedTree = true;
    const auto writeFolder = [this] {
        writeTree();
        write(listPath(), lines({"BI,QZA,,,Y,12MAR08,1,4", "NC,QZD,,,Y,10MAR08,QZE"}));
    };
    const QString reference = useTree("finished");
    writeFolder();
    runList();
    const Snapshot finished = snapshot(reference);
    ASSERT_NE(finished.at("store/QZA.WDT"), bytesOf(series(20)));
    ASSERT_NE(finished.at("store/QZE.WDT"), bytesOf(doubled(series(20))));

    int cuts = 0;
    for (long step = 1;; ++step) {
        SCOPED_TRACE("cut short before file step " + std::to_string(step));
        const QString top = useTree("cut");
        writeFolder();
        if (!runCutShortAt(step, "run")) {
            break;
        }
        ++cuts;
        openAndRun();
        expectLinks();
        const QStringList diff = differences(snapshot(top), finished);
        ASSERT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
    }
    EXPECT_GT(cuts, 10);
}

TEST_F(KillRunTest, ANewListingCutShortBehindALinkThatLedNowhereIsTakenBackBehindIt)
{
    // The name file is kept elsewhere and does not exist yet: the new listing creates it there.
    const auto writeFolder = [this] {
        testsupport::makeLink("../store/Names.dat", dataFolder() + "Names.dat");
        QDir().mkpath(tree + "store");
        writePrices(dataFolder(), "QZP", series(3));
        write(listPath(), lines({"NI,QZP,28MAR08,,Y,Quizport Holdings,071"}));
    };
    useTree("finished");
    writeFolder();
    runList();
    const QByteArray listed = read(tree + "store/Names.dat");
    ASSERT_EQ(listed.size(), NameRecord::Size);

    int takenBack = 0;
    for (long step = 1;; ++step) {
        SCOPED_TRACE("cut short before file step " + std::to_string(step));
        useTree("cut");
        writeFolder();
        if (!runCutShortAt(step, "run")) {
            break;
        }
        const Recovery recovery = recoverInterruptedRun(dataFolder());
        EXPECT_TRUE(recovery.problems.isEmpty()) << recovery.problems.join("; ").toStdString();
        EXPECT_EQ(linkText(dataFolder() + "Names.dat"), "../store/Names.dat");
        // The entry is there exactly when the row is done on file.
        const std::vector<AdjustItem> list = readAdjustList(listPath());
        const bool done = list.empty() || list.front().indicator() == AdjIndicator::Delete;
        if (done) {
            EXPECT_EQ(read(tree + "store/Names.dat"), listed);
        } else {
            EXPECT_FALSE(QFileInfo::exists(tree + "store/Names.dat"));
            ++takenBack;
        }
        openAndRun();
        EXPECT_EQ(linkText(dataFolder() + "Names.dat"), "../store/Names.dat");
        EXPECT_EQ(read(tree + "store/Names.dat"), listed);
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot),
                  QStringList({"Adjust.Lst", "Names.dat", "QZP.WDT"}));
        EXPECT_EQ(QDir(tree + "store").entryList(QDir::Files | QDir::Hidden),
                  QStringList({"Names.dat"}));
    }
    EXPECT_GT(takenBack, 2);
}

// The kill loop run by hand: LUMO_KILL_LOOP=n cuts the fixture list short n times at steps
// spread over the whole run, each time followed by a normal run, and prints what it found.
TEST_F(KillRunTest, KillLoopFigures)
{
    const int kills = qEnvironmentVariableIntValue("LUMO_KILL_LOOP");
    if (kills <= 0) {
        GTEST_SKIP() << "set LUMO_KILL_LOOP=n to run n kills";
    }
    long steps = 0;
    const Snapshot finished = referenceRun(steps);
    // Where each security's history must be found while a run is cut short; a delisted code
    // and the old code of a combining change may go once their row is done on file (row 6,
    // row 5 of the fixture list).
    struct Home
    {
        QStringList names;
        int row = 0;
    };
    const std::vector<Home> homes = {{{"QZA.WDT"}},
                                     {{"QZB.WDT", "QZB.Old"}, 6},
                                     {{"QZC.WDT", "QZM.WDT"}},
                                     {{"QZD.WDT", "QZD.Old"}, 5},
                                     {{"QZE.WDT"}},
                                     {{"QZF.WDT"}},
                                     {{"QZG.WDT"}},
                                     {{"QZH.WDT"}},
                                     {{"QZP.WDT"}}};
    const int fixtureRows =
        int(readAdjustList(QStringLiteral(LUMO_TEST_FIXTURES "/adjust/Adjust.Lst")).size());
    int cut = 0;
    int filesChecked = 0;
    int broken = 0;
    int homeless = 0;
    RunsAfterKills runs;
    for (int k = 0; k < kills; ++k) {
        const long step = 1 + long(k) * 7919 % steps;
        const QString top = useTree("loop");
        writeFixtureFolder(dataFolder(), miscFolder());
        if (!runCutShortAt(step, "run")) {
            continue;
        }
        ++cut;
        for (const auto& [name, bytes] : snapshot(top)) {
            const QString lower = name.toLower();
            const int size = lower.endsWith(".wdt") || lower.endsWith(".old") ? PriceRecord::Size
                             : lower.endsWith("names.dat")                    ? NameRecord::Size
                                                                              : 0;
            // (QZZ.Old stands for a file left for review, not a price file.)
            if (size > 0 && !QFileInfo(name).fileName().startsWith('.') &&
                !name.endsWith("QZZ.Old")) {
                ++filesChecked;
                broken += bytes.size() % size != 0 ? 1 : 0;
            }
        }
        const std::vector<AdjustItem> list = readAdjustList(listPath());
        for (const Home& home : homes) {
            bool found = false;
            for (const QString& n : home.names) {
                found = found || exists(dataFolder() + n);
            }
            const bool done = home.row > 0 &&
                              (int(list.size()) < fixtureRows ||
                               list[std::size_t(home.row - 1)].indicator() == AdjIndicator::Delete);
            homeless += found || done ? 0 : 1;
        }
        openAndRun();
        runs.add(snapshot(top), finished);
    }
    std::printf("kill loop: %d kills (file steps 1 to %ld), %d files checked after the kills, %d "
                "not whole, %d securities without their history under any name\n",
                cut, steps, filesChecked, broken, homeless);
    runs.report("after each normal run");
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(homeless, 0);
}

class ManualKillTest : public KillRunTest
{
protected:
    ManualAdjustment adjustment() const
    {
        return fixtureManualAdjustment(dataFolder(), miscFolder());
    }

    // The fixture tree before and after one uninterrupted adjustment, and how many file steps
    // the adjustment took.
    void referenceAdjustment()
    {
        const QString top = useTree("reference");
        writeTree();
        untouched = snapshot(top);
        testsupport::armFileSteps(top);
        EXPECT_FALSE(applyManualAdjustment(adjustment()).has_value());
        steps = testsupport::fileSteps();
        testsupport::disarmFileSteps();
        finished = snapshot(top);
        ASSERT_NE(finished.at("data/QZA.WDT"), untouched.at("data/QZA.WDT"));
        ASSERT_NE(finished.at("misc/QZA.Txt"), untouched.at("misc/QZA.Txt"));
    }

    // What the next start of Lumo does first.
    void nextStart()
    {
        const Recovery recovery = recoverInterruptedRun(dataFolder());
        EXPECT_TRUE(recovery.problems.isEmpty()) << recovery.problems.join("; ").toStdString();
    }

    bool adjustmentCutShortAt(long step, const char* job = "manual")
    {
        return runCutShortAt(step, job);
    }

    Snapshot untouched;
    Snapshot finished;
    long steps = 0;
};

TEST_F(ManualKillTest, ACutBetweenThePricesAndTheNotesIsTakenBackWholeAtTheNextStart)
{
    referenceAdjustment();
    // The first cut that leaves the prices adjusted and the notes not.
    QString top;
    for (long cut = 1;; ++cut) {
        top = useTree("cut");
        writeFixtureFolder(dataFolder(), miscFolder());
        ASSERT_TRUE(adjustmentCutShortAt(cut)) << "no cut leaves the prices and notes apart";
        if (read(dataFolder() + "QZA.WDT") == finished.at("data/QZA.WDT") &&
            read(miscFolder() + "QZA.Txt") == untouched.at("misc/QZA.Txt")) {
            break;
        }
    }
    nextStart();
    QStringList diff = differences(snapshot(top), untouched);
    EXPECT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();

    // Made again, it ends as one uninterrupted adjustment.
    EXPECT_FALSE(applyManualAdjustment(adjustment()).has_value());
    diff = differences(snapshot(top), finished);
    EXPECT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
}

TEST_F(ManualKillTest, PuttingItRightCanItselfBeCutShortAtAnyStep)
{
    referenceAdjustment();
    // Cut short once both files were replaced, before the adjustment was noted made.
    long cut = 1;
    for (;; ++cut) {
        useTree("cut");
        writeFixtureFolder(dataFolder(), miscFolder());
        ASSERT_TRUE(adjustmentCutShortAt(cut));
        if (read(miscFolder() + "QZA.Txt") == finished.at("misc/QZA.Txt")) {
            break;
        }
    }
    int cuts = 0;
    for (long again = 1;; ++again) {
        SCOPED_TRACE("putting right cut short before file step " + std::to_string(again));
        const QString top = useTree("cut");
        writeFixtureFolder(dataFolder(), miscFolder());
        ASSERT_TRUE(adjustmentCutShortAt(cut));
        const bool stopped = adjustmentCutShortAt(again, "recover");
        nextStart();
        const QStringList diff = differences(snapshot(top), untouched);
        ASSERT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
        if (!stopped) {
            break;
        }
        ++cuts;
    }
    EXPECT_GT(cuts, 2);
}

TEST_F(ManualKillTest, AJournalThatCannotBePutRightRefusesTheAdjustment)
{
    const QString top = useTree("refused");
    writeFixtureFolder(dataFolder(), miscFolder());
    // A run of the test's parent (a process that runs) is at work beside the list.
    write(dataFolder() + JournalFileName,
          "lumo-adjust-journal\t1\t" + QByteArray::number(qint64(::getppid())) + "\n");
    const Snapshot before = snapshot(top);
    const int error = testutil::errorOf([&] { applyManualAdjustment(adjustment()); });
    EXPECT_EQ(error, 58);
    EXPECT_TRUE(snapshot(top) == before);
}

TEST_F(ManualKillTest, ALinkedPriceFileCutShortAnywhereIsPutBackBehindItsLink)
{
    linkedTree = true;
    referenceAdjustment();
    ASSERT_NE(finished.at("store/QZA.WDT"), untouched.at("store/QZA.WDT"));
    int cuts = 0;
    int takenBack = 0;
    for (long step = 1;; ++step) {
        SCOPED_TRACE("cut short before file step " + std::to_string(step));
        const QString top = useTree("cut");
        writeTree();
        if (!adjustmentCutShortAt(step)) {
            break;
        }
        ++cuts;
        nextStart();
        expectLinks();
        if (differences(snapshot(top), untouched).isEmpty()) {
            ++takenBack;
            EXPECT_FALSE(applyManualAdjustment(adjustment()).has_value());
        }
        const QStringList diff = differences(snapshot(top), finished);
        ASSERT_TRUE(diff.isEmpty()) << diff.join("\n").toStdString();
    }
    EXPECT_GT(takenBack, 5);
    EXPECT_GT(cuts, takenBack);
}

// The kill loop run by hand: LUMO_KILL_LOOP=n cuts an adjustment by hand short n times at steps
// spread over all its file work, starts the program again each time (which puts it right), makes
// the adjustment again when it was taken back, and prints what it found.
TEST_F(ManualKillTest, KillLoopFigures)
{
    const int kills = qEnvironmentVariableIntValue("LUMO_KILL_LOOP");
    if (kills <= 0) {
        GTEST_SKIP() << "set LUMO_KILL_LOOP=n to run n kills";
    }
    referenceAdjustment();
    int cut = 0;
    int broken = 0;
    int made = 0;
    int takenBack = 0;
    int apart = 0;
    RunsAfterKills runs;
    for (int k = 0; k < kills; ++k) {
        const long step = 1 + long(k) * 7919 % steps;
        const QString top = useTree("loop");
        writeFixtureFolder(dataFolder(), miscFolder());
        if (!adjustmentCutShortAt(step)) {
            continue;
        }
        ++cut;
        broken += read(dataFolder() + "QZA.WDT").size() % PriceRecord::Size != 0 ? 1 : 0;
        nextStart();
        const Snapshot started = snapshot(top);
        if (differences(started, finished).isEmpty()) {
            ++made;
        } else if (differences(started, untouched).isEmpty()) {
            ++takenBack;
            // The user finds the history as it was and makes the adjustment again.
            EXPECT_FALSE(applyManualAdjustment(adjustment()).has_value());
        } else {
            ++apart;
        }
        runs.add(snapshot(top), finished);
    }
    std::printf("manual kill loop: %d kills (file steps 1 to %ld), %d price files not whole; at "
                "the next start %d adjustments found made, %d taken back whole, %d with prices "
                "and notes apart\n",
                cut, steps, broken, made, takenBack, apart);
    runs.report("after making again those taken back");
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(apart, 0);
}

} // namespace
