#include "platform/recordfile.h"

#include "platform/codepage.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RecordFile RecordFile::open(const QString& path, int recordLength, OpenMode mode)
{
    if (recordLength < 1) {
        raiseError(5);
    }
    bool writable = mode != ReadOnly;
    int flags = (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC;
    if (mode == CreateIfMissing) {
        flags |= O_CREAT;
    }
    // A name as given is tried first: scans open thousands of files whose names are already
    // right, and the search for another letter case costs a look-up of its own. A file that may
    // be created is looked for under every case first, so that none is made beside it.
    QString resolved = mode == CreateIfMissing ? resolveCase(path) : path;
    QByteArray native = QFile::encodeName(resolved);
    int fd = openMaking(native, flags, 0666);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR) && mode != CreateIfMissing) {
        resolved = resolveCase(path);
        if (resolved != path) {
            native = QFile::encodeName(resolved);
            fd = ::open(native.constData(), flags, 0666);
        }
    }
    if (fd < 0 && writable && (errno == EACCES || errno == EROFS)) {
        // A read-only file still opens for reading, as it did in the Windows edition.
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0) {
        raiseErrno(errno, resolved);
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // A folder opens for reading, but holds no records.
        ::close(fd);
        raiseError(75);
    }
    // Read-only is the owner's missing write bit, whoever runs the program.
    if ((st.st_mode & S_IWUSR) == 0) {
        writable = false;
    }
    RecordFile file;
    file.fd_ = fd;
    file.recordLength_ = recordLength;
    file.writable_ = writable;
    file.lengthAtOpen_ = st.st_size;
    file.lengthSeen_ = st.st_size;
    file.path_ = resolved;
    return file;
}

RecordFile::~RecordFile()
{
    close();
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_), recordLength_(other.recordLength_), writable_(other.writable_),
      lengthAtOpen_(other.lengthAtOpen_), lengthSeen_(other.lengthSeen_),
      path_(std::move(other.path_))
{
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.fd_;
        recordLength_ = other.recordLength_;
        writable_ = other.writable_;
        lengthAtOpen_ = other.lengthAtOpen_;
        lengthSeen_ = other.lengthSeen_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

void RecordFile::requireOpen() const
{
    if (fd_ < 0) {
        raiseError(52);
    }
}

qint64 RecordFile::lof() const
{
    requireOpen();
    struct stat st = {};
    if (::fstat(fd_, &st) != 0) {
        raiseErrno(errno);
    }
    return st.st_size;
}

qint64 RecordFile::count() const
{
    return lof() / recordLength_;
}

QByteArray RecordFile::get(qint64 n) const
{
    requireOpen();
    if (n < 1) {
        raiseError(63);
    }
    QByteArray out(recordLength_, '\0');
    const off_t start = static_cast<off_t>(n - 1) * recordLength_;
    qsizetype done = 0;
    while (done < recordLength_) {
        const ssize_t got = ::pread(fd_, out.data() + done, recordLength_ - done, start + done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseErrno(errno);
        }
        if (got == 0) {
            break; // past the end: the rest stays zero
        }
        done += got;
    }
    return out;
}

void RecordFile::put(qint64 n, const QByteArray& bytes)
{
    requireOpen();
    if (n < 1) {
        raiseError(63);
    }
    if (bytes.size() != recordLength_) {
        raiseError(5);
    }
    if (!writable_) {
        raiseError(75);
    }
    const off_t start = static_cast<off_t>(n - 1) * recordLength_;
    const qint64 before = lof();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::pwrite(fd_, bytes.constData() + done, bytes.size() - done, start + done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            // A write cut short (a full disk) leaves the file as long as it was, so it still
            // ends at its last whole record.
            if (start + done > before) {
                while (::ftruncate(fd_, before) != 0 && errno == EINTR) {
                }
            }
            raiseErrno(err);
        }
        done += put;
    }
    lengthSeen_ = std::max<qint64>(before, start + bytes.size());
}

QByteArray RecordFile::readAll() const
{
    requireOpen();
    // A read of a plain file stops short of what it asks for only at the file's end. Asking
    // for one byte more than the length last seen therefore finds the end in the same read
    // when the file is still that long, with no look at its length (a scan reads thousands of
    // files, and each look costs as much as a small read). A file grown meanwhile fills the
    // buffer, which grows until a read stops short; one shrunk meanwhile stops short sooner.
    QByteArray out(lengthSeen_ + 1, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            raiseErrno(errno);
        }
        done += got;
        if (done < out.size()) {
            break;
        }
        out.resize(out.size() * 2);
    }
    out.truncate(done);
    return out;
}

void RecordFile::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

const char* RecordReader::take(qsizetype n)
{
    if (pos_ + n > size_) {
        raiseError(9);
    }
    const char* p = data_ + pos_;
    pos_ += n;
    return p;
}

qint16 RecordReader::int16()
{
    return qFromLittleEndian<qint16>(take(2));
}

qint32 RecordReader::int32()
{
    return qFromLittleEndian<qint32>(take(4));
}

float RecordReader::float32()
{
    return std::bit_cast<float>(qFromLittleEndian<quint32>(take(4)));
}

QString RecordReader::text(int width)
{
    const char* bytes = take(width);
    // Most fields are plain ASCII or Latin-1, where the code page and Latin-1 agree.
    for (int i = 0; i < width; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b <= 0x9F) {
            return fromCp1252(bytes, width);
        }
    }
    return QString::fromLatin1(bytes, width);
}

void RecordWriter::int16(qint16 value)
{
    char buf[2];
    qToLittleEndian(value, buf);
    bytes_.append(buf, 2);
}

void RecordWriter::int32(qint32 value)
{
    char buf[4];
    qToLittleEndian(value, buf);
    bytes_.append(buf, 4);
}

void RecordWriter::float32(float value)
{
    char buf[4];
    qToLittleEndian(std::bit_cast<quint32>(value), buf);
    bytes_.append(buf, 4);
}

void RecordWriter::text(const QString& value, int width)
{
    const QByteArray encoded = toCp1252(value.left(width));
    const qsizetype used = std::min<qsizetype>(encoded.size(), width);
    bytes_.append(encoded.constData(), used);
    bytes_.append(width - used, ' ');
}

} // namespace platform
