/*
 * Tests the code selection window against a name file of three codes, each given an empty price
 * file. open() shows the window and enter() types a code into the code box and sends it Enter. The
 * tests check listing, lookup by typed code, the handling of unknown codes, the entry remembered
 * between openings, where a double click sends a code, and that the widest names and codes fit on
 * two screen sizes.
 */
#include "editorfixture.h"

#include "platform/values.h"
#include "support/textfit.h"

#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>

using namespace editortest;
using data::EnterCode;
using platform::Trim;

namespace {

class EnterCodeTest : public EditorTest
{
protected:
    EnterCodeTest()
    {
        // BB gets its own name so the tests can tell its label from the default "<code> LIMITED".
        data::NameRecord twoLetters = security("BB");
        twoLetters.Name = QStringLiteral("BEEBEE HOLDINGS");
        writeNames({security("AAA"), twoLetters, security("CCC")});
        // Every code gets an empty .WDT file so a selection finds a price file; a missing one
        // brings "No File For That Name".
        for (const char* code : {"AAA", "BB", "CCC"}) {
            data::rewriteRecords(dataDir() + code + ".WDT", std::vector<data::PriceRecord>{});
        }
    }

    EnterCode& open()
    {
        EnterCode& w = EnterCode::instance();
        w.show();
        return w;
    }
    void enter(const QString& code)
    {
        EnterCode& w = EnterCode::instance();
        w.GetCode->setText(code);
        // 13 is the key code of Enter, which makes the code box look the typed code up.
        int key = 13;
        w.GetCode->onKeyPress(key);
    }
};

} // namespace

TEST_F(EnterCodeTest, ListsEveryCodeAsStoredAndShowsTheChosenSecurity)
{
    EnterCode& w = open();
    ASSERT_EQ(w.List1->listCount(), 3);
    // Entries are kept as stored, padded to six characters: "BB" followed by four spaces.
    EXPECT_EQ(w.List1->list(1), "BB    ");
    EXPECT_EQ(w.List1->listIndex(), 0);
    // The name label is padded to 35 characters.
    EXPECT_EQ(w.Label4->text(), QStringLiteral("AAA LIMITED").leftJustified(35));
    EXPECT_EQ(w.Label3->text(), "AAA.WDT");
    EXPECT_EQ(data::current().CurCode, "AAA");
    EXPECT_EQ(data::current().CurDataFile, dataDir() + "AAA.WDT");
    // The window opens in the frame's top left corner.
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.top(), 0);
}

TEST_F(EnterCodeTest, ACodeTypedInLowerCaseFindsItsRecord)
{
    EnterCode& w = open();
    enter("bb");
    EXPECT_EQ(w.List1->listIndex(), 1);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("BEEBEE HOLDINGS").leftJustified(35));
    EXPECT_EQ(w.Label3->text(), "BB.WDT");
    // RecNo is the 1-based place of BB in the name file.
    EXPECT_EQ(data::current().RecNo, 2);
    EXPECT_EQ(data::current().CurDataFile, dataDir() + "BB.WDT");

    // The first record selects the first entry, even when it is chosen already.
    w.Label3->setText(QString());
    // The label was blanked just before, so this shows that choosing the first record sets it
    // again even though entry 0 was already selected.
    enter("AAA");
    EXPECT_EQ(w.List1->listIndex(), 0);
    EXPECT_EQ(w.Label3->text(), "AAA.WDT");
    // "+{END}" is the Shift+End sent to the code box.
    EXPECT_EQ(platform::sendKeysLog().last(), "+{END}");
}

TEST_F(EnterCodeTest, AnUnknownCodeIsReportedAndShowDataThenDoesNothing)
{
    EnterCode& w = open();
    script().answer(MsgAnswer::OK, "No File For That Name");
    enter("ZZZ");
    // An unknown code clears the current data file, so the show-data button afterwards opens
    // nothing.
    EXPECT_EQ(data::current().CurDataFile, "");
    EXPECT_EQ(w.Label3->text(), "AAA.WDT"); // the labels keep their text
    w.Command1->press();
    EXPECT_FALSE(data::DataForm::instance().isLoaded());
}

TEST_F(EnterCodeTest, ACodeThatCouldNameAFileElsewhereHasNoPriceFile)
{
    data::NameRecord odd = security("..");
    writeNames({security("AAA"), odd});
    EnterCode& w = open();
    script().answer(MsgAnswer::OK, "No File For That Name");
    // Setting the index runs the same handling as a click on the entry.
    w.List1->setListIndex(1);
    EXPECT_EQ(data::current().CurDataFile, "");
    w.Command1->press();
    EXPECT_FALSE(data::DataForm::instance().isLoaded());
}

TEST_F(EnterCodeTest, TheEntryClickedLastIsChosenAgainAtTheNextOpening)
{
    EnterCode& w = open();
    w.List1->setListIndex(2);
    // The close button unloads the window while the chosen index, 2, is kept for the next opening.
    w.Command2->press();
    EXPECT_FALSE(w.isLoaded());
    open();
    EXPECT_EQ(w.List1->listIndex(), 2);
    EXPECT_EQ(w.Label3->text(), "CCC.WDT");
}

TEST_F(EnterCodeTest, ADoubleClickShowsTheDataOrAddsTheCodeToTheChartList)
{
    QStringList added;
    data::chartListAddHook() = [&added](const QString& code) { added << code; };
    EnterCode& w = open();
    w.List1->setListIndex(1);
    // BB's price file is empty, so the data window reports it and still opens.
    script().answer(MsgAnswer::OK, "No data on file for " + dataDir() + "BB.WDT");
    w.List1->onDblClick();
    EXPECT_TRUE(data::DataForm::instance().isLoaded());
    EXPECT_TRUE(added.isEmpty());
    data::DataForm::instance().unload();

    // While a chart list editor has set the caller code, the code goes to its list, trimmed.
    frame::frameState().CallerCode = -1;
    w.List1->onDblClick();
    w.Command3->press();
    EXPECT_EQ(added, (QStringList{"BB", "BB"}));
}

TEST_F(EnterCodeTest, TheWidestNamesShowWholeOnEitherScreen)
{
    // Names of the full 35 letters: the widest letter throughout, and upper case with many an M
    // and W, as a long name in the name file is.
    const char* names[] = {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                           "WOMWELL MAWMORE MEADOWMILL MW GROUP"};
    // Both names are exactly 35 characters, the full width of the label.
    data::NameRecord widest = security("WWWWWW", 4, 1, names[0]);
    data::NameRecord wide = security("WMG", 4, 1, names[1]);
    // Among as many codes as make the list scroll.
    std::vector<data::NameRecord> records = {security("AAA"), widest, wide};
    // Forty more codes, Q00 to Q39, make 43 in all, enough for the list to scroll.
    for (int i = 0; i < 40; ++i) {
        records.push_back(security(qPrintable(QStringLiteral("Q%1").arg(i, 2, 10, QChar(u'0')))));
    }
    writeNames(records);
    for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
        // The override lasts one pass of the loop, so each screen size is opened fresh.
        testutil::EnvOverride size(
            "LUMO_SCREEN", QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
        EnterCode& w = open();
        // The frame at its first size: the screen less its title and borders.
        platform::Form& frame = platform::formInstance<TestFrame>();
        // Eight pixels of borders and sixty of title are taken off the screen size.
        frame.window()->resize(screen - QSize(8, 60));
        // The events are let through so the layout settles before anything is measured.
        platform::doEvents();
        for (int entry : {1, 2}) {
            w.List1->setListIndex(entry);
            EXPECT_EQ(Trim(w.Label4->text()), QString::fromLatin1(names[entry - 1]));
            EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
        }
        EXPECT_EQ(testsupport::controlsOutside(w.widget()), QStringList());
        // The whole window must lie inside the visible area of the frame's document area.
        EXPECT_TRUE(frame.mdiArea()->viewport()->rect().contains(w.window()->geometry()));
        w.unload();
    }
}

TEST_F(EnterCodeTest, TheWidestCodesShowWholeWithoutScrollingSideways)
{
    // Six of the widest letter, and a code as wide as an option's, in a short list and in one
    // long enough that its items are measured by their letters.
    for (const int count : {43, 300}) {
        SCOPED_TRACE(testing::Message() << count << " codes");
        std::vector<data::NameRecord> records = {security("AAA"), security("WWWWWW"),
                                                 security("MWMOWA")};
        // Numbering starts at the three codes already present, so the list holds exactly count
        // codes, Q003 upward.
        for (int i = int(records.size()); i < count; ++i) {
            records.push_back(
                security(qPrintable(QStringLiteral("Q%1").arg(i, 3, 10, QChar(u'0')))));
        }
        writeNames(records);
        for (const QSize screen : {QSize(1024, 768), QSize(1600, 1000)}) {
            SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height());
            testutil::EnvOverride size(
                "LUMO_SCREEN", QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()));
            EnterCode& w = open();
            platform::doEvents();
            const QListWidget* list = w.List1;
            for (int r = 0; r < list->count(); ++r) {
                // Every item's width hint must fit inside the list's visible width; the first that
                // does not stops the test and names its text.
                ASSERT_LE(list->sizeHintForIndex(list->model()->index(r, 0)).width(),
                          list->viewport()->width())
                    << qPrintable(list->item(r)->text());
            }
            EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
            // The code box shows the widest code whole, as a box that cannot scroll would.
            w.List1->setListIndex(1);
            EXPECT_EQ(Trim(w.GetCode->text()), "WWWWWW");
            // The code box is disabled only for the clipping check and enabled again before the
            // placement check.
            w.GetCode->setEnabled(false);
            EXPECT_EQ(testsupport::cutTexts(w.widget()), QStringList());
            w.GetCode->setEnabled(true);
            EXPECT_EQ(testsupport::controlsOutside(w.widget()), QStringList());
            w.unload();
        }
    }
}
