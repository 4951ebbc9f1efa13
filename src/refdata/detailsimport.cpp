/*
 * Imports one market's downloaded security details into the system folder. ImportDetails reads the
 * download whole and takes its first line as the column header. It turns the other lines into
 * encoded records, sorts them by code, and writes three files together: the records, an index by
 * first character, and the header's labels. Only after that are the download and a scratch file
 * set aside. A DetailsMarket holds the file names and the ASX flag, which selects the labels and
 * the codes to skip.
 */
#include "refdata/detailsimport.h"

#include "frame/folders.h"
#include "frame/helpers.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/textfile.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "refdata/securitydetails.h"

#include <array>
#include <cstring>
#include <memory>

namespace refdata {

using platform::Trim;
using platform::UCase;

namespace {

struct LabelRow
{
    const char* column;
    const char* label;
    // Set on rows that apply only when the market is not the ASX.
    bool londonOnly;
};

const std::array<LabelRow, 34>& labelTable()
{
    // The column names are all distinct, so at most one row matches. For the ASX the London-only
    // rows are skipped, and those columns keep their header text.
    static const std::array<LabelRow, 34> rows = {{
        {"LONGNAME", "Name", true},
        {"ORVELSECURITYTYPE", "Type", true},
        {"ORVELSECTORNAME", "Sector", true},
        {"ORVELSUBSECTORNAME", "Sub-Sector", true},
        {"SHORTDESCRIPTION", "Description", false},
        {"SECURITYTYPE", "Type", false},
        {"FIRSTACTIVEDATE", "First Active", false},
        {"FIRSTQUOTEDDATE", "First Quoted", false},
        {"LASTQUOTEDATE", "Last Quoted", false},
        {"SUSPENSIONSTARTDATE", "Suspension Start", false},
        {"SUSPENSIONENDDATE", "Suspension End", false},
        {"TOTALCLASSISSUE", "Total Issued", false},
        {"PARVALUE", "Par Value", false},
        {"PAIDUPVALUE", "Paid Value", false},
        {"ASSETBACKING", "Asset backing", false},
        {"DIVENDRATEPERSHARE", "DPS", false},
        {"DIVIDENDSPAIDMONTHS", "Div. Mths", false},
        {"CURRENTDIVIDENDAMOUNT", "Current Div", false},
        {"DIVIDENTTYPE", "Div. Type", false},
        {"DIVIDENDPAYABLEDATE", "Div. Payable  ", false},
        {"EXDATE", "Ex Div Date", false},
        {"FRANKINGPERCENT", "Franking %", false},
        {"CLASSAFRANKEDAMOUNT", "Class A Franked $", false},
        {"CLASSBFRANKEDAMOUNT", "Class B Franked $", false},
        {"CLASSCFRANKEDAMOUNT", "Class C Franked $", false},
        {"GROSSDIVIDENDAMOUNT", "Gross Div.", false},
        {"MINAPPLICATIONMONEY", "Min. Applic.Money", false},
        {"MAXAPPLICATIONMONEY", "Max Applic. Money", false},
        {"APPLICATIONCLOSEDATE", "Applic.Close", false},
        {"QUOTEDSECURITYINDICATOR", "Security Ind.", false},
        {"STAMPDUTYINDICATOR", "Stamp Duty Ind.", false},
        {"SHORTSELLINDICATOR", "Short Sell Ind.", false},
        {"PARIPASSUINDICATOR", "Pari Passu Ind.", false},
        {"ANNUALDIVIDENDRATE", "Annual Dividend", false},
    }};
    return rows;
}

constexpr qsizetype CodeWidth = 6;
constexpr qsizetype KeyWidth = 12;

// The sort key of an encoded record: its code without outer blanks, blank-padded to 12 bytes;
// a blank code has no key.
QByteArray sortKey(const QByteArray& record)
{
    const QByteArray code = record.left(CodeWidth);
    qsizetype first = 0;
    qsizetype last = code.size();
    while (first < last && code[first] == ' ') {
        ++first;
    }
    while (last > first && code[last - 1] == ' ') {
        --last;
    }
    if (first == last) {
        // Twelve zero bytes mark a blank code; SortDetailsRecords tests the first byte to drop
        // such records.
        return QByteArray(KeyWidth, '\0');
    }
    // A trimmed code such as "ABC" becomes "ABC" plus nine blanks, so every key is exactly twelve
    // bytes for compareKeys.
    return code.mid(first, last - first).leftJustified(KeyWidth, ' ', true);
}

// Byte by byte by character code, as the keys are compared.
int compareKeys(const QByteArray& a, const QByteArray& b)
{
    // memcmp compares unsigned bytes, so the zero key of a blank code sorts before any other.
    return std::memcmp(a.constData(), b.constData(), std::size_t(KeyWidth));
}

// The whole download, line by line.
QStringList readLines(const QString& path)
{
    QStringList lines;
    platform::TextFile input = platform::TextFile::open(path, platform::TextFile::Input);
    while (!input.eof()) {
        lines.append(input.lineInput());
    }
    return lines;
}

} // namespace

const DetailsMarket& asxDetailsMarket()
{
    static const DetailsMarket market{
        QLatin1String("SecurityDetails.Asx.Stk"), QLatin1String("SecurityDetails.Asx.Bak"),
        SecurityDetailsFileName, SecurityDetailsIndexName, QLatin1String("STKHeader.txt"), true};
    return market;
}

const DetailsMarket& ukDetailsMarket()
{
    static const DetailsMarket market{
        QLatin1String("SecurityProperties.Lsx.Stk"), QLatin1String("SecurityProperties.Lsx.Bak"),
        QLatin1String("UKSecurityDetails.Mru"), QLatin1String("UKSdix1.inx"),
        QLatin1String("UKSTKHeader.txt"), false};
    return market;
}

QString DetailsColumnLabel(const QString& columnName, bool asx)
{
    const QString wanted = UCase(Trim(columnName));
    for (const LabelRow& row : labelTable()) {
        // A UK header also matches the London-only rows. An unmatched name is returned as given,
        // untrimmed.
        if ((!asx || !row.londonOnly) && wanted == QLatin1String(row.column)) {
            return QString::fromLatin1(row.label);
        }
    }
    return columnName;
}

QByteArray DetailsLabelFile(const QString& header, bool asx)
{
    const QStringList names = header.split(QLatin1Char(','));
    // The first line is the column count between blanks, " 2 " for the header "A,B", followed by
    // one CP1252 label per line. An empty header still counts one empty column.
    QByteArray file = ' ' + QByteArray::number(names.size()) + " \r\n";
    for (const QString& name : names) {
        file += platform::toCp1252(DetailsColumnLabel(name, asx)) + "\r\n";
    }
    return file;
}

std::vector<QByteArray> DetailsRecordsOfLines(const QStringList& dataLines, bool asx)
{
    std::vector<QByteArray> records;
    for (const QString& line : dataLines) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        // "ABC,x" has its comma at 3 and is kept; ",x" and "A,x" are skipped.
        if (comma < 2) {
            continue; // no comma, or fewer than two characters before it
        }
        const QString code = Trim(line.left(comma));
        if (asx && (code == QLatin1String("AUX") || code == QLatin1String("PRN"))) {
            continue;
        }
        // Both the code and the text after the first comma are trimmed before encoding.
        records.push_back(SecurityDetailsRecord{code, Trim(line.mid(comma + 1))}.encode());
    }
    return records;
}

std::vector<QByteArray> SortDetailsRecords(const std::vector<QByteArray>& records)
{
    const qsizetype n = qsizetype(records.size());
    // None or one record is returned as it is, so a lone record with a blank code is kept here.
    // Blank codes are dropped from any longer list.
    if (n < 2) {
        return records;
    }
    struct Entry
    {
        qsizetype recNo; // from 1; 0 for a record with a blank code
        QByteArray key;
    };
    // Slot 0 is unused so indexes and gaps count from 1. Each entry moves as a whole, carrying its
    // record's position along with its key.
    std::vector<Entry> table(std::size_t(n + 1));
    for (qsizetype i = 1; i <= n; ++i) {
        QByteArray key = sortKey(records[std::size_t(i - 1)]);
        const bool blank = key.at(0) == '\0';
        table[std::size_t(i)] = Entry{blank ? 0 : i, std::move(key)};
    }
    // Shell sort with gaps 2^k - 1, exchanging equal keys too: the order of equal codes is the
    // one the Windows edition produced, which is kept.
    qsizetype gap = 4;
    // The gap starts at the least power of two not below n (at least 4), less one, then halves.
    // For n = 10 it starts at 15, so passes run with gaps 7, 3 and 1.
    while (gap < n) {
        gap *= 2;
    }
    gap -= 1;
    for (;;) {
        gap /= 2;
        if (gap < 1) {
            break;
        }
        for (qsizetype i = 1; i <= n - gap; ++i) {
            for (qsizetype j = i; j >= 1; j -= gap) {
                if (compareKeys(table[std::size_t(j + gap)].key, table[std::size_t(j)].key) > 0) {
                    break;
                }
                std::swap(table[std::size_t(j + gap)], table[std::size_t(j)]);
            }
        }
    }
    std::vector<QByteArray> sorted;
    sorted.reserve(std::size_t(n));
    // Records are copied in key order from their remembered positions. Blank-code entries, sorted
    // first by their zero keys, are passed over.
    for (qsizetype i = 1; i <= n; ++i) {
        if (table[std::size_t(i)].recNo != 0) {
            sorted.push_back(records[std::size_t(table[std::size_t(i)].recNo - 1)]);
        }
    }
    return sorted;
}

QByteArray DetailsLetterIndex(const std::vector<QByteArray>& records)
{
    QByteArray index;
    bool any = false;
    char last = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const char first = records[i].isEmpty() ? ' ' : records[i].at(0);
        // A new line starts whenever the first byte changes, with positions counted from 1. First
        // bytes A, A, B give "A,1" and "B,3", each ended by CRLF; for sorted records each first
        // character gets one line.
        if (!any || first != last) {
            any = true;
            last = first;
            index += first;
            index += ',' + QByteArray::number(qulonglong(i + 1)) + "\r\n";
        }
    }
    return index;
}

bool ImportDetails(const DetailsMarket& market, const QString& inFolder,
                   const QString& systemFolder)
{
    const QString inputPath = inFolder + market.input;
    // A blank folder or a missing download returns false with no message and no pointer change.
    if (Trim(inFolder).isEmpty() || !frame::FileExists(inputPath)) {
        return false;
    }
    platform::setScreenMousePointer(platform::PointerHourglass);
    try {
        const QStringList lines = readLines(inputPath);
        // An empty download gives an empty header and no records, and the three files are still
        // written.
        const QString header = lines.isEmpty() ? QString() : lines.first();
        const std::vector<QByteArray> records =
            DetailsRecordsOfLines(lines.mid(1), market.asx);
        // Too many securities stops the import before any file is opened. Every exit restores the
        // default pointer before its message.
        if (records.size() > std::size_t(MaxImportedSecurities)) {
            platform::setScreenMousePointer(platform::PointerDefault);
            platform::msgBox(QStringLiteral("The security details file ") + inputPath +
                                 QStringLiteral(" holds more than ") +
                                 QString::number(MaxImportedSecurities) +
                                 QStringLiteral(" securities and has not been imported."),
                             platform::MsgButtons::OK, QStringLiteral("Error"));
            return false;
        }
        const std::vector<QByteArray> sorted = SortDetailsRecords(records);

        // All three files are written in full, then replace their old copies together: the
        // index and the labels describe the records beside them.
        platform::AtomicFile recordFile(systemFolder + market.records);
        platform::AtomicFile indexFile(systemFolder + market.index);
        platform::AtomicFile labelFile(systemFolder + market.labels);
        recordFile.open();
        indexFile.open();
        labelFile.open();
        QByteArray all;
        all.reserve(qsizetype(sorted.size()) * SecurityDetailsRecord::Size);
        for (const QByteArray& record : sorted) {
            all += record;
        }
        recordFile.write(all);
        indexFile.write(DetailsLetterIndex(sorted));
        labelFile.write(DetailsLabelFile(header, market.asx));
        platform::commitTogether({&recordFile, &indexFile, &labelFile});
    } catch (const platform::RuntimeError& e) {
        platform::setScreenMousePointer(platform::PointerDefault);
        platform::msgBox(frame::FileJobErrorMessage(e.number(), e.description()),
                         platform::MsgButtons::OK, QStringLiteral("Error"));
        return false;
    } catch (const std::bad_alloc&) {
        platform::setScreenMousePointer(platform::PointerDefault);
        platform::msgBox(frame::FileJobErrorMessage(7, platform::errorDescription(7)),
                         platform::MsgButtons::OK, QStringLiteral("Error"));
        return false;
    }

    // Setting the download aside may fail without harm: the import is complete.
    const QString backupPath = inFolder + market.backup;
    // Each step has its own handler, so one failure does not skip the next: the old backup is
    // removed, the download is renamed to it, and the scratch file is removed.
    try {
        if (frame::FileExists(backupPath)) {
            platform::kill(backupPath);
        }
    } catch (const platform::RuntimeError&) {
    }
    try {
        platform::name(inputPath, backupPath);
    } catch (const platform::RuntimeError&) {
    }
    try {
        if (frame::FileExists(systemFolder + ImportScratchName)) {
            platform::kill(systemFolder + ImportScratchName);
        }
    } catch (const platform::RuntimeError&) {
    }
    platform::setScreenMousePointer(platform::PointerDefault);
    return true;
}

void ImportSecurityDetails()
{
    const frame::Folders& f = frame::folders();
    // The result is not used. ImportDetails shows a message for each failure except a blank folder
    // or a missing download.
    ImportDetails(asxDetailsMarket(), f.DLInPath, f.DLSystemPath);
}

void ImportUKSecurityDetails()
{
    const frame::Folders& f = frame::folders();
    ImportDetails(ukDetailsMarket(), f.DLInPath, f.DLSystemPath);
}

} // namespace refdata
