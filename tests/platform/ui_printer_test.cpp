/*
 * Exercises the printer with its PDF backend. Each Printing test sets environment overrides that
 * choose the backend, the output folder and the operation log. It then drives a Printer through
 * text, lines, pages, orientation and scale changes, and checks both the log lines written and the
 * numbered PDF files made. Where the poppler tools are installed, the PDFs are also read back for
 * page count, page sizes and text; without them those checks are skipped. Further tests cover a
 * missing or unwritable printer (error 482), the default folder the program sets, and the one
 * message a PrintJob shows.
 */
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <cmath>

using testutil::EnvOverride;
using namespace platform;

// Lets gtest show a QString in quotes when an expectation fails.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// Shows a list one entry per indented line, so a mismatched log reads line by line.
inline void PrintTo(const QStringList& lines, std::ostream* os)
{
    *os << "\n  " << lines.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// Gives the number of the RuntimeError the action throws, or 0 when it returns normally; any other
// exception goes on up to the test.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// The PDF printer writing into a folder of the test's own, with the operation log on.
class Printing : public ::testing::Test
{
public:
    // Members are built in declaration order, so the folder exists before the overrides below take
    // paths inside it, and they are destroyed before it.
    QTemporaryDir dir;
    EnvOverride backend{"LUMO_PRINTER", QStringLiteral("pdf")};
    // The output subfolder is not made here: TextSizesInTwips checks it still does not exist when
    // only queries were made.
    EnvOverride folder{"LUMO_PRINT_DIR", dir.filePath(QStringLiteral("out"))};
    EnvOverride logFile{"LUMO_PRINT_LOG", dir.filePath(QStringLiteral("print.log"))};

    // A log that was never written gives an empty list rather than a failure; blank lines are
    // dropped.
    QStringList logLines()
    {
        QFile f(dir.filePath(QStringLiteral("print.log")));
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString pdf(int n)
    {
        // Path of the nth document, numbered with three digits: pdf(1) is out/print-001.pdf.
        return dir.filePath(QStringLiteral("out/print-%1.pdf").arg(n, 3, 10, QLatin1Char('0')));
    }
};

// Output of a poppler tool, or a null string when it is not installed.
QString poppler(const QString& tool, const QStringList& arguments)
{
    // A null string, not merely an empty one, lets callers tell an absent tool from one that
    // printed nothing.
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        return QString();
    }
    QProcess p;
    p.start(tool, arguments);
    // Output is read whatever the exit status, so a failing tool gives empty or partial text and
    // the checks below fail rather than skip.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(Printing, TwoPagesWithTextMakeOnePdf)
{
    Printer printer;
    ASSERT_TRUE(printer.available());
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(12);
    printer.setCurrentX(1440);
    printer.setCurrentY(720);
    printer.print(QStringLiteral("First page heading"));
    // After print the position moves to the start of the next line: x back to 0, y down by one
    // line height of the current font.
    const double pitch = printer.textHeight(QStringLiteral("R"));
    EXPECT_EQ(printer.currentX(), 0);
    EXPECT_NEAR(printer.currentY(), 720 + pitch, 1e-9);
    printer.line(0, 2000, 2880, 2000);
    printer.newPage();
    EXPECT_EQ(printer.currentY(), 0);
    printer.setForeColor(255);
    printer.print(QStringLiteral("Second page line"), false);
    printer.line(100, 200, 300, 400, 65280, Surface::Shape::BoxFilled);
    printer.endDoc();

    EXPECT_TRUE(QFileInfo::exists(pdf(1)));
    EXPECT_EQ(printer.documentFile(), pdf(1));
    // The font and pen lines come just before the first text and first line that use them; page 2
    // has no font line of its own, and its text is at 0 0 since newPage reset y and the earlier
    // print left x at 0.
    EXPECT_EQ(logLines(), (QStringList{
                              "doc 1 \"print-001.pdf\"",
                              "page 1 orientation 1",
                              "font \"Arial\" 12",
                              "text 1440 720 0 \"First page heading\"",
                              "pen width 1 style 0 mode 13",
                              "line 0 2000 2880 2000 0",
                              "page 2 orientation 1",
                              "text 0 0 255 \"Second page line\"",
                              "fill 100 200 300 400 65280",
                              "end",
                          }));

    const QString info = poppler(QStringLiteral("pdfinfo"), {pdf(1)});
    if (!info.isNull()) {
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
            << info.toStdString();
    }
    const QString text = poppler(QStringLiteral("pdftotext"), {pdf(1), QStringLiteral("-")});
    if (!text.isNull()) {
        // Pages are split at form feeds in the pdftotext output.
        const QStringList pages = text.split(QLatin1Char('\f'));
        ASSERT_GE(pages.size(), 2);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("First page heading")));
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Second page")));
        EXPECT_TRUE(pages[1].contains(QStringLiteral("Second page line")));
    }
}

TEST_F(Printing, OrientationChangesFromTheNextPage)
{
    Printer printer;
    const double portraitWidth = printer.scaleWidth();
    const double portraitHeight = printer.scaleHeight();
    ASSERT_LT(portraitWidth, portraitHeight);

    printer.print(QStringLiteral("portrait"));
    // With a document open, the new orientation swaps width and height only from the next page on.
    printer.setOrientation(2);
    EXPECT_EQ(printer.orientation(), 2);
    EXPECT_EQ(printer.scaleWidth(), portraitWidth); // this page stays as it is
    printer.newPage();
    EXPECT_EQ(printer.scaleWidth(), portraitHeight);
    EXPECT_EQ(printer.scaleHeight(), portraitWidth);
    printer.print(QStringLiteral("landscape"));
    printer.endDoc();
    // The log records the second page with orientation 2.
    EXPECT_TRUE(logLines().contains(QStringLiteral("page 2 orientation 2")));

    // Without an open document the change is immediate.
    printer.setOrientation(1);
    EXPECT_EQ(printer.scaleWidth(), portraitWidth);
    // 3 is not an orientation and raises 380.
    EXPECT_EQ(errorOf([&] { printer.setOrientation(3); }), 380);

    const QString info =
        poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("2"), pdf(1)});
    if (!info.isNull()) {
        // Captures page number, width and height from each size line; the first page must be
        // taller than wide, the second wider than tall.
        const QRegularExpression size(
            QStringLiteral("Page\\s+(\\d) size:\\s+([\\d.]+) x ([\\d.]+)"));
        auto it = size.globalMatch(info);
        std::vector<std::pair<double, double>> sizes;
        while (it.hasNext()) {
            const auto m = it.next();
            sizes.emplace_back(m.captured(2).toDouble(), m.captured(3).toDouble());
        }
        ASSERT_EQ(sizes.size(), 2u) << info.toStdString();
        EXPECT_LT(sizes[0].first, sizes[0].second);
        EXPECT_GT(sizes[1].first, sizes[1].second);
    }
}

TEST_F(Printing, PageMetricsInTwips)
{
    Printer printer;
    // 1440 twips per inch over 600 dots per inch gives 2.4.
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelX(), 2.4); // 600 dots per inch
    EXPECT_DOUBLE_EQ(printer.twipsPerPixelY(), 2.4);
    // A4 paper (in whole points, 595 x 842), a quarter inch (360 twips) unprintable on every
    // side.
    EXPECT_NEAR(printer.width(), 595 * 20, 3);
    EXPECT_NEAR(printer.height(), 842 * 20, 3);
    // 595 points are 11900 twips, so the printable width is about 11180.
    EXPECT_NEAR(printer.scaleWidth(), printer.width() - 720, 3);
    EXPECT_NEAR(printer.scaleHeight(), printer.height() - 720, 3);
    EXPECT_EQ(printer.scaleMode(), Surface::TwipsScale);
    EXPECT_FALSE(printer.fonts().isEmpty());
}

TEST_F(Printing, ScaleOriginShiftsWhatIsPrinted)
{
    Printer printer;
    printer.setScaleLeft(-1440); // margins: x = 0 lies an inch into the printable area
    printer.setScaleTop(-720);
    // Moving the scale origin switches the mode to UserScale, while the units stay twips.
    EXPECT_EQ(printer.scaleMode(), Surface::UserScale);
    EXPECT_NEAR(printer.scaleWidth(), printer.width() - 720, 3); // still twips
    printer.line(0, 0, 100, 50);
    printer.setCurrentX(10);
    printer.setCurrentY(20);
    printer.print(QStringLiteral("x"));
    // After a print, x goes back to the scale's left edge, -1440, not to 0.
    EXPECT_EQ(printer.currentX(), -1440);

    // A user scale: 1000 units across the printable width.
    printer.scale(0, 0, 1000, 1000);
    // Read before endDoc, while the user scale is in force.
    const double w = printer.scaleWidth();
    printer.line(500, 500, 500, 500);
    printer.pset(40000, 40000); // far off the page: clipped, positions are not 16-bit
    printer.endDoc();

    const QStringList log = logLines();
    // Logged positions are in page twips: the origin shift turns the line from 0,0 into 1440 720,
    // and the text at 10,20 into 1450 740.
    EXPECT_TRUE(log.contains(QStringLiteral("line 1440 720 1540 770 0")));
    EXPECT_TRUE(log.contains(QStringLiteral("text 1450 740 0 \"x\"")));
    // With 1000 units across, x = 500 falls at half the printable width.
    const double half = (printer.width() - 720) / 2;
    EXPECT_EQ(w, 1000);
    bool found = false;
    // Any line entry ending in colour 0 other than the shifted one is the 500,500 line; its x must
    // lie within 3 twips of half.
    for (const QString& line : log) {
        if (line.startsWith(QStringLiteral("line ")) && line.endsWith(QStringLiteral(" 0")) &&
            line != QStringLiteral("line 1440 720 1540 770 0")) {
            const QStringList f = line.split(QLatin1Char(' '));
            EXPECT_NEAR(f[1].toDouble(), half, 3);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Printing, TurningThePageKeepsTheUnits)
{
    Printer printer;
    const double portraitWidth = printer.scaleWidth();
    const double portraitHeight = printer.scaleHeight();
    // No document is open, so the orientation changes at once.
    printer.setScaleLeft(-1440);
    printer.setOrientation(2);
    EXPECT_NEAR(printer.scaleWidth(), portraitHeight, 1e-6);
    EXPECT_NEAR(printer.scaleHeight(), portraitWidth, 1e-6);
    EXPECT_EQ(printer.scaleLeft(), -1440);
    printer.line(0, 0, 100, 0);
    printer.endDoc();
    // The origin set in twips before the turn still shifts x by 1440 afterwards.
    EXPECT_TRUE(logLines().contains(QStringLiteral("line 1440 0 1540 0 0")));
}

TEST_F(Printing, CopiesAreSeparateDocumentsNumberedOn)
{
    {
        // A leftover print-007.pdf: the copies are numbered on after it, as 008 and 009, while the
        // log's own document count starts at 1.
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        QFile old(pdf(7));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    }
    Printer printer;
    // Each endDoc closes a document, and the next print opens a new one.
    for (int copy = 0; copy < 2; ++copy) {
        printer.print(QStringLiteral("copy"));
        printer.endDoc();
    }
    EXPECT_TRUE(QFileInfo::exists(pdf(8)));
    EXPECT_TRUE(QFileInfo::exists(pdf(9)));
    EXPECT_EQ(logLines().filter(QStringLiteral("doc ")),
              (QStringList{"doc 1 \"print-008.pdf\"", "doc 2 \"print-009.pdf\""}));
    // Ending with no document open does nothing.
    printer.endDoc();
    EXPECT_FALSE(QFileInfo::exists(pdf(10)));
}

TEST_F(Printing, AJobNamesTheFilesItsDocumentsBecameInOneMessageByTheirFullPaths)
{
    // A print folder given relative to the current folder is still named in full.
    struct Current
    {
        // Puts the working folder back when the test ends, even after a failed assertion.
        QString saved = QDir::currentPath();
        ~Current() { QDir::setCurrent(saved); }
    } current;
    QDir::setCurrent(dir.path());
    // Resolved against the working folder just set, so it names dir/relative/out.
    EnvOverride relative("LUMO_PRINT_DIR", QStringLiteral("relative/out"));
    const QString folder = QDir(dir.path()).absoluteFilePath(QStringLiteral("relative/out"));
    dialogLog().clear();
    Printer printer;
    {
        PrintJob job(printer);
        {
            // A job within the command's job: the outer one tells.
            PrintJob copy(printer);
            printer.print(QStringLiteral("first copy"));
            printer.endDoc();
        }
        // Nothing is shown while the outer job is still open.
        EXPECT_TRUE(dialogLog().empty());
        printer.print(QStringLiteral("second copy"));
        printer.endDoc();
        EXPECT_EQ(printer.documentFile(), folder + QStringLiteral("/print-002.pdf"));
        // Answers OK to the message whose text is PrintedToFilesText, which the outer job shows as
        // it goes out of scope.
        script().answer(MsgAnswer::OK, PrintedToFilesText);
    }
    ASSERT_EQ(dialogLog().size(), 1u);
    EXPECT_EQ(dialogLog()[0].title, PrintedToFileTitle);
    // The fixed text, then each file's full path, one per line, with no newline after the last.
    EXPECT_EQ(dialogLog()[0].text, PrintedToFilesText + folder + QStringLiteral("/print-001.pdf\n") +
                                       folder + QStringLiteral("/print-002.pdf"));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/print-001.pdf")));

    // A job that ended nothing, and a document ended outside any job, say nothing.
    { PrintJob nothing(printer); }
    printer.print(QStringLiteral("no job"));
    printer.endDoc();
    // Still only the one message from the earlier job.
    EXPECT_EQ(dialogLog().size(), 1u);
    // Numbering goes on from the files already in the folder.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/print-003.pdf")));
}

TEST_F(Printing, WideAndStyledLinesAndFontsAreLogged)
{
    Printer printer;
    printer.setDrawWidth(3);
    printer.pset(100, 100, 255);
    printer.setDrawWidth(1);
    printer.setDrawStyle(2);
    printer.line(0, 0, 1000, 0);
    printer.setFontName(QStringLiteral("Times New Roman"));
    printer.setFontSize(7);
    printer.setFontBold(true);
    printer.setFontItalic(true);
    printer.print(QStringLiteral("MERU"), false);
    printer.endDoc();
    // The first two lines, doc and page, are skipped; a pen line appears each time width or style
    // changed before the next drawing.
    EXPECT_EQ(logLines().mid(2, 6),
              (QStringList{
                  "pen width 3 style 0 mode 13", "dot 100 100 255", "pen width 1 style 2 mode 13",
                  "line 0 0 1000 0 0", "font \"Times New Roman\" 7 bold italic",
                  "text 1000 0 0 \"MERU\"", // where the line ended
              }));
    EXPECT_EQ(printer.fontName(), QStringLiteral("Times New Roman"));
    // A font size of 0 raises 380.
    EXPECT_EQ(errorOf([&] { printer.setFontSize(0); }), 380);
}

TEST_F(Printing, TextSizesInTwips)
{
    Printer printer;
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontSize(10);
    const double r = printer.textHeight(QStringLiteral("R"));
    // A 10-point line is a little over 200 twips.
    EXPECT_GT(r, 200);
    EXPECT_LT(r, 300);
    EXPECT_LT(printer.textWidth(QStringLiteral("AB")), printer.textWidth(QStringLiteral("ABC")));
    // Queries alone start no document.
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("out"))).exists());
}

TEST(PrinterMissing, EveryQueryAndOutputRaises482)
{
    // With the "none" backend each query and output listed below raises 482; endDoc with no
    // document open raises nothing.
    EnvOverride backend("LUMO_PRINTER", QStringLiteral("none"));
    Printer printer;
    EXPECT_FALSE(printer.available());
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"orientation", [&] { (void)printer.orientation(); }},
        {"set orientation", [&] { printer.setOrientation(2); }},
        {"scale width", [&] { (void)printer.scaleWidth(); }},
        {"scale left", [&] { printer.setScaleLeft(-100); }},
        {"twips per pixel", [&] { (void)printer.twipsPerPixelX(); }},
        {"paper width", [&] { (void)printer.width(); }},
        {"text height", [&] { (void)printer.textHeight(QStringLiteral("R")); }},
        {"print", [&] { printer.print(QStringLiteral("x")); }},
        {"line", [&] { printer.line(0, 0, 10, 10); }},
        {"new page", [&] { printer.newPage(); }},
    };
    for (const auto& [what, action] : cases) {
        EXPECT_EQ(errorOf(action), 482) << what;
    }
    EXPECT_EQ(errorOf([&] { printer.endDoc(); }), 0);
}

TEST(PrinterMissing, AnUnwritableFolderRaises482)
{
    QTemporaryDir dir;
    // A plain file named "file" means file/sub cannot be made as a folder.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EnvOverride backend("LUMO_PRINTER", QStringLiteral("pdf"));
    EnvOverride folder("LUMO_PRINT_DIR", dir.filePath(QStringLiteral("file/sub")));
    Printer printer;
    EXPECT_FALSE(printer.available());
    EXPECT_GT(printer.scaleWidth(), 0); // the page is known; only the output fails
    // The failure comes at the first output, not when the printer is made.
    EXPECT_EQ(errorOf([&] { printer.print(QStringLiteral("x")); }), 482);
}

TEST(PrinterDefaultFolder, PdfsGoToTheFolderTheProgramSets)
{
    QTemporaryDir dir;
    EnvOverride backend("LUMO_PRINTER", QStringLiteral("pdf"));
    EnvOverride folder("LUMO_PRINT_DIR", QString()); // empty: not set
    // Used only because the environment names no folder.
    Printer::setDefaultFolder(dir.path());
    {
        Printer printer;
        printer.print(QStringLiteral("x"));
        // Destroying the printer ends its document.
    }
    // The default is shared by all printers, so it is cleared for later tests.
    Printer::setDefaultFolder(QString());
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("print-001.pdf"))));
}

// The folder the settings name may be spelt in another letter case than the disk: the documents
// go into the folder as it stands there, and only the folders that do not exist are made.
TEST(PrinterDefaultFolder, PdfsGoToTheFolderAsItStandsOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ChtMisc")));
    EnvOverride backend("LUMO_PRINTER", QStringLiteral("pdf"));
    EnvOverride folder("LUMO_PRINT_DIR", QString());
    // The first names the existing folder in another case; the second needs Prints made inside it.
    for (const char* given : {"CHTMISC/", "chtmisc/Prints"}) {
        SCOPED_TRACE(given);
        Printer::setDefaultFolder(dir.filePath(QString::fromLatin1(given)));
        Printer printer;
        printer.print(QStringLiteral("x"));
        printer.endDoc();
        // Cleared each round, before the checks.
        Printer::setDefaultFolder(QString());
        EXPECT_TRUE(printer.documentFile().startsWith(dir.filePath(QStringLiteral("ChtMisc/"))))
            << printer.documentFile().toStdString();
        EXPECT_TRUE(QFileInfo::exists(printer.documentFile()));
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ChtMisc/print-001.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("ChtMisc/Prints/print-001.pdf"))));
    // No second folder spelt CHTMISC or chtmisc was made beside ChtMisc.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("ChtMisc")}));
}
