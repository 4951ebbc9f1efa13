/*
 * Checks and reads the downloaded daily market files. CheckMarketFile runs its stages in a fixed
 * order: size, blank-line removal for service 4, line count, the comma count of every line, then
 * the readable fields of each line whose code is kept. It stops at the first stage that fails,
 * shows a message box and leaves the outcome Rejected; only an accepted result carries the lines.
 * ReadMarketLine reads one line with marketFields and workingCode, and LineFilter::passes decides
 * by the working code whether it is written.
 */
#include "download/marketfile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace download {

namespace {

const QString updateTitle = QStringLiteral("Download Data Update");
const QString eightFieldList = QStringLiteral(" code,date,open,high,low,close,vol,spare");
const QString optionFieldList = QStringLiteral(" code,date,open,high,low,close,vol,days,OptType");

// The seven-comma hint appears only for the daily file, since the nine-field options file needs
// eight commas; the field list shown matches the file kind.
QString fieldCountMessage(const QString& path, bool options, const QString& line)
{
    QStringList text = {QStringLiteral(" There is a problem with ") + path,
                        QStringLiteral(" There is an incorrect number of fields in the record")};
    if (!options) {
        text << QStringLiteral(" There should be 7 commas seperating 8 fields");
    }
    text << (options ? optionFieldList : eightFieldList)
         << QStringLiteral("MAKE SURE THE DOWNLOADED DATA IS SET UP FOR MERU FORMAT")
         << QStringLiteral(" The first incorrect record found was ") << line << QString()
         << QStringLiteral("Correct and retry");
    return text.join(QLatin1Char('\n'));
}

// A line whose date or numbers cannot be read would fail part-way through the file, after
// earlier lines were written; the whole file is refused before anything is written instead.
QString unreadableLineMessage(const QString& path, bool options, const QString& line)
{
    return QStringList{QStringLiteral(" There is a problem with ") + path,
                       QStringLiteral(" A record holds a date or a number that cannot be read"),
                       options ? optionFieldList : eightFieldList,
                       QStringLiteral(" The first incorrect record found was "),
                       line,
                       QString(),
                       QStringLiteral("Correct and retry")}
        .join(QLatin1Char('\n'));
}

QString tooLongMessage(const QString& path)
{
    return QStringList{QStringLiteral(" There is a problem with ") + path,
                       QStringLiteral(" The file holds more than %1 records").arg(MaxFileLines),
                       QString(), QStringLiteral("Correct and retry")}
        .join(QLatin1Char('\n'));
}

// Service 1 gets its reprocess hint only for a file of 0 bytes. A file of 1 to 7 bytes, and every
// service other than 1 and 3, gets the bare message.
QString emptyFileMessage(const QString& path, qint64 size, int dataService)
{
    QString text = QStringLiteral("There is no data in ") + path + QLatin1Char('\n');
    if (dataService == 1 && size == 0) {
        text += QStringLiteral(
            "Use Convert Mainfile Data routine in MERU/Orvel Download to reprocess data");
    } else if (dataService == 3) {
        text += QStringLiteral("Use Unzip/Convert Data in MERU Downloader to reprocess");
    }
    return text;
}

bool isNumber(const QString& field)
{
    return platform::IsNumeric(field);
}

// Whether the fields of a line whose code is kept can be read: a real date, numbers where
// numbers go.
bool readableFields(const QStringList& fields, bool options)
{
    // This runs only after every line has passed the comma count, so fields holds 8 or 9 entries
    // and indexes up to 7 exist. Prices must also convert with tryCSng and the volume with
    // tryCLng, so a number too large for those types is refused here.
    if (!isRealYmd(fields[1])) {
        return false;
    }
    for (int i = 2; i <= 5; ++i) {
        if (!isNumber(fields[i]) || !platform::tryCSng(fields[i])) {
            return false;
        }
    }
    if (!isNumber(fields[6]) || !platform::tryCLng(fields[6])) {
        return false;
    }
    // For options the days to expiry must pass the numeric test, without the blank exception that
    // the eighth field of a daily file has; the ninth field, P or C, is never checked.
    if (options) {
        return isNumber(fields[7]);
    }
    return fields[7].isEmpty() || isNumber(fields[7]);
}

} // namespace

bool isRealYmd(const QString& date)
{
    if (date.size() != 8) {
        return false;
    }
    for (const QChar c : date) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    const int year = date.left(4).toInt();
    const int month = date.mid(4, 2).toInt();
    const int day = date.mid(6, 2).toInt();
    // Years below 100 are refused, so "00990101" fails even though its digits and month are valid.
    if (year < 100 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Worked: "20000229" passes because 2000 divides by 400. "19000229" fails because 1900 divides
    // by 100 but not by 400. "20230431" fails because April has 30 days.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

CheckedMarketFile CheckMarketFile(const QString& path, bool options, int dataService,
                                  UpdateView& view)
{
    CheckedMarketFile result;
    view.setLine(1, QStringLiteral(" Checking file format - wait"));

    const qint64 size = platform::fileLen(path);
    if (size < 8) {
        platform::msgBox(emptyFileMessage(path, size, dataService), platform::MsgButtons::OK,
                         QStringLiteral("Data Update"));
        view.setLine(1, QString());
        result.outcome = CheckedMarketFile::Empty;
        return result;
    }

    QStringList lines;
    bool hadBlankLine = false;
    {
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        while (!file.eof()) {
            const QString line = file.lineInput();
            // Only service 4 drops blank lines. For other services a blank line is kept and then
            // fails the comma count.
            if (dataService == 4 && platform::Trim(line).isEmpty()) {
                hadBlankLine = true;
                continue;
            }
            lines.append(line);
        }
    }
    // The rewrite comes before the count and comma checks, so a service-4 file rejected later has
    // still lost its blank lines.
    if (hadBlankLine) {
        // The file loses its blank lines in one step: a failure leaves it as it was.
        platform::TextFile clean = platform::TextFile::open(path, platform::TextFile::Output);
        for (const QString& line : lines) {
            clean.printLine(line);
        }
        clean.close();
        view.letMessagesThrough();
    }

    // More than MaxFileLines lines is refused whole; exactly 32767 is accepted. The return keeps
    // the default Rejected outcome.
    if (lines.size() > MaxFileLines) {
        platform::msgBox(tooLongMessage(path), platform::MsgButtons::OK, updateTitle);
        return result;
    }
    // Every comma counts, quoted or not, so a daily line needs exactly 7 and an options line
    // exactly 8. The first line that differs is the one shown.
    const int commas = options ? 8 : 7;
    for (const QString& line : lines) {
        if (line.count(QLatin1Char(',')) != commas) {
            platform::msgBox(fieldCountMessage(path, options, line), platform::MsgButtons::OK,
                             updateTitle);
            return result;
        }
    }
    // A line whose code workingCode drops (blank or unsafe) skips the field check, so bad dates or
    // numbers on such a line do not reject the file.
    for (const QString& line : lines) {
        const QStringList fields = marketFields(line);
        DroppedCode dropped = DroppedCode::None;
        workingCode(fields[0], dropped);
        if (dropped == DroppedCode::None && !readableFields(fields, options)) {
            platform::msgBox(unreadableLineMessage(path, options, line), platform::MsgButtons::OK,
                             updateTitle);
            return result;
        }
    }
    result.outcome = CheckedMarketFile::Accepted;
    result.lines = lines;
    return result;
}

QStringList marketFields(const QString& line)
{
    QStringList fields = line.split(QLatin1Char(','));
    for (QString& field : fields) {
        qsizetype start = 0;
        qsizetype end = field.size();
        const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        while (start < end && blank(field[start])) {
            ++start;
        }
        while (end > start && blank(field[end - 1])) {
            --end;
        }
        QString value = field.mid(start, end - start);
        // Worked: ` "BHP" x` is trimmed to `"BHP" x` and becomes `BHP`, and `"BHP` with no closing
        // quote also becomes `BHP`. Only spaces and tabs are trimmed, and blanks inside the quotes
        // stay.
        if (value.startsWith(QLatin1Char('"'))) {
            const qsizetype close = value.indexOf(QLatin1Char('"'), 1);
            value = close < 0 ? value.mid(1) : value.mid(1, close - 1);
        }
        field = value;
    }
    return fields;
}

QString workingCode(const QString& codeAsRead, DroppedCode& dropped)
{
    dropped = DroppedCode::None;
    // Truncation comes before the PRN/AUX mapping, so "PRNXYZ1" becomes "PRNXYZ" and is not
    // mapped. The mapping matches only the exact upper-case codes.
    QString code = platform::Trim(platform::Left(codeAsRead, 6));
    if (code.isEmpty()) {
        dropped = DroppedCode::Blank;
        return QString();
    }
    if (code == QLatin1String("PRN")) {
        code = QStringLiteral("PRNX");
    } else if (code == QLatin1String("AUX")) {
        code = QStringLiteral("1AUX");
    }
    // The safety test sees the mapped code, so it checks "PRNX" and "1AUX" rather than the device
    // names.
    if (!platform::isSafeFileStem(code)) {
        dropped = DroppedCode::Unsafe;
        return QString();
    }
    return code;
}

MarketLine ReadMarketLine(const QString& line, bool options, int dataService,
                          qint32 volumeDivisor)
{
    MarketLine result;
    QStringList fields = marketFields(line);
    // Padding lets a line with too few fields be read without indexing past the list. Missing or
    // unreadable numbers become 0 instead of failing.
    while (fields.size() < (options ? 9 : 8)) {
        fields.append(QString());
    }
    result.codeAsRead = fields[0];
    result.code = workingCode(fields[0], result.dropped);
    result.date = fields[1];
    result.open = platform::tryCSng(fields[2]).value_or(0);
    result.high = platform::tryCSng(fields[3]).value_or(0);
    result.low = platform::tryCSng(fields[4]).value_or(0);
    result.close = platform::tryCSng(fields[5]).value_or(0);
    result.volume = platform::tryCLng(fields[6]).value_or(platform::Int32(0)).value();
    // Divisors 0 and 1 are skipped, which also avoids dividing by zero. Integer division drops the
    // fraction: 12345 / 100 gives 123.
    if (dataService == 4 && volumeDivisor != 1 && volumeDivisor != 0) {
        result.volume /= volumeDivisor;
    }
    result.spare = platform::Val(fields[7]);
    if (options) {
        result.optType = fields[8];
    }
    return result;
}

bool isWarrantLikeCode(const QString& code)
{
    // Worked: "BHPWOA" has W fourth and counts. "BHPW" is not 6 long, and lower-case "bhpwoa" does
    // not match the upper-case set, so neither counts.
    if (code.size() != 6) {
        return false;
    }
    const QChar fourth = code[3];
    return QStringLiteral("WIEXSD").contains(fourth);
}

bool LineFilter::passes(const QString& code) const
{
    // Services below 2 or above 5 pass every line without consulting the list or the warrant
    // option.
    if (dataService < 2 || dataService > 5) {
        return true;
    }
    if (!updateAll) {
        // With update-all off, a line passes only if a list was loaded and holds its code; with no
        // list loaded, none pass. The warrant option is not consulted in this mode.
        return listCodes && listCodes->contains(code);
    }
    // Warrant-like codes are left out only when every stock is updated.
    if (noWarrants) {
        return !isWarrantLikeCode(code);
    }
    return true;
}

} // namespace download
