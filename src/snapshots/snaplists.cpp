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

std::vector<SnapEntry> readSnapList(const QString& path)
{
    std::vector<SnapEntry> entries;
    if (!platform::fileExists(path)) {
        return entries;
    }
    try {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        while (!file.eof()) {
            const QStringList fields = file.lineInput().split(QLatin1Char(','));
            entries.push_back({UCase(Trim(fields.value(0))), UCase(Trim(fields.value(1)))});
        }
    } catch (const platform::RuntimeError&) {
        // An unreadable list shows as far as it was read.
    }
    return entries;
}

QByteArray snapListBytes(const std::vector<SnapEntry>& entries)
{
    QString text;
    for (const SnapEntry& e : entries) {
        if (Trim(e.code).isEmpty()) {
            continue;
        }
        text += UCase(e.code) + QLatin1Char(',') + UCase(Trim(e.tag)) + QStringLiteral("\r\n");
    }
    return platform::toCp1252(text);
}

void writeSnapList(const QString& path, const std::vector<SnapEntry>& entries)
{
    platform::writeFileAtomically(path, snapListBytes(entries));
}

bool isSnapTag(const QString& text)
{
    const QString tag = UCase(Trim(text));
    return tag.isEmpty() || tag == QLatin1String("S") || tag == QLatin1String("I");
}

} // namespace snapshots
