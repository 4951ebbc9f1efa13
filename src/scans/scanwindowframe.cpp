/*
 * Shared behaviour of the Chart Scan windows: the list choice, the industry-class box and its
 * picker, the progress window, reading the price and class criteria, running a list scan and
 * printing its list. runListScan keeps a ScanTaskBox and a RepaintPacer alive for the whole run.
 * It hands the run the progress reports built by ScanTaskBox::progress and a callback that adds
 * each match to the list box and to the list Z records. It then writes the results and ends with
 * one of three messages. printScanListCommand shows the print dialog, settles the chart font and
 * prints one document per copy through printScanList.
 */
#include "scans/scanwindowframe.h"

#include "scans/scanlistprint.h"
#include "scans/scanwindowparts.h"

#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/mainmenus.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "platform/atomicfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/ui/printer.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"
#include "print/printmeru.h"
#include "print/printsettings.h"
#include "refdatawindows/classlists.h"

#include <QFileInfo>

namespace scans {

void FillCombos(platform::ComboBox& combo)
{
    // Clearing first lets the choice be refilled without doubling its entries.
    combo.clear();
    for (const QString& entry : scanListEntries()) {
        combo.addItem(entry);
    }
}

void checkClassBox(platform::TextBox& box)
{
    const std::optional<QString> id = checkedClassId(box.text());
    if (!id) {
        platform::msgBox(QString(ClassIdMessage), platform::MsgButtons::OK,
                         QStringLiteral("Chart Scan"));
        box.setText(QString());
        return;
    }
    // The box is written only when the checked id differs from its text, e.g. a number typed with
    // fewer than three digits.
    if (*id != box.text()) {
        box.setText(*id);
    }
}

void classBoxKeyPress(int& keyAscii)
{
    // 13 is Enter; zeroing keyAscii swallows it before a Tab keystroke moves the focus on.
    if (keyAscii == 13) {
        keyAscii = 0;
        platform::sendKeys(QStringLiteral("{TAB}"));
    }
}

void openClassPicker(qint16 callerCode, QPointer<platform::TextBox> box,
                     QPointer<platform::CheckBox> check)
{
    frame::frameState().CallerCode = callerCode;
    refdata::IndClass& list = refdata::IndClass::instance();
    // The QPointers become null when their controls are destroyed, so a pick after the window has
    // closed touches neither control.
    list.setPickTarget(callerCode, [box, check](const QString& id) {
        if (box) {
            box->setText(id);
        }
        if (check) {
            check->setValue(1);
        }
    });
    list.show();
}

ScanTaskBox::ScanTaskBox(int top, const std::optional<QString>& caption)
{
    frame::TaskBox& task = frame::TaskBox::instance();
    task.load();
    if (caption) {
        task.setCaption(*caption);
    }
    task.Label1->setText(QStringLiteral("Checking Data - WAIT"));
    task.ProgressBar1->setVisible(true);
    task.Label2->setVisible(true);
    task.Label3->setVisible(true);
    task.setTop(std::max(top, 0));
    task.show();
    // The label is refreshed at once so the wait text shows before the run starts its work.
    task.Label1->refresh();
}

ScanTaskBox::~ScanTaskBox()
{
    frame::TaskBox& task = frame::TaskBox::instance();
    // Unloading only a loaded window lets the destructor follow code that has already unloaded it.
    if (task.isLoaded()) {
        task.unload();
    }
}

ScanProgress ScanTaskBox::progress(platform::RepaintPacer& pacer)
{
    ScanProgress p;
    p.start = [](int max) {
        frame::TaskBox& task = frame::TaskBox::instance();
        if (task.ProgressBar1) {
            task.ProgressBar1->setMin(0);
            task.ProgressBar1->setMax(max);
        }
    };
    // The callback keeps a reference to pacer, so the pacer must outlive the returned reports, as
    // in runListScan, where both live in one block.
    p.at = [&pacer](int at, const QString& code) {
        frame::TaskBox& task = frame::TaskBox::instance();
        if (task.ProgressBar1) {
            task.ProgressBar1->setValue(at);
            task.Label3->setText(code);
            pacer.step();
        }
    };
    return p;
}

bool refuseCriterion(const QString& message, const QString& title, platform::TextBox* focus)
{
    platform::msgBox(message, platform::MsgButtons::OK, title);
    if (focus) {
        focus->setFocus();
    }
    // Always false, so a reader can return this call directly to refuse its criterion.
    return false;
}

bool readPriceRange(const platform::CheckBox& check, const platform::TextBox& minBox,
                    platform::TextBox& maxBox, float& minPrice, float& maxPrice, bool& use)
{
    // An unticked box accepts at once and leaves every output untouched.
    if (check.value() != 1) {
        return true;
    }
    minPrice = float(platform::Val(minBox.text()));
    // E.g. a minimum of 0 becomes 0.005; then a maximum of 0, or a maximum of 4 against a minimum
    // of 5, is refused.
    if (minPrice <= 0) {
        minPrice = 0.005f;
    }
    maxPrice = float(platform::Val(maxBox.text()));
    if (maxPrice == 0 || maxPrice < minPrice) {
        return refuseCriterion(QStringLiteral("Price values invalid"),
                               QStringLiteral("Closing Price Range"), &maxBox);
    }
    use = true;
    return true;
}

bool readIndustryClass(const platform::CheckBox& check, platform::TextBox& box, QString& code,
                       bool& use)
{
    if (check.value() != 1) {
        return true;
    }
    if (!platform::IsNumeric(box.text())) {
        return refuseCriterion(QStringLiteral("Industry Class invalid"),
                               QStringLiteral("Industry Class"), &box);
    }
    // The number is kept as three digits, e.g. 7 becomes 007.
    code = platform::Format(platform::CDbl(box.text()), QStringLiteral("000"));
    use = true;
    return true;
}

void runListScan(platform::ListBox& list, int progressTop, const QString& title,
                 const ListScanOutcome& outcome, const ListScanRun& run)
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    frame::DisableMainMenus();
    bool found = false;
    QString failure;
    {
        ScanTaskBox task(progressTop, QString());
        // The rows come faster than a screen shows them: the newest is scrolled into view when
        // the list is about to be painted, and only when rows came since.
        int shownRows = list.listCount();
        platform::RepaintPacer pacer([&] {
            if (list.listCount() != shownRows) {
                showNewestRow(list);
                shownRows = list.listCount();
            }
        });
        pacer.paintShown(frame::TaskBox::instance().window());
        std::vector<data::ChartListRecord> listZ;
        QStringList lines;
        const ListScanFound listMatch = [&](const ListScanMatch& m) {
            listZ.push_back(listZEntry(m.nameRecNo, m.code));
            lines << m.textLine;
            list.addItem(m.listRow);
            pacer.step();
        };
        try {
            // Results are written only when the run returns true; a run with no matches still
            // writes them, and found stays false.
            if (run(task.progress(pacer), listMatch)) {
                writeScanResults(frame::folders().ChtDataPath, listZ, outcome.textFile, lines);
                found = !listZ.empty();
            }
        } catch (const platform::RuntimeError& e) {
            failure = scanFileErrorMessage(e);
            list.clear();
            shownRows = 0;
        }
        pacer.paintNow();
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    frame::EnableMainMenus();
    // scanFileErrorMessage never returns an empty string, so a non-empty failure means the run
    // threw, and that message takes precedence over the other two.
    if (!failure.isEmpty()) {
        platform::msgBox(failure, platform::MsgButtons::OK, title);
    } else if (!found) {
        platform::msgBox(QString(NothingFoundMessage), platform::MsgButtons::OK, title);
    } else {
        platform::msgBox(storedResultsMessage(outcome.storedLine1, outcome.storedLine2),
                         platform::MsgButtons::OK, title);
    }
}

void printScanListCommand(const platform::ListBox& list, const ScanListLayout& layout,
                          bool chooseFont, const QString& title)
{
    frame::PageLayout& page = frame::pageLayout();
    platform::Printer& printer = platform::printer();
    // Its copies are one print: the files they became are named together at the end.
    platform::PrintJob job(printer);
    frame::TaskBox& task = frame::TaskBox::instance();
    try {
        // An orientation other than 1 or 2 is reset to 1 on both the page settings and the printer
        // before the dialog opens.
        if (page.Orient != 1 && page.Orient != 2) {
            page.Orient = 1;
            printer.setOrientation(1);
        }
        print::PrintMeru::instance().showModal();
        // A cancelled print dialog skips the whole print, while the cleanup below still runs.
        if (!frame::TaskCancel()) {
            frame::ChartDefaults& fonts = frame::chartDefaults();
            if (chooseFont && platform::Trim(fonts.CFont).isEmpty()) {
                const std::optional<platform::FontChoice> choice = platform::FontDialog::choose(
                    QStringLiteral("Printer Font1"),
                    platform::FontChoice{fonts.CFont, platform::Val(fonts.CFontSize),
                                         fonts.CFontBold, fonts.CFontItalic},
                    5, 12);
                if (choice) {
                    fonts.CFont = choice->name;
                    fonts.CFontSize = platform::NumText(choice->size);
                    fonts.CFontBold = choice->bold;
                    fonts.CFontItalic = choice->italic;
                }
            }
            QStringList rows;
            for (int i = 0; i < list.listCount(); ++i) {
                rows << list.list(i);
            }
            const double size = platform::Val(fonts.CFontSize);
            const int copies = print::printCopyCount(page.PrintCopies);
            // Each copy is its own document: printScanList ends it, and the progress window is
            // loaded and unloaded around each one.
            for (int copy = 0; copy < copies; ++copy) {
                task.load();
                task.setCaption(QStringLiteral("List"));
                task.Label1->setText(QStringLiteral("PRINTING  -  WAIT"));
                task.show();
                platform::setScreenMousePointer(platform::PointerHourglass);
                printer.setOrientation(page.Orient);
                if (!platform::Trim(fonts.CFont).isEmpty()) {
                    printer.setFontName(platform::Trim(fonts.CFont));
                }
                printer.setFontBold(fonts.CFontBold);
                printer.setFontItalic(fonts.CFontItalic);
                // A font size that is not above 0, or above 2048, falls back to 8.
                printer.setFontSize(size > 0 && size <= 2048 ? size : 8);
                printScanList(printer, layout, rows);
                task.unload();
            }
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The list could not be printed.\n") + e.description(),
                         platform::MsgButtons::OK, title);
    }
    // After an error the progress window may still be loaded and a document still open; both are
    // closed here, and any error from ending the document is ignored.
    if (task.isLoaded()) {
        task.unload();
    }
    try {
        printer.endDoc();
    } catch (const platform::RuntimeError&) {
    }
    platform::setScreenMousePointer(platform::PointerDefault);
}

QString storedResultsMessage(const QString& firstLine, const QString& secondLine)
{
    // The second line runs on into " from the", and the window's name follows on a third line.
    return firstLine + QStringLiteral("\n") + secondLine +
           QStringLiteral(" from the\n Chart Selection Window.");
}

QString scanFileErrorMessage(const platform::RuntimeError& error)
{
    // Only a ReplaceFailed error can report result files that already hold the new results; any
    // other error keeps the previous results.
    const auto* replace = dynamic_cast<const platform::ReplaceFailed*>(&error);
    if (!replace) {
        return QStringLiteral("The scan could not be completed; the previous results are kept.\n") +
               error.description();
    }
    const QString failed = QFileInfo(replace->target()).fileName();
    const QString cause = failed + QStringLiteral(" could not be replaced: ") + error.description();
    if (replace->keptNew().isEmpty()) {
        return QStringLiteral("The scan could not be completed; the previous results are kept.\n") +
               cause;
    }
    // E.g. with kept file a.dat and failed file b.dat, the message says a.dat now holds the new
    // results and b.dat the previous ones, followed by the cause.
    QStringList names;
    for (const QString& path : replace->keptNew()) {
        names << QFileInfo(path).fileName();
    }
    return QStringLiteral("The scan could not be completed: ") + names.join(QStringLiteral(", ")) +
           QStringLiteral(" now holds the new results, ") + failed +
           QStringLiteral(" still the previous ones.\n") + cause;
}

QString scanStoreErrorMessage(const platform::RuntimeError& error)
{
    return QStringLiteral("The results could not be stored as chart list Z; it keeps the "
                          "previous results.\n") +
           error.description();
}

} // namespace scans
