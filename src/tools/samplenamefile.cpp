/*
 * Adds sample files around a data folder: two warrant entries and a second entry of an existing
 * share appended to the folder's name file, with price files for the warrants; a master list and
 * an industry class file in the program folder; and a classification file in the download input
 * folder. The three public functions share no state and may be called in any order. The name file
 * must already exist, since its records are read and written back whole.
 */
#include "tools/samplenamefile.h"

#include "data/classupdates.h"
#include "data/masterlist.h"
#include "data/records.h"
#include "platform/paths.h"
#include "platform/textfile.h"

#include <vector>

namespace tools {

namespace {

// A warrant's price series: `days` weekday records ending 28 June 2024, a gentle slide in cents.
std::vector<data::PriceRecord> warrantPrices(int startCents, int days)
{
    std::vector<data::PriceRecord> records;
    // Weekdays of June 2024 and the weeks before it, oldest first.
    static const char* const dates[] = {
        "20240520", "20240521", "20240522", "20240523", "20240524", "20240527", "20240528",
        "20240529", "20240530", "20240531", "20240603", "20240604", "20240605", "20240606",
        "20240607", "20240610", "20240611", "20240612", "20240613", "20240614", "20240617",
        "20240618", "20240619", "20240620", "20240621", "20240624", "20240625", "20240626",
        "20240627", "20240628"};
    // There are 30 dates, so `days` must be 1 to 30 or the first index falls below zero.
    const int available = int(sizeof dates / sizeof dates[0]);
    // Takes the last `days` dates: for 20 days, i runs 10 to 29 and the series starts on 20240603.
    for (int i = available - days; i < available; ++i) {
        // The price steps down one cent a day and jumps back every seventh index. With startCents
        // 45 and i = 29, cents is 44: open 0.44, high 0.46, low 0.42. The close offset of -1 to +1
        // gives 0.45, which stays inside the two-cent band around the open.
        const int cents = startCents - (i % 7);
        data::PriceRecord r;
        r.TradeDate = QString::fromLatin1(dates[i]);
        r.Open = float(cents) / 100;
        r.High = float(cents + 2) / 100;
        r.Low = float(cents - 2) / 100;
        r.Close = float(cents + (i % 3) - 1) / 100;
        // Volume cycles from 15000 to 19000 over every five indexes.
        r.Volume = 15000 + 1000 * (i % 5);
        records.push_back(r);
    }
    return records;
}

data::NameRecord entry(const char* code, qint16 type, qint16 category, const char* name)
{
    data::NameRecord r;
    r.Code = QString::fromLatin1(code);
    r.RecordType = type;
    r.Category = category;
    r.Name = QString::fromLatin1(name);
    r.Reserved = 0.05f;
    r.Id = QStringLiteral("S");
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    return r;
}

} // namespace

void appendSampleNameEntries(const QString& dataFolder)
{
    const QString names = platform::joinPath(dataFolder, data::NamesFileName);
    std::vector<data::NameRecord> records = data::readAllRecords<data::NameRecord>(names);
    // Warrants over two of the shares: six-character codes in the warrant categories.
    records.push_back(entry("ACMWOA", 4, 84, "ACME MINING WARRANT A"));
    // An empty name, unlike the other warrant.
    records.push_back(entry("FTHWOB", 4, 84, ""));
    // A share entered twice, for the name file window's duplicate check; the README says so,
    // since everything that walks the name file takes it twice until it is removed.
    records.push_back(entry("KPW", 4, 1, "KESTREL PAPER WORKS"));
    // Dereferences the optional path, so priceFileName must give a path for these six-character
    // codes.
    data::rewriteRecords(*data::priceFileName(dataFolder, QStringLiteral("ACMWOA")),
                         warrantPrices(45, 30));
    data::rewriteRecords(*data::priceFileName(dataFolder, QStringLiteral("FTHWOB")),
                         warrantPrices(120, 20));
    // The name file is rewritten after the price files, so every entry it lists already has its
    // file.
    data::rewriteRecords(names, records);
}

void writeSampleProgramFiles(const QString& programFolder)
{
    // In code order, as the maker publishes it; a few codes that no sample folder holds.
    const std::vector<data::MasterListEntry> master = {
        {"ACM", "4", "01", "101", "ACME MINING LIMITED", "ORD"},
        {"ACMWOA", "4", "84", "101", "ACME MINING WARRANT A", "WARRANT"},
        {"BLT", "4", "01", "140", "BELTANE TRANSPORT LTD", "ORD"},
        {"BRX", "4", "01", "172", "BRIXTON HOLDINGS LIMITED", "ORD"},
        {"CWL", "4", "05", "104", "COPPERWELL RESOURCES LTD", "ORD"},
        {"DNV", "4", "01", "120", "DUNAVALE ENERGY LIMITED", "ORD"},
        {"FTH", "4", "01", "160", "FERNTHORPE BANKING GROUP", "ORD"},
        {"FTHWOB", "4", "84", "160", "FERNTHORPE WARRANT B", "WARRANT"},
        {"GLX", "4", "01", "150", "GALAXA TELECOM LIMITED", "ORD"},
        {"HBR", "4", "02", "172", "HARBOURLEA PROPERTY TRUST", "UNITS"},
        {"KPW", "4", "01", "130", "KESTREL PAPER WORKS LTD", "ORD"},
        {"NVF", "1", "03", "180", "NORVALE INCOME FUND", "UNITS"},
        {"XAD", "3", "99", "", "SAMPLE ADVANCE DECLINE", ""},
        {"XOV", "2", "98", "", "SAMPLE OVERSEAS COMPOSITE", ""},
        {"XSM", "5", "99", "", "SAMPLE ALL ORDINARIES", "INDEX"},
        {"XSR", "5", "99", "", "SAMPLE RESOURCES INDEX", "INDEX"},
    };
    // The fourth field of each entry is an industry class number found in IndClass.dat below; the
    // index and market series leave it empty.
    data::writeMasterList(programFolder, master);

    platform::TextFile classes = platform::TextFile::open(
        platform::joinPath(programFolder, QStringLiteral("IndClass.dat")),
        platform::TextFile::Output);
    // Each line is a class number and its name, comma-separated.
    static const char* const lines[] = {
        "101,Gold Mining",          "104,Base Metals",        "120,Oil and Gas",
        "130,Paper and Packaging",  "140,Transport",          "150,Telecommunications",
        "160,Banks",                "172,Property Trusts",    "180,Investment Funds",
    };
    for (const char* line : lines) {
        classes.printLine(QString::fromLatin1(line));
    }
    classes.close();
}

void writeSampleClassificationFile(const QString& downloadInFolder)
{
    platform::TextFile file = platform::TextFile::open(
        platform::joinPath(downloadInFolder, data::ClassificationFileName),
        platform::TextFile::Output);
    // Each line is code, name and a four-digit class; only the shares and the fund appear, not the
    // warrants or the index and market series.
    static const char* const lines[] = {
        "ACM,ACME MINING LIMITED,1510",      "BRX,BRIXTON HOLDINGS LIMITED,2010",
        "CWL,COPPERWELL RESOURCES LTD,1510", "DNV,DUNAVALE ENERGY LIMITED,1010",
        "FTH,FERNTHORPE BANKING GROUP,4010", "GLX,GALAXA TELECOM LIMITED,5010",
        "HBR,HARBOURLEA PROPERTY TRUST,6010", "KPW,KESTREL PAPER WORKS LTD,1510",
        "NVF,NORVALE INCOME FUND,4020",
    };
    for (const char* line : lines) {
        file.printLine(QString::fromLatin1(line));
    }
    file.close();
}

} // namespace tools
