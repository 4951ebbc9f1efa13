#include "dataeditors/chartlisteditor.h"

#include "data/datafoldertest.h"

#include "platform/codepage.h"
#include "platform/strings.h"
#include "platform/ui/sendkeys.h"
#include "support/textfit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace data;
using datatest::entries;
using datatest::listBytes;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

class ChartListEditor : public datatest::DataFolderTest
{
protected:
    ChartListEditor()
    {
        names({"KPW", "ACM", "GLX", "BRX", "CWL", "ACM"});
        writeBytes(list('A'), listBytes({{4, "BRX"}}));
        writeBytes(list('C'), listBytes({{5, "CWL"}, {1, "KPW"}, {2, "ACM"}}));
    }
    ~ChartListEditor() override
    {
        SubList& w = SubList::instance();
        if (w.isLoaded() && w.changed()) {
            script().answer(MsgAnswer::No);
        }
        closeWindow(w);
    }

    SubList& open()
    {
        SubList& w = SubList::instance();
        w.show();
        dialogLog().clear();
        return w;
    }
    static void typeCode(SubList& w, const QString& code)
    {
        w.Text2->setText(code);
        platform::typeKey(w.Text2, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    }
};

} // namespace

TEST_F(ChartListEditor, OpensOnTheListChosenLastBesideTheNameFileCodes)
{
    writeIni("SubLists", "Last", QStringLiteral("2"));
    writeIni("SubLists", "Columns", QStringLiteral("7"));
    frame::SaveSetting(QStringLiteral("SubListC"), QStringLiteral("Miners"));
    SubList& w = open();

    EXPECT_EQ(w.caption(), "Miners");
    EXPECT_EQ(w.left(), 0);
    EXPECT_EQ(w.top(), 0);
    EXPECT_EQ(w.Combo1->listCount(), 10); // no list of scan results here
    EXPECT_EQ(w.Combo1->list(9), "Chart List K");
    EXPECT_EQ(w.Combo1->listIndex(), 2);
    EXPECT_EQ(entries(*w.List1), QStringList({"ACM", "CWL", "KPW"})); // in code order
    EXPECT_EQ(entries(*w.List2), QStringList({"ACM", "ACM", "BRX", "CWL", "GLX", "KPW"}));
    EXPECT_EQ(w.Text1->text(), "7");
    EXPECT_EQ(current().ListFile, "SubListC.Dat");
    EXPECT_EQ(w.listName(), "Miners");
    EXPECT_EQ(frame::frameState().CallerCode, -1);
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.Label4->text(), "To add codes to sub-list click code required then click Add  "
                                "or double click the code");
}

TEST_F(ChartListEditor, TheStoredListAndColumnsAreCheckedWhenTheWindowOpens)
{
    struct Case
    {
        const char* last; // nullptr: no key
        const char* columns;
        int position;
        const char* columnsShown;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, "5"}, {"letters", "letters", 0, "5"}, {"10", "20", -1, "5"},
        {"3", "0", 3, "5"},         {"8.5", "15.4", 8, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last ? c.last : "(none)");
        testutil::writeBytes(qEnvironmentVariable("LUMO_WINDOWS_DIR") + "meru.ini");
        if (c.last) {
            writeIni("SubLists", "Last", QString::fromLatin1(c.last));
            writeIni("SubLists", "Columns", QString::fromLatin1(c.columns));
        }
        SubList& w = open();
        EXPECT_EQ(w.Combo1->listIndex(), c.position);
        EXPECT_EQ(w.Text1->text(), c.columnsShown);
        if (c.position < 0) {
            EXPECT_EQ(w.List1->listCount(), 0);
        }
        w.unload();
    }
}

TEST_F(ChartListEditor, CodesAreAddedBySelectionDoubleClickOrTyping)
{
    SubList& w = open();      // list A: BRX
    w.List2->setListIndex(5); // KPW
    w.Command4->press();
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX", "KPW"}));
    EXPECT_TRUE(w.changed());

    w.List2->setListIndex(3); // CWL
    w.List2->onDblClick();
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX", "CWL", "KPW"}));

    // Typed in lower case: found, added in capitals and made current.
    typeCode(w, QStringLiteral(" glx "));
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX", "CWL", "GLX", "KPW"}));
    EXPECT_EQ(w.List1->listIndex(), 2);
    EXPECT_EQ(w.Text2->text(), "");
    // Again: nothing added, the entry made current again.
    w.List1->setListIndex(0);
    typeCode(w, QStringLiteral("GLX"));
    EXPECT_EQ(w.List1->listCount(), 4);
    EXPECT_EQ(w.List1->listIndex(), 2);

    script().answer(MsgAnswer::OK);
    typeCode(w, QStringLiteral("ZZZ"));
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].text, "Code not found");
    EXPECT_EQ(dialogLog()[0].title, "Chart List A");
    EXPECT_EQ(w.Text2->text(), "ZZZ");
}

// The list finds a code it holds in other letters, as the files' code page writes them, by the
// box's own look-up without case: over every letter of that code page, two texts are equal in
// capitals exactly when they are equal without case.
TEST_F(ChartListEditor, ACodeTheListHoldsInOtherLettersIsNotAddedAgain)
{
    for (int a = 0x20; a <= 0xFF; ++a) {
        for (int b = 0x20; b <= 0xFF; ++b) {
            const QString x(platform::fromCp1252Byte(uchar(a)));
            const QString y(platform::fromCp1252Byte(uchar(b)));
            ASSERT_EQ(platform::UCase(x) == platform::UCase(y),
                      QString::compare(x, y, Qt::CaseInsensitive) == 0)
                << std::hex << a << " " << b;
        }
    }

    names({"KPW",
           "\xC9"
           "CO",
           "BRX"}); // ÉCO in the code page
    writeBytes(list('A'), listBytes({{3, "BRX"},
                                     {2, "\xE9"
                                         "co"}}));
    SubList& w = open();
    ASSERT_EQ(entries(*w.List1), QStringList({"BRX", QStringLiteral("\u00E9co")}));
    w.List1->setListIndex(0);
    w.List2->setListIndex(entries(*w.List2).indexOf(QStringLiteral("\u00C9CO")));
    w.Command4->press();
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX", QStringLiteral("\u00E9co")}));
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.List1->listIndex(), 0); // no entry is ÉCO exactly
}

TEST_F(ChartListEditor, AddWithNothingSelectedAddsAnEmptyEntryThatIsNotSaved)
{
    SubList& w = open();
    w.List2->setCurrentRow(-1);
    w.Command4->press();
    EXPECT_EQ(entries(*w.List1), QStringList({"", "BRX"}));
    EXPECT_TRUE(w.changed());
    script().answer(MsgAnswer::Yes);
    w.unload();
    EXPECT_EQ(readBytes(list('A')), listBytes({{4, "BRX"}}));
}

TEST_F(ChartListEditor, ClosingAsksWhetherToSaveAndWritesTheListInCodeOrder)
{
    writeIni("SubLists", "Last", QStringLiteral("2"));
    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        SubList& w = open(); // list C: ACM CWL KPW, stored as CWL KPW ACM
        typeCode(w, QStringLiteral("BRX"));
        script().answer(answer);
        w.unload();
        EXPECT_FALSE(w.isLoaded());
        ASSERT_EQ(dialogLog().size(), 1u);
        EXPECT_EQ(dialogLog()[0].text, "List has changed. SAVE Changes?");
        EXPECT_EQ(dialogLog()[0].title, "Sub-List");
        EXPECT_EQ(frame::frameState().CurrentForm, "");
    }
    // The first of the two ACM records; ascending order, whatever the file held before.
    EXPECT_EQ(readBytes(list('C')), listBytes({{2, "ACM"}, {4, "BRX"}, {5, "CWL"}, {1, "KPW"}}));
}

TEST_F(ChartListEditor, ChoosingAnotherListAsksAboutTheOneOnShow)
{
    SubList& w = open();
    typeCode(w, QStringLiteral("ACM"));
    script().answer(MsgAnswer::Yes);
    w.Combo1->setListIndex(2);
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].title, "Chart List A");
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "ACM"}, {4, "BRX"}}));
    EXPECT_EQ(entries(*w.List1), QStringList({"ACM", "CWL", "KPW"}));
    EXPECT_EQ(ini("SubLists", "Last"), "2");
    EXPECT_FALSE(w.changed());

    // After No the changes are lost; a missing list is created empty.
    typeCode(w, QStringLiteral("GLX"));
    script().answer(MsgAnswer::No);
    w.Combo1->setListIndex(5);
    EXPECT_EQ(readBytes(list('C')), listBytes({{5, "CWL"}, {1, "KPW"}, {2, "ACM"}}));
    EXPECT_EQ(w.List1->listCount(), 0);
    EXPECT_TRUE(QFile::exists(list('F')));
}

TEST_F(ChartListEditor, ThePopupDeletesSelectedOrAllEntries)
{
    writeIni("SubLists", "Last", QStringLiteral("2"));
    SubList& w = open();
    // Nothing selected: nothing removed, but the list counts as changed.
    script().choosePopupItem(QStringLiteral("slmnuDel"), QStringLiteral("slmnuEO"));
    w.Command1->press();
    EXPECT_EQ(w.List1->listCount(), 3);
    EXPECT_TRUE(w.changed());

    w.List1->setSelected(0, true);
    w.List1->setSelected(2, true);
    script().choosePopupItem(QStringLiteral("slmnuDel"), QStringLiteral("slmnuEO"));
    w.List1->onMouseDown(2, 0, 0, 0);
    EXPECT_EQ(entries(*w.List1), QStringList({"CWL"}));

    for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        dialogLog().clear();
        script().choosePopupItem(QStringLiteral("SlmnuDAI"), QStringLiteral("slmnuEO"));
        script().answer(answer);
        w.Command1->press();
        ASSERT_EQ(dialogLog().size(), 2u); // the question, then the popup
        EXPECT_EQ(dialogLog()[0].text, "Delete all items ?");
        EXPECT_EQ(dialogLog()[0].title, "Chart List C");
        EXPECT_EQ(w.List1->listCount(), answer == MsgAnswer::Yes ? 0 : 1);
    }
}

TEST_F(ChartListEditor, TheColumnBoxTakesOnlyOneToFifteen)
{
    SubList& w = open();
    for (const char* text : {"-1", "0", "0.4", "abc", "", "16"}) {
        w.Text1->setText(QString::fromLatin1(text));
        EXPECT_EQ(ini("SubLists", "Columns"), "unknown") << text;
    }
    w.Text1->setText(QStringLiteral("7"));
    EXPECT_EQ(ini("SubLists", "Columns"), "7");
    w.Text1->setText(QStringLiteral("2.5")); // halves to even
    EXPECT_EQ(ini("SubLists", "Columns"), "2");
}

TEST_F(ChartListEditor, EachColumnOfTheNameFileCodesHoldsASixLetterCodeWhole)
{
    names({"ACMWOA", "WMWMWM", "KPW", "MWMWMW", "GLX"});
    SubList& w = open();
    for (const char* columns : {"5", "1", "7", "15"}) {
        w.Text1->setText(QString::fromLatin1(columns));
        platform::doEvents();
        EXPECT_EQ(testsupport::textfit::cutViewTexts(w.List2), QStringList()) << columns;
    }
}

TEST_F(ChartListEditor, AListThatCannotBeSavedKeepsTheWindowOpen)
{
    SubList& w = open();
    typeCode(w, QStringLiteral("ACM"));
    QFile(list('A')).setPermissions(QFile::ReadOwner);
    script().answer(MsgAnswer::Yes);
    script().answer(MsgAnswer::OK);
    EXPECT_FALSE(w.unload());
    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[1].title, "Chart Lists");
    EXPECT_TRUE(dialogLog()[1].text.contains("SubListA.Dat")) << dialogLog()[1].text.toStdString();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(entries(*w.List1), QStringList({"ACM", "BRX"}));

    QFile(list('A')).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    script().answer(MsgAnswer::Yes);
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(readBytes(list('A')), listBytes({{2, "ACM"}, {4, "BRX"}}));
}

// A list whose file could not be read shows empty, and what is put into it is never saved over
// the file: that would lose every code the file holds. The save says so, and the window keeps
// the codes on show, so that they can go into another list.
TEST_F(ChartListEditor, AListThatCouldNotBeReadIsNotSavedOverAndKeepsWhatWasAdded)
{
    QFile::remove(list('C'));
    ASSERT_TRUE(QDir().mkdir(list('C'))); // a folder in the list's place
    writeIni("SubLists", "Last", QStringLiteral("2"));
    script().answer(MsgAnswer::OK, "could not be read");
    SubList& w = open();
    typeCode(w, QStringLiteral("BRX"));
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX"}));

    script().answer(MsgAnswer::Yes, "SAVE Changes?");
    script().answer(MsgAnswer::OK, "could not be saved");
    EXPECT_FALSE(w.unload());
    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[1].title, "Chart Lists");
    EXPECT_TRUE(dialogLog()[1].text.contains("SubListC.Dat")) << dialogLog()[1].text.toStdString();
    EXPECT_TRUE(dialogLog()[1].text.contains("could not be read"))
        << dialogLog()[1].text.toStdString();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX"}));
    EXPECT_TRUE(QFileInfo(list('C')).isDir());

    // Choosing another list does the same: the list stays on show with its code.
    script().answer(MsgAnswer::Yes, "SAVE Changes?");
    script().answer(MsgAnswer::OK, "could not be saved");
    w.Combo1->setListIndex(0);
    EXPECT_EQ(w.Combo1->listIndex(), 2);
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX"}));
    EXPECT_EQ(readBytes(list('A')), listBytes({{4, "BRX"}}));
}

// A data folder that the settings spell in another letter case than the disk: a list without a
// file yet is made in the folder as it stands on the disk, and saved there.
TEST_F(ChartListEditor, ANewListGoesIntoTheDataFolderAsItStandsOnDisk)
{
    frame::folders().ChtDataPath = folder().chopped(5) + "DATA/";
    writeIni("SubLists", "Last", QStringLiteral("5")); // list F, no file yet
    SubList& w = open();
    typeCode(w, QStringLiteral("GLX"));
    script().answer(MsgAnswer::Yes, "SAVE Changes?");
    EXPECT_TRUE(w.unload());
    EXPECT_EQ(readBytes(list('F')), listBytes({{3, "GLX"}}));
    EXPECT_FALSE(QFileInfo::exists(folder().chopped(5) + "DATA"));
}

TEST_F(ChartListEditor, TheCodeSelectionWindowAddsCodesThroughAddCode)
{
    SubList& w = SubList::instance();
    w.addCode(QStringLiteral("kpw "));
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.visible()); // loaded, not shown
    EXPECT_EQ(entries(*w.List1), QStringList({"BRX", "KPW"}));
    EXPECT_EQ(w.List1->listIndex(), 1);
    EXPECT_TRUE(w.changed());
    w.addCode(QStringLiteral("BRX"));
    EXPECT_EQ(w.List1->listCount(), 2);
    script().answer(MsgAnswer::Yes);
    w.unload();
    EXPECT_EQ(readBytes(list('A')), listBytes({{4, "BRX"}, {1, "KPW"}}));
}
