/*
 * Drives the CHTPage page set-up window through a scripted user, with either a PDF printer or no
 * printer chosen through the LUMO_PRINTER setting. It checks the window's margin lines, its menu
 * commands, and what it keeps in pageLayout() and writes to the ini text. The window shows the
 * paper at a third of its size, so stored PPTop and PPLft values are three times the window
 * positions, while PPBot and PPRht are kept as fractions. The fixture gives each test its own
 * print folder and printer. When a test ends, it unloads the window's shared instance and detaches
 * it from the printer.
 */
#include "print/chtpage.h"

#include "frame/globals.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/menus.h"
#include "platform/ui/printer.h"
#include "platform/values.h"
#include "print/printsettings.h"

#include "print/printtest.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace print;
using frame::pageLayout;
using platform::MsgAnswer;
using platform::script;
using printtest::PrintTest;
using testutil::EnvOverride;

namespace {

// Works out to 8421376: 128 in the second and third bytes, 0 in the lowest. Every line the window
// draws ends with this number.
constexpr int teal = 128 * 256 + 128 * 65536;

// A printer of the test's own: the PDF printer, or none at all.
class CHTPageTest : public PrintTest
{
protected:
    CHTPageTest() { usePdfPrinter(); }
    // The shared instance outlives each test, so it is unloaded here and stops pointing at
    // printer_ before the fixture's members are destroyed.
    ~CHTPageTest() override
    {
        if (CHTPage::instance().isLoaded()) {
            CHTPage::instance().unload();
        }
        CHTPage::usePrinter(nullptr);
    }

    void usePdfPrinter() { printer_ = makePrinter("pdf"); }
    void useNoPrinter() { printer_ = makePrinter("none"); }
    std::unique_ptr<platform::Printer> makePrinter(const char* kind)
    {
        EnvOverride backend("LUMO_PRINTER", QString::fromLatin1(kind));
        auto printer = std::make_unique<platform::Printer>();
        (void)printer->available(); // the backend is chosen now, while the setting holds
        // makePrinter points CHTPage at the new printer before the assignment in usePdfPrinter or
        // useNoPrinter destroys the old one.
        CHTPage::usePrinter(printer.get());
        return printer;
    }
    platform::Printer& printer() { return *printer_; }

    // Shows the window as the page set-up commands do, with `work` done in it by the user.
    void showWindow(std::function<void(CHTPage&)> work)
    {
        // The work is handed to script() before showModal. showModal returns only after the window
        // has gone, which the check after it confirms.
        script().window<CHTPage>(work, QStringLiteral("CHTPage"));
        CHTPage::instance().showModal();
        EXPECT_FALSE(CHTPage::instance().isLoaded());
    }

    static void choose(CHTPage& w, const char* command)
    {
        QAction* action = platform::findMenu(w, QString::fromLatin1(command));
        ASSERT_NE(action, nullptr) << command;
        action->trigger();
    }

    // A mouse event on the window's drawing area at (x, y) in its units.
    static void mouse(CHTPage& w, QEvent::Type type, double x, double y)
    {
        // Tests give positions in window units, and Qt events need pixels, so each axis is divided
        // by its own twips per pixel.
        const QPointF at(x / platform::twipsPerPixelX(), y / platform::twipsPerPixelY());
        // A release still names the left button as its cause, but reports no button held any more.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, w.Canvas->mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        // sendEvent delivers the event at once, so the checks right after press, moveTo or release
        // see its effect.
        QApplication::sendEvent(w.Canvas, &event);
    }
    static void press(CHTPage& w, double x, double y) { mouse(w, QEvent::MouseButtonPress, x, y); }
    static void moveTo(CHTPage& w, double x, double y) { mouse(w, QEvent::MouseMove, x, y); }
    static void release(CHTPage& w, double x, double y)
    {
        mouse(w, QEvent::MouseButtonRelease, x, y);
    }

    std::unique_ptr<platform::Printer> printer_;
    QTemporaryDir printDir_;
    // Members are set up in the order they are declared, so printDir_ already exists when its path
    // goes into LUMO_PRINT_DIR.
    EnvOverride printFolder_{"LUMO_PRINT_DIR", printDir_.path()};
};

} // namespace

TEST_F(CHTPageTest, WithoutStoredMarginsTheLinesStandAtThePrintableArea)
{
    const double paperW = platform::Round(printer().width());
    const double paperH = platform::Round(printer().height());
    const double printableW = printer().scaleWidth();
    const double printableH = printer().scaleHeight();
    showWindow([&](CHTPage& w) {
        EXPECT_EQ(w.caption(), "Printer Page (Portrait)");
        EXPECT_NEAR(w.width(), paperW / 3, platform::twipsPerPixelX());
        EXPECT_NEAR(w.height(), paperH / 3, platform::twipsPerPixelY());
        // With no stored margins, the top and left lines sit at half the unprintable border,
        // scaled by a third. The bottom and right lines sit 1000 units inside the printable width
        // and height, also scaled by a third.
        EXPECT_DOUBLE_EQ(w.Margins.TopY, (paperH - printableH) / 6);
        EXPECT_DOUBLE_EQ(w.Margins.LeftX, (paperW - printableW) / 6);
        EXPECT_DOUBLE_EQ(w.Margins.BottomY, printableH / 3 - 1000);
        EXPECT_DOUBLE_EQ(w.Margins.RightX, printableW / 3 - 1000);
        choose(w, "pmClose");
    });
    // Nothing changed: nothing kept, nothing written; the orientation is the printer's.
    EXPECT_EQ(pageLayout().PPTop, 0);
    EXPECT_EQ(pageLayout().Orient, 1);
    EXPECT_EQ(ini(), QByteArray());
}

TEST_F(CHTPageTest, MenuBarCommands)
{
    showWindow([](CHTPage& w) {
        EXPECT_EQ(w.pmClose->text(), "&Close");
        EXPECT_EQ(w.pmPort->text(), "&Portrait");
        EXPECT_EQ(w.pmLand->text(), "&Landscape");
        EXPECT_EQ(w.pmDMarg->text(), "&Default Margins");
        w.window()->close(); // the title bar's close box closes it too
    });
}

TEST_F(CHTPageTest, WithoutAChosenOrientationTheWindowTakesThePrinters)
{
    // An orientation of 2 is landscape here, and the window takes it over into pageLayout() on
    // closing.
    printer().setOrientation(2);
    showWindow([](CHTPage& w) {
        EXPECT_EQ(w.caption(), "Printer Page (Landscape)");
        EXPECT_GT(w.width(), w.height());
        choose(w, "pmClose");
    });
    EXPECT_EQ(pageLayout().Orient, 2);
}

TEST_F(CHTPageTest, AChosenOrientationTurnsThePrinter)
{
    pageLayout().Orient = 2;
    showWindow([](CHTPage& w) { choose(w, "pmClose"); });
    EXPECT_EQ(printer().orientation(), 2);
}

TEST_F(CHTPageTest, TurningThePageKeepsTheOrientationAndTheMargins)
{
    showWindow([&](CHTPage& w) {
        choose(w, "pmLand");
        EXPECT_EQ(pageLayout().Orient, 2);
        EXPECT_EQ(printer().orientation(), 2);
        EXPECT_EQ(w.caption(), "Printer Page (Landscape)");
        EXPECT_DOUBLE_EQ(w.Margins.RightX, printer().scaleWidth() / 3 - 1000);
        choose(w, "pmClose");
    });
    // Changing the orientation writes the whole section to the ini text, margins first and Orient
    // last.
    const QByteArray stored = ini();
    EXPECT_TRUE(stored.startsWith("[CHTPage]\nPPTop="));
    EXPECT_TRUE(stored.endsWith("\nOrient=2\n"));

    showWindow([&](CHTPage& w) {
        choose(w, "pmPort");
        EXPECT_EQ(w.caption(), "Printer Page (Portrait)");
        choose(w, "pmClose");
    });
    EXPECT_EQ(pageLayout().Orient, 1);
    EXPECT_TRUE(ini().endsWith("\nOrient=1\n"));
}

TEST_F(CHTPageTest, DefaultMarginsAreKeptAndWrittenOnClosing)
{
    double w0 = 0;
    double h0 = 0;
    showWindow([&](CHTPage& w) {
        // Default margins are 5% of the window's size for top and left, 94% for right and 90% for
        // bottom. They stay in the window until it is closed.
        choose(w, "pmDMarg");
        w0 = w.scaleWidth();
        h0 = w.scaleHeight();
        EXPECT_DOUBLE_EQ(w.Margins.TopY, h0 * 0.05);
        EXPECT_DOUBLE_EQ(w.Margins.RightX, w0 * 0.94);
        EXPECT_EQ(pageLayout().PPTop, 0); // only the close keeps them
        choose(w, "pmClose");
    });
    const frame::PageLayout& p = pageLayout();
    // Top and left are stored in paper units, three times the window value and rounded. Bottom and
    // right are stored as fractions, written without the leading zero (".9").
    EXPECT_EQ(p.PPTop, qint32(platform::Round(h0 * 0.05 * 3)));
    EXPECT_EQ(p.PPLft, qint32(platform::Round(w0 * 0.05 * 3)));
    EXPECT_EQ(p.PPBot, 0.9f);
    EXPECT_EQ(p.PPRht, 0.94f);
    EXPECT_EQ(ini(), QByteArray("[CHTPage]\nPPTop=") + QByteArray::number(p.PPTop) +
                         "\nPPBot=.9\nPPLft=" + QByteArray::number(p.PPLft) +
                         "\nPPRht=.94\nOrient=1\n");
}

TEST_F(CHTPageTest, ADraggedLineIsKeptWhereTheMouseLeftItInsideTheWindow)
{
    frame::PageLayout& p = pageLayout();
    p.PPTop = 1200;
    p.PPLft = 600;
    p.PPBot = 0.9f;
    p.PPRht = 0.9f;
    p.Orient = 1;
    showWindow([](CHTPage& w) {
        // PPTop 1200 and PPLft 600 show as 400 and 200 in the window.
        EXPECT_DOUBLE_EQ(w.Margins.TopY, 400);
        EXPECT_DOUBLE_EQ(w.Margins.LeftX, 200);
        press(w, 1500, 390); // 10 units above the top line
        EXPECT_EQ(w.Drag.DragLine, "T");
        EXPECT_EQ(w.Canvas->mousePointer(), 0);
        moveTo(w, 1500, 600);
        moveTo(w, 1500, -30); // out of the window: the line stays at 600
        release(w, 1500, -30);
        EXPECT_FALSE(w.Drag.Moving);
        // The move to -30 left the window, so the line keeps the last position inside it, 600, and
        // the stored value becomes 600 × 3 = 1800.
        EXPECT_DOUBLE_EQ(w.Margins.TopY, 600);
        EXPECT_DOUBLE_EQ(w.Margins.LeftX, 200); // the other lines stay
        choose(w, "pmClose");
    });
    EXPECT_EQ(p.PPTop, 1800);
    EXPECT_EQ(p.PPLft, 600); // kept again unmoved
    EXPECT_TRUE(ini().startsWith("[CHTPage]\nPPTop=1800\nPPBot="));
}

TEST_F(CHTPageTest, WhereTwoLinesCrossTheVerticalOneIsDraggedSideways)
{
    pageLayout().PPTop = 1200;
    pageLayout().PPLft = 600;
    showWindow([](CHTPage& w) {
        // Both lines pass through (200, 400), the vertical line being chosen. Only x counts while
        // dragging it, so the move to (450, 900) gives LeftX 450 (stored as 1350) and leaves TopY
        // at 400.
        press(w, 200, 400);
        EXPECT_EQ(w.Drag.DragLine, "L");
        moveTo(w, 450, 900);
        release(w, 450, 900);
        EXPECT_DOUBLE_EQ(w.Margins.LeftX, 450);
        EXPECT_DOUBLE_EQ(w.Margins.TopY, 400);
        choose(w, "pmClose");
    });
    EXPECT_EQ(pageLayout().PPLft, 1350);
    EXPECT_EQ(pageLayout().PPTop, 1200);
}

TEST_F(CHTPageTest, APressWithoutAMoveChangesNothing)
{
    pageLayout().PPTop = 1200;
    showWindow([](CHTPage& w) {
        // Without a move, nothing changes, so closing writes nothing.
        press(w, 1500, 400);
        release(w, 1500, 400);
        EXPECT_FALSE(w.Changed);
        choose(w, "pmClose");
    });
    EXPECT_EQ(ini(), QByteArray());
}

TEST_F(CHTPageTest, PaintDrawsTheFourLinesInTeal)
{
    pageLayout().PPTop = 1200;
    pageLayout().PPLft = 600;
    showWindow([](CHTPage& w) {
        const double sw = w.Canvas->scaleWidth();
        const double sh = w.Canvas->scaleHeight();
        // Drawing is recorded while refresh runs, and only the "line " entries are kept. The first
        // entry is the left line at x = 200, and the third is the top line at y = 400.
        w.Canvas->setRecording(true);
        w.Canvas->refresh();
        const QStringList log = w.Canvas->recordedLog();
        QStringList lines;
        for (const QString& line : log) {
            if (line.startsWith("line ")) {
                lines << line;
            }
        }
        ASSERT_EQ(lines.size(), 4) << log.join('\n').toStdString();
        for (const QString& line : lines) {
            EXPECT_TRUE(line.endsWith(QStringLiteral(" %1").arg(teal))) << line.toStdString();
        }
        EXPECT_TRUE(lines[0].startsWith("line 200 1 200 ")) << lines[0].toStdString();
        EXPECT_TRUE(lines[2].startsWith("line 1 400 ")) << lines[2].toStdString();
        EXPECT_GT(sw, 0);
        EXPECT_GT(sh, 0);
        choose(w, "pmClose");
    });
}

TEST_F(CHTPageTest, WithoutAPrinterTheWindowSaysSoAndCloses)
{
    useNoPrinter();
    // The answers are queued in the order the message boxes come up: first from "Printer Page",
    // then from "Page". The window is gone again and nothing is written.
    script().answer(MsgAnswer::OK, QStringLiteral("There is no default printer."));
    script().answer(
        MsgAnswer::OK,
        QStringLiteral("There is no default printer and therefore cannot show Page setup"));
    CHTPage::instance().showModal();
    EXPECT_FALSE(CHTPage::instance().isLoaded());
    QStringList boxes;
    for (const platform::DialogRecord& record : platform::dialogLog()) {
        if (record.kind == "msgbox") {
            boxes << record.title + ": " + record.text;
        }
    }
    EXPECT_EQ(boxes, QStringList({"Printer Page: There is no default printer.",
                                  "Page: There is no default printer and therefore cannot show "
                                  "Page setup"}));
    EXPECT_EQ(ini(), QByteArray());
}

TEST_F(CHTPageTest, TurningThePageWithoutAPrinterKeepsTheChosenOrientation)
{
    showWindow([&](CHTPage& w) {
        const QString caption = w.caption();
        // The printer disappears while the window is open. Choosing landscape then still records
        // Orient 2, but the caption does not change, and the refusal comes in a box titled
        // "Printer Page".
        useNoPrinter();
        script().answer(MsgAnswer::OK,
                        QStringLiteral("There is no default printer. Cannot change orientation."));
        choose(w, "pmLand");
        EXPECT_EQ(pageLayout().Orient, 2);
        EXPECT_EQ(w.caption(), caption);
        EXPECT_EQ(platform::dialogLog().back().title, "Printer Page");
        choose(w, "pmClose");
    });
}
