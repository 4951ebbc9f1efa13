// The chart scroll dialog: the date under the thumb and the finish date its OK sets.
#include "chartwin/chtsfixture.h"
#include "chartwin/meruscroll.h"

using namespace chtstest;
using chartwin::MeruScroll;

namespace {

class ScrollDialog : public ChartWindow
{
protected:
    Chts& w = Chts::instance();
};

// Opening at record 1 puts the thumb on the last record, so the dialog's maximum and starting
// value both equal PriceRecTotal. Moving it back one and pressing OK sets the finish date and the
// limit date to the date under the thumb, and the chart is redrawn to end there.
TEST_F(ScrollDialog, OkOneRecordBeforeTheEndStopsTheChartThere)
{
    showAt(1);
    const qint32 last = painter::painterState().PriceRecTotal;
    QString chosen;
    script().window<MeruScroll>([&](MeruScroll& d) {
        EXPECT_EQ(d.HScroll1->max(), last);
        EXPECT_EQ(d.HScroll1->value(), last);
        d.HScroll1->setValue(last - 1);
        // The dates list counts from zero while scroll positions count from one, so position last
        // - 1 reads element last - 2; with 300 records, position 299 reads element 298.
        const qint32 ymd = chartwin::steppingState().ScrollDates.at(std::size_t(last - 2));
        chosen = QString::number(ymd);
        EXPECT_EQ(d.Label1->text(), chartwin::scrollDateText(ymd));
        d.Command1->press();
    });
    // The dialog script is queued first and runs once this command shows the window.
    w.menu("cmChtScroll")->trigger();
    EXPECT_TRUE(frame::runState().FinDateOn);
    EXPECT_EQ(painter::chartSelection().FinDateYmd, chosen);
    EXPECT_EQ(painter::chartSelection().LimitDateYmd, chosen);
    EXPECT_EQ(chartwin::steppingState().ScrollPos, last - 1);
    EXPECT_EQ(
        QString(
            painter::painterState().Bars.at(std::size_t(painter::painterState().LastIdx)).BarDate),
        chosen); // drawn again up to that date
}

// Pressing OK with the thumb left on the last record turns off a finish date that was on, puts
// ScrollPos back to 1 and empties ScrollFile.
TEST_F(ScrollDialog, OkAtTheLastRecordClearsTheFinishDate)
{
    showAt(1);
    frame::runState().FinDateOn = true;
    script().window<MeruScroll>([](MeruScroll& d) { d.Command1->press(); });
    w.menu("cmChtScroll")->trigger();
    EXPECT_FALSE(frame::runState().FinDateOn);
    EXPECT_EQ(chartwin::steppingState().ScrollPos, 1);
    EXPECT_TRUE(chartwin::steppingState().ScrollFile.isEmpty());
}

TEST(ScrollDateText, DayMonthAndTwoDigitYear)
{
    // Day and month are not zero-padded and only the year's last two digits are kept: 20080305
    // gives 5/3/08.
    EXPECT_EQ(chartwin::scrollDateText(20080305), "5/3/08");
    EXPECT_EQ(chartwin::scrollDateText(20311224), "24/12/31");
}

} // namespace
