// Files of fixed-length records read and written by record number, and the field-by-field
// serialisation of their records.
//
// Record n (numbered from 1) occupies bytes (n - 1) * length to n * length - 1; there is no
// header. Every write reaches the file before the call returns, so a program that stops at any
// moment loses nothing already put. Records are packed little-endian byte layouts shared with
// the Windows edition, so they are built and taken apart one field at a time, never by copying
// a struct.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

class RecordFile
{
public:
    enum OpenMode {
        Existing,        // a missing file raises 53 (76 when its folder is missing)
        CreateIfMissing, // a missing file is created empty
        ReadOnly,        // as Existing, opened for reading only: put() raises 75
    };

    // Opens `path` (resolved without case) for records of `recordLength` bytes (1 or more).
    // A file that cannot be written (read-only) is opened for reading; put() then raises 75.
    // Raises the mapped error on failure (75 for a folder, 76 for a missing folder, ...).
    static RecordFile open(const QString& path, int recordLength, OpenMode mode);

    RecordFile() = default; // a closed file
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The path as found on disk.
    const QString& path() const { return path_; }
    int recordLength() const { return recordLength_; }

    // The file's length in bytes.
    qint64 lof() const;
    // The length open() found, in the same look that refuses a folder: a caller that checks a
    // file's size as it opens it need not ask the file again.
    qint64 lengthAtOpen() const { return lengthAtOpen_; }
    // Whole records in the file: lof() / recordLength().
    qint64 count() const;

    // Record n. n < 1 raises 63; a record past the end reads as zero bytes (a partial last
    // record is completed with zeros).
    QByteArray get(qint64 n) const;
    // Writes record n; `bytes` must be exactly one record long (else 5). n < 1 raises 63; a gap
    // between the end of the file and record n reads as zero bytes. A full disk raises 61; a
    // write that fails part-way leaves the file as long as it was before the call.
    void put(qint64 n, const QByteArray& bytes);
    // The whole file as it stands, read to its end; a file that ends in the length this handle
    // last saw (at open, or after its own writes) takes one read and no look at its length.
    QByteArray readAll() const;

    // Closes the file; closing a closed file does nothing. Every other call on a closed file
    // raises 52.
    void close();

private:
    void requireOpen() const;

    int fd_ = -1;
    int recordLength_ = 0;
    bool writable_ = false;
    qint64 lengthAtOpen_ = 0;
    qint64 lengthSeen_ = 0; // a guess for readAll's buffer, never taken as the length
    QString path_;
};

// Takes one record apart, field by field, from its first byte on. Reading past the end of the
// bytes raises 9.
class RecordReader
{
public:
    RecordReader(const char* data, qsizetype size) : data_(data), size_(size) {}
    explicit RecordReader(const QByteArray& bytes) : RecordReader(bytes.constData(), bytes.size())
    {
    }

    qint16 int16();
    qint32 int32();
    // The raw IEEE 754 single-precision bits, whatever they hold (NaNs included).
    float float32();
    // `width` bytes as Windows-1252 text: every character, trailing blanks and NULs included.
    QString text(int width);
    // Passes over `width` bytes.
    void skip(int width) { take(width); }

    qsizetype position() const { return pos_; }

private:
    const char* take(qsizetype n);

    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

// Builds one record, field by field, packed little-endian with no padding.
class RecordWriter
{
public:
    explicit RecordWriter(qsizetype reserve = 0) { bytes_.reserve(reserve); }

    void int16(qint16 value);
    void int32(qint32 value);
    void float32(float value);
    // `value` in Windows-1252, cut to `width` bytes or padded on the right with blanks.
    void text(const QString& value, int width);

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace platform
