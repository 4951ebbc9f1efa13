/*
 * Tests the fixed binary record layouts and the files that hold them. NameRecord, PriceRecord and
 * ChartListRecord encode to and decode from their layouts, checked against bytes built by hand.
 * The record files (PriceFile, ChartListFile, readAllRecords, rewriteRecords, emptyFile) are
 * checked for byte-exact round trips, record counts and numbering, appending, file names found
 * whatever their letter case, the MaxRecords limit and the error numbers raised. The testutil
 * helpers write and read raw files and catch the error number a call raises.
 */
#include "data/records.h"
#include "platform/errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <type_traits>

#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace data;

using testutil::errorOf;
using testutil::readBytes;
using testutil::writeBytes;

namespace {

QByteArray hex(const char* text)
{
    // Spells out numbers as bytes in little-endian order, one hex pair per byte.
    return QByteArray::fromHex(text);
}

// Forty characters, five more than the name field's 35, so encoding must cut the name.
const QString kFortyCharacters = QStringLiteral("BQM MINERALS LIMITED ORDINARY FULLY PAID");

// A name record built by hand, field by field at its offset.
QByteArray goldenNameBytes()
{
    // Fields follow one another with no padding, and the offsets in the comments add up to the 96
    // bytes of the record.
    QByteArray b;
    b += hex("0100");                                           // 0 Mark 1
    b += "BH    ";                                              // 2 Code, two letters padded
    b += hex("0400");                                           // 8 RecordType 4
    b += "BQM MINERALS LIMITED ORDINARY FULLY";                 // 10 Name: the first 35 of 40
    b += "Opt d\xE9tails    ";                                  // 45 OtherDetails, Windows-1252
    b += hex("0000c03f");                                       // 60 ChartBase 1.5
    b += hex("000000c0");                                       // 64 ChartTop -2
    b += hex("0000803e");                                       // 68 PFIncrement 0.25
    b += hex("cdcc4c3d");                                       // 72 Reserved 0.05
    b += hex("0500") + hex("ffff") + hex("2c01") + hex("0000"); // 76 bands 5, -1, 300, 0
    b += hex("5600");                                           // 84 Category 86
    b += "S";                                                   // 86 Id
    b += "012";                                                 // 87 IndustryClass
    b += "4010";                                                // 90 GicsCode
    b += "  ";                                                  // 94 Spare
    return b;
}

NameRecord goldenName()
{
    // Spare is not set, and Code and OtherDetails are shorter than their fields, so encoding must
    // pad all three with blanks to match the hand-made bytes.
    NameRecord r;
    r.Mark = 1;
    r.Code = "BH";
    r.RecordType = 4;
    r.Name = kFortyCharacters;
    r.OtherDetails = QStringLiteral("Opt détails");
    r.ChartBase = 1.5f;
    r.ChartTop = -2.0f;
    r.PFIncrement = 0.25f;
    r.Reserved = 0.05f;
    r.BandAbove = 5;
    r.BandBelow = -1;
    r.Band3 = 300;
    r.Band4 = 0;
    r.Category = 86;
    r.Id = "S";
    r.IndustryClass = "012";
    r.GicsCode = "4010";
    return r;
}

QByteArray goldenPriceBytes()
{
    QByteArray b;
    b += "20240315";          // 0 TradeDate
    b += hex("0000c03f");     // 8 Open 1.5
    b += hex("00000040");     // 12 High 2
    b += hex("0000a03f");     // 16 Low 1.25
    b += hex("0000e03f");     // 20 Close 1.75
    b += hex("15cd5b07");     // 24 Volume 123456789
    b += hex("0000003f");     // 28 AdjFactor 0.5
    b += "1:2 BONUS \x80   "; // 32 AdjDesc, 14 bytes with a euro sign
    b += "I";                 // 46 UpdateFlag
    b += "   ";               // 47 Spare
    return b;
}

PriceRecord goldenPrice()
{
    // AdjDesc is shorter than its 14 bytes and Spare is unset, so encoding must pad both with
    // blanks.
    PriceRecord r;
    r.TradeDate = "20240315";
    r.Open = 1.5f;
    r.High = 2.0f;
    r.Low = 1.25f;
    r.Close = 1.75f;
    r.Volume = 123456789;
    r.AdjFactor = 0.5f;
    r.AdjDesc = QStringLiteral("1:2 BONUS €");
    r.UpdateFlag = "I";
    return r;
}

ChartListRecord listEntry(qint16 recNo, const char* code)
{
    ChartListRecord r;
    r.NameRecNo = recNo;
    r.Code = code;
    return r;
}

} // namespace

TEST(RecordLayouts, NameRecordMatchesHandMadeBytes)
{
    const QByteArray golden = goldenNameBytes();
    ASSERT_EQ(golden.size(), NameRecord::Size);
    ASSERT_EQ(kFortyCharacters.size(), 40);
    const QByteArray ours = goldenName().encode();
    ASSERT_EQ(ours.size(), NameRecord::Size);
    // Comparing byte by byte makes a failure name the offset that differs.
    for (int i = 0; i < NameRecord::Size; ++i) {
        EXPECT_EQ(ours[i], golden[i]) << "offset " << i;
    }

    const NameRecord r = NameRecord::decode(golden.constData());
    EXPECT_EQ(r.Mark, 1);
    // Decoding keeps the padding: texts come back at their full field width.
    EXPECT_EQ(r.Code, "BH    ");
    EXPECT_EQ(r.Code.trimmed(), "BH");
    EXPECT_EQ(r.RecordType, 4);
    // Only the first 35 of the forty characters were stored.
    EXPECT_EQ(r.Name, kFortyCharacters.left(35));
    EXPECT_EQ(r.OtherDetails, QStringLiteral("Opt détails    "));
    EXPECT_EQ(r.ChartBase, 1.5f);
    EXPECT_EQ(r.ChartTop, -2.0f);
    EXPECT_EQ(r.PFIncrement, 0.25f);
    EXPECT_EQ(r.Reserved, 0.05f);
    EXPECT_EQ(r.BandAbove, 5);
    EXPECT_EQ(r.BandBelow, -1);
    EXPECT_EQ(r.Band3, 300);
    EXPECT_EQ(r.Band4, 0);
    EXPECT_EQ(r.Category, 86);
    EXPECT_EQ(r.Id, "S");
    EXPECT_EQ(r.IndustryClass, "012");
    EXPECT_EQ(r.GicsCode, "4010");
    EXPECT_EQ(r.Spare, "  ");
    // Read back and written again, a record is the same bytes.
    EXPECT_EQ(r.encode(), golden);
}

TEST(RecordLayouts, PriceRecordMatchesHandMadeBytes)
{
    const QByteArray golden = goldenPriceBytes();
    ASSERT_EQ(golden.size(), PriceRecord::Size);
    const QByteArray ours = goldenPrice().encode();
    ASSERT_EQ(ours.size(), PriceRecord::Size);
    for (int i = 0; i < PriceRecord::Size; ++i) {
        EXPECT_EQ(ours[i], golden[i]) << "offset " << i;
    }

    const PriceRecord r = PriceRecord::decode(golden.constData());
    EXPECT_EQ(r.TradeDate, "20240315");
    EXPECT_EQ(r.Open, 1.5f);
    EXPECT_EQ(r.High, 2.0f);
    EXPECT_EQ(r.Low, 1.25f);
    EXPECT_EQ(r.Close, 1.75f);
    EXPECT_EQ(r.Volume, 123456789);
    EXPECT_EQ(r.AdjFactor, 0.5f);
    EXPECT_EQ(r.AdjDesc, QStringLiteral("1:2 BONUS €   "));
    EXPECT_EQ(r.UpdateFlag, "I");
    EXPECT_EQ(r.Spare, "   ");
    EXPECT_EQ(r.encode(), golden);
}

TEST(RecordLayouts, PriceRecordTextsAreHeldInTheRecordAsTheyWereSet)
{
    // A record holds its texts in place, so reading and copying records never allocates.
    EXPECT_TRUE(std::is_trivially_copyable_v<PriceRecord>);

    // A text keeps what was set until the record is written: blank-padded there, a longer
    // text cut to its width, a character the code page lacks written as "?".
    PriceRecord r;
    r.TradeDate = "2024031";
    r.AdjDesc = QStringLiteral("CONSOLIDATION 10:1");
    r.UpdateFlag = QString();
    // A character the code page lacks.
    r.Spare = QStringLiteral("一");
    EXPECT_EQ(r.TradeDate, "2024031");
    EXPECT_EQ(r.TradeDate.toString(), QStringLiteral("2024031"));
    // The text is cut to the field's 14 characters when it is assigned, before any encoding.
    EXPECT_EQ(r.AdjDesc, QStringLiteral("CONSOLIDATION "));
    EXPECT_TRUE(r.UpdateFlag.isEmpty());
    EXPECT_EQ(r.UpdateFlag.toString(), QString());
    const QByteArray bytes = r.encode();
    EXPECT_EQ(bytes.left(8), "2024031 ");
    EXPECT_EQ(bytes.mid(32), "CONSOLIDATION  ?  ");
    // A default record encodes all its texts as blanks.
    EXPECT_EQ(PriceRecord().encode().mid(32), QByteArray(18, ' '));

    // Read back, the texts are the full width again.
    const PriceRecord back = PriceRecord::decode(bytes.constData());
    EXPECT_EQ(back.TradeDate.toString(), QStringLiteral("2024031 "));
    EXPECT_EQ(back.TradeDate.trimmedBytes(), "2024031");
    // The trailing blank does not stop the numeric value.
    EXPECT_EQ(back.TradeDate.value(), 2024031.0);
    EXPECT_EQ(back.Spare, "?  ");
    EXPECT_EQ(back.encode(), bytes);
}

TEST(RecordFiles, PriceFilesReadAndWrittenAgainAreTheSameBytes)
{
    // Every byte value in every field: NULs and blanks in the texts, the bytes the code page
    // leaves undefined, NaNs and denormals in the prices.
    QByteArray bytes;
    // A fixed seed makes the bytes repeatable. The first 256 bytes are each byte value once, and
    // the rest come from the top bits of the 32-bit state.
    std::uint32_t state = 31;
    for (int i = 0; i < 40 * PriceRecord::Size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes += char(i < 256 ? i : int(state >> 23));
    }
    bytes += goldenPriceBytes();
    // 40 records of generated bytes plus the golden record make 41.
    const qint32 count = qint32(bytes.size() / PriceRecord::Size);
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeBytes(root + "QZB.WDT", bytes);

    const std::vector<PriceRecord> records = readAllRecords<PriceRecord>(root + "QZB.WDT");
    ASSERT_EQ(qint32(records.size()), count);
    rewriteRecords(root + "QZC.WDT", records);
    // Writing the decoded records to a new file must reproduce the original bytes, NaN payloads
    // and undefined code page bytes included.
    EXPECT_EQ(readBytes(root + "QZC.WDT"), bytes);

    // Record by record, through get and put, and through a copy of the record.
    PriceFile in = PriceFile::open(root + "QZB.WDT", platform::RecordFile::Existing);
    PriceFile out = PriceFile::open(root + "QZD.WDT", platform::RecordFile::CreateIfMissing);
    for (qint32 n = 1; n <= count; ++n) {
        // Records are numbered from 1.
        const PriceRecord copy = in.get(n);
        out.put(n, copy);
        EXPECT_EQ(copy.encode(), bytes.mid((n - 1) * PriceRecord::Size, PriceRecord::Size)) << n;
    }
    out.close();
    EXPECT_EQ(readBytes(root + "QZD.WDT"), bytes);
}

TEST(RecordLayouts, ChartListRecordMatchesHandMadeBytes)
{
    // Record number 300 is 0x012C, written as the little-endian bytes 2c 01, then the six-byte
    // code.
    const QByteArray golden = hex("2c01") + "AB    ";
    EXPECT_EQ(listEntry(300, "AB").encode(), golden);
    const ChartListRecord r = ChartListRecord::decode(golden.constData());
    EXPECT_EQ(r.NameRecNo, 300);
    EXPECT_EQ(r.Code, "AB    ");
    // A zero-filled record (past the end of a file) reads as NUL text, not blanks.
    EXPECT_EQ(ChartListRecord::decode(QByteArray(8, '\0').constData()).Code, QString(6, QChar(0)));
}

TEST(RecordFiles, CountsNumbersAndAppends)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    // A price file of 500 bytes holds 10 records; record 10 starts at byte 450.
    QByteArray bytes;
    for (int i = 0; i < 10; ++i) {
        PriceRecord r = goldenPrice();
        r.Volume = i + 1;
        bytes += r.encode();
    }
    writeBytes(root + "bqm.wdt", bytes);
    // priceFileName finds the existing lower-case file from the padded upper-case code.
    PriceFile prices =
        PriceFile::open(*priceFileName(root, "BQM   "), platform::RecordFile::Existing);
    EXPECT_EQ(prices.path(), root + "bqm.wdt");
    EXPECT_EQ(prices.count(), 10);
    EXPECT_EQ(prices.get(10).Volume, 10);
    // Record n starts at (n - 1) * 50, so record 10 is bytes 450 to 499.
    EXPECT_EQ(prices.get(10).encode(), bytes.mid(450, 50));

    PriceRecord next = goldenPrice();
    next.TradeDate = "20240318";
    // append returns the new record's number, 11 after ten.
    EXPECT_EQ(prices.append(next), 11);
    EXPECT_EQ(readBytes(root + "bqm.wdt").mid(500), next.encode());
    const std::vector<PriceRecord> all = prices.readAll();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all[0].Volume, 1);
    EXPECT_EQ(all[10].TradeDate, "20240318");
    prices.close();

    // A chart list of 0 bytes is an empty list; a missing file reads as empty, uncreated.
    writeBytes(root + "SubListA.Dat", {});
    // The lower-case path finds the file written as SubListA.Dat.
    EXPECT_TRUE(readAllRecords<ChartListRecord>(root + "sublista.dat").empty());
    EXPECT_TRUE(readAllRecords<ChartListRecord>(root + "SubListB.Dat").empty());
    EXPECT_FALSE(QFile::exists(root + "SubListB.Dat"));
    // Opening a missing file as Existing raises error 53.
    EXPECT_EQ(errorOf([&] {
                  ChartListFile::open(root + "SubListB.Dat", platform::RecordFile::Existing);
              }),
              53);
}

TEST(RecordFiles, RewriteReplacesUnderTheOnDiskNameAndTouchesNoScratchFile)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    std::vector<NameRecord> names;
    for (const char* code : {"AAA", "BBB", "CCC", "DDD", "EEE"}) {
        NameRecord r = goldenName();
        r.Code = code;
        r.Mark = 0;
        names.push_back(r);
    }
    // Records 2, 3 and 5 are marked, yet the first rewrite writes all five: rewriteRecords drops
    // nothing itself.
    names[1].Mark = names[2].Mark = names[4].Mark = 1;
    // The name file exists under a lower-case name and is replaced under that name, beside a
    // scratch file that must stay untouched.
    writeBytes(root + "names.DAT", {});
    writeBytes(root + "Temp.Wk1", "scratch of another job");
    rewriteRecords(root + NamesFileName, names);
    EXPECT_EQ(readBytes(root + "names.DAT").size(), 5 * 96);

    // Dropping three marked records makes the name file 288 bytes shorter.
    std::vector<NameRecord> kept;
    for (const NameRecord& r : names) {
        if (r.Mark != 1) {
            kept.push_back(r);
        }
    }
    // Three records of 96 bytes fewer make 288.
    rewriteRecords(root + "Names.dat", kept);
    const QByteArray after = readBytes(root + "names.DAT");
    EXPECT_EQ(after.size(), 5 * 96 - 288);
    EXPECT_EQ(after, kept[0].encode() + kept[1].encode());
    EXPECT_EQ(readBytes(root + ScratchFileName1), "scratch of another job");
    // Only the name file and the scratch file remain, so the rewrite leaves no other file behind.
    EXPECT_EQ(QDir(root).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A read-only name file is left alone.
    QFile::setPermissions(root + "names.DAT", QFile::ReadOwner);
    // Both rewriting and emptying a read-only file raise error 75, and its bytes stay as they
    // were.
    EXPECT_EQ(errorOf([&] { rewriteRecords(root + "Names.dat", names); }), 75);
    EXPECT_EQ(errorOf([&] { emptyFile(root + "Names.dat"); }), 75);
    EXPECT_EQ(readBytes(root + "names.DAT"), after);

    // emptyFile leaves an empty file, and a folder that does not exist gives error 76.
    emptyFile(root + "Temp.Wk2");
    EXPECT_EQ(readBytes(root + ScratchFileName2), "");
    EXPECT_EQ(errorOf([&] { emptyFile(root + "no/Temp.Wk2"); }), 76);
}

TEST(RecordFiles, MoreThan32767RecordsAreRefusedNamingTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/SubListZ.Dat";
    // MaxRecords records of eight bytes, exactly at the 32767 limit.
    writeBytes(path, QByteArray(qsizetype(MaxRecords) * 8, 'x'));

    {
        ChartListFile full = ChartListFile::open(path, platform::RecordFile::Existing);
        EXPECT_EQ(full.count(), 32767);
        try {
            // One more record would make 32768. The append is refused with TooManyRecords, number
            // 6, which names the file and the count it would reach.
            full.append(listEntry(1, "BQM"));
            FAIL() << "no error";
        } catch (const TooManyRecords& e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(e.count(), 32768);
            EXPECT_TRUE(e.description().contains(path));
        }
        // A put past the limit is refused too, and the file keeps its count.
        EXPECT_THROW(full.put(40000, listEntry(1, "BQM")), TooManyRecords);
        EXPECT_EQ(full.count(), 32767);
    }

    writeBytes(path, QByteArray(qsizetype(MaxRecords + 1) * 8, 'x'));
    // A file already over the limit is refused on opening and on a whole-file read.
    EXPECT_THROW(ChartListFile::open(path, platform::RecordFile::Existing), TooManyRecords);
    EXPECT_THROW(readAllRecords<ChartListRecord>(path), TooManyRecords);

    const std::vector<ChartListRecord> tooMany(MaxRecords + 1, listEntry(1, "BQM"));
    // A rewrite with too many records fails before the file is created.
    EXPECT_THROW(rewriteRecords(dir.path() + "/SubListA.Dat", tooMany), TooManyRecords);
    EXPECT_FALSE(QFile::exists(dir.path() + "/SubListA.Dat"));
}

TEST(RecordFiles, WholeFileReadsCountTheRecordsOfTheBytesRead)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/QZE.WDT";
    const QByteArray record = goldenPriceBytes();

    // A part record at the end is no record; the bytes read keep it.
    writeBytes(path, record.repeated(3) + record.left(7));
    EXPECT_EQ(readAllRecords<PriceRecord>(path).size(), 3u);
    {
        const PriceFile file = PriceFile::open(path, platform::RecordFile::ReadOnly);
        EXPECT_EQ(file.count(), 3);
        // readAllBytes also returns the trailing seven bytes.
        EXPECT_EQ(file.readAllBytes(), record.repeated(3) + record.left(7));
    }

    // A file that grows past the limit after it was opened is refused by the read.
    const QString list = dir.path() + "/SubListZ.Dat";
    writeBytes(list, QByteArray(qsizetype(MaxRecords) * 8, 'x'));
    const ChartListFile full = ChartListFile::open(list, platform::RecordFile::ReadOnly);
    EXPECT_EQ(full.readAll().size(), std::size_t(MaxRecords));
    writeBytes(list, QByteArray(qsizetype(MaxRecords + 1) * 8, 'x'));
    // The limit is checked again on each read, not only when the file is opened.
    EXPECT_THROW(full.readAll(), TooManyRecords);
    EXPECT_THROW(full.readAllBytes(), TooManyRecords);
}

TEST(RecordFiles, FileNames)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    writeBytes(root + "azb.Wdt", {});
    // An existing file is found whatever its case, with the code trimmed; a new code gets an
    // upper-case .WDT name.
    EXPECT_EQ(priceFileName(root, " AZB  "), root + "azb.Wdt");
    EXPECT_EQ(priceFileName(root, "NEW"), root + "NEW.WDT");
    // Codes that could leave the folder or name a drive, and blank codes, give no name.
    for (const char* code : {"..", "../X", "A/B", "A\\B", ".A", "C:X", "      "}) {
        EXPECT_FALSE(priceFileName(root, code).has_value()) << code;
    }
    QStringList lists;
    for (QChar letter : QString(ChartListLetters) + QChar(ScanResultsListLetter)) {
        lists.append(chartListFileName(letter));
    }
    EXPECT_EQ(lists.first(), "SubListA.Dat");
    EXPECT_EQ(lists.size(), 11);
    EXPECT_FALSE(lists.contains("SubListI.Dat"));
    EXPECT_EQ(lists.last(), "SubListZ.Dat");
}
