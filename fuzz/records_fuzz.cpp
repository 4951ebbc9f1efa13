// The name, price and chart list file readers on any bytes, and the code-to-file-name function
// on every code they hold: records read and written again give the same bytes (files of the
// Windows edition pass through unchanged), and no code names a file outside its folder.
//
// Input: the bytes of a record file, read as each of the three kinds; the whole input is also
// taken as one code, as a code typed into a box or read from a download may be.
#include "fuzzinput.h"

#include "data/records.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace {

void checkCodeFileName(const QString& code)
{
    const QString& folder = fuzzinput::scratchFolder();
    const std::optional<QString> name =
        platform::codeFileName(folder, code, QStringLiteral(".WDT"));
    if (!name) {
        return;
    }
    const QString stem = name->mid(folder.size());
    fuzzinput::require(name->startsWith(folder) && !stem.contains(QLatin1Char('/')) &&
                           QFileInfo(*name).absolutePath() + QLatin1Char('/') == folder,
                       "a code's file lies in its folder");
    for (const QChar c : stem) {
        fuzzinput::require(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F),
                           "a code's file name holds no control character");
    }
}

template <typename Record> void checkKind(const QString& path, const QByteArray& bytes)
{
    const std::vector<Record> records = data::readAllRecords<Record>(path);
    fuzzinput::require(qsizetype(records.size()) == bytes.size() / Record::Size,
                       "every whole record is read");
    for (std::size_t i = 0; i < records.size(); ++i) {
        fuzzinput::require(records[i].encode() ==
                               bytes.mid(qsizetype(i) * Record::Size, Record::Size),
                           "a record written again gives its bytes");
        if constexpr (!std::is_same_v<Record, data::PriceRecord>) {
            checkCodeFileName(records[i].Code);
        }
    }
    const auto file = data::RecordFileOf<Record>::open(path, platform::RecordFile::ReadOnly);
    const qint32 count = file.count();
    // Past the end a record reads as zero bytes; a partial last record is completed with them.
    const QByteArray tail =
        bytes.mid(qsizetype(count) * Record::Size).leftJustified(Record::Size, '\0');
    fuzzinput::require(file.get(count + 1).encode() == tail,
                       "a record past the end reads as zeros");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzzinput::writeScratch(QStringLiteral("records.dat"), bytes);
    checkKind<data::NameRecord>(path, bytes);
    checkKind<data::PriceRecord>(path, bytes);
    checkKind<data::ChartListRecord>(path, bytes);
    checkCodeFileName(fuzzinput::text(bytes));
    return 0;
}
