/*
 * Reads, checks, writes and orders the comma-separated classification lists. readClassList gathers
 * fixed-size entries from the field stream and drops any entry that classListFieldFault refuses.
 * writeClassList refuses a whole save on the first such field, then writes each non-blank entry as
 * one classListLine. classListOrder only gives a row order and leaves the rows as they are.
 */
#include "refdata/classlistfiles.h"

#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace refdata {

using platform::Trim;

std::vector<QStringList> readClassList(const QString& path, int fieldsPerEntry,
                                       std::vector<platform::ListLineFault>* faults)
{
    std::vector<QStringList> entries;
    if (!frame::FileExists(path)) {
        return entries;
    }
    platform::TextFile list = platform::TextFile::open(path, platform::TextFile::Input);
    // Set on the first report, so a misaligned list yields one shift fault, not one per entry.
    bool shiftSaid = false;
    while (!list.eof()) {
        const int line = list.lineNumber();
        QStringList entry;
        while (entry.size() < fieldsPerEntry && !list.eof()) {
            entry.append(list.inputField());
        }
        // At the end of the file the missing fields are filled blank, the entry still goes through
        // the checks below, and the list ends after it.
        const bool cutShort = entry.size() < fieldsPerEntry;
        while (entry.size() < fieldsPerEntry) {
            entry.append(QString());
        }
        QString fault;
        // The first refused field decides. The check runs even without `faults`, so a refused
        // entry is dropped either way.
        for (const QString& field : entry) {
            if (fault.isEmpty()) {
                fault = classListFieldFault(Trim(field));
            }
        }
        if (fault.isEmpty()) {
            entries.push_back(entry);
        } else if (faults) {
            faults->push_back(
                {line, QStringLiteral("a field %1, so the entry is left out").arg(fault)});
        }
        // A whole entry should leave the stream at a line start; fields left on the same line mean
        // the next entry begins mid-line.
        if (faults && !shiftSaid && !list.eof() && !list.atLineStart()) {
            shiftSaid = true;
            faults->push_back({line, QStringLiteral("the entry does not end its line, so the "
                                                    "entries after it are read shifted")});
        }
        if (cutShort) {
            break;
        }
    }
    return entries;
}

QString classListFieldFault(const QString& field)
{
    if (field.startsWith(QLatin1Char('"'))) {
        return QStringLiteral("starts with a double quote");
    }
    if (field.contains(QLatin1Char('"')) && field.contains(QLatin1Char(','))) {
        // Such a field is written in quotes, which cannot hold a quote of their own.
        return QStringLiteral("holds a double quote and a comma");
    }
    return platform::listTextFault(field, platform::ListSplit::WholeLine);
}

QString classListLine(const QStringList& fields)
{
    QStringList parts;
    for (const QString& field : fields) {
        QString text = Trim(field);
        // Its quotes are dropped first, so a,"b" is written as "a,b". Fields without a comma go
        // out trimmed and bare.
        if (text.contains(QLatin1Char(','))) {
            text.remove(QLatin1Char('"'));
            text = QLatin1Char('"') + text + QLatin1Char('"');
        }
        parts.append(text);
    }
    return parts.join(QLatin1Char(','));
}

void writeClassList(const QString& path, const std::vector<QStringList>& entries)
{
    for (std::size_t row = 0; row < entries.size(); ++row) {
        for (qsizetype col = 0; col < entries[row].size(); ++col) {
            if (const QString fault = classListFieldFault(Trim(entries[row][col]));
                !fault.isEmpty()) {
                platform::raiseError(
                    5,
                    QStringLiteral("Row %1, column %2: %3").arg(row + 1).arg(col + 1).arg(fault));
            }
        }
    }
    platform::TextFile list = platform::TextFile::open(path, platform::TextFile::Output);
    for (const QStringList& entry : entries) {
        // An entry of only blank fields, or of none, is skipped, so empty editor rows vanish on
        // saving.
        bool blank = true;
        for (const QString& field : entry) {
            blank = blank && Trim(field).isEmpty();
        }
        if (!blank) {
            list.printLine(classListLine(entry));
        }
    }
    list.close();
}

std::vector<int> classListOrder(const QStringList& keys)
{
    const int n = int(keys.size());
    std::vector<int> order(std::size_t(n + 1));
    std::vector<QString> key(std::size_t(n + 1));
    for (int r = 1; r <= n; ++r) {
        order[std::size_t(r)] = r - 1;
        key[std::size_t(r)] = keys[r - 1].left(12).leftJustified(12, QLatin1Char(' '));
    }
    // The gap starts at the least power of two not below n (at least 4), less one, and halves each
    // pass. For n = 5 it starts at 7, then passes run with gaps 3 and 1; with n below 2 nothing is
    // compared.
    int gap = 4;
    while (gap < n) {
        gap *= 2;
    }
    gap -= 1;
    for (;;) {
        gap /= 2;
        if (gap < 1) {
            break;
        }
        for (int j = 1; j <= n - gap; ++j) {
            for (int i = j; i >= 1; i -= gap) {
                // Equal keys fall through and are swapped, so rows with equal keys can change
                // places.
                if (QString::compare(key[std::size_t(i + gap)], key[std::size_t(i)]) > 0) {
                    break;
                }
                std::swap(key[std::size_t(i + gap)], key[std::size_t(i)]);
                std::swap(order[std::size_t(i + gap)], order[std::size_t(i)]);
            }
        }
    }
    return std::vector<int>(order.begin() + 1, order.end());
}

} // namespace refdata
