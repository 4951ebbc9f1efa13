/*
 * Tests the date-limit window and its parser readDayFirstDate, which reads d/m/y text. OK stores
 * the date in painter::chartSelection() as short text and as yyyyMMdd. Closing the window in any
 * other way clears the limit.
 */
#include "chartsettings/findate.h"

#include "chartsel/selection.h"
#include "frame/runstate.h"
#include "painter/chartselection.h"

#include "chartsettings/settingstest.h"

#include <gtest/gtest.h>

using namespace chartsettings;
using platform::MsgAnswer;
using platform::script;
using settingstest::SettingsTest;

namespace {

using FinDateTest = SettingsTest;

TEST_F(FinDateTest, DatesAreReadDayFirstWithTwoDigitYearsAroundThirty)
{
    const struct
    {
        const char* typed;
        const char* ymd; // empty: not a date
    } cases[] = {{"29/9/95", "19950929"}, {"09/04/1995", "19950409"}, {"1/1/05", "20050101"},
                 {"1/1/29", "20290101"},  {"1/1/30", "19300101"},     {"31/2/99", ""},
                 {"abc", ""},             {"1/1", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<QDate> date = readDayFirstDate(QString::fromLatin1(c.typed));
        EXPECT_EQ(date ? date->toString(QStringLiteral("yyyyMMdd")) : QString(),
                  QString::fromLatin1(c.ymd));
    }
}

TEST_F(FinDateTest, OkTakesTheDateAndClosingAnyOtherWayTurnsTheLimitOff)
{
    painter::ChartSelection& sel = painter::chartSelection();
    frame::runState().FinDateOn = true;
    open<FinDate>([](FinDate& w) {
        w.Text1->setText(QStringLiteral("abc"));
        script().answer(MsgAnswer::OK, QStringLiteral("Date must be entered as d/m/yy"));
        w.Command1_Click();
        EXPECT_TRUE(w.isLoaded());
        w.Text1->setText(QStringLiteral("09/04/1995"));
        w.Command1_Click();
    });
    // The stored text is rewritten in short form, so 09/04/1995 becomes 9/4/95.
    EXPECT_EQ(sel.FinDateText, QStringLiteral("9/4/95"));
    EXPECT_EQ(sel.FinDateYmd, QStringLiteral("19950409"));
    EXPECT_TRUE(frame::runState().FinDateOn);

    chartsel::selectionState().FinDateSet = true;
    open<FinDate>([](FinDate& w) {
        EXPECT_EQ(w.Text1->text(), QStringLiteral("9/4/95")); // the last date again
        w.unload(); // the window's own close
    });
    // The window's own close turns off FinDateOn and FinDateSet and clears FinDateYmd, but keeps
    // FinDateText for the next opening.
    EXPECT_FALSE(frame::runState().FinDateOn);
    EXPECT_TRUE(sel.FinDateYmd.isEmpty());
    EXPECT_FALSE(chartsel::selectionState().FinDateSet);
    EXPECT_EQ(sel.FinDateText, QStringLiteral("9/4/95"));
}

} // namespace
