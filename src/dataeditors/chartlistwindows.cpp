/*
 * Holds the helpers the chart list windows share: filling a picker with the user lists' names and,
 * if asked, the scan results list; reading a list box back as codes; filling a box; and writing
 * codes to a list file. Every save goes through saveListCodes, which refuses a list whose file
 * could not be read and otherwise writes the codes with the hourglass shown. Read and write
 * failures are both reported through messages that name the file by its full path, unless the
 * error is a TooManyRecords.
 */
#include "dataeditors/chartlistwindows.h"

#include "data/chartlists.h"
#include "data/listnames.h"
#include "data/records.h"
#include "frame/folders.h"
#include "platform/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace data {

// Names are added in the order readSubListNames returns them, so a picker position is that list's
// index; the scan results entry, when asked for, comes after all of them.
void fillListPicker(platform::ComboBox& picker, bool withScanResults)
{
    for (const QString& name : readSubListNames()) {
        picker.addItem(name);
    }
    if (withScanResults) {
        picker.addItem(QString(ScanResultsListName));
    }
}

// An empty box gives an empty list; reserving the count first means the entries are appended
// without the list growing along the way.
QStringList listBoxEntries(const platform::ListBox& box)
{
    QStringList entries;
    entries.reserve(box.listCount());
    for (int i = 0; i < box.listCount(); ++i) {
        entries.append(box.list(i));
    }
    return entries;
}

void fillListBox(platform::ListBox& box, const QStringList& codes)
{
    box.addEach(codes);
}

namespace {

// The list file `fileName` by its full path, as the user is told it.
QString chartListPath(const QString& fileName)
{
    // The name is trimmed, joined to the data folder and passed through platform::resolveCase, so
    // the path in a message is the one the file resolves to.
    return platform::resolveCase(
        platform::joinPath(frame::folders().ChtDataPath, platform::Trim(fileName)));
}

const QString NotSavedText =
    QStringLiteral("The chart list %1 could not be saved; the file is left as it was.");

} // namespace

void reportChartListReadError(const QString& title, const QString& fileName,
                              const platform::RuntimeError& error)
{
    // A file refused for holding too many records is named by the reason itself.
    QString text;
    // For any other error the first sentence names the full path, and the error's own description
    // follows it on the next line.
    if (!dynamic_cast<const TooManyRecords*>(&error)) {
        text = QStringLiteral("The chart list %1 could not be read.").arg(chartListPath(fileName)) +
               QLatin1Char('\n');
    }
    platform::msgBox(text + error.description() +
                         QStringLiteral("\nThe list shows empty, and what is put into it cannot "
                                        "be saved there."),
                     platform::MsgButtons::OK, title);
}

void reportChartListNotSaved(const QString& title, const QString& fileName, const QString& why)
{
    platform::msgBox(NotSavedText.arg(chartListPath(fileName)) + QLatin1Char('\n') + why,
                     platform::MsgButtons::OK, title);
}

bool saveListBox(const QString& title, const QString& fileName, const QString& unreadBecause,
                 const platform::ListBox& box)
{
    return saveListCodes(title, fileName, unreadBecause, listBoxEntries(box));
}

bool saveListCodes(const QString& title, const QString& fileName, const QString& unreadBecause,
                   const QStringList& codes)
{
    // A non-empty reason means the file was never read, so writing would replace all it holds with
    // what is on show; the refusal comes before the file is touched.
    if (!unreadBecause.isEmpty()) {
        reportChartListNotSaved(title, fileName,
                                QStringLiteral("It could not be read when the list was chosen, "
                                               "and saving would put the entries on show in "
                                               "place of all it holds: ") +
                                    unreadBecause);
        return false;
    }
    // The pointer goes back to default on both the failing and the succeeding path, and before any
    // message box is shown.
    platform::setScreenMousePointer(platform::PointerHourglass);
    try {
        writeChartListCodes(fileName, codes);
    } catch (const platform::RuntimeError& e) {
        platform::setScreenMousePointer(platform::PointerDefault);
        // A file refused for holding too many records is named by the reason itself.
        if (dynamic_cast<const TooManyRecords*>(&e)) {
            platform::msgBox(e.description(), platform::MsgButtons::OK, title);
        } else {
            reportChartListNotSaved(title, fileName, e.description());
        }
        return false;
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    return true;
}

} // namespace data
