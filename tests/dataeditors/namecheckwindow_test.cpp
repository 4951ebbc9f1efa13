#include "data/namecheck.h"
#include "dataeditors/namecheckwindow.h"

#include "data/datafoldertest.h"
#include "platform/ui/repaintpacer.h"
#include "support/eventwatch.h"

#include <QFile>

using namespace data;
using datatest::listBytes;
using datatest::security;
using frame::AnswerCancel;
using frame::AnswerNo;
using frame::AnswerYes;
using frame::AnswerYesToAll;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

class NameFileCheck : public datatest::DataFolderTest
{
protected:
    ~NameFileCheck() override { closeWindow(NameData::instance()); }

    // Queues the button of the next four-answer question, checking its heading.
    static void answer(qint16 button, const char* heading)
    {
        script().window<frame::YesToAll>(
            [button, heading](frame::YesToAll& q) {
                EXPECT_EQ(q.Label2->text(), QString::fromLatin1(heading));
                q.Command1[button]->press();
            },
            QStringLiteral("YesToAll"));
    }
    // The questions asked, in order.
    static QStringList questions()
    {
        QStringList asked;
        for (const platform::DialogRecord& r : dialogLog()) {
            if (r.kind == "window" && r.text == "YesToAll") {
                asked.append(r.answer);
            }
        }
        return asked;
    }
    void writeNames(const std::vector<NameRecord>& records)
    {
        rewriteRecords(path(QStringLiteral("Names.dat")), records);
    }
    NameData& run()
    {
        NameData& w = NameData::instance();
        w.show();
        EXPECT_EQ(w.left(), 0);
        EXPECT_FALSE(w.Label1->isEnabled());
        EXPECT_FALSE(w.Label2->isEnabled());
        w.Command4->press();
        return w;
    }
};

} // namespace

TEST_F(NameFileCheck, RemovedEntriesGoInOneSortedRewriteAndTheListsAreReLinked)
{
    std::vector<NameRecord> records = {
        security(QStringLiteral("KPW"), 12), security(QStringLiteral("ACM"), 1, 5),
        security(QStringLiteral("GLX"), 1),  security(QStringLiteral("BRX"), 1),
        security(QStringLiteral("CWL"), 3),
    };
    records[1].Mark = 9; // marked by an adjustment run: kept with its mark
    writeNames(records);
    priceFiles({"kpw.wdt", "ACM.WDT", "CWL.Wdt"}); // any letter case
    writeBytes(list('A'), listBytes({{5, "CWL"}, {4, "BRX"}, {1, "KPW"}}));
    const QByteArray before = readBytes(path(QStringLiteral("Names.dat")));

    answer(AnswerYes, "No Data File"); // GLX
    answer(AnswerNo, "No Data File");  // BRX
    NameData& w = run();

    EXPECT_FALSE(w.isLoaded()); // closed at the end of the run
    EXPECT_FALSE(frame::TaskBox::instance().isLoaded());
    // The backup holds the file as it was just before the rewrite: GLX already marked.
    QByteArray marked = before;
    marked[2 * NameRecord::Size] = 1;
    EXPECT_EQ(readBytes(path(QStringLiteral("names.bak"))), marked);
    // By category, record type and code, entries not asked about included.
    EXPECT_EQ(nameCodes(), QStringList({"BRX", "ACM", "CWL", "KPW"}));
    EXPECT_EQ(nameFile()[1].Mark, 9);
    EXPECT_EQ(readBytes(list('A')), listBytes({{3, "CWL"}, {1, "BRX"}, {4, "KPW"}}));
    EXPECT_EQ(current().CurCode, "");
    EXPECT_EQ(current().CurDataFile, "CWL.WDT");
}

TEST_F(NameFileCheck, TheQuestionsNameTheCode)
{
    writeNames({security(QStringLiteral("GLX"))});
    priceFiles({"KPW.WDT"});
    script().window<frame::YesToAll>([](frame::YesToAll& q) {
        EXPECT_EQ(q.Label1->text(),
                  "Name File Entry exists for GLX but NO Data file.\r\n\r\nRemove entry ?");
        EXPECT_TRUE(NameData::instance().Label2->isEnabled());
        EXPECT_EQ(NameData::instance().Label3->text(), "GLX");
        q.Command1[AnswerNo]->press();
    });
    script().window<frame::YesToAll>([](frame::YesToAll& q) {
        EXPECT_EQ(q.Label1->text(),
                  "Data file exists for KPW but NO Name file entry.\r\n\r\nAdd entry ?");
        EXPECT_EQ(q.Label2->text(), "No Name File Entry");
        EXPECT_TRUE(NameData::instance().Label1->isEnabled());
        q.Command1[AnswerNo]->press();
    });
    run();
}

TEST_F(NameFileCheck, AnsweringNoToEverythingChangesNothing)
{
    writeNames({security(QStringLiteral("GLX")), security(QStringLiteral("ACM"))});
    priceFiles({"ACM.WDT", "KPW.WDT"});
    const QByteArray before = readBytes(path(QStringLiteral("Names.dat")));
    answer(AnswerNo, "No Data File");
    answer(AnswerNo, "No Name File Entry");
    run();
    EXPECT_EQ(readBytes(path(QStringLiteral("Names.dat"))), before);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("names.bak"))));
}

TEST_F(NameFileCheck, YesToAllHoldsForItsOwnPhaseOnly)
{
    names({"GLX", "ACM", "HBR", "BRX"});
    priceFiles({"ACM.WDT", "FTH.WDT", "DNV.WDT"});
    answer(AnswerYesToAll, "No Data File");       // GLX, then HBR and BRX unasked
    answer(AnswerYesToAll, "No Name File Entry"); // DNV, then FTH unasked
    run();
    EXPECT_EQ(questions().size(), 2);
    EXPECT_EQ(nameCodes(), QStringList({"ACM", "DNV", "FTH"}));
}

TEST_F(NameFileCheck, AddedEntriesAreLiveAndFoundByLaterFiles)
{
    std::vector<NameRecord> records = {security(QStringLiteral("ACM"))};
    records[0].Mark = 9;
    records[0].BandAbove = 7;
    records[0].Id = QStringLiteral("S");
    writeNames(records);
    // Two files of one code: the entry added for the first is found for the second.
    priceFiles({"ACM.WDT", "dnv.WDT", "DNV.wdt"});
    answer(AnswerYes, "No Name File Entry");
    run();
    EXPECT_EQ(questions().size(), 1);
    const std::vector<NameRecord> after = nameFile();
    ASSERT_EQ(after.size(), 2u);
    // Nothing of the record read before it: mark 0, bands 0, Id blank.
    EXPECT_EQ(after[1].encode(), newNameEntry(QStringLiteral("DNV")).encode());
    EXPECT_EQ(after[1].Mark, 0);
    EXPECT_EQ(after[1].BandAbove, 0);
    EXPECT_EQ(after[1].Id, " ");
}

TEST_F(NameFileCheck, FilesWhoseNamesCannotBeCodesAreNamedAndNeverAdded)
{
    names({"ACM"});
    priceFiles({"ACM.WDT", "COPPERWELL.WDT", "A B.WDT", "KPW.WDT"});
    answer(AnswerYes, "No Name File Entry"); // KPW only
    script().answer(MsgAnswer::OK);
    run();
    EXPECT_EQ(nameCodes(), QStringList({"ACM", "KPW"}));
    const platform::DialogRecord& last = dialogLog().back();
    EXPECT_EQ(last.title, "Name File - Data Files Check");
    EXPECT_TRUE(last.text.endsWith("\r\n\r\nA B.WDT\r\nCOPPERWELL.WDT")) << last.text.toStdString();
}

TEST_F(NameFileCheck, CancelInThePhaseOfRemovalsLeavesNoMarkBehind)
{
    names({"GLX", "HBR", "BRX"});
    const QByteArray before = readBytes(path(QStringLiteral("Names.dat")));
    answer(AnswerYes, "No Data File");    // GLX marked
    answer(AnswerCancel, "No Data File"); // HBR: abandon
    NameData& w = run();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(frame::TaskBox::instance().isLoaded());
    EXPECT_EQ(readBytes(path(QStringLiteral("Names.dat"))), before);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("names.bak"))));
}

TEST_F(NameFileCheck, CancelInThePhaseOfAdditionsKeepsWhatWasAdded)
{
    names({"ACM"});
    priceFiles({"ACM.WDT", "BRX.WDT", "CWL.WDT"});
    answer(AnswerYes, "No Name File Entry");
    answer(AnswerCancel, "No Name File Entry");
    run();
    EXPECT_EQ(nameCodes(), QStringList({"ACM", "BRX"}));
}

TEST_F(NameFileCheck, AFolderWithoutPriceFilesSaysSo)
{
    names({"ACM"});
    answer(AnswerNo, "No Data File");
    script().answer(MsgAnswer::OK);
    run();
    const platform::DialogRecord& last = dialogLog().back();
    EXPECT_EQ(last.text, " Checking complete ");
    EXPECT_EQ(last.title, "MERU ");
}

// The check holds the program's events back until it has ended: its progress window is painted
// by the check itself, as soon as it shows and as the check comes to each code, with the texts
// of the phase it is in.
TEST_F(NameFileCheck, TheProgressWindowIsPaintedWithItsTextsAsTheCheckGoes)
{
    names({"KPW", "ACM", "GLX", "BRX"});
    priceFiles({"ACM.WDT", "GLX.WDT", "KPW.WDT"});
    answer(AnswerYes, "No Data File"); // BRX
    // Every read of the clock is a frame's time after the last: every step may paint.
    qint64 now = 0;
    platform::setPaintClock([&now] { return now += platform::RepaintPacer::FrameMs; });
    frame::TaskBox& box = frame::TaskBox::instance();
    QStringList paints;
    {
        const testutil::EventWatch watch(
            [&](const QObject* o) { return box.isLoaded() && o == box.widget(); }, QEvent::Paint,
            [&] {
                // The chart lists' re-linking after the rewrite paints the window as its own.
                if (box.caption() == "Checking SubLists") {
                    return;
                }
                const QString paint = box.caption() + " | " + box.Label1->text() + " | " +
                                      (box.Label2->isVisible() ? box.Label2->text() : "-") + " | " +
                                      box.Label3->text();
                if (paints.isEmpty() || paints.last() != paint) {
                    paints << paint;
                }
            });
        run();
    }
    platform::setPaintClock({});
    EXPECT_EQ(paints, QStringList({
                          "Task Box | Checking Files - WAIT | Checking: | ",
                          "Task Box | Checking Files - WAIT | Checking: | KPW   ",
                          "Task Box | Checking Files - WAIT | Checking: | ACM   ",
                          "Task Box | Checking Files - WAIT | Checking: | GLX   ",
                          "Task Box | Checking Files - WAIT | Checking: | BRX   ",
                          "NAME FILE SORT | NOW SORTING NAME FILE  -  WAIT | Checking: | ",
                          "Task Box | Checking Data Files - WAIT | Checking: | ",
                          "Task Box | Checking Data Files - WAIT | Checking: | GLX",
                          "Task Box | Checking Data Files - WAIT | Checking: | KPW",
                      }));
    EXPECT_EQ(nameCodes(), QStringList({"ACM", "GLX", "KPW"}));
}
