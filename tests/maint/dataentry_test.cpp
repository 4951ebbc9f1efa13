// Keyboard data entry: the rules of the boxes and of a save, and the window driven as a user
// types into it.
#include "maintfixture.h"

#include "maint/dataentryrules.h"
#include "platform/dates.h"
#include "platform/values.h"

#include <functional>

using namespace mainttest;
using maint::DataEntry;
using maint::EntryTexts;

namespace {

// Sets the text and then presses Return with a carriage return, as a user ending an entry does.
// The tests rely on this key press for the window's check: for example, "8-3-2024" is shown as
// 8/3/24 only after it.
void enter(platform::TextBox* box, const QString& text)
{
    box->setText(text);
    platform::typeKey(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
}

// A price file of `count` copies of one day's record, written in one go.
QByteArray pricesOfLength(qint32 count)
{
    // Repeats the bytes of one encoded record `count` times. The tests below use data::MaxRecords
    // and data::MaxRecords + 1 to build a full file and an over-full one without going through the
    // price writer.
    return day("20240308", 1.5f).encode().repeated(count);
}

} // namespace

// Type 3 alone shows the advance/decline boxes and leaves open off. Types 1 and 2 take the close
// (type 1 also the volume) and start at box 5. A type not listed, such as 9, gets every price box
// and starts at box 0.
TEST(DataEntryRules, EachRecordTypeTakesItsOwnBoxes)
{
    struct Case
    {
        qint16 type;
        bool open, high, low, close, volume, series;
        int first;
    };
    const Case cases[] = {
        {1, false, false, false, true, true, false, 5},
        {2, false, false, false, true, false, false, 5},
        {3, false, true, true, true, true, true, 3},
        {4, true, true, true, true, true, false, 2},
        {5, true, true, true, true, true, false, 2},
        {9, true, true, true, true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const maint::EntryLayout l = maint::entryLayout(c.type);
        EXPECT_EQ(l.open, c.open);
        EXPECT_EQ(l.high, c.high);
        EXPECT_EQ(l.low, c.low);
        EXPECT_EQ(l.close, c.close);
        EXPECT_EQ(l.volume, c.volume);
        EXPECT_EQ(l.advanceDecline, c.series);
        EXPECT_EQ(l.firstBox, c.first);
    }
}

// Only '/' and '-' count as separators, and exactly two are needed. So 45/13/99 passes although it
// is no real date. The next entry date goes from Friday, Saturday or Sunday to Monday the 11th,
// and from a weekday to the following day.
TEST(DataEntryRules, TheDateBoxWantsTwoSeparatorsAndTheNextDaySkipsWeekends)
{
    for (const char* good : {"2/10/93", "2-10-1993", "45/13/99"}) {
        EXPECT_TRUE(maint::hasTwoDateSeparators(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"2.10.93", "2/10", "2/10/93/1", ""}) {
        EXPECT_FALSE(maint::hasTwoDateSeparators(QString::fromLatin1(bad))) << bad;
    }
    // Friday, Saturday, Sunday and Wednesday of one week in March 2024.
    const struct
    {
        int day, next;
    } days[] = {{8, 11}, {9, 11}, {10, 11}, {6, 7}};
    for (const auto& d : days) {
        const double date = platform::DateSerial(2024, 3, d.day);
        EXPECT_EQ(maint::NextEntryDate(date), platform::DateSerial(2024, 3, d.next)) << d.day;
    }
}

// In each EntryTexts the close is fourth and the volume fifth. Type 2 refuses "0" but takes
// "0.00". Type 4 refuses a low of "0.00" and type 5 a blank low. For type 3 with a previous total
// of 120, 120 + 15 - 9 = 126 is taken and 125 is refused. Type 7 with every box blank is not
// refused.
TEST(DataEntryRules, ASaveIsRefusedForTheRecordTypesMissingPrices)
{
    struct Case
    {
        qint16 type;
        EntryTexts texts;
        bool refused;
    };
    const Case cases[] = {
        {1, {"", "", "", "", "100"}, true},
        {2, {"", "", "", "0", ""}, true},
        {2, {"", "", "", "0.00", ""}, false},
        {4, {"1", "1", "0.00", "1", "5"}, true},
        {5, {"1", "1", "", "1", "5"}, true},
        {4, {"1", "1.2", "0.9", "1.1", ""}, false},
        {3, {"", "15", "9", "126", "0"}, false},
        {3, {"", "15", "9", "125", "0"}, true},
        {7, {"", "", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(c.texts.close.toStdString());
        EXPECT_EQ(maint::saveRefusal(c.type, c.texts, 120).has_value(), c.refused);
    }
    EXPECT_EQ(maint::saveRefusal(1, {"", "", "", "0", ""}, 0)->text,
              " Close should not be 0\nUse previous close ");
    EXPECT_EQ(maint::saveRefusal(3, {"", "1", "", "5", ""}, 0)->title, "Advance/Decline Edit");
    // 120.4 rounds to 120; rises 15 and falls 9 give 126.
    EXPECT_EQ(maint::cumulativeTotalOf(120.4f), 120);
    EXPECT_EQ(maint::enteredTotalText(120, "15", "9"), "126");
    // A total as large as 3.0e10 gives no value.
    EXPECT_FALSE(maint::cumulativeTotalOf(3.0e10f).has_value());
}

// Halves go to the even neighbour: 1234.5 becomes 1234 and 1235.5 becomes 1236. A blank open is
// stored as 0, the update flag as one space and the spare field as three spaces.
TEST(DataEntryRules, TheSavedRecordRoundsItsVolumeHalvesToEvenAndCarriesBlankFlags)
{
    const data::PriceRecord a = maint::enteredRecord("20240308", {"", "", "", "1.25", "1234.5"});
    EXPECT_EQ(a.Volume, 1234);
    EXPECT_EQ(a.Close, 1.25f);
    EXPECT_EQ(a.Open, 0.0f);
    EXPECT_EQ(a.UpdateFlag, " ");
    EXPECT_EQ(a.Spare, "   ");
    EXPECT_EQ(maint::enteredRecord("20240308", {"", "", "", "1", "1235.5"}).Volume, 1236);
}

// Each test starts from ABC (type 4, three records, the last flagged "I"), NVC (type 1, two
// records) and NEW, which is in the name file but has no price file.
class DataEntryWindow : public MaintTest
{
protected:
    DataEntryWindow()
    {
        writeNames({security("ABC"), security("NVC", 1), security("NEW")});
        std::vector<data::PriceRecord> abc = series(3, 2.0f);
        abc.back().UpdateFlag = "I"; // what a daily update leaves
        writePrices("ABC.WDT", abc);
        writePrices("NVC.WDT", series(2, 0.5f));
    }

    DataEntry& open()
    {
        // The window is one shared instance. Once shown, it opens on the first security of the
        // name file, ABC.
        DataEntry& w = DataEntry::instance();
        w.show();
        return w;
    }
};

TEST_F(DataEntryWindow, TypingADayAppendsItAndMovesToTheNextSecurity)
{
    DataEntry& w = open();
    // The code is shown upper case and padded to six characters, so typing "abc" leaves the box
    // unchanged.
    EXPECT_EQ(w.Text7->text(), "ABC   ");
    EXPECT_EQ(w.Label17->text(), "Rec.Tp  4");
    EXPECT_EQ(w.Label12->text(), platform::NumText(series(3, 2.0f).back().Close));
    enter(w.Text7, "abc");
    EXPECT_EQ(w.Text7->text(), "ABC   ");
    // The date is read day first, so "8-3-2024" is the 8th of March, shown as 8/3/24.
    enter(w.Text1, "8-3-2024");
    EXPECT_EQ(w.Text1->text(), "8/3/24");
    for (auto [box, text] : {std::pair{w.Text2, "2.05"}, {w.Text3, "2.1"}, {w.Text4, "2.0"},
                             {w.Text5, "2.08"}, {w.Text6, "1234.5"}}) {
        box->setText(QString::fromLatin1(text));
    }
    // The save appends a fourth record. Its flag is blank, not the "I" of the record before, and
    // its volume 1234.5 is stored as 1234.
    w.Command1->press();
    const std::vector<data::PriceRecord> saved = prices("ABC.WDT");
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved.back().TradeDate, "20240308");
    EXPECT_EQ(saved.back().Close, 2.08f);
    EXPECT_EQ(saved.back().Volume, 1234);
    EXPECT_EQ(saved.back().UpdateFlag, " ");
    // Advance after Save: the next security, the date kept, the boxes empty.
    EXPECT_EQ(w.Text7->text(), "NVC   ");
    EXPECT_EQ(w.Text1->text(), "8/3/24");
    EXPECT_TRUE(w.Text5->text().isEmpty());
    // NVC is type 1, so its open box is disabled.
    EXPECT_FALSE(w.Text2->isEnabled()); // close and volume only
}

TEST_F(DataEntryWindow, WrongDatesCodesAndPricesAreRefusedWithoutWriting)
{
    DataEntry& w = open();
    const QByteArray before = bytes("ABC.WDT");

    // Each answer is set up before the action whose message it replies to. Neither refused date
    // writes anything.
    script().answer(MsgAnswer::OK, "separate day/month/year");
    enter(w.Text1, "2.10.93");
    script().answer(MsgAnswer::OK, "Date must be entered");
    enter(w.Text1, "");

    // The date box lets 45/13/99 through; a save does not.
    enter(w.Text1, "45/13/99");
    w.Text2->setText("1");
    w.Text3->setText("1");
    w.Text4->setText("1");
    w.Text5->setText("1");
    script().answer(MsgAnswer::OK, " Date is not valid");
    w.Command1->press();

    // A valid date with a low of 0 is refused, and the price file keeps its bytes.
    w.Text1->setText("8/3/24");
    w.Text4->setText("0");
    script().answer(MsgAnswer::OK, "Data should not be 0");
    w.Command1->press();
    EXPECT_EQ(bytes("ABC.WDT"), before);

    script().answer(MsgAnswer::OK, "XYZ File not found");
    enter(w.Text7, "xyz");
    // A code that could leave the folder finds no file either.
    script().answer(MsgAnswer::OK, "../ABC File not found");
    enter(w.Text7, "../abc");
    // Neither unknown code created a file: the folder holds only the three starting files.
    EXPECT_EQ(filesIn(dataDir()), (QStringList{"ABC.WDT", "NVC.WDT", "Names.dat"}));
}

TEST_F(DataEntryWindow, TheArrowsWrapAndASecurityWithoutPricesGetsItsFirstRecord)
{
    DataEntry& w = open();
    // The down arrow walks the name file in order. Reaching NEW, which has no price file, shows a
    // message, leaves the last-date label empty and creates NEW.WDT. Past the last security it
    // wraps to ABC, and up from ABC wraps back to NEW.
    w.UpDown1->downClick();
    EXPECT_EQ(w.Text7->text(), "NVC   ");
    script().answer(MsgAnswer::OK, "No previous data for NEW   ");
    w.UpDown1->downClick();
    EXPECT_TRUE(w.Label8->text().isEmpty());
    EXPECT_TRUE(exists("NEW.WDT"));
    w.UpDown1->downClick();
    EXPECT_EQ(w.Text7->text(), "ABC   ");
    script().answer(MsgAnswer::OK, "No previous data for NEW   ");
    w.UpDown1->upClick();
    EXPECT_EQ(w.Text7->text(), "NEW   ");

    w.Text1->setText("11/3/24");
    for (platform::TextBox* box : {w.Text2.data(), w.Text3.data(), w.Text4.data(), w.Text5.data()}) {
        box->setText("0.75");
    }
    w.Check1->setValue(0); // Auto Date Advance: the window stays on the security
    w.Command1->press();
    ASSERT_EQ(prices("NEW.WDT").size(), 1u);
    EXPECT_EQ(w.Text7->text(), "NEW   ");
    // The saved date 11/03/2024 is a Monday, and the date box moves on to Tuesday 12/03/2024 in
    // the same dd/mm/yyyy form.
    EXPECT_EQ(w.Label8->text(), "11/03/2024");
    EXPECT_EQ(w.Text1->text(), "12/03/2024");

    // Leaving the window turns the menus back on.
    w.Command3->press();
    EXPECT_TRUE(menusEnabled);
}

TEST_F(DataEntryWindow, APriceFileOfTooManyRecordsIsRefusedOnceNamingItAndTheNextCodeIsTaken)
{
    writeNames({security("ABC"), security("BIG"), security("NVC", 1)});
    // BIG holds one record more than a price file may, while ABC and NVC stay ordinary.
    testutil::writeBytes(path("BIG.WDT"), pricesOfLength(data::MaxRecords + 1));
    const QByteArray big = bytes("BIG.WDT");
    const QString refusal = path("BIG.WDT") + " holds more than 32767 records";
    DataEntry& w = open();

    // Reached by its code and by the arrows alike: one message naming the file, then the
    // window waits in the code box with nothing of the security before it left on show.
    const std::function<void()> ways[] = {[&] { enter(w.Text7, "big"); },
                                          [&] { w.UpDown1->downClick(); }};
    for (const auto& reach : ways) {
        // Each way starts from ABC, so there is a security on show that the refusal must clear.
        enter(w.Text7, "abc");
        dialogLog().clear();
        script().answer(MsgAnswer::OK, refusal);
        reach();
        ASSERT_EQ(dialogLog().size(), 1u);
        EXPECT_EQ(dialogLog().front().text, refusal);
        EXPECT_EQ(dialogLog().front().title, "Data Entry");
        EXPECT_TRUE(w.Text8->text().isEmpty());
        for (platform::Label* l : {w.Label8.data(), w.Label12.data(), w.Label13.data()}) {
            EXPECT_TRUE(l->text().isEmpty()) << l->text().toStdString();
        }
        EXPECT_TRUE(w.Text7->hasFocus());
        EXPECT_EQ(bytes("BIG.WDT"), big);
    }
    // The arrows go on from it, and a typed code is shown as usual.
    w.UpDown1->downClick();
    EXPECT_EQ(w.Text7->text(), "NVC   ");
    enter(w.Text7, "abc");
    EXPECT_EQ(w.Text8->text().trimmed(), security("ABC").Name);
    EXPECT_EQ(w.Label12->text(), platform::NumText(series(3, 2.0f).back().Close));
}

TEST_F(DataEntryWindow, APriceFileAlreadyFullRefusesOneMoreRecordAsBadData)
{
    writeNames({security("FUL", 1)});
    testutil::writeBytes(path("FUL.WDT"), pricesOfLength(data::MaxRecords));
    const QByteArray full = bytes("FUL.WDT");
    DataEntry& w = open();
    EXPECT_EQ(w.Label12->text(), "1.5");
    w.Text1->setText("11/3/24");
    w.Text5->setText("1.6");
    script().answer(MsgAnswer::OK, "There is a problem with the data entered ");
    w.Command1->press();
    EXPECT_EQ(bytes("FUL.WDT"), full);
}

TEST_F(DataEntryWindow, SaveAfterACodeNotShownSaysNoSecurityIsChosenAndNamesNoFile)
{
    struct Case
    {
        const char* typed;
        const char* answer;
    };
    // Not in the name file, naming a file outside the data folder, and left empty.
    const Case cases[] = {{"xyz", "XYZ File not found"},
                          {"../abc", "../ABC File not found"},
                          {"", " File not found"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DataEntry& w = open();
        enter(w.Text7, "abc");
        const QByteArray before = bytes("ABC.WDT");
        script().answer(MsgAnswer::OK, QString::fromLatin1(c.answer));
        enter(w.Text7, QString::fromLatin1(c.typed));
        EXPECT_TRUE(w.Text8->text().isEmpty());
        EXPECT_TRUE(w.Label12->text().isEmpty());

        w.Text1->setText("8/3/24");
        for (platform::TextBox* box :
             {w.Text2.data(), w.Text3.data(), w.Text4.data(), w.Text5.data()}) {
            box->setText("2.5");
        }
        // The log is cleared only after the code message, so the single entry checked is the
        // save's own refusal.
        dialogLog().clear();
        script().answer(MsgAnswer::OK, "No security chosen");
        w.Command1->press();
        ASSERT_EQ(dialogLog().size(), 1u);
        EXPECT_EQ(dialogLog().front().text, "No security chosen");
        EXPECT_EQ(dialogLog().front().title, "Data Entry");
        EXPECT_TRUE(w.Text7->hasFocus());
        EXPECT_EQ(bytes("ABC.WDT"), before);
        EXPECT_EQ(filesIn(dataDir()), (QStringList{"ABC.WDT", "NVC.WDT", "Names.dat"}));
        // Closing the window after each case lets the next case reopen it fresh on ABC.
        w.Command3->press();
    }
}
