/*
 * Tests the volume modification window against a data file of ten rows, each priced 1.5 with
 * volume 250, shown in the data form. Each test sets the grid's selected rows and item column,
 * shows the window, picks a factor and presses the process button. It then checks the window's
 * labels, the ticked item and ItemCol, or the cell texts left in the grid. The destructor unloads
 * the window if a test left it loaded.
 */
#include "dataeditors/editorfixture.h"

#include "maint/volmod.h"

using namespace editortest;
using maint::VolMod;

namespace {

class VolModTest : public EditorTest
{
protected:
    VolModTest()
    {
        std::vector<data::PriceRecord> records;
        for (int i = 1; i <= 10; ++i) {
            data::PriceRecord r;
            // The day is zero-padded to two digits, so i = 3 gives "20240103".
            r.TradeDate = QStringLiteral("202401%1").arg(i, 2, 10, QLatin1Char('0'));
            r.Open = r.High = r.Low = r.Close = 1.5f;
            r.Volume = 250;
            records.push_back(r);
        }
        // The file is written and made current before the form is shown, so the grid shows these
        // ten rows.
        data::rewriteRecords(dataDir() + "QRS.WDT", records);
        data::current().CurDataFile = dataDir() + "QRS.WDT";
        data::DataForm::instance().show();
    }
    ~VolModTest() override
    {
        if (VolMod::instance().isLoaded()) {
            VolMod::instance().unload();
        }
    }

    platform::SheetGrid* grid() const { return data::DataForm::instance().SS1; }
    VolMod& open(qint16 from, qint16 to, qint16 noteRec = 0)
    {
        // The third value is the item column the window opens for; it becomes ItemCol.
        data::dataGridRange() = {from, to, noteRec};
        VolMod& w = VolMod::instance();
        w.show();
        return w;
    }
    // One cell worked through the window: `text` in the cell, the item and factor chosen.
    QString process(int col, const QString& text, int factor)
    {
        grid()->setText(2, col, text);
        // Row 2 is both the first and the last selected row, so only that one cell is processed.
        VolMod& w = open(2, 2, qint16(col));
        w.Option1[factor]->setValue(true);
        w.Command1->press();
        w.unload();
        return grid()->text(2, col);
    }
};

const QString kVolumeLine = QStringLiteral("This procedure multiplies or divides the VOLUMES of the "
                                           "highlighted record/s, by the factor selected. ");

} // namespace

TEST_F(VolModTest, TheWindowShowsTheRowsAndTheItemItWasOpenedFor)
{
    VolMod& w = open(0, 0);
    EXPECT_EQ(w.Label3->text(), "There are no records selected");
    EXPECT_EQ(w.Check1[4]->value(), 1);
    EXPECT_EQ(w.ItemCol, 0);
    w.unload();

    // A last row of -1 is read as the first row alone: the label says "record  5", and GridRowTo
    // is set to 5.
    open(5, -1, 4);
    EXPECT_EQ(w.Label3->text(), "Modify record  5");
    EXPECT_EQ(w.Check1[1]->value(), 1);
    EXPECT_EQ(w.Check1[4]->value(), 0);
    EXPECT_EQ(w.Label1->text(), "This procedure multiplies or divides the HIGH of the highlighted "
                                "record/s, by the factor selected. ");
    EXPECT_EQ(w.ItemCol, 4);
    EXPECT_EQ(data::dataGridRange().GridRowTo, 5);
    w.unload();

    open(5, 9, 7);
    EXPECT_EQ(w.Label3->text(), "Modify records  5 to  9");
    EXPECT_EQ(w.Check1[4]->value(), 1);
    EXPECT_EQ(w.Label1->text(), kVolumeLine);
    EXPECT_EQ(w.ItemCol, 7);

    // Clearing the tick leaves no item.
    w.Check1[4]->setValue(0);
    EXPECT_EQ(w.Label1->text(), "No data item to Adjust");
    EXPECT_EQ(w.ItemCol, 0);
}

TEST_F(VolModTest, EachFactorMultipliesOrDividesTheItem)
{
    struct Case
    {
        int col;
        const char* text;
        int factor;
        const char* result;
    };
    // Worked factors: option 1 turns 250 into 25000, option 0 turns 12 into 120.0, option 3 turns
    // 1.5 into .015, and option 2 turns 15 into 1 in the volume column. Text that is not a number,
    // such as "abc", is left unchanged.
    const Case cases[] = {
        {7, "15", 2, "1"},         {7, "250", 1, "25000"},   {7, "-15", 2, "-1"},
        {6, "1.5", 3, ".015"},     {6, "12", 0, "120.0"},    {3, "0.12345", 0, "1.2345"},
        {6, "0", 0, "0"},          {5, "abc", 0, "abc"},     {4, "2.5", 2, ".25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(process(c.col, QString::fromLatin1(c.text), c.factor), QString::fromLatin1(c.result))
            << c.col << " " << c.text << " " << c.factor;
    }
}

TEST_F(VolModTest, OnlyTheChosenItemOfTheHighlightedRowsChanges)
{
    VolMod& w = open(5, 9, 5);
    w.Command1->press();
    // Two presses with the default factor turn 1.5 into 150.0, ten times applied twice.
    w.Command1->press(); // each press applies the factor again
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(grid()->text(r, 5), r >= 5 && r <= 9 ? "150.0" : " 1.5") << r;
        EXPECT_EQ(grid()->text(r, 6), " 1.5") << r;
    }
}

TEST_F(VolModTest, WithoutRowsProcessOnlyBeeps)
{
    // The count is reset so that the single beep checked below comes from the press.
    platform::resetBeepCount();
    VolMod& w = open(0, 0);
    w.Check1[4]->setValue(1);
    w.Command1->press();
    EXPECT_EQ(platform::beepCount(), 1);
    EXPECT_EQ(grid()->text(1, 7), " 250");
}

TEST_F(VolModTest, AVolumeTooLargeToStoreIsLeftAsItWas)
{
    grid()->setText(3, 7, QStringLiteral("30000000"));
    VolMod& w = open(2, 3, 7);
    w.Option1[1]->setValue(true);
    // 30000000 times 100 is too large to store as a volume, so a Data Modification box naming
    // record 3 is answered. Row 2 is still multiplied to 25000.
    script().answer(MsgAnswer::OK, "record 3");
    w.Command1->press();
    EXPECT_EQ(dialogLog().back().title, "Data Modification");
    EXPECT_EQ(grid()->text(2, 7), "25000");
    EXPECT_EQ(grid()->text(3, 7), "30000000");
}
