/*
 * Builds the files the snapshot window hands to the comms program and reads back what it returns.
 * Request lines skip rows missing a code or tag and count what they write. Each answer line is
 * split at commas, cut to its first 25 fields, and turned into grid texts scaled by its type. The
 * count file holds a date and a count, and the count carries over only when the stored date falls
 * on today. The request and count lines pass through platform::toCp1252 and end in CR LF.
 */
#include "snapshots/snapexchange.h"

#include "platform/codepage.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "platform/values.h"

#include <optional>

namespace snapshots {

using platform::Trim;
using platform::UCase;
using platform::Val;

namespace {

// Answer fields past this count are dropped before parsing, so field(n) beyond it reads as empty.
constexpr int answerFieldsUsed = 25;
const QString lineEnd = QStringLiteral("\r\n");

} // namespace

QByteArray snapRequestBytes(const std::vector<SnapEntry>& rows, int& lines)
{
    // lines is reset first, so a caller's earlier value never survives when every row is skipped;
    // an empty list gives empty bytes and 0.
    lines = 0;
    QString text;
    for (const SnapEntry& row : rows) {
        const QString code = Trim(row.code);
        const QString tag = Trim(row.tag);
        // A row missing either half is left out of the request rather than sent half filled.
        if (code.isEmpty() || tag.isEmpty()) {
            continue;
        }
        text += UCase(code) + QLatin1Char(',') + UCase(tag) + lineEnd;
        ++lines;
    }
    return platform::toCp1252(text);
}

QByteArray commStatusBytes()
{
    return QByteArrayLiteral("@\r\nASX\r\n");
}

QString snapNumber(double value)
{
    return platform::CStr(value);
}

QString snapTradeTime(const QString& field)
{
    // Only an exact six-character field is read, as hours then minutes, and its last two
    // characters are not used: "143512" becomes "14:35", then "2:35 PM".
    if (field.size() != 6) {
        return QStringLiteral("0:0");
    }
    return platform::Format(field.left(2) + QLatin1Char(':') + field.mid(2, 2),
                            QStringLiteral("h:mm AM/PM"));
}

SnapAnswer parseSnapAnswer(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() > answerFieldsUsed) {
        fields.resize(answerFieldsUsed);
    }
    // Fields are numbered from 1. fields.value gives an empty string past the end, so a short line
    // leaves the later texts blank.
    auto field = [&fields](int n) { return fields.value(n - 1); };
    SnapAnswer a;
    a.code = UCase(Trim(field(1)));
    // The time is set before the type check, so a line of unknown type still shows its time.
    a.time = snapTradeTime(field(3));
    const QString type = Trim(field(2));
    const bool stock = type == QLatin1String("S");
    if (!stock && type != QLatin1String("I")) {
        return a;
    }
    // For a stock, latest "12345" and previous "12000" give latest "12.345", previous "12" and
    // move "0.345".
    const double d = stock ? 1000 : 10;
    const double latest = Val(field(7));
    const double previous = Val(field(9));
    if (latest != 0) {
        a.latest = snapNumber(latest / d);
    }
    // The volume keeps the raw field text, unscaled, and only when it reads as nonzero.
    if (Val(field(8)) != 0) {
        a.volume = field(8);
    }
    if (previous != 0) {
        a.previous = snapNumber(previous / d);
    }
    // A move needs both prices, since a missing price reads as 0 and would give a false change.
    if (latest != 0 && previous != 0) {
        const double move = (latest - previous) / d;
        a.move = snapNumber(move);
        a.moveNegative = move < 0;
    }
    if (stock) {
        if (Val(field(10)) != 0) {
            a.bid = snapNumber(Val(field(10)) / d);
        }
        if (Val(field(11)) != 0) {
            a.ask = snapNumber(Val(field(11)) / d);
        }
    }
    return a;
}

QString fetchCountFromFile(const QString& path, double today)
{
    try {
        if (!platform::fileExists(path)) {
            return QStringLiteral("0");
        }
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        if (file.eof()) {
            return QStringLiteral("0");
        }
        const QStringList fields = file.lineInput().split(QLatin1Char(','));
        const std::optional<double> date = platform::ParseDate(fields.value(0));
        const QString dayPattern = QStringLiteral("d/m/yy");
        // Both dates go through "d/m/yy", so only the day is compared, never the time of day.
        if (date && platform::formatDate(*date, dayPattern) ==
                        platform::formatDate(today, dayPattern)) {
            // A count no 32-bit whole number holds is malformed, and a malformed count is a
            // new day's.
            const std::optional<platform::Int32> count = platform::tryCLng(Val(fields.value(1)));
            return count ? platform::CStr(*count) : QStringLiteral("0");
        }
    } catch (const platform::RuntimeError&) {
        // An unreadable count starts the day afresh.
    }
    // Reached when the stored date fails to parse or is another day, and after a read error.
    return QStringLiteral("0");
}

QByteArray fetchCountBytes(double today, platform::Int32 count)
{
    // Str puts a blank in front of a nonnegative count, and the file keeps that blank.
    return platform::toCp1252(platform::formatDate(today, QStringLiteral("d/m/yy")) +
                              QLatin1Char(',') + platform::Str(count) + lineEnd);
}

QString nextFetchCount(const QString& count)
{
    // CLng rounds the parsed count before one is added, so "0" gives " 1".
    return platform::Str(platform::CLng(Val(count)) + 1);
}

QString snapFetchTime(double now)
{
    return platform::formatDate(now, QStringLiteral("d-mmm-yy")) + QStringLiteral(" at ") +
           platform::formatDate(now, QStringLiteral("h:mm AM/PM"));
}

} // namespace snapshots
