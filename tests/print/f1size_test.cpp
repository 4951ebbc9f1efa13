/*
 * Drives the zoom dialog through scripted runs. Each test sets the stored page zoom, opens the
 * dialog modally with a callback that inspects or presses its controls, then checks the layout
 * zoom and the settings text that ini() returns. A zoom with no matching option opens on the
 * normal size. SAVE stores the chosen zoom under ChartForms, and Close leaves both the layout and
 * the stored settings untouched.
 */
#include "print/f1size.h"

#include "frame/globals.h"
#include "platform/ui/dialogs.h"
#include "print/printsettings.h"

#include "print/printtest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace print;
using frame::pageLayout;
using platform::script;
using printtest::PrintTest;

namespace {

class F1SizeTest : public PrintTest
{
protected:
    // Queues the callback to run once the F1Size window appears, then blocks in showModal. Every
    // callback here ends by pressing a command button, and the check afterwards requires the
    // dialog to have unloaded itself by then.
    void showDialog(std::function<void(F1Size&)> work)
    {
        script().window<F1Size>(work, QStringLiteral("F1Size"));
        F1Size::instance().showModal();
        EXPECT_FALSE(F1Size::instance().isLoaded());
    }
    // The option chosen, -1 for none.
    static int chosen(F1Size& w)
    {
        // Scans the options in index order and returns the first one whose value is set. With a
        // single selected option, the result is its index.
        for (int i : w.Option1.indexes()) {
            if (w.Option1[i]->value()) {
                return i;
            }
        }
        return -1;
    }
};

} // namespace

TEST_F(F1SizeTest, OffersEightZoomsUnderTheirCaptions)
{
    pageLayout().Zoom = 100;
    showDialog([](F1Size& w) {
        EXPECT_EQ(w.caption(), "Spreadsheet Display");
        const QStringList captions = {"80% ", "90%",  "100% (normal)", "110%",
                                      "120%", "130%", "150%",          "200%"};
        ASSERT_EQ(w.Option1.count(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(w.Option1[i]->text(), captions[i]);
        }
        // 255 * 65536 is the colour value the test expects for the 100% caption.
        EXPECT_EQ(w.Option1[2]->foreColor(), 255 * 65536); // the normal size in blue
        EXPECT_EQ(w.Command1->text(), "SAVE");
        EXPECT_EQ(w.Command2->text(), "Close");
        EXPECT_EQ(chosen(w), 2);
        w.Command2->press();
    });
}

TEST_F(F1SizeTest, OpensOnTheZoomInForceOrTheNormalSize)
{
    const struct
    {
        double zoom;
        int option;
    } cases[] = {{80, 0},  {90, 1},  {110, 3}, {120, 4}, {130, 5},
                 {150, 6}, {200, 7}, {100, 2}, {50, 2},  {140, 2}};
    for (const auto& c : cases) {
        pageLayout().Zoom = c.zoom;
        showDialog([&](F1Size& w) {
            EXPECT_EQ(chosen(w), c.option) << c.zoom;
            w.Command2->press();
        });
        EXPECT_EQ(pageLayout().Zoom, c.zoom); // Close changes nothing
    }
    // ini() is still empty after all ten runs, which shows that Close never writes a setting.
    EXPECT_EQ(ini(), QByteArray());
}

TEST_F(F1SizeTest, SaveKeepsTheChosenZoomAndStoresIt)
{
    pageLayout().Zoom = 150;
    showDialog([](F1Size& w) { w.Command1->press(); });
    EXPECT_EQ(pageLayout().Zoom, 150);
    EXPECT_EQ(ini(), "[ChartForms]\nZoom=150\n");

    showDialog([](F1Size& w) {
        // Option 7 carries the 200% caption, so clicking it and saving moves the layout zoom from
        // 150 to 200.
        w.Option1[7]->click();
        w.Command1->press();
    });
    EXPECT_EQ(pageLayout().Zoom, 200);
    EXPECT_EQ(ini(), "[ChartForms]\nZoom=200\n");
}

TEST_F(F1SizeTest, AZoomNotOfferedIsSavedAsTheNormalSize)
{
    // 140 has no option, so the dialog opens on 100%, and SAVE overwrites the layout with 100
    // instead of keeping 140.
    pageLayout().Zoom = 140;
    showDialog([](F1Size& w) { w.Command1->press(); });
    EXPECT_EQ(pageLayout().Zoom, 100);
    EXPECT_EQ(ini(), "[ChartForms]\nZoom=100\n");
}

TEST_F(F1SizeTest, CloseAfterAChoiceChangesNothing)
{
    pageLayout().Zoom = 120;
    showDialog([](F1Size& w) {
        w.Option1[0]->click();
        w.Command2->press();
    });
    EXPECT_EQ(pageLayout().Zoom, 120);
    EXPECT_EQ(ini(), QByteArray());
}
