// The records of the name file, the price files and the chart lists, and the file jobs that
// every reader and writer of those files goes through.
//
// The byte layouts are shared with the Windows edition and stay byte for byte: packed,
// little-endian, 16- and 32-bit integers, 32-bit floats, Windows-1252 text blank-padded to its
// width. Text fields are decoded at their full width (blanks included); callers trim where they
// compare trimmed values. Counts and record numbers are 32-bit, and a file of more than
// MaxRecords records is refused (TooManyRecords) before anything is read or changed, since the
// rest of the program counts records in 16 bits. Whole-file rewrites never leave a half file:
// the new content replaces the old file in one step, under its existing on-disk name.
#pragma once

#include "data/storedtext.h"
#include "platform/errors.h"
#include "platform/recordfile.h"

#include <QByteArray>
#include <QLatin1String>
#include <QString>

#include <optional>
#include <vector>

namespace data {

// The most records one file may hold.
inline constexpr qint32 MaxRecords = 32767;

// One security in the name file.
struct NameRecord
{
    static constexpr int Size = 96;

    qint16 Mark = 0; // 0 live; non-zero: drop at the next rewrite
    QString Code;    // 6
    qint16 RecordType = 0;
    QString Name;         // 35
    QString OtherDetails; // 15
    float ChartBase = 0;
    float ChartTop = 0;
    float PFIncrement = 0;
    float Reserved = 0;
    qint16 BandAbove = 0;
    qint16 BandBelow = 0;
    qint16 Band3 = 0;
    qint16 Band4 = 0;
    qint16 Category = 0;
    QString Id;            // 1
    QString IndustryClass; // 3
    QString GicsCode;      // 4
    QString Spare;         // 2

    // `bytes` holds Size bytes.
    static NameRecord decode(const char* bytes);
    // Exactly Size bytes; longer texts are cut to their width.
    QByteArray encode() const;
    // The Size bytes of the record at `out`.
    void encodeTo(char* out) const;

    // Where a text field stands in the record's bytes, and its width: for readers that take a
    // few fields of every record of a file without decoding each record whole.
    struct TextField
    {
        int at;
        int width;
    };
    static constexpr TextField CodeField{2, 6};
    static constexpr TextField NameField{10, 35};
    static constexpr TextField OtherDetailsField{45, 15};
    static constexpr TextField IdField{86, 1};
    static constexpr TextField IndustryClassField{87, 3};
    static constexpr TextField GicsCodeField{90, 4};
    static constexpr TextField SpareField{94, 2};
    // The field of the record at `bytes` as decode gives it.
    static QString text(const char* bytes, TextField field);
    // The same without the blanks before and after it, as Trim gives it.
    static QString trimmedText(const char* bytes, TextField field);
    // The record at `bytes` as decode gives it, but for its texts, which are left empty.
    static NameRecord decodeNumbers(const char* bytes);
};

// One trading day of one security. Its texts are held as the file holds them (see
// StoredText), so a record is decoded and copied without a single allocation.
struct PriceRecord
{
    static constexpr int Size = 50;

    StoredDate TradeDate; // 8, "yyyymmdd"
    float Open = 0;
    float High = 0;
    float Low = 0;
    float Close = 0;
    qint32 Volume = 0;
    float AdjFactor = 0;
    StoredText<14> AdjDesc;
    StoredText<1> UpdateFlag;
    StoredText<3> Spare;

    PriceRecord() = default;
    // Decoded from `bytes`, which hold Size bytes. Readers of whole files build each record in
    // place with it: a decoded record copied through memory costs more than the decoding.
    explicit PriceRecord(const char* bytes);

    static PriceRecord decode(const char* bytes) { return PriceRecord(bytes); }
    QByteArray encode() const;
    // The Size bytes of the record at `out`.
    void encodeTo(char* out) const;
};

// One entry of a chart list.
struct ChartListRecord
{
    static constexpr int Size = 8;

    qint16 NameRecNo = 0; // record number in the name file
    QString Code;         // 6

    static ChartListRecord decode(const char* bytes);
    QByteArray encode() const;
};

// Raised for a file of more than MaxRecords records, or a write that would make one. The
// number is 6 (Overflow); the description names the file, ready for a message.
class TooManyRecords : public platform::RuntimeError
{
public:
    TooManyRecords(const QString& path, qint64 count);

    const QString& path() const { return path_; }
    qint64 count() const { return count_; }

private:
    QString path_;
    qint64 count_;
};

// A file of records of one kind, opened for one operation. Every write reaches the file at
// once. Errors are the platform's (53 missing with Existing, 63 record number below 1, 61 disk
// full, ...) and TooManyRecords.
template <typename Record> class RecordFileOf
{
public:
    // Opens `path` (resolved without case). Raises TooManyRecords, with nothing opened, for a
    // file of more than MaxRecords records.
    static RecordFileOf open(const QString& path, platform::RecordFile::OpenMode mode);

    // The number of whole records.
    qint32 count() const;
    // Record n (1 or more); a record past the end reads as all zero bytes.
    Record get(qint32 n) const;
    // Writes record n; a gap past the end is zero-filled. A number past MaxRecords raises
    // TooManyRecords and writes nothing.
    void put(qint32 n, const Record& record);
    // Writes the record after the last one and returns its number.
    qint32 append(const Record& record);
    // Every whole record in file order.
    std::vector<Record> readAll() const;
    // The file's bytes as they stand, in one read, for readers that decode only the fields
    // they use (PriceDays).
    QByteArray readAllBytes() const;

    const QString& path() const { return file_.path(); }
    void close() { file_.close(); }

private:
    explicit RecordFileOf(platform::RecordFile file) : file_(std::move(file)) {}
    qint32 checkedCount(qint64 count) const;

    platform::RecordFile file_;
};

using NameFile = RecordFileOf<NameRecord>;
using PriceFile = RecordFileOf<PriceRecord>;
using ChartListFile = RecordFileOf<ChartListRecord>;

// Every record of the file at `path`, opened for reading only; a missing file reads as empty
// (nothing is created).
template <typename Record> std::vector<Record> readAllRecords(const QString& path);

// Replaces the whole content of `path` with `records` in one step: the new file is written
// beside the old one and renamed over it under its existing on-disk name. Any failure leaves
// the old file as it was: 75 for a read-only file, 76 for a missing folder, 61 for a full disk,
// TooManyRecords for more than MaxRecords records.
template <typename Record>
void rewriteRecords(const QString& path, const std::vector<Record>& records);

// The bytes of every whole record of the file at `path`, one record after another, as
// readAllRecords reads them, for readers that take a few fields of each or move records whole.
template <typename Record> QByteArray readAllRecordBytes(const QString& path);

// Replaces the whole content of `path` with `bytes`, whole records one after another, in one
// step and with the errors of rewriteRecords.
template <typename Record> void rewriteRecordBytes(const QString& path, const QByteArray& bytes);

// Empties the file at `path`, or creates it empty, in one step; errors as rewriteRecords.
void emptyFile(const QString& path);

// The price file of `code` in `folder`: the folder, the trimmed code and ".WDT", found
// without case. No value for a code that could name a file outside the folder (a separator,
// a control character, a leading ".", ...): callers treat it as a code without a file.
std::optional<QString> priceFileName(const QString& folder, const QString& code);

// The price file's name without a folder (the trimmed code and ".WDT"), as CurDataFile holds
// it on the chart road; empty for a code that priceFileName refuses, so nothing can open a
// file by it.
QString priceFileBaseName(const QString& code);

// The chart list of `letter` ("A" to "K" without "I", and "Z"): "SubList" + letter + ".Dat".
QString chartListFileName(QChar letter);

// Names of the files in the data folder.
inline constexpr QLatin1String NamesFileName("Names.dat");
inline constexpr QLatin1String PriceFileExtension(".WDT");
// The ten user lists in picker order, then the list of scan results.
inline constexpr QLatin1String ChartListLetters("ABCDEFGHJK");
inline constexpr char ScanResultsListLetter = 'Z';
// Byte copy of a price file taken before the data file window rewrites it.
inline constexpr QLatin1String PriceBackupFileName("Temp.WRK");
// Scratch files of price or name records.
inline constexpr QLatin1String ScratchFileName1("Temp.Wk1");
inline constexpr QLatin1String ScratchFileName2("Temp.Wk2");
// Scratch of the duplicate-removal and data maintenance jobs (price records).
inline constexpr QLatin1String PriceScratchFileName("Temp.Tmp");
// Scratch of the adjustment run's rewrite of the name file.
inline constexpr QLatin1String NameScratchFileName("TempName.dat");
// Byte copy of the name file taken before it is rewritten.
inline constexpr QLatin1String NamesBackupFileName("names.bak");
// Scratch of the chart list re-linking.
inline constexpr QLatin1String ChartListScratchFileName("SubList.tmp");

extern template class RecordFileOf<NameRecord>;
extern template class RecordFileOf<PriceRecord>;
extern template class RecordFileOf<ChartListRecord>;

} // namespace data
