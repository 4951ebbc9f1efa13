/*
 * Puts the shared scan helpers to work over the data folder, name records and price files. A run
 * asks scanListEntries and chooseScanSource for its source, reads it through readScanSource,
 * filters with classMatches and isWarrantCode, and loads each candidate's prices with
 * readScanPrices. Its matches go out through listZEntry and scanTextLine to writeScanResults. The
 * only shared state touched is the current-security group's two record counts, which the list read
 * puts back as they were.
 */
#include "scans/scanframe.h"

#include "data/current.h"
#include "data/listnames.h"
#include "data/sublists.h"
#include "frame/mainmenus.h"
#include "painter/bars.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/values.h"

namespace scans {

using platform::Trim;

QStringList scanListEntries()
{
    QStringList entries{QStringLiteral("Full List (Names.dat)")};
    entries += data::readSubListNames();
    return entries;
}

void chooseScanSource(ScanSourceChoice& choice, int index)
{
    // Set before the index is checked, so an index outside 0 to 10 still leaves ScanFromList true
    // with the old file name.
    choice.ScanFromList = true;
    if (index == 0) {
        choice.ScanListFile = QString(data::NamesFileName);
        choice.ScanFromList = false;
    } else if (index >= 1 && index <= data::ChartListCount) {
        choice.ScanListFile = QStringLiteral("SubList") +
                              QChar(data::ChartListLetters[index - 1]) + QStringLiteral(".dat");
    }
}

std::optional<std::vector<ScanSecurity>> readScanSource(const QString& dataFolder,
                                                        const ScanSourceChoice& choice)
{
    std::vector<ScanSecurity> securities;
    if (choice.ScanFromList) {
        if (Trim(choice.ScanListFile).isEmpty()) {
            return std::nullopt;
        }
        // The list name file is the scans' own scratch; the counts it leaves in the shared
        // current-security group belong to whoever set them before.
        data::CurrentRecords& cur = data::current();
        // Both counts are saved before the list name file is rebuilt and restored on every path,
        // so the rebuild's changes to them never outlive this call.
        const qint32 nameCount = cur.NameRecCount;
        const qint32 listCount = cur.ListRecCount;
        try {
            data::MakeTmpNamesFromList(choice.ScanListFile);
        } catch (...) {
            cur.NameRecCount = nameCount;
            cur.ListRecCount = listCount;
            // The counts are put back before the error travels on, so a failed rebuild leaves them
            // as a successful one would.
            throw;
        }
        cur.NameRecCount = nameCount;
        cur.ListRecCount = listCount;
        const std::vector<data::NameRecord> records =
            data::readAllRecords<data::NameRecord>(dataFolder + data::ListNamesFileName);
        securities.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            // recNo numbers the entry within the list copy from 1, while nameRecNo is taken from
            // the record's ChartBase.
            securities.push_back({qint32(i + 1), qint32(records[i].ChartBase), records[i]});
        }
        return securities;
    }
    const std::vector<data::NameRecord> records =
        data::readAllRecords<data::NameRecord>(dataFolder + data::NamesFileName);
    securities.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Walking the name file itself, the position is also the Names.dat number, so both fields
        // carry the same value.
        securities.push_back({qint32(i + 1), qint32(i + 1), records[i]});
    }
    return securities;
}

std::optional<QString> checkedClassId(const QString& text)
{
    if (Trim(text).isEmpty()) {
        // Returned as given, blanks included; only a non-empty box is padded to three digits.
        return text;
    }
    if (!platform::IsNumeric(text)) {
        return std::nullopt;
    }
    return platform::Format(platform::CDbl(text), QStringLiteral("000"));
}

bool classMatches(const QString& filterClass, const QString& securityClass)
{
    const QString k = Trim(filterClass);
    const QString c = Trim(securityClass);
    if (k.endsWith(QLatin1Char('0'))) {
        // A filter of "120" matches "125" but not "12" or "1250"; a filter of just "0" is shorter
        // than two characters and matches nothing.
        return c.size() == 3 && k.size() >= 2 && c.left(2) == k.left(2);
    }
    return c == k;
}

bool isWarrantCode(const QString& code)
{
    return Trim(code).size() == 6;
}

std::optional<data::PriceDays> readScanPrices(const QString& dataFolder, const QString& code)
{
    std::optional<data::PriceFile> file;
    try {
        file = painter::openPriceFile(dataFolder, code);
    } catch (const data::TooManyRecords&) {
        return std::nullopt;
    }
    if (!file) {
        return std::nullopt;
    }
    // The days are read whole before the file is closed.
    data::PriceDays days(*file);
    file->close();
    return days;
}

QString scanTextLine(const QString& f1, const QString& f2, const QString& f3, const QString& f4)
{
    QString line;
    const auto field = [&line](const QString& text, int column) {
        // Pads to column minus one characters: "BHP" gets eleven blanks so the second field starts
        // at column 15; a field of fourteen or more characters gets none.
        while (line.size() < column - 1) {
            line += QLatin1Char(' ');
        }
        line += text;
    };
    field(f1, 1);
    field(f2, 15);
    field(f3, 29);
    field(f4, 43);
    return line;
}

data::ChartListRecord listZEntry(qint32 nameRecNo, const QString& code)
{
    data::ChartListRecord record;
    record.NameRecNo = qint16(nameRecNo);
    record.Code = code;
    return record;
}

void writeScanResults(const QString& dataFolder, const std::vector<data::ChartListRecord>& listZ,
                      const QString& textFileName, const QStringList& textLines)
{
    platform::AtomicFile list(dataFolder + data::chartListFileName(QLatin1Char(data::ScanResultsListLetter)));
    list.open();
    for (const data::ChartListRecord& record : listZ) {
        list.write(record.encode());
    }
    if (textFileName.isEmpty()) {
        // With no text file, list Z is committed on its own.
        list.commit();
        return;
    }
    platform::AtomicFile text(dataFolder + textFileName);
    text.open();
    for (const QString& line : textLines) {
        // Each line gets a CRLF ending and Windows-1252 encoding.
        text.write(platform::toCp1252(line + QStringLiteral("\r\n")));
    }
    // The list and the text file tell of one run: they change together or not at all.
    platform::commitTogether({&list, &text});
}

void DisableMenusForScan()
{
    frame::DisableMainMenus();
    // The Help hook is optional, so Help is greyed only when a frame has set it.
    if (frame::mainMenuHooks().disableHelp) {
        frame::mainMenuHooks().disableHelp();
    }
}

} // namespace scans
