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

void fillListPicker(platform::ComboBox& picker, bool withScanResults)
{
    for (const QString& name : readSubListNames()) {
        picker.addItem(name);
    }
    if (withScanResults) {
        picker.addItem(QString(ScanResultsListName));
    }
}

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

// The message for a list file that could not be read or written; a file refused for holding
// too many records is named by the reason itself.
void reportChartListError(const QString& title, const QString& fileName, bool saving,
                          const platform::RuntimeError& error)
{
    QString text;
    if (!dynamic_cast<const TooManyRecords*>(&error)) {
        const QString path = platform::resolveCase(
            platform::joinPath(frame::folders().ChtDataPath, platform::Trim(fileName)));
        text = (saving ? QStringLiteral("The chart list %1 could not be saved; the file is "
                                        "left as it was.")
                       : QStringLiteral("The chart list %1 could not be read."))
                   .arg(path) +
               QLatin1Char('\n');
    }
    platform::msgBox(text + error.description(), platform::MsgButtons::OK, title);
}

} // namespace

void reportChartListReadError(const QString& title, const QString& fileName,
                              const platform::RuntimeError& error)
{
    reportChartListError(title, fileName, false, error);
}

bool saveListBox(const QString& title, const QString& fileName, const platform::ListBox& box)
{
    platform::setScreenMousePointer(platform::PointerHourglass);
    try {
        writeChartListCodes(fileName, listBoxEntries(box));
    } catch (const platform::RuntimeError& e) {
        platform::setScreenMousePointer(platform::PointerDefault);
        reportChartListError(title, fileName, true, e);
        return false;
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    return true;
}

} // namespace data
