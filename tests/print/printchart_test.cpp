// Chart printing: a hand-made display list replayed on the PDF printer, read back from the
// printer's operation log.

#include "print/printchart.h"

#include "frame/colours.h"
#include "frame/folders.h"
#include "painter/chartselection.h"
#include "painter/drawchart.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/printer.h"
#include "platform/ui/runtime.h"
#include "print/printmeru.h"
#include "printtest.h"

#include <memory>

using namespace print;
using frame::pageLayout;
using platform::MsgAnswer;
using platform::script;
using testutil::EnvOverride;

namespace {

constexpr int red = 255;
constexpr int blue = 255 * 65536;

class PrintChartTest : public printtest::PrintTest
{
protected:
    PrintChartTest()
    {
        frame::folders() = {};
        frame::folders().ChtDataPath = data_.path() + QStringLiteral("/");
        frame::colourTable() = {};
        for (int k = 0; k < frame::StandardColourCount; ++k) {
            frame::colourTable().Colours[k] = frame::StandardColours[k];
        }
        frame::printerFlags() = {};
        frame::printerFlags().ColourPrinter = 1;
        frame::runState().CmdN = false;
        painter::chartState() = {};
        painter::chartModes() = {};
        painter::chartTarget() = {};
        usePrinter("pdf");

        // 600 dots per inch: 2.4 twips a dot, so 12 twips a chart unit at EFact 5.
        frame::pageLayout().EFact = 5;
        frame::pageLayout().SW = -1000;
        frame::pageLayout().SH = -2000;
        frame::pageLayout().Orient = 1;
        frame::chartDefaults().CFont = QStringLiteral("Arial");
        frame::chartDefaults().SFont = QStringLiteral("Courier New");
        frame::chartDefaults().LineWidth = 4;
        window_.setCaption(QStringLiteral("Chart - BHP"));
    }
    ~PrintChartTest() override
    {
        painter::chartTarget() = {};
        painter::chartState() = {};
        painter::chartModes() = {};
        frame::runState().CmdN = false;
        frame::printerFlags() = {};
        frame::colourTable() = {};
        frame::folders() = {};
        if (window_.isLoaded()) {
            window_.unload();
        }
    }

    void usePrinter(const char* kind)
    {
        EnvOverride backend("LUMO_PRINTER", QString::fromLatin1(kind));
        printer_ = std::make_unique<platform::Printer>();
        (void)printer_->available(); // the backend is chosen now, while the setting holds
        painter::chartTarget().printer = printer_.get();
    }

    void writeList(const QByteArray& lines)
    {
        testutil::writeBytes(data_.path() + QStringLiteral("/TCht.Tmp"), lines);
    }

    // The operation log of everything printed, line ends made plain.
    QStringList log() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // The drawing lines only: no document, page or pen bookkeeping.
    QStringList drawn() const
    {
        QStringList out;
        for (const QString& line : log()) {
            if (!line.startsWith(QStringLiteral("doc ")) &&
                !line.startsWith(QStringLiteral("page ")) && line != QStringLiteral("end")) {
                out << line;
            }
        }
        return out;
    }
    QString logPath() const { return out_.path() + QStringLiteral("/print.log"); }
    int pdfCount() const
    {
        return QDir(out_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size();
    }

    QTemporaryDir data_;
    QTemporaryDir out_;
    EnvOverride printDir_{"LUMO_PRINT_DIR", out_.path()};
    EnvOverride printLog_{"LUMO_PRINT_LOG", out_.path() + QStringLiteral("/print.log")};
    std::unique_ptr<platform::Printer> printer_;
    platform::Form window_{QStringLiteral("TestChart"), platform::Form::Kind::TopLevel};
};

} // namespace

TEST_F(PrintChartTest, DrawsEveryElementPlacedByThePageLayoutOnOnePage)
{
    writeList("B,10,20,30,40,255\r\n"
              "F,1,2,3,4,255\r\n"
              "L,0,0,100,50,16711680\r\n"
              "H,5,5,6,6,0\r\n"
              "D,1,1,2,2,0\r\n"
              "P,120,45,255\r\n"
              "K,1,2,0\r\n"
              "T,10,2,3,  A b  ,255\r\n"
              "Q,1,2,3,4,5\r\n");
    PrintChartPage(window_);

    EXPECT_EQ(window_.caption(), QStringLiteral("Chart - BHP"));
    EXPECT_EQ(platform::screenMousePointer(), platform::PointerDefault);
    EXPECT_EQ(pdfCount(), 1);
    const QStringList all = log();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_TRUE(all.first().startsWith(QStringLiteral("doc ")));
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^page "))).size(), 1);
    EXPECT_EQ(all.last(), QStringLiteral("end"));
    // A display unit is 12 twips; SW -1000 and SH -2000 move the chart right and down.
    const QStringList d = drawn();
    for (const char* expected : {"box 1120 2240 1360 2480 255", "fill 1012 2024 1036 2048 255",
                                 "line 1000 2000 2200 2600 16711680", "line 1060 2060 1072 2072 0",
                                 "line 2440 2540 2440 2540 255", "line 1012 2024 1012 2024 0",
                                 "text 1024 2036 255 \"  A b  \""}) {
        EXPECT_TRUE(d.contains(QString::fromLatin1(expected))) << expected << "\n"
                                                               << d.join(u'\n').toStdString();
    }
    // Heavy lines and P dots at the line width, K dots 3, dashed D lines, all else 1 and solid.
    EXPECT_TRUE(d.contains(QStringLiteral("pen width 4 style 0 mode 13")));
    EXPECT_TRUE(d.contains(QStringLiteral("pen width 3 style 0 mode 13")));
    EXPECT_TRUE(d.contains(QStringLiteral("pen width 1 style 1 mode 13")));
}
