/*
 * Reads, checks and writes the three snapshot list files. Reading passes each field through
 * listField and drops any line whose code or tag platform::listTextFault rejects, noting it by
 * line number when asked. Writing first runs snapEntryFault over every row and raises on the first
 * refusal. Only then does snapListBytes build the text and writeFileAtomically replace the file.
 * Rows with a blank code pass the check and are left out of the bytes, so they vanish from the
 * saved list.
 */
#include "snapshots/snaplists.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "platform/textfile.h"

namespace snapshots {

using platform::Trim;
using platform::UCase;

// Any number other than 2 or 3, list 1 included, gets the default name.
QString snapListFileName(int list)
{
    switch (list) {
    case 2:
        return QStringLiteral("Snap2.Dat");
    case 3:
        return QStringLiteral("Snap3.Dat");
    default:
        return QStringLiteral("Snapshot.Dat");
    }
}

namespace {

using platform::ListSplit;

// A field as the list holds it: trimmed, upper-cased, and empty when it is only white space.
QString listField(const QString& field)
{
    // Blankness is platform::isBlankListText's test, so such a field is empty whatever Trim would
    // leave.
    return platform::isBlankListText(field) ? QString() : UCase(Trim(field));
}

} // namespace

std::vector<SnapEntry> readSnapList(const QString& path,
                                    std::vector<platform::ListLineFault>* faults)
{
    std::vector<SnapEntry> entries;
    // A missing file is an empty list, not an error.
    if (!platform::fileExists(path)) {
        return entries;
    }
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        while (!file.eof()) {
            // The line number is taken before lineInput reads on, so a fault names the line just
            // read.
            const int line = file.lineNumber();
            const QStringList fields = file.lineInput().split(QLatin1Char(','));
            // A line with no comma gets an empty tag; fields after the second are not looked at.
            const SnapEntry entry{listField(fields.value(0)), listField(fields.value(1))};
            const QString codeFault = platform::listTextFault(entry.code, ListSplit::AtCommas);
            const QString tagFault = platform::listTextFault(entry.tag, ListSplit::AtCommas);
            if (codeFault.isEmpty() && tagFault.isEmpty()) {
                entries.push_back(entry);
            } else if (faults) {
                // When both fields fail, only the code's fault is reported.
                faults->push_back({line, codeFault.isEmpty()
                                             ? QStringLiteral("the tag ") + tagFault
                                             : QStringLiteral("the code ") + codeFault});
            }
        }
    } catch (const platform::RuntimeError&) {
        // An unreadable list shows as far as it was read.
    }
    // After a read error, the entries gathered so far are returned, and no fault is noted for the
    // failed line.
    return entries;
}

QString snapEntryFault(const SnapEntry& entry)
{
    if (platform::isBlankListText(entry.code)) {
        return QString();
    }
    // The code is checked upper-cased but untrimmed, as snapListBytes writes it.
    if (const QString f = platform::listTextFault(UCase(entry.code), ListSplit::AtCommas);
        !f.isEmpty()) {
        return QStringLiteral("the Code ") + f;
    }
    if (const QString f = platform::listTextFault(UCase(Trim(entry.tag)), ListSplit::AtCommas);
        !f.isEmpty()) {
        return QStringLiteral("the Tag ") + f;
    }
    return QString();
}

QByteArray snapListBytes(const std::vector<SnapEntry>& entries)
{
    QString text;
    for (const SnapEntry& e : entries) {
        // This is the same blank test snapEntryFault uses, so the check and the bytes skip the
        // same rows.
        if (platform::isBlankListText(e.code)) {
            continue;
        }
        text += UCase(e.code) + QLatin1Char(',') + UCase(Trim(e.tag)) + QStringLiteral("\r\n");
    }
    return platform::toCp1252(text);
}

void writeSnapList(const QString& path, const std::vector<SnapEntry>& entries)
{
    // Every row is checked before anything is written, so a refusal leaves the old file as it was;
    // i + 1 counts rows from 1.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (const QString fault = snapEntryFault(entries[i]); !fault.isEmpty()) {
            platform::raiseError(5, QStringLiteral("Row %1: %2").arg(i + 1).arg(fault));
        }
    }
    platform::writeFileAtomically(path, snapListBytes(entries));
}

bool isSnapTag(const QString& text)
{
    const QString tag = UCase(Trim(text));
    return tag.isEmpty() || tag == QLatin1String("S") || tag == QLatin1String("I");
}

} // namespace snapshots
