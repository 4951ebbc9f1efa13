// Data files that are symbolic links to files kept elsewhere: every item of the adjustment list,
// and an adjustment by hand, gives the file a link leads to what it gives a plain file, and a
// link stays a link (under the new code's name when the item moves the file). A run or an
// adjustment taken back puts the file back behind its link.
#include "adjust/manualapply.h"
#include "adjust/runjournal.h"
#include "platform/atomicfile.h"
#include "platform/files.h"

#include "listrunfixture.h"
#include "support/symlinks.h"

#include <functional>

using namespace adjust;
using namespace adjtest;
using testsupport::Files;
using testsupport::filesOf;
using testsupport::LinkKind;
using testsupport::linkText;

namespace {

// One item of the list, or an adjustment by hand, and a file it changes.
struct Road
{
    const char* what;
    bool notes;         // the file lies in the notes folder, not the data folder
    const char* file;   // the file the road changes
    const char* endsAs; // the name the file has after the run; empty when the run deletes it
    const char* item;   // the list's only row; none for the adjustment by hand
};

class AdjustDataLinks : public AdjustTest
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        other = mkdir("revizid/kept/");
    }

    QString listPath() const { return dataFolder() + "Adjust.Lst"; }

    void clearFolders()
    {
        for (const QString& folder : {dataFolder(), miscFolder(), other}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        platform::clearPathCache();
    }

    void runRoad(const Road& road)
    {
        if (!road.item) {
            ManualAdjustment adjustment;
            adjustment.code = QStringLiteral("QZA");
            adjustment.pricePath = dataFolder() + "QZA.WDT";
            adjustment.notesPath = miscFolder() + "QZA.Txt";
            adjustment.recNo = 7;
            adjustment.factor = 0.8;
            adjustment.description = QStringLiteral("bi1:4");
            adjustment.noteColour = 65535;
            const std::optional<platform::RuntimeError> notesError =
                applyManualAdjustment(adjustment);
            EXPECT_FALSE(notesError) << notesError->description().toStdString();
            return;
        }
        write(listPath(), lines({road.item}));
        ListRows rows(readAdjustList(listPath()), listPath());
        AdjustmentRun run;
        ASSERT_TRUE(runAdjustments(rows, run));
        EXPECT_TRUE(run.context().problems.isEmpty())
            << run.context().problems.join("; ").toStdString();
    }

    QString other;
};

} // namespace

TEST_F(AdjustDataLinks, EveryAdjustmentGivesTheLinkedFileWhatAPlainFileGetsAndKeepsTheLink)
{
    const Road roads[] = {
        {"a bonus issue", false, "QZA.WDT", "QZA.WDT", "BI,QZA,,,Y,12MAR08,1,4"},
        {"a dividend", false, "QZG.WDT", "QZG.WDT", "DI,QZG,,,Y,12MAR08,,,25"},
        {"a price correction", false, "QZH.WDT", "QZH.WDT", "PC,QZH,,,Y,07MAR08,C:1.23 V:5000"},
        {"a bonus issue's notes", true, "QZA.Txt", "QZA.Txt", "BI,QZA,,,Y,12MAR08,1,4"},
        {"a code change combining into the file", false, "QZE.WDT", "QZE.WDT",
         "NC,QZD,,,Y,10MAR08,QZE"},
        {"a code change combining from the file", false, "QZD.WDT", "", "NC,QZD,,,Y,10MAR08,QZE"},
        {"a code change moving the file", false, "QZC.WDT", "QZM.WDT", "NC,QZC,,,Y,10MAR08,QZM"},
        {"a code change's name file", false, "Names.dat", "Names.dat", "NC,QZC,,,Y,10MAR08,QZM"},
        {"a delisting", false, "QZB.WDT", "", "DC,QZB,,,Y,,,"},
        {"a delisting's name file", false, "Names.dat", "Names.dat", "DC,QZB,,,Y,,,"},
        {"a new listing's name file", false, "Names.dat", "Names.dat",
         "NI,QZP,28MAR08,,Y,Quizport Holdings,071"},
        {"an adjustment by hand", false, "QZA.WDT", "QZA.WDT", nullptr},
        {"an adjustment by hand's notes", true, "QZA.Txt", "QZA.Txt", nullptr},
    };
    const std::optional<QString> shm = testsupport::folderOnAnotherFileSystem(root);
    std::optional<QTemporaryDir> elsewhere;
    if (shm) {
        elsewhere.emplace(*shm + "/lumo-links-XXXXXX");
    }
    for (const Road& road : roads) {
        const QString folder = road.notes ? miscFolder() : dataFolder();
        clearFolders();
        writeFixtureFolder(dataFolder(), miscFolder());
        runRoad(road);
        const Files plainData = filesOf(dataFolder());
        const Files plainNotes = filesOf(miscFolder());

        const std::optional<QString> elsewhereDir =
            elsewhere ? std::optional<QString>(elsewhere->path() + "/") : std::nullopt;
        for (const LinkKind& kind : testsupport::linkKinds(folder, other, elsewhereDir)) {
            SCOPED_TRACE(std::string(road.what) + ", the link " + kind.what);
            clearFolders();
            if (elsewhereDir) {
                QDir(*elsewhereDir).removeRecursively();
                QDir().mkpath(*elsewhereDir);
            }
            writeFixtureFolder(dataFolder(), miscFolder());
            const QByteArray before = read(folder + road.file);
            const QString file = testsupport::linkAway(folder, road.file, kind);
            const QString text = linkText(folder + road.file);
            runRoad(road);

            EXPECT_FALSE(QFileInfo(file).isSymLink());
            Files data = filesOf(dataFolder());
            Files notes = filesOf(miscFolder());
            Files& linkedFolder = road.notes ? notes : data;
            if (*road.endsAs) {
                EXPECT_EQ(linkText(folder + road.endsAs), text);
                EXPECT_EQ(read(file), (road.notes ? plainNotes : plainData).at(road.endsAs));
            } else {
                // Deleting a link deletes the link: the file it led to stays as it was.
                EXPECT_FALSE(QFileInfo(folder + road.file).isSymLink());
                EXPECT_EQ(read(file), before);
            }
            if (kind.folder == folder) {
                linkedFolder.erase(QFileInfo(file).fileName());
            } else {
                EXPECT_EQ(filesOf(kind.folder).size(), 1u);
            }
            EXPECT_TRUE(data == plainData);
            EXPECT_TRUE(notes == plainNotes);
        }
    }
}

TEST_F(AdjustDataLinks, TakingBackAChangeThroughALinkPutsTheFileBackAndKeepsTheLink)
{
    // Each kind of change a row takes back: a file replaced through a link, a file created
    // through a link that led nowhere yet, bytes written in place through a link, and a link
    // renamed, as the steps of one row.
    const QString data = dataFolder();
    write(other + "QZA.WDT", "prices");
    testsupport::makeLink("../kept/QZA.WDT", data + "QZA.WDT");
    testsupport::makeLink("../kept/QZB.WDT", data + "QZB.WDT");
    write(other + "Names.dat", "names");
    testsupport::makeLink(other + "Names.dat", data + "Names.dat");
    testsupport::makeLink("../kept/QZC.WDT", data + "QZC.WDT");
    write(other + "QZC.WDT", "moved");

    RunJournal journal;
    journal.open(data);
    journal.beginRow(1, parseItemLine("BI,QZA,,,Y,12MAR08,1,4"));
    journal.keep(data + "QZA.WDT");
    platform::writeFileAtomically(data + "QZA.WDT", "adjusted");
    journal.keep(data + "qzb.wdt");
    platform::writeFileAtomically(data + "QZB.WDT", "created");
    journal.keepBytes(data + "Names.dat", 2, 3);
    {
        QFile names(data + "Names.dat");
        ASSERT_TRUE(names.open(QIODevice::ReadWrite));
        names.seek(2);
        names.write("MEDIUM");
    }
    journal.keep(data + "QZM.WDT");
    journal.keep(data + "QZC.WDT");
    platform::name(data + "QZC.WDT", data + "QZM.WDT");
    ASSERT_EQ(read(other + "QZB.WDT"), "created");
    ASSERT_EQ(read(other + "Names.dat"), "naMEDIUM");

    journal.undoRow();
    journal.close();
    EXPECT_EQ(linkText(data + "QZA.WDT"), "../kept/QZA.WDT");
    EXPECT_EQ(read(other + "QZA.WDT"), "prices");
    EXPECT_EQ(linkText(data + "QZB.WDT"), "../kept/QZB.WDT");
    EXPECT_FALSE(QFileInfo::exists(other + "QZB.WDT"));
    EXPECT_EQ(linkText(data + "Names.dat"), other + "Names.dat");
    EXPECT_EQ(read(other + "Names.dat"), "names");
    EXPECT_EQ(linkText(data + "QZC.WDT"), "../kept/QZC.WDT");
    EXPECT_FALSE(QFileInfo(data + "QZM.WDT").isSymLink());
    EXPECT_EQ(read(other + "QZC.WDT"), "moved");
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot),
              QStringList({"Names.dat", "QZA.WDT", "QZB.WDT", "QZC.WDT"}));
    EXPECT_EQ(QDir(other).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Names.dat", "QZA.WDT", "QZC.WDT"}));
}

TEST_F(AdjustDataLinks, ALinkThatNeverLeadsToAFileRefusesTheItemAndSaysSo)
{
    writeFixtureFolder(dataFolder(), miscFolder());
    // An older set-aside file that is a link round in a circle: the code change cannot keep it.
    testsupport::makeLink("QZE.Old", dataFolder() + "QZE.Old");
    const QByteArray before = read(dataFolder() + "QZE.WDT");
    write(listPath(), lines({"NC,QZD,,,Y,10MAR08,QZE"}));
    ListRows rows(readAdjustList(listPath()), listPath());
    AdjustmentRun run;
    ASSERT_TRUE(runAdjustments(rows, run));
    EXPECT_EQ(run.context().problems,
              QStringList{"QZD: code change to QZE not made (" + dataFolder() +
                          "QZE.Old is a link that never leads to a file)"});
    EXPECT_EQ(read(dataFolder() + "QZE.WDT"), before);
    EXPECT_EQ(linkText(dataFolder() + "QZE.Old"), "QZE.Old");
    EXPECT_EQ(read(listPath()), lines({"NC,QZD,,,Y,10MAR08,QZE,,,,,,,,,"}));
}
