// The window "Top Movers by Percentage" (Statistics), a child window of the frame opened from
// Chart Scans > Market Statistics: the user picks a stock group and a Top N, Update Statistics
// runs the top-movers scan of the current data folder (movers.h) and lists the largest rises
// and falls with the day's counts in the sheet. The sheet can be zoomed and printed; the widths
// of its columns are kept in the per-user store ("Statistics") from one opening to the next.
//
// A scan is made only when the window holds no results: after it opens, or after another stock
// group is chosen. Otherwise Update Statistics lists the kept results again with the new Top N.
#pragma once

#include "markets/movers.h"
#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/grid.h"

#include <QPointer>
#include <QString>

namespace markets {

class Statistics : public platform::Form
{
public:
    Statistics();
    static Statistics& instance();

    // 0 "Check ALL stocks", 1 "Check only FP shares", 2 "Do NOT check Warrants",
    // 3 "Check Warrants only".
    platform::ControlArray<platform::OptionButton> Option1{QStringLiteral("Option1")};
    QPointer<platform::Frame> Frame1;
    QPointer<platform::Label> Label2; // "Top"
    QPointer<platform::TextBox> Text1; // Top N
    QPointer<platform::Label> Label1;  // the run's status
    QPointer<platform::ProgressBar> ProgressBar1;
    QPointer<platform::SheetGrid> SS1;

    QString StockGroup = QString(FullyPaidShares);
    double TopN = 20;
    bool StatsComputed = false;

    // Scans when no results are held, then lists the Top N rises and falls and the counts.
    void ShowStats();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Option1_Click(int index);
    void SS1_Click(int row, int col);
    void mnUpStats_Click();
    void mnDisp_Click();
    void nfPage_Click();
    void nmPrint_Click();
    void nmQuit_Click();
    void formatSheet();
    // Below the options, across the whole window and down to its bottom.
    void placeSheet();

    MoverScan results_;
    bool opening_ = false;
};

} // namespace markets
