#include "adjust/adjdate.h"
#include "adjust/adjustdialogs.h"
#include "adjust/adjustr.h"
#include "adjust/manualadjust.h"
#include "adjust/pricehistory.h"
#include "platform/ui/runtime.h"

#include "adjustfixture.h"
#include "support/dayfiles.h"

using namespace adjust;
using namespace adjtest;

namespace {

using platform::TextBox;

class ManualAdjustment : public AdjustTest
{
protected:
    void SetUp() override
    {
        AdjustTest::SetUp();
        frame::mainMenuHooks().disable = [this] { ++disabled; };
        frame::mainMenuHooks().enable = [this] { ++enabled; };
        // Indices and an advance/decline series first, then three shares, one more index.
        writeNames(dataFolder(), {name("XQA", 1), name("XQD", 3), name("QZA"), name("QZB", 5),
                                  name("XQB", 2), name("QZC")});
        for (const char* code : {"QZA", "QZB", "QZC"}) {
            writePrices(dataFolder(), QLatin1String(code), series(100));
        }
    }

    static Adjust& window() { return Adjust::instance(); }

    void typeCode(const QString& code)
    {
        window().Text7->setText(code);
        int key = 13;
        window().Text7->onKeyPress(key);
    }

    // Fills a dialog's boxes as a user leaving each in turn.
    static void fill(TextBox* box, const QString& text)
    {
        box->setText(text);
        if (box->onLostFocus) {
            box->onLostFocus();
        }
    }

    int disabled = 0;
    int enabled = 0;
};

TEST_F(ManualAdjustment, TheWindowOffersOnlySecuritiesWithFullPrices)
{
    window().show();
    EXPECT_EQ(window().caption(), "Adjustments for Issues");
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(window().Text7->text(), "QZA   ");
    EXPECT_EQ(window().Text8->text().trimmed(), "INVENTED QZA");
    EXPECT_EQ(data::current().CurCode, "QZA   ");
    EXPECT_EQ(data::current().CurDataFile, dataFolder() + "QZA.WDT");
    EXPECT_EQ(window().Position, 3);

    // Down steps over the other kinds of series and wraps round; up goes back.
    window().UpDown1->downClick();
    EXPECT_EQ(window().Text7->text().trimmed(), "QZB");
    window().UpDown1->downClick();
    EXPECT_EQ(window().Text7->text().trimmed(), "QZC");
    window().UpDown1->downClick();
    EXPECT_EQ(window().Text7->text().trimmed(), "QZA");
    window().UpDown1->upClick();
    EXPECT_EQ(window().Text7->text().trimmed(), "QZC");

    // A code typed in small letters with blanks; then a step down goes on from it.
    typeCode(QStringLiteral(" qzb"));
    EXPECT_EQ(data::current().CurCode, "QZB   ");
    window().UpDown1->downClick();
    EXPECT_EQ(window().Text7->text().trimmed(), "QZC");

    // An index is refused once and the first share shown.
    script().answer(MsgAnswer::OK, " Only Record Types 4 and 5 can be adjusted");
    typeCode(QStringLiteral("XQB"));
    EXPECT_EQ(dialogLog().back().title, "Adjust Data");
    EXPECT_EQ(data::current().CurCode, "QZA   ");

    // A code not in the name file changes nothing but the stepping position.
    typeCode(QStringLiteral("QZZ"));
    EXPECT_EQ(data::current().CurCode, "QZA   ");
    window().UpDown1->upClick();
    EXPECT_EQ(window().Text7->text().trimmed(), "QZC");

    window().Command2->press();
    EXPECT_FALSE(window().isLoaded());
    EXPECT_EQ(enabled, 1);
}

TEST_F(ManualAdjustment, ANameFileWithoutSharesLeavesTheBoxesEmptyAndSteppingEnds)
{
    writeNames(dataFolder(), {name("XQA", 1), name("XQD", 3)});
    window().show();
    EXPECT_EQ(window().Text7->text(), "");
    window().UpDown1->downClick();
    window().UpDown1->upClick();
    EXPECT_EQ(window().Text7->text(), "");
    writeNames(dataFolder(), {});
    window().UpDown1->downClick();
    EXPECT_EQ(window().Text7->text(), "");
}

TEST_F(ManualAdjustment, AKindOfAdjustmentOpensItsDialogAndClosesTheOthers)
{
    window().show();
    window().Option1->setValue(true);
    EXPECT_TRUE(AdjustB::instance().isLoaded());
    EXPECT_EQ(AdjustB::instance().caption(), "Bonus Issue");
    window().Option2->setValue(true);
    EXPECT_FALSE(AdjustB::instance().isLoaded());
    EXPECT_TRUE(AdjustC::instance().isLoaded());
    EXPECT_EQ(AdjustC::instance().Label3->text(),
              " Enter the Ratio of the Cash Issue.\n ie 1 New Share/s for every 4 Shares held\n"
              " and the cost per share of the New Shares\n Date is the day before the exercise "
              "date ");
    window().Option6->setValue(true);
    EXPECT_FALSE(AdjustC::instance().isLoaded());
    EXPECT_TRUE(AdjustR::instance().isLoaded());
    // The dialog stands beside the window, not over it, wherever the screen leaves room.
    const platform::Form& dialog = AdjustR::instance();
    const int roomRight = platform::screenWidth() - window().left() - window().width();
    if (std::max(roomRight, window().left()) >= dialog.width() + 120) {
        EXPECT_TRUE(dialog.left() >= window().left() + window().width() ||
                    dialog.left() + dialog.width() <= window().left());
    }
}

TEST_F(ManualAdjustment, ABonusIssueIsAppliedFromTheChosenDayBack)
{
    write(miscFolder() + "QZA.Txt", lines({"T,8.25,20080417,1.25,Note,16776960"}));
    window().show();
    window().Option1->setValue(true);
    AdjustB& d = AdjustB::instance();
    EXPECT_FALSE(d.Command1->isEnabled());
    fill(d.Text1, "1");
    fill(d.Text2, "4");
    EXPECT_EQ(d.Label2->text(), "Ratio of Bonus Issue is  1: 4");
    d.Text4->setText("18-4-08"); // record 35 is Friday 18 April 2008
    d.Command3->press();
    EXPECT_EQ(d.Text4->text(), "18/4/08");
    EXPECT_EQ(adjustHandOff().AdjDateYmd, "20080418");
    EXPECT_EQ(adjustHandOff().AdjKind, "B");
    EXPECT_EQ(adjustHandOff().RecNo, 35);
    EXPECT_TRUE(d.Command1->isEnabled());
    EXPECT_FALSE(d.Command3->isEnabled());
    AdjDate& dates = AdjDate::instance();
    ASSERT_TRUE(dates.isLoaded());
    EXPECT_EQ(dates.Combo1->listCount(), 41);
    EXPECT_EQ(adjustHandOff().AdjDateListBase, 15);
    EXPECT_EQ(dates.Combo1->listIndex(), 20);
    EXPECT_EQ(dates.Combo1->list(20), "18/04/2008             1.34");
    EXPECT_TRUE(dialogLog().empty()); // the day is on file: no message

    // Another day picked in the list is written back and becomes the adjustment record.
    dates.Combo1->setListIndex(19);
    EXPECT_EQ(d.Text4->text(), "17/4/08");
    EXPECT_EQ(adjustHandOff().RecNo, 34);

    const std::vector<PriceRecord> before = prices(dataFolder(), "QZA");
    script().answer(MsgAnswer::OK, "Adjustments made to\nQZA   ");
    d.Command1->press();
    EXPECT_EQ(dialogLog().back().title, "Data Adjustments");
    std::vector<PriceRecord> expected = before;
    scaleHistory(expected, 34, 0.8f, QStringLiteral("bi1:4"));
    EXPECT_EQ(prices(dataFolder(), "QZA"), expected);
    EXPECT_EQ(read(miscFolder() + "QZA.Txt"), lines({"T,8.25,20080417,1.00,Note,65535"}));
    EXPECT_FALSE(d.isLoaded());
    EXPECT_FALSE(dates.isLoaded());
    EXPECT_TRUE(window().isLoaded());
    EXPECT_EQ(adjustHandOff().RecNo, 0);
}

TEST_F(ManualAdjustment, DatesAreCheckedBeforeADayIsChosen)
{
    window().show();
    window().Option1->setValue(true);
    AdjustB& d = AdjustB::instance();

    script().answer(MsgAnswer::OK, "Ratio Data incomplete");
    d.Command3->press();
    fill(d.Text1, "1");
    fill(d.Text2, "2");
    script().answer(MsgAnswer::OK, " Date must be entered");
    d.Command3->press();
    EXPECT_EQ(dialogLog().back().title, "Incorrect Date Format ");
    for (const char* date : {"1/10", "1/10/93/4"}) {
        d.Text4->setText(QLatin1String(date));
        script().answer(MsgAnswer::OK, " Use  /   or  -  to separate day/month/year\n eg.  2/10/93");
        d.Command3->press();
    }
    d.Text4->setText("31/4/08");
    script().answer(MsgAnswer::OK, "31/4/08 is not a date");
    d.Command3->press();
    EXPECT_TRUE(d.Command3->isEnabled());
    EXPECT_FALSE(AdjDate::instance().isLoaded());

    // A date before the second day on file chooses no day: "Adjust Data" refuses.
    d.Text4->setText("3/3/08");
    d.Command3->press();
    EXPECT_EQ(AdjDate::instance().Combo1->listCount(), 0);
    EXPECT_EQ(adjustHandOff().RecNo, 0);
    const QByteArray file = read(dataFolder() + "QZA.WDT");
    script().answer(MsgAnswer::OK, "No trading day has been chosen");
    d.Command1->press();
    EXPECT_EQ(read(dataFolder() + "QZA.WDT"), file);
}

TEST_F(ManualAdjustment, ADayWithoutAPriceTakesTheDayBeforeAndSaysSo)
{
    window().show();
    window().Option2->setValue(true);
    AdjustC& d = AdjustC::instance();
    fill(d.Text1, "1");
    fill(d.Text2, "4");
    fill(d.Text4, "0.50");
    EXPECT_EQ(d.Label11->text(), "Ratio =  1: 4 @  .5");
    d.Text3->setText("19/4/08"); // a Saturday
    script().answer(MsgAnswer::OK, "No close price on file for 19/4/08\n Nearest date prior is "
                                   "18/04/2008\n Close price is 1.34");
    d.Command3->press();
    EXPECT_EQ(d.Text3->text(), "18/4/08"); // written back by the list's choice
    EXPECT_EQ(adjustHandOff().RecNo, 35);
}

TEST_F(ManualAdjustment, TermsThatGiveNoUsableFactorChangeNothing)
{
    window().show();
    window().Option5->setValue(true);
    AdjustD& d = AdjustD::instance();
    fill(d.Text1, "1.34"); // the whole close as a dividend
    d.Text4->setText("18/4/08");
    d.Command3->press();
    const QByteArray file = read(dataFolder() + "QZA.WDT");
    script().answer(MsgAnswer::OK, QString(UnusableFactorMessage));
    d.Command1->press();
    EXPECT_EQ(dialogLog().back().title, "Adjust Data");
    EXPECT_EQ(read(dataFolder() + "QZA.WDT"), file);
    EXPECT_TRUE(d.isLoaded());

    // A zero amount beeps when its box is left; the call dialog keeps the focus instead.
    const int beeps = platform::beepCount();
    fill(d.Text1, "0");
    EXPECT_EQ(platform::beepCount(), beeps + 1);
}

TEST_F(ManualAdjustment, TheSecurityAdjustedIsTheOneTypedEvenWithoutEnter)
{
    window().show();
    window().Option3->setValue(true);
    AdjustSS& d = AdjustSS::instance();
    fill(d.Text1, "2");
    fill(d.Text2, "1");
    d.Text4->setText("18/4/08");
    // QZC typed but not committed: the dialog looks it up before anything is read.
    window().Text7->setText("qzc");
    d.Command3->press();
    EXPECT_EQ(data::current().CurCode, "QZC   ");
    EXPECT_EQ(data::current().CurDataFile, dataFolder() + "QZC.WDT");

    // An index typed instead: refused there, and refused here.
    d.Command1->setEnabled(false);
    d.Command3->setEnabled(true);
    window().Text7->setText("XQB");
    script().answer(MsgAnswer::OK, " Only Record Types 4 and 5 can be adjusted");
    script().answer(MsgAnswer::OK, "Choose the stock to be adjusted");
    d.Command3->press();
    EXPECT_FALSE(d.Command1->isEnabled());
}

TEST_F(ManualAdjustment, AdjustmentsAreRemovedNewestFirst)
{
    const QString path = dataFolder() + "QZA.WDT";
    const std::vector<PriceRecord> original = prices(dataFolder(), "QZA");
    applyAdjustment(path, 10, 0.8f, QStringLiteral("bi1:4"));
    const std::vector<PriceRecord> once = prices(dataFolder(), "QZA");
    applyAdjustment(path, 20, 0.5f, QStringLiteral("ss2:1"));
    window().show();
    window().Option6->setValue(true);
    AdjustR& r = AdjustR::instance();

    script().answer(MsgAnswer::No, "Latest adjustment removed for QZA   \nRemove next adjustment ?");
    r.Command1->press();
    EXPECT_EQ(prices(dataFolder(), "QZA"), once);
    EXPECT_FALSE(r.isLoaded());
    EXPECT_TRUE(window().isLoaded());

    window().Option1->setValue(true);
    window().Option6->setValue(true);
    script().answer(MsgAnswer::OK, "Latest adjustment removed for QZA");
    AdjustR::instance().Command1->press();
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_NEAR(prices(dataFolder(), "QZA")[i].Close, original[i].Close, 0.0002) << i;
    }
    EXPECT_EQ(dialogLog().back().buttons, platform::MsgButtons::OK);

    window().Option1->setValue(true);
    window().Option6->setValue(true);
    script().answer(MsgAnswer::OK, "File has not previously been adjusted");
    AdjustR::instance().Command1->press();
    EXPECT_EQ(dialogLog().back().title, "Remove Adjustments");

    // Close closes the manual adjustment window too and gives the menus back.
    window().Option6->setValue(true);
    AdjustR::instance().Command2->press();
    EXPECT_FALSE(window().isLoaded());
    EXPECT_GE(enabled, 1);
}

TEST_F(ManualAdjustment, PricesBeyondSinglePrecisionAreNeitherAdjustedNorTakenBack)
{
    // QXB's closes come from downloaded day files. Ten shares made one would take its closes
    // of 1E38 to 1E39, which no price on file can hold: nothing is written, and the message
    // says so.
    testsupport::DayFileUpdate update(root + "update");
    update.updateDays(QDate(2008, 8, 4), {{"QXB", {{"1"}, {"1E38"}, {"1E38"}, {"1"}, {"1"}}}});
    const QString path = dataFolder() + "QXB.WDT";
    const QByteArray file = read(path);
    window().show();
    typeCode("QXB");
    window().Option3->setValue(true);
    AdjustSS& d = AdjustSS::instance();
    fill(d.Text1, "1");
    fill(d.Text2, "10");
    d.Text4->setText("7/8/08");
    d.Command3->press();
    ASSERT_EQ(adjustHandOff().RecNo, 4);
    script().answer(MsgAnswer::OK, "The prices of QXB could not be adjusted; the price file is as "
                                   "it was.\nOverflow");
    d.Command1->press();
    EXPECT_EQ(read(path), file);

    // Taking an adjustment out again: a halving on file, then a day before it downloaded again
    // at the highest price, which doubled is beyond the range too.
    applyAdjustment(path, 4, 0.5f, QStringLiteral("ss2:1"));
    script().answer(MsgAnswer::OK, "There is already data on file for this date");
    update.update(QDate(2008, 8, 5), {"QXB,20080805,3.4E38,3.4E38,3.4E38,3.4E38,1000,0"});
    ASSERT_EQ(prices(dataFolder(), "QXB")[1].Close, 3.4E38f);
    const QByteArray halved = read(path);
    window().Option6->setValue(true);
    script().answer(MsgAnswer::OK, "The adjustment could not be removed; the price file is as it "
                                   "was.\nOverflow");
    AdjustR::instance().Command1->press();
    EXPECT_EQ(read(path), halved);
}

} // namespace
