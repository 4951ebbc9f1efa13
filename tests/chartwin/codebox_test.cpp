// The code box's quick selection and the floating controls dropped on the price pane.
#include "chartwin/chtsfixture.h"
#include "chartwin/quickselect.h"

#include <QFile>

using namespace chtstest;

namespace {

// enter sets the code box text, then passes key code 13 to the box's key-press handler.
class CodeBox : public ChartWindow
{
protected:
    Chts& w = Chts::instance();

    void enter(const QString& text)
    {
        w.Text2->setText(text);
        int k = 13;
        w.Text2_KeyPress(k);
    }
};

TEST_F(CodeBox, EnterShowsTheTypedCodeFromTheWholeNameFile)
{
    showAt(1);
    // A lower-case code with a trailing space finds CWL at list position 3. The box keeps the text
    // as typed.
    enter("cwl ");
    EXPECT_EQ(shownCode(), "CWL");
    EXPECT_EQ(data::current().ListPos, 3);
    EXPECT_EQ(w.Text2->text(), "cwl ");
}

TEST_F(CodeBox, ACodeNotInTheListLeavesTheChartAndSaysNa)
{
    showAt(2);
    // For an unknown code, only the box text changes to "n/a". The chart and the current record
    // stay on BRX.
    enter("ZZZ");
    EXPECT_EQ(w.Text2->text(), "n/a");
    EXPECT_EQ(shownCode(), "BRX");
    EXPECT_EQ(data::current().ListPos, 2);
    EXPECT_EQ(data::current().NameRec.Code.trimmed(), "BRX"); // the buffers were not touched
}

TEST_F(CodeBox, CodesOfOneOrSevenLettersAreNotSearchedButTheToolsEnd)
{
    showAt(1);
    // A one-letter entry still clears GridMode from 1 to 0. Seven letters are not searched either,
    // so the chart stays on ACM.
    w.Tool.GridMode = 1;
    enter("A");
    EXPECT_EQ(w.Text2->text(), "A");
    EXPECT_EQ(w.Tool.GridMode, 0);
    enter("ABCDEFG");
    EXPECT_EQ(w.Text2->text(), "ABCDEFG");
    EXPECT_EQ(shownCode(), "ACM");
}

TEST(QuickSelect, ChartListsAndOtherLists)
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/";
    data::SampleOptions options;
    options.years = 1;
    options.codes = {"ACM", "BRX", "CWL"};
    data::writeSampleData(folder, options);
    std::vector<data::ChartListRecord> list(2);
    // The list holds CWL at name record 3 and GONE at record 99, past the three codes of the name
    // file.
    list[0].NameRecNo = 3;
    list[0].Code = "CWL";
    list[1].NameRecNo = 99; // outside the name file: passed over
    list[1].Code = "GONE";
    data::rewriteRecords(folder + data::chartListFileName('B'), list);
    // List 3 finds CWL at position 1 of this list, and ACM not at all. List 1 finds BRX at 2, its
    // order in the name file.
    EXPECT_EQ(chartwin::quickSelectPosition("cwl", 3, folder), 1);
    EXPECT_EQ(chartwin::quickSelectPosition("ACM", 3, folder), std::nullopt);
    EXPECT_EQ(chartwin::quickSelectPosition("BRX", 1, folder), 2);
    // A missing list file finds nothing and is not created.
    ASSERT_FALSE(QFile::exists(folder + data::chartListFileName('K')));
    EXPECT_EQ(chartwin::quickSelectPosition("ACM", 11, folder), std::nullopt);
    EXPECT_FALSE(QFile::exists(folder + data::chartListFileName('K')));
    // The scan results list is never searched.
    EXPECT_EQ(chartwin::quickSelectPosition("ACM", 12, folder), std::nullopt);
}

TEST_F(CodeBox, DroppedControlsTakeThePlaceAndTheCodeBoxIsStoredOnlyInside)
{
    showAt(1);
    const double right = w.Picture1->scaleWidth();
    // A drop in the middle of the pane stores the code box's place. A drop that puts its right
    // edge past the pane leaves CodeBoxL unchanged.
    w.Picture1_DragDrop(*w.Text2, right / 2, 40);
    EXPECT_FALSE(frame::GetSetting("CodeBoxT", "").isEmpty());
    const QString stored = frame::GetSetting("CodeBoxL", "");
    w.Picture1_DragDrop(*w.Text2, right - 1, 40); // its right edge past the pane's
    EXPECT_EQ(frame::GetSetting("CodeBoxL", ""), stored);

    // The date frame's drop stores "top,left" in BDFrame and draws the chart again.
    w.Picture1_DragDrop(*w.Frame1, right / 2, 40);
    EXPECT_TRUE(frame::GetSetting("BDFrame", "").contains(','));
    EXPECT_EQ(shownCode(), "ACM"); // drawn again
}

} // namespace
