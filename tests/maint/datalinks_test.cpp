// Data files that are symbolic links to files kept elsewhere: every maintenance job that rewrites
// a data file leaves the link a link and gives the file it leads to what it gives a plain file;
// one that cannot write through the link changes nothing and says that the file is a link.
#include "maintfixture.h"

#include "maint/advancedecline.h"
#include "maint/datacheck.h"
#include "maint/duplicatedates.h"
#include "maint/filejobs.h"
#include "maint/mergefiles.h"
#include "maint/removedate.h"
#include "maint/removelisted.h"
#include "support/filesteps.h"
#include "support/symlinks.h"

#include <functional>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using namespace mainttest;
using data::PriceRecord;
using testsupport::Files;
using testsupport::filesOf;
using testsupport::LinkKind;
using testsupport::linkText;

namespace {

// A job that rewrites one file of the data folder.
struct Road
{
    const char* what;
    const char* file;                 // the file of the data folder it rewrites
    std::function<void()> writeFiles; // the folders before the job, that file a plain one
    std::function<void()> run;
};

class DataLinks : public MaintTest
{
protected:
    QString sourceDir() const { return outDir(); }

    // Empties the test's folders for the next case.
    void clearFolders()
    {
        for (const QString& folder : {dataDir(), otherDir(), outDir()}) {
            for (const QString& name : QDir(folder).entryList(
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                QFile::remove(folder + name);
            }
        }
        platform::clearPathCache();
    }

    void mergeRoad(std::vector<Road>& roads, const char* what, std::vector<PriceRecord> incoming,
                   std::vector<PriceRecord> existing)
    {
        roads.push_back({what, "ZQA.WDT",
                         [=, this] {
                             writeNames({security("ZQA")});
                             writePrices("ZQA.WDT", existing);
                             writePrices(sourceDir() + "ZQA.WDT", incoming);
                         },
                         [this] { maint::transferPriceFile(sourceDir(), dataDir(), "ZQA.WDT"); }});
    }

    std::vector<Road> roads()
    {
        std::vector<Road> all;
        mergeRoad(all, "a merge whose incoming file replaces the file", months(199901, 200606, 1),
                  months(200001, 200512, 2));
        mergeRoad(all, "a merge of the incoming lead and the file", months(200001, 200512, 1),
                  months(200301, 200606, 2));
        mergeRoad(all, "a merge of the file's lead and the incoming file",
                  months(200301, 200606, 1), months(200001, 200512, 2));
        all.push_back({"the removal of duplicate dates", "ZQA.WDT",
                       [this] {
                           writePrices("ZQA.WDT", {day("20240102", 1, 0), day("20240102", 2, 50),
                                                   day("20240103", 3)});
                       },
                       [this] { maint::removeDuplicateDates(path("ZQA.WDT")); }});
        all.push_back({"the removal of a date", "ZQA.WDT",
                       [this] { writePrices("ZQA.WDT", series(10)); },
                       [this] { maint::removeDate(path("ZQA.WDT"), "20240105", true); }});
        all.push_back({"the data check's repair", "ZQA.WDT",
                       [this] {
                           writePrices("ZQA.WDT", {day("20240102", 2.5f), day("20240103", 0),
                                                   day("20240104", 2.6f)});
                       },
                       [this] { maint::checkPriceFile(path("ZQA.WDT"), 60); }});
        all.push_back({"the advance/decline totals", "ZQA.WDT",
                       [this] {
                           writePrices("ZQA.WDT", {day("20240102", 5, 0, 1, 300, 200),
                                                   day("20240103", 5, 0, 1, 150, 40)});
                       },
                       [this] { maint::recomputeTotalsOfFile(path("ZQA.WDT"), 1000); }});
        all.push_back({"the removal of listed securities from the name file", "Names.dat",
                       [this] {
                           writeNames({security("ZQA"), security("ZQB"), security("ZQC")});
                       },
                       [this] { maint::rewriteNamesWithout(dataDir(), {"ZQB"}); }});
        return all;
    }
};

} // namespace

TEST_F(DataLinks, EveryRewriteGivesTheLinkedFileWhatAPlainFileGetsAndKeepsTheLink)
{
    const std::optional<QString> shm = testsupport::folderOnAnotherFileSystem(dataDir());
    std::optional<QTemporaryDir> elsewhere;
    if (shm) {
        elsewhere.emplace(*shm + "/lumo-links-XXXXXX");
    }
    const std::optional<QString> elsewhereDir =
        elsewhere ? std::optional<QString>(elsewhere->path() + "/") : std::nullopt;
    for (const Road& road : roads()) {
        clearFolders();
        road.writeFiles();
        road.run();
        const Files plain = filesOf(dataDir());
        ASSERT_TRUE(plain.count(road.file)) << road.what;

        for (const LinkKind& kind : testsupport::linkKinds(dataDir(), otherDir(), elsewhereDir)) {
            SCOPED_TRACE(std::string(road.what) + ", the link " + kind.what);
            clearFolders();
            if (elsewhereDir) {
                QDir(*elsewhereDir).removeRecursively();
                QDir().mkpath(*elsewhereDir);
            }
            road.writeFiles();
            const QString file = testsupport::linkAway(dataDir(), road.file, kind);
            const QString link = path(road.file);
            const QString text = linkText(link);
            road.run();

            EXPECT_EQ(linkText(link), text);
            EXPECT_FALSE(QFileInfo(file).isSymLink());
            EXPECT_EQ(bytes(file), plain.at(road.file));
            // The rest of the data folder as the job leaves it beside a plain file, and nothing
            // beside the file the link leads to.
            Files linked = filesOf(dataDir());
            if (kind.folder == dataDir()) {
                linked.erase(QFileInfo(file).fileName());
            } else {
                EXPECT_EQ(filesOf(kind.folder).size(), 1u);
            }
            EXPECT_TRUE(linked == plain);
        }
    }
}

TEST_F(DataLinks, AJobThatCannotWriteThroughALinkChangesNothingAndSaysItIsALink)
{
    // The file the link leads to may not be written.
    writePrices(otherDir() + "ZQA.WDT", {day("20240102", 1, 0), day("20240102", 2, 50)});
    testsupport::makeLink("../other/ZQA.WDT", path("ZQA.WDT"));
    makeReadOnly(otherDir() + "ZQA.WDT");
    const Files before = filesOf(otherDir());
    try {
        maint::removeDuplicateDates(path("ZQA.WDT"));
        ADD_FAILURE() << "a read-only file was replaced through its link";
    } catch (const maint::FileJobError& e) {
        EXPECT_EQ(e.number(), 75);
        // The file the link leads to is named by its real path.
        const QString file = QFileInfo(otherDir() + "ZQA.WDT").canonicalFilePath();
        EXPECT_EQ(maint::fileFailureText(e).toStdString(),
                  ("Cannot change " + path("ZQA.WDT") + "\n" + path("ZQA.WDT") + " is a link to " +
                   file + ": Path/File access error (error 75)")
                      .toStdString());
    }
    EXPECT_EQ(linkText(path("ZQA.WDT")), "../other/ZQA.WDT");
    EXPECT_TRUE(filesOf(otherDir()) == before);
    EXPECT_EQ(filesIn(dataDir()), QStringList({"ZQA.WDT"}));

    // A merge whose ".Old" file is a link that leads round in a circle: the file it would have
    // kept cannot be kept, so the destination stays as it was.
    writeNames({security("ZQB")});
    writePrices("ZQB.WDT", months(200001, 200512, 2));
    writePrices(sourceDir() + "ZQB.WDT", months(200301, 200606, 1));
    testsupport::makeLink("ZQB.Old", path("ZQB.Old"));
    const QByteArray existing = bytes("ZQB.WDT");
    try {
        maint::transferPriceFile(sourceDir(), dataDir(), "ZQB.WDT");
        ADD_FAILURE() << "merged without keeping the former file";
    } catch (const maint::FileJobError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.description().toStdString(),
                  (path("ZQB.Old") + " is a link that never leads to a file").toStdString());
    }
    EXPECT_EQ(bytes("ZQB.WDT"), existing);
    EXPECT_EQ(linkText(path("ZQB.Old")), "ZQB.Old");
    EXPECT_FALSE(exists("ZQB.TMP"));
}

TEST_F(DataLinks, AMergeIntoALinkedFileCutShortAndRunAgainLeavesWhatOneRunLeaves)
{
    // A merge into a price file that is a link, killed just before each of its file steps in
    // turn and then made again, as its user would after the next start: the folders hold what
    // one uninterrupted merge leaves, no scratch file beside the link, the link still a link and
    // the file it leads to merged.
    struct Case
    {
        const char* what;
        std::vector<PriceRecord> incoming;
        std::vector<PriceRecord> existing;
    };
    const Case cases[] = {
        {"the incoming file replaces the file", months(199901, 200606, 1),
         months(200001, 200512, 2)},
        {"the incoming lead, then the file", months(200001, 200512, 1), months(200301, 200606, 2)},
    };
    // Each run has folders of its own, laid down by another process: this one sweeps what the
    // kill left in a folder at its first save there, as the next start of the program does.
    QTemporaryDir dir;
    int runs = 0;
    for (const Case& c : cases) {
        for (const bool besideTheLink : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (besideTheLink ? ", the file beside the link"
                                                              : ", the file in another folder"));
            const auto layDown = [&](const QString& root) {
                for (const char* folder : {"data", "elsewhere", "source"}) {
                    QDir().mkpath(root + folder);
                }
                data::rewriteRecords(root + "data/Names.dat",
                                     std::vector<data::NameRecord>{security("ZQA")});
                data::rewriteRecords(root + "data/ZQA.WDT", c.existing);
                data::rewriteRecords(root + "source/ZQA.WDT", c.incoming);
                if (besideTheLink) {
                    testsupport::moveBehindLink(root + "data/ZQA.WDT", root + "data/kept-ZQA.WDT",
                                                "kept-ZQA.WDT");
                } else {
                    testsupport::moveBehindLink(root + "data/ZQA.WDT", root + "elsewhere/ZQA.WDT",
                                                "../elsewhere/ZQA.WDT");
                }
                platform::clearPathCache();
            };
            const auto layDownApart = [&](const QString& root) {
                const pid_t child = ::fork();
                if (child == 0) {
                    layDown(root);
                    ::_exit(0);
                }
                int status = 0;
                ::waitpid(child, &status, 0);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            };
            const auto merge = [](const QString& root) {
                maint::transferPriceFile(root + "source", root + "data", "ZQA.WDT");
            };
            const auto state = [](const QString& root) {
                return std::make_tuple(filesOf(root + "data/"), filesOf(root + "elsewhere/"),
                                       linkText(root + "data/ZQA.WDT"));
            };

            const QString finished = dir.path() + QStringLiteral("/run%1/").arg(runs++);
            layDownApart(finished);
            testsupport::armFileSteps(finished);
            merge(finished);
            const int steps = testsupport::fileSteps();
            testsupport::disarmFileSteps();
            const auto expected = state(finished);
            ASSERT_GT(steps, 2);

            for (int step = 1; step <= steps; ++step) {
                SCOPED_TRACE("killed before its file step " + std::to_string(step));
                const QString root = dir.path() + QStringLiteral("/run%1/").arg(runs++);
                layDownApart(root);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    testsupport::armFileSteps(root, step);
                    try {
                        merge(root);
                    } catch (...) {
                        ::_exit(2);
                    }
                    ::_exit(0);
                }
                int status = 0;
                ::waitpid(child, &status, 0);
                ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
                platform::clearPathCache();
                merge(root);
                const auto now = state(root);
                EXPECT_TRUE(std::get<0>(now) == std::get<0>(expected))
                    << "the data folder holds " << filesIn(root + "data/").join(", ").toStdString();
                EXPECT_TRUE(std::get<1>(now) == std::get<1>(expected))
                    << "the file's folder holds "
                    << filesIn(root + "elsewhere/").join(", ").toStdString();
                EXPECT_EQ(std::get<2>(now), std::get<2>(expected));
            }
        }
    }
}
