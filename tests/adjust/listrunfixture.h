// What the tests of the adjustment run share: the list as plain rows (what the window's grid is
// to a run) and a fixture folder with an item of every kind.
#pragma once

#include "adjust/adjustlist.h"
#include "adjust/listrun.h"
#include "adjust/trendlines.h"

#include "adjustfixture.h"
#include "support/stoppedchild.h"

#include <QDirIterator>
#include <QFile>

#include <map>

namespace adjtest {

using namespace adjust;

// Every file of a folder tree, hidden ones included, by relative name.
using Snapshot = std::map<QString, QByteArray>;

inline Snapshot snapshot(const QString& root)
{
    Snapshot files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        files[file.mid(root.size())] = testutil::readBytes(file);
    }
    return files;
}

// The list as plain items: what the window's grid is to a run.
class ListRows : public RunRows
{
public:
    ListRows(std::vector<AdjustItem> list, QString file) : items(std::move(list)), path(file) {}

    int rowCount() const override { return int(items.size()); }
    AdjustItem item(int row) const override { return items[std::size_t(row - 1)]; }
    void showRow(int row) override { shown << row; }
    void markRow(int row, RowMark mark) override
    {
        items[std::size_t(row - 1)].cell(AdjColumn) = QStringLiteral("D");
        marks << mark;
    }
    bool rowFinished(int row, bool marked) override
    {
        if (marked) {
            writeAdjustList(path, items);
            // What a crash right now would leave: the row carried out is "D" on file.
            onFile << readAdjustList(path)[std::size_t(row - 1)].cell(AdjColumn);
        }
        return !stopAfter || row < stopAfter;
    }
    void removeMarkedRows() override
    {
        std::vector<AdjustItem> kept;
        for (const AdjustItem& item : items) {
            if (item.indicator() != AdjIndicator::Delete) {
                kept.push_back(item);
            }
        }
        items = kept;
        writeAdjustList(path, items);
        ++removals;
    }

    std::vector<AdjustItem> items;
    QString path;
    QList<int> shown;
    QList<RowMark> marks;
    QStringList onFile;
    int removals = 0;
    int stopAfter = 0;
};

inline std::vector<PriceRecord> doubled(std::vector<PriceRecord> records)
{
    for (PriceRecord& r : records) {
        r.Close *= 2;
        r.Volume *= 2;
    }
    return records;
}

// The fixture list Adjust.Lst in `data` with a data folder of eight invented securities for it,
// their notes and trendlines in `misc`.
inline void writeFixtureFolder(const QString& data, const QString& misc)
{
    const QString listPath = data + "Adjust.Lst";
    QFile::copy(QStringLiteral(LUMO_TEST_FIXTURES "/adjust/Adjust.Lst"), listPath);
    QFile::setPermissions(listPath, QFile::ReadOwner | QFile::WriteOwner);
    std::vector<NameRecord> list;
    for (const char* code : {"QZA", "QZB", "QZC", "QZD", "QZE", "QZF", "QZG", "QZH"}) {
        list.push_back(name(QLatin1String(code)));
        const std::vector<PriceRecord> prices =
            QLatin1String(code) == QLatin1String("QZE") ? doubled(series(20)) : series(20);
        testutil::writeBytes(data + code + ".WDT", bytesOf(prices));
    }
    testutil::writeBytes(data + "Names.dat", bytesOf(list));
    testutil::writeBytes(data + "QZP.WDT", bytesOf(series(3, 25)));
    // The shares list: QZA, QZB, QZE and QZH.
    data::ChartListRecord entry;
    QByteArray chartList;
    for (const auto& [no, code] : {std::pair{1, "QZA"}, {2, "QZB"}, {5, "QZE"}, {8, "QZH"}}) {
        entry.NameRecNo = qint16(no);
        entry.Code = QLatin1String(code);
        chartList += entry.encode();
    }
    testutil::writeBytes(data + "SubListA.Dat", chartList);
    testutil::writeBytes(misc + "QZA.Txt", lines({"T,8.25,20080311,1.25,Before,16776960",
                                                  "T,8.25,20080312,1.25,After,1"}));
    TrendlineRecord line;
    line.LineNo = 1;
    line.Period = QStringLiteral("D");
    line.Date1 = QStringLiteral("20080303");
    line.Price1 = 1.25f;
    line.Date2 = QStringLiteral("20080311");
    line.Price2 = 1.5f;
    testutil::writeBytes(misc + "QZA.TND", line.encode());
    // Left for review by an earlier job: not a run's to delete.
    testutil::writeBytes(data + "QZZ.Old", "kept");
}

// What the child test KillRunChild.RunsTheJobWhenAsked works on.
inline const char* const ChildDataVariable = "LUMO_KILLRUN_DATA";
inline const char* const ChildMiscVariable = "LUMO_KILLRUN_MISC";
inline const char* const ChildJobVariable = "LUMO_KILLRUN_JOB";

// Runs `job` ("run": the list of `data`; "recover": the putting right of a run cut short
// there) in a child process stopped dead before its `step`th change to a file. True when it
// was stopped; false when the job had ended before that step.
inline bool runListCutShortAt(long step, const QString& data, const QString& misc,
                              const char* job = "run")
{
    testutil::EnvOverride folder(ChildDataVariable, data);
    testutil::EnvOverride notes(ChildMiscVariable, misc);
    testutil::EnvOverride what(ChildJobVariable, QString::fromLatin1(job));
    return testsupport::runChildStoppedAt("KillRunChild.*", step);
}

} // namespace adjtest
