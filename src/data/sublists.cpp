#include "data/sublists.h"

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

#include <QHash>

namespace data {

namespace {

const QString CheckTitle = QStringLiteral("Checking SubLists");

QString inDataFolder(const QString& name)
{
    return platform::joinPath(frame::folders().ChtDataPath, name);
}

// The number of the first name record of every code, keyed by the code at its stored width.
QHash<QString, qint16> firstRecordNumbers(const std::vector<NameRecord>& names)
{
    QHash<QString, qint16> numbers;
    numbers.reserve(qsizetype(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!numbers.contains(names[i].Code)) {
            numbers.insert(names[i].Code, qint16(i + 1));
        }
    }
    return numbers;
}

// Shows `entry` of `count` on the progress bar: a short list stands at the start of a longer
// range, so the bar shows that something is happening.
void showProgress(frame::TaskBox& box, platform::RepaintPacer& pacer, qint32 entry, qint32 count)
{
    platform::ProgressBar* bar = box.ProgressBar1;
    if (!bar) {
        return; // the user has closed the window
    }
    if (entry == 1) {
        bar->setMin(1);
        bar->setMax(count > 2 ? count : 10);
        bar->setValue(1);
        bar->setVisible(true);
    } else if (count > 2) {
        bar->setValue(entry);
    }
    pacer.step();
}

void reportError(const QString& text, const platform::RuntimeError& error)
{
    if (dynamic_cast<const TooManyRecords*>(&error)) {
        platform::msgBox(error.description(), platform::MsgButtons::OK, CheckTitle);
        return;
    }
    platform::msgBox(text + QLatin1Char('\n') + error.description(), platform::MsgButtons::OK,
                     CheckTitle);
}

// Re-links the list `fileName` against `numbers`; a list that cannot be read or replaced is
// reported and left as it was.
void checkList(frame::TaskBox& box, platform::RepaintPacer& pacer, const QString& fileName,
               const QHash<QString, qint16>& numbers)
{
    CurrentRecords& cur = current();
    const QString path = inDataFolder(fileName);
    cur.ListFile = path;
    if (box.Label1) {
        box.Label1->setText(path);
        pacer.step();
    }
    if (!frame::FileExists(path)) {
        return;
    }
    try {
        const std::vector<ChartListRecord> entries =
            ChartListFile::open(path, platform::RecordFile::Existing).readAll();
        cur.ListRecCount = qint32(entries.size());
        if (entries.empty()) {
            return;
        }
        std::vector<ChartListRecord> kept;
        bool renumbered = false;
        for (qint32 i = 0; i < cur.ListRecCount; ++i) {
            showProgress(box, pacer, i + 1, cur.ListRecCount);
            cur.ListRec = entries[std::size_t(i)];
            cur.ListRec.NameRecNo = numbers.value(cur.ListRec.Code, 0);
            renumbered = renumbered || cur.ListRec.NameRecNo != entries[std::size_t(i)].NameRecNo;
            if (cur.ListRec.NameRecNo > 0) {
                kept.push_back(cur.ListRec);
            }
        }
        // A list that is already right is left alone; one that loses every entry is emptied,
        // so no stale number can lead a chart to another security.
        const bool wholeRecords =
            platform::fileLen(path) == qint64(entries.size()) * ChartListRecord::Size;
        if (renumbered || kept.size() != entries.size() || !wholeRecords) {
            rewriteRecords(path, kept);
        }
    } catch (const platform::RuntimeError& e) {
        reportError(QStringLiteral("The chart list %1 cannot be re-linked and is left as it was:")
                        .arg(path),
                    e);
    }
}

} // namespace

void CheckSubLists()
{
    CurrentRecords& cur = current();
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    box.setCaption(CheckTitle);
    box.ProgressBar1->setVisible(false);
    box.Command1->setVisible(true);
    // The window is painted as soon as it shows, before the first list names itself in the task
    // label: the label's design text is no text to show.
    box.Label1->setText(QString());
    box.show();
    // The check lets the program's events through only between two lists: the window is
    // painted now (what a menu just closed covered, too) and as it changes, at a screen's pace.
    platform::RepaintPacer pacer;
    pacer.paintShown(box.window());

    const QString namesPath = inDataFolder(NamesFileName);
    std::vector<NameRecord> names;
    try {
        names = readAllRecords<NameRecord>(namesPath);
    } catch (const platform::RuntimeError& e) {
        reportError(QStringLiteral("The name file %1 cannot be read; no chart list is changed:")
                        .arg(platform::resolveCase(namesPath)),
                    e);
        box.unload();
        return;
    }
    cur.NameRecCount = qint32(names.size());
    if (names.empty()) {
        box.unload();
        return;
    }
    const QHash<QString, qint16> numbers = firstRecordNumbers(names);

    frame::TaskCancel() = false;
    const QString letters = ChartListLetters + QLatin1Char(ScanResultsListLetter);
    for (qsizetype i = 0; i < letters.size(); ++i) {
        if (i > 0 && frame::TaskCancel()) {
            break;
        }
        checkList(box, pacer, chartListFileName(letters[i]), numbers);
        if (i > 0) {
            platform::doEvents();
        }
    }

    if (box.ProgressBar1) {
        box.ProgressBar1->setVisible(false);
    }
    if (box.Label1) {
        box.Label1->setText(QStringLiteral("COMPLETED"));
    }
    box.unload();
}

void MakeTmpNamesFromList(const QString& listFileName)
{
    CurrentRecords& cur = current();
    const QString outPath = inDataFolder(ListNamesFileName);
    emptyFile(outPath);
    const QString listPath = inDataFolder(platform::Trim(listFileName));
    if (!frame::FileExists(listPath)) {
        return;
    }
    const std::vector<ChartListRecord> entries =
        ChartListFile::open(listPath, platform::RecordFile::Existing).readAll();
    cur.ListRecCount = qint32(entries.size());
    if (entries.empty()) {
        return;
    }
    const std::vector<NameRecord> names = readAllRecords<NameRecord>(inDataFolder(NamesFileName));
    cur.NameRecCount = qint32(names.size());
    if (names.empty()) {
        return;
    }
    std::vector<NameRecord> records;
    for (const ChartListRecord& entry : entries) {
        if (entry.NameRecNo >= 1 && entry.NameRecNo <= cur.NameRecCount) {
            NameRecord record = names[std::size_t(entry.NameRecNo - 1)];
            record.ChartBase = float(entry.NameRecNo);
            records.push_back(record);
        }
    }
    rewriteRecords(outPath, records);
}

} // namespace data
