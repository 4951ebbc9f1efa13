/*
 * Encodes and decodes the fixed-size name, price and chart list records as little-endian numbers
 * and code-page texts, and builds the record file layer on platform::RecordFile. That layer covers
 * opening with a size check, getting and putting single records, whole-file reads, and whole-file
 * rewrites written atomically. Every count is checked against MaxRecords before use, and the
 * whole-file readers turn a missing file (error 53) into an empty result. The templates are
 * instantiated at the end for the record types listed there, so only those combinations link.
 */
#include "data/records.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <QtEndian>

#include <bit>
#include <cstring>
#include <type_traits>

namespace data {

using platform::RecordReader;
using platform::RecordWriter;

// The numbers come first through decodeNumbers. Each text is then read from its own offset, so the
// order of the text reads does not matter.
NameRecord NameRecord::decode(const char* bytes)
{
    NameRecord rec = decodeNumbers(bytes);
    rec.Code = text(bytes, CodeField);
    rec.Name = text(bytes, NameField);
    rec.OtherDetails = text(bytes, OtherDetailsField);
    rec.Id = text(bytes, IdField);
    rec.IndustryClass = text(bytes, IndustryClassField);
    rec.GicsCode = text(bytes, GicsCodeField);
    rec.Spare = text(bytes, SpareField);
    return rec;
}

// Reads the record in stored order, skipping each text between the numbers by its width. These
// skips must match encodeTo's layout, or every later number would be read from the wrong bytes.
// The texts are left empty, which is enough for the scratch sort's keys.
NameRecord NameRecord::decodeNumbers(const char* bytes)
{
    RecordReader r(bytes, Size);
    NameRecord rec;
    rec.Mark = r.int16();
    r.skip(CodeField.width);
    rec.RecordType = r.int16();
    r.skip(NameField.width + OtherDetailsField.width);
    rec.ChartBase = r.float32();
    rec.ChartTop = r.float32();
    rec.PFIncrement = r.float32();
    rec.Reserved = r.float32();
    rec.BandAbove = r.int16();
    rec.BandBelow = r.int16();
    rec.Band3 = r.int16();
    rec.Band4 = r.int16();
    rec.Category = r.int16();
    // The texts from Id on fill the rest of the record.
    return rec;
}

QString NameRecord::text(const char* bytes, TextField field)
{
    // Decodes the whole width of the field, so any blanks before or after the text are kept.
    return RecordReader(bytes + field.at, field.width).text(field.width);
}

QString NameRecord::trimmedText(const char* bytes, TextField field)
{
    // A blank is the one byte the code page reads as a blank, so the bytes trimmed read as the
    // text trimmed.
    const char* begin = bytes + field.at;
    const char* end = begin + field.width;
    // For example, a field holding two blanks, "BQM" and one blank narrows to three bytes before
    // decoding; an all-blank field narrows to width 0 and gives an empty text.
    while (begin != end && *begin == ' ') {
        ++begin;
    }
    while (end != begin && end[-1] == ' ') {
        --end;
    }
    const int width = int(end - begin);
    return RecordReader(begin, width).text(width);
}

QByteArray NameRecord::encode() const
{
    QByteArray bytes(Size, Qt::Uninitialized);
    encodeTo(bytes.data());
    return bytes;
}

namespace {

float floatAt(const char* bytes)
{
    return std::bit_cast<float>(qFromLittleEndian<quint32>(bytes));
}

void putFloat(char* out, float value)
{
    qToLittleEndian(std::bit_cast<quint32>(value), out);
}

// `text` in the code page, cut to `width` or padded on the right with blanks.
void putText(char* out, const QString& text, int width)
{
    // fromString reports how many bytes it wrote, and the rest of the field is blanked: "BQM" in a
    // field of width 6 is stored as BQM and three blanks.
    const int used = storedtext::fromString(text, out, width);
    std::memset(out + used, ' ', std::size_t(width - used));
}

} // namespace

void NameRecord::encodeTo(char* out) const
{
    // Field after field, as decode reads them.
    auto int16 = [&out](qint16 value) {
        // Each writer advances out by what it wrote, so the calls below must keep decode's field
        // order, or every later field lands at the wrong offset.
        qToLittleEndian(value, out);
        out += 2;
    };
    auto float32 = [&out](float value) {
        putFloat(out, value);
        out += 4;
    };
    auto textOf = [&out](const QString& value, TextField field) {
        putText(out, value, field.width);
        out += field.width;
    };
    int16(Mark);
    textOf(Code, CodeField);
    int16(RecordType);
    textOf(Name, NameField);
    textOf(OtherDetails, OtherDetailsField);
    float32(ChartBase);
    float32(ChartTop);
    float32(PFIncrement);
    float32(Reserved);
    int16(BandAbove);
    int16(BandBelow);
    int16(Band3);
    int16(Band4);
    int16(Category);
    // The four texts after Category have no number after them, matching decodeNumbers, which stops
    // at Category.
    textOf(Id, IdField);
    textOf(IndustryClass, IndustryClassField);
    textOf(GicsCode, GicsCodeField);
    textOf(Spare, SpareField);
}

// The record's bytes are never the record itself, and saying so (restrict) lets the compiler read
// and write the four prices as one block: whole-file readers decode thousands of records in a
// row, and the fields' stores are most of their cost.
PriceRecord::PriceRecord(const char* __restrict bytes)
    : TradeDate(FieldBytes{bytes}), Open(floatAt(bytes + 8)), High(floatAt(bytes + 12)),
      Low(floatAt(bytes + 16)), Close(floatAt(bytes + 20)),
      Volume(qFromLittleEndian<qint32>(bytes + 24)), AdjFactor(floatAt(bytes + 28)),
      AdjDesc(FieldBytes{bytes + 32}), UpdateFlag(FieldBytes{bytes + 46}),
      Spare(FieldBytes{bytes + 47})
{
}

void PriceRecord::encodeTo(char* out) const
{
    // Fixed offsets, the same ones the constructor reads: the date's bytes at 0, four floats from
    // 8 to 20, the volume at 24, the factor at 28, the description at 32, the flag at 46 and the
    // spare bytes at 47.
    TradeDate.toBytes(out);
    putFloat(out + 8, Open);
    putFloat(out + 12, High);
    putFloat(out + 16, Low);
    putFloat(out + 20, Close);
    qToLittleEndian(Volume, out + 24);
    putFloat(out + 28, AdjFactor);
    AdjDesc.toBytes(out + 32);
    UpdateFlag.toBytes(out + 46);
    Spare.toBytes(out + 47);
}

QByteArray PriceRecord::encode() const
{
    QByteArray bytes(Size, Qt::Uninitialized);
    encodeTo(bytes.data());
    return bytes;
}

ChartListRecord ChartListRecord::decode(const char* bytes)
{
    RecordReader r(bytes, Size);
    ChartListRecord rec;
    // A 16-bit record number followed by a six-character code.
    rec.NameRecNo = r.int16();
    rec.Code = r.text(6);
    return rec;
}

QByteArray ChartListRecord::encode() const
{
    RecordWriter w(Size);
    w.int16(NameRecNo);
    w.text(Code, 6);
    return w.bytes();
}

TooManyRecords::TooManyRecords(const QString& path, qint64 count)
    : platform::RuntimeError(
          6, QStringLiteral("%1 holds more than %2 records").arg(path).arg(MaxRecords)),
      path_(path), count_(count)
{
}

template <typename Record>
RecordFileOf<Record> RecordFileOf<Record>::open(const QString& path,
                                                platform::RecordFile::OpenMode mode)
{
    RecordFileOf file(platform::RecordFile::open(path, Record::Size, mode));
    // Refuses an oversized file before anyone reads it, on the length the opening found.
    file.checkedCount(file.file_.lengthAtOpen() / Record::Size);
    return file;
}

template <typename Record> qint32 RecordFileOf<Record>::checkedCount(qint64 count) const
{
    // The narrowing to qint32 below happens only after this check, so a count above MaxRecords is
    // never truncated.
    if (count > MaxRecords) {
        throw TooManyRecords(file_.path(), count);
    }
    return static_cast<qint32>(count);
}

template <typename Record> qint32 RecordFileOf<Record>::count() const
{
    return checkedCount(file_.count());
}

template <typename Record> Record RecordFileOf<Record>::get(qint32 n) const
{
    return Record::decode(file_.get(n).constData());
}

template <typename Record> void RecordFileOf<Record>::put(qint32 n, const Record& record)
{
    // The record number itself is checked, so putting a record beyond MaxRecords throws before
    // anything is written.
    checkedCount(n);
    file_.put(n, record.encode());
}

template <typename Record> qint32 RecordFileOf<Record>::append(const Record& record)
{
    // The next number is formed in 64 bits, so count() + 1 cannot overflow before the limit check
    // sees it.
    const qint32 n = checkedCount(qint64(count()) + 1);
    file_.put(n, record.encode());
    return n;
}

template <typename Record> std::vector<Record> RecordFileOf<Record>::readAll() const
{
    const QByteArray bytes = file_.readAll();
    // Integer division leaves out a part record at the end, so only whole records are decoded.
    const qint32 n = checkedCount(bytes.size() / Record::Size);
    std::vector<Record> records;
    records.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        const char* record = bytes.constData() + qsizetype(i) * Record::Size;
        // A type constructible from its bytes, such as PriceRecord, is built in place in the
        // vector; any other type goes through decode.
        if constexpr (std::is_constructible_v<Record, const char*>) {
            records.emplace_back(record);
        } else {
            records.push_back(Record::decode(record));
        }
    }
    return records;
}

template <typename Record> QByteArray RecordFileOf<Record>::readAllBytes() const
{
    // The bytes are returned whole, including any part record at the end; readAllRecordBytes is
    // the one that cuts it off.
    QByteArray bytes = file_.readAll();
    checkedCount(bytes.size() / Record::Size);
    return bytes;
}

template <typename Record> std::vector<Record> readAllRecords(const QString& path)
{
    try {
        return RecordFileOf<Record>::open(path, platform::RecordFile::ReadOnly).readAll();
    } catch (const platform::RuntimeError& e) {
        // Only error 53 becomes an empty result; every other error is raised again to the caller.
        if (e.number() == 53) {
            return {};
        }
        throw;
    }
}

namespace {

// A read-only file is not replaced, as the Windows edition could not empty it either.
void refuseReadOnly(const QString& path)
{
    if (platform::fileExists(path) && platform::isReadOnly(path)) {
        platform::raiseError(75);
    }
}

} // namespace

template <typename Record> QByteArray readAllRecordBytes(const QString& path)
{
    try {
        QByteArray bytes =
            RecordFileOf<Record>::open(path, platform::RecordFile::ReadOnly).readAllBytes();
        // Drops a part record at the end: two records followed by a few stray bytes return just
        // the two records' bytes.
        bytes.truncate(bytes.size() - bytes.size() % Record::Size);
        return bytes;
    } catch (const platform::RuntimeError& e) {
        if (e.number() == 53) {
            return {};
        }
        throw;
    }
}

template <typename Record> void rewriteRecordBytes(const QString& path, const QByteArray& bytes)
{
    const qint64 count = bytes.size() / Record::Size;
    // The limit is checked on the bytes given, before the read-only check and before anything is
    // written; resolveCase supplies the path for the message.
    if (count > MaxRecords) {
        throw TooManyRecords(platform::resolveCase(path), count);
    }
    // The refusal comes before any write, so a read-only file is left exactly as it was.
    refuseReadOnly(path);
    platform::writeFileAtomically(path, bytes);
}

template <typename Record>
void rewriteRecords(const QString& path, const std::vector<Record>& records)
{
    if (records.size() > std::size_t(MaxRecords)) {
        throw TooManyRecords(platform::resolveCase(path), qint64(records.size()));
    }
    QByteArray bytes;
    // A type with encodeTo is encoded straight into one buffer sized up front; any other type has
    // each encode() result appended in turn.
    if constexpr (requires(const Record& r, char* out) { r.encodeTo(out); }) {
        bytes.resize(qsizetype(records.size()) * Record::Size);
        char* out = bytes.data();
        for (const Record& record : records) {
            record.encodeTo(out);
            out += Record::Size;
        }
    } else {
        bytes.reserve(qsizetype(records.size()) * Record::Size);
        for (const Record& record : records) {
            bytes += record.encode();
        }
    }
    rewriteRecordBytes<Record>(path, bytes);
}

// Applies the same read-only refusal as a rewrite, then writes zero bytes atomically.
void emptyFile(const QString& path)
{
    refuseReadOnly(path);
    platform::writeFileAtomically(path, QByteArray());
}

std::optional<QString> priceFileName(const QString& folder, const QString& code)
{
    return platform::codeFileName(folder, code, PriceFileExtension);
}

QString priceFileBaseName(const QString& code)
{
    // When no file name can be made for the code, the result is an empty string.
    return platform::codeFileBaseName(code, PriceFileExtension).value_or(QString());
}

QString chartListFileName(QChar letter)
{
    // For example, the letter A gives "SubListA.Dat".
    return QStringLiteral("SubList") + letter + QStringLiteral(".Dat");
}

// The template bodies exist only in this file, so these explicit instantiations are the only ones
// other files can link against.
template class RecordFileOf<NameRecord>;
template class RecordFileOf<PriceRecord>;
template class RecordFileOf<ChartListRecord>;

template std::vector<NameRecord> readAllRecords<NameRecord>(const QString&);
template std::vector<PriceRecord> readAllRecords<PriceRecord>(const QString&);
template std::vector<ChartListRecord> readAllRecords<ChartListRecord>(const QString&);

template QByteArray readAllRecordBytes<NameRecord>(const QString&);
template void rewriteRecordBytes<NameRecord>(const QString&, const QByteArray&);
template void rewriteRecords<NameRecord>(const QString&, const std::vector<NameRecord>&);
template void rewriteRecords<PriceRecord>(const QString&, const std::vector<PriceRecord>&);
template void rewriteRecords<ChartListRecord>(const QString&, const std::vector<ChartListRecord>&);

} // namespace data
