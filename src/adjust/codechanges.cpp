#include "adjust/codechanges.h"

#include "adjust/handoff.h"
#include "data/records.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/links.h"
#include "platform/paths.h"
#include "platform/values.h"

namespace adjust {

using data::NameRecord;
using data::PriceRecord;

namespace {

// The first name entry of `code`, -1 when there is none.
int entryOf(const std::vector<NameRecord>& names, const QString& code)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (platform::Trim(names[i].Code).toUpper() == code) {
            return int(i);
        }
    }
    return -1;
}

void putName(const QString& namesPath, int index, const NameRecord& record,
             const RunContext& context)
{
    context.keepRecord(namesPath, qint32(index + 1), NameRecord::Size);
    data::NameFile::open(namesPath, platform::RecordFile::Existing).put(qint32(index + 1), record);
}

// A name file that cannot be written would leave moved price files without their entries:
// refuse before any file moves.
void requireWritable(const QString& path)
{
    if (platform::fileExists(path) && platform::isReadOnly(path)) {
        platform::raiseError(75, path + QStringLiteral(" is read-only"));
    }
}

QString setAsideName(const QString& folder, const QString& code)
{
    return *platform::codeFileName(folder, code, SetAsideExtension);
}

// Makes room for a set-aside copy named `aside`: an older one of that name goes.
void clearSetAsideName(const QString& aside, const RunContext& context)
{
    context.keep(aside);
    if (platform::fileExists(aside)) {
        platform::kill(aside);
    }
}

// Moves `path` to `aside`, replacing an older set-aside copy of the same name.
void setAside(const QString& path, const QString& aside, RunContext& context)
{
    clearSetAsideName(aside, context);
    context.keep(path);
    platform::name(path, aside);
    context.setAsideFile(aside);
}

std::vector<PriceRecord> readPrices(const QString& path)
{
    return data::PriceFile::open(path, platform::RecordFile::ReadOnly).readAll();
}

// Writes the old code's history before the change and the new code's from the change on into
// the new code's price file, setting both former files aside. The new code's file is replaced
// in one step, its former content kept as its ".Old" file beforehand, and the old code's file
// goes aside only after that: at every moment both histories are whole under a name of their
// own. Raises at the first failure; the run's journal then takes every step back.
void combineHistories(const QString& folder, const QString& oldPath, const QString& newPath,
                      const QString& oldCode, const QString& newCode, const QString& dateYmd,
                      RunContext& context)
{
    const double date = platform::Val(dateYmd);
    std::vector<PriceRecord> combined;
    for (const PriceRecord& r : readPrices(oldPath)) {
        if (r.TradeDate.value() >= date) {
            break;
        }
        combined.push_back(r);
    }
    for (const PriceRecord& r : readPrices(newPath)) {
        if (r.TradeDate.value() >= date) {
            combined.push_back(r);
        }
    }

    const QString scratch = platform::joinPath(folder, CombinedScratchFileName);
    context.keep(scratch);
    data::rewriteRecords(scratch, combined);
    QByteArray expected;
    for (const PriceRecord& r : combined) {
        expected += r.encode();
    }
    QByteArray written;
    for (const PriceRecord& r : readPrices(scratch)) {
        written += r.encode();
    }
    if (written != expected) {
        platform::kill(scratch);
        platform::raiseError(57, scratch + QStringLiteral(" does not hold the combined history"));
    }

    const QString newAside = setAsideName(folder, newCode);
    clearSetAsideName(newAside, context);
    // The former history itself: a second link to a linked file would show the combined one
    // once the file it leads to is replaced.
    platform::linkOrCopy(platform::linkedFile(newPath), newAside);
    context.setAsideFile(newAside);
    context.keep(newPath);
    platform::replaceFile(scratch, newPath);
    setAside(oldPath, setAsideName(folder, oldCode), context);
}

} // namespace

ItemResult changeCode(const AdjustItem& item, const QString& folder, RunContext& context)
{
    const QString oldCode = item.code();
    const QString newCode = platform::Trim(item.cell(Value1Column)).toUpper();
    if (!usableCode(oldCode) || !usableCode(newCode) || oldCode == newCode) {
        return ItemResult::NotDone;
    }
    const std::optional<QString> date = effectiveDate(item);
    if (!date) {
        return ItemResult::NotDone;
    }
    adjustHandOff().AdjDateYmd = *date;
    const QString changed = QStringLiteral("Name Change :") + oldCode + QStringLiteral("to  ") +
                            newCode;
    const QString namesPath = namesFileOf(folder);
    try {
        requireWritable(namesPath);
        std::vector<NameRecord> names = data::readAllRecords<NameRecord>(namesPath);
        const bool newExists = entryOf(names, newCode) >= 0;
        const int oldIndex = entryOf(names, oldCode);
        if (oldIndex < 0) {
            context.show(changed);
            return ItemResult::Done;
        }
        NameRecord entry = names[std::size_t(oldIndex)];
        const QString oldPath = *priceFileOf(folder, oldCode);
        const QString newPath = *priceFileOf(folder, newCode);
        if (!platform::fileExists(oldPath)) {
            if (newExists) {
                entry.Mark = DropMark;
                putName(namesPath, oldIndex, entry, context);
            }
            return ItemResult::NotDone;
        }
        if (platform::fileLen(oldPath) < PriceRecord::Size) {
            // A price file without records: the entry goes, the empty file stays.
            entry.Mark = DropMark;
            putName(namesPath, oldIndex, entry, context);
            return ItemResult::NotDone;
        }
        if (platform::fileExists(newPath)) {
            combineHistories(folder, oldPath, newPath, oldCode, newCode, *date, context);
            if (newExists) {
                entry.Mark = DropMark;
            } else {
                // The history now lives under the new code, which has no entry of its own:
                // the old entry takes the new code rather than point at a set-aside file.
                entry.Code = newCode;
            }
        } else {
            context.keep(oldPath);
            context.keep(newPath);
            platform::name(oldPath, newPath);
            // The entry keeps its name and other fields; when the new code has an entry of its
            // own, this one is dropped at the end of the run.
            entry.Code = newCode;
            if (newExists) {
                entry.Mark = DropMark;
            }
        }
        putName(namesPath, oldIndex, entry, context);
    } catch (const platform::RuntimeError& e) {
        context.problem(oldCode, QStringLiteral("code change to ") + newCode +
                                     QStringLiteral(" not made (") + e.description() +
                                     QLatin1Char(')'));
        return ItemResult::Failed;
    }
    context.show(changed);
    return ItemResult::Done;
}

ItemResult delist(const AdjustItem& item, const QString& folder, RunContext& context)
{
    const QString code = item.code();
    if (!usableCode(code)) {
        return ItemResult::NotDone;
    }
    const QString namesPath = namesFileOf(folder);
    try {
        requireWritable(namesPath);
        const QString pricePath = *priceFileOf(folder, code);
        if (platform::fileExists(pricePath)) {
            setAside(pricePath, setAsideName(folder, code), context);
        }
        std::vector<NameRecord> names = data::readAllRecords<NameRecord>(namesPath);
        const int index = entryOf(names, code);
        if (index >= 0) {
            names[std::size_t(index)].Mark = DropMark;
            putName(namesPath, index, names[std::size_t(index)], context);
        }
    } catch (const platform::RuntimeError& e) {
        context.problem(code, QStringLiteral("not removed (") + e.description() +
                                  QLatin1Char(')'));
        return ItemResult::Failed;
    }
    context.show(QStringLiteral("Removal :") + code);
    return ItemResult::Done;
}

} // namespace adjust
