/*
 * Implements TextFile on POSIX calls. Input reads the whole file into memory at open, and lines
 * and fields are then parsed from a byte position. Output and ScratchOutput gather bytes and hand
 * them to an AtomicFile, which replaces the target only on commit. Append writes straight to a
 * descriptor. mode_ is -1 exactly when closed. failedWith_ remembers a failed write, so later
 * writes and close raise the same number. The destructor and move assignment go through
 * closeQuietly, which discards rather than commits when a write failed or unwinding began after
 * open.
 */
#include "platform/textfile.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/paths.h"

#include <QFile>

#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Everything from the first Ctrl+Z on is cut off at open.
constexpr char CtrlZ = 0x1A;
// Output is gathered up to this size before it goes to the new file.
constexpr qsizetype FlushSize = 64 * 1024;

// Reads until read returns 0; st_size only sizes the reservation. EINTR retries, and any other
// failure closes the descriptor before raising. A folder raises 75.
QByteArray readWholeFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        raiseErrno(errno, path);
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        raiseError(75);
    }
    QByteArray data;
    data.reserve(st.st_size);
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            raiseErrno(err);
        }
        if (got == 0) {
            break;
        }
        data.append(chunk, got);
    }
    ::close(fd);
    return data;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

TextFile::TextFile() = default;

TextFile::~TextFile()
{
    closeQuietly();
}

// An uncaught_exceptions count above the one recorded at open means this object is dying during
// unwinding that started after it was opened. The new content is then thrown away instead of
// committed.
void TextFile::closeQuietly() noexcept
{
    if (!isOpen()) {
        return;
    }
    if (mode_ == Output && (failedWith_ != 0 || std::uncaught_exceptions() > uncaughtAtOpen_)) {
        discard();
        return;
    }
    try {
        close();
    } catch (...) {
        // Nobody to report to here; the old file is kept.
    }
}

// The source is left with mode_ and fd_ at -1, so its destructor and close do nothing.
TextFile::TextFile(TextFile&& other) noexcept
    : mode_(other.mode_), path_(std::move(other.path_)), data_(std::move(other.data_)),
      pos_(other.pos_), countedPos_(other.countedPos_), countedLines_(other.countedLines_),
      atomic_(std::move(other.atomic_)), fd_(other.fd_), buffer_(std::move(other.buffer_)),
      failedWith_(other.failedWith_), uncaughtAtOpen_(other.uncaughtAtOpen_)
{
    other.mode_ = -1;
    other.fd_ = -1;
}

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    if (this != &other) {
        closeQuietly();
        mode_ = other.mode_;
        path_ = std::move(other.path_);
        data_ = std::move(other.data_);
        pos_ = other.pos_;
        countedPos_ = other.countedPos_;
        countedLines_ = other.countedLines_;
        atomic_ = std::move(other.atomic_);
        fd_ = other.fd_;
        buffer_ = std::move(other.buffer_);
        failedWith_ = other.failedWith_;
        uncaughtAtOpen_ = other.uncaughtAtOpen_;
        other.mode_ = -1;
        other.fd_ = -1;
    }
    return *this;
}

// ScratchOutput differs from Output only in setDurable(false). It is then stored as Output, so
// every later check sees a single writing mode.
TextFile TextFile::open(const QString& path, OpenMode mode)
{
    TextFile file;
    file.path_ = resolveCase(path);
    const QByteArray native = QFile::encodeName(file.path_);
    switch (mode) {
    case Input: {
        file.data_ = readWholeFile(file.path_);
        const qsizetype end = file.data_.indexOf(CtrlZ);
        if (end >= 0) {
            file.data_.truncate(end);
        }
        break;
    }
    case Output:
    case ScratchOutput: {
        struct stat st = {};
        // Only the owner write bit is checked, and before any new file is made, so a read-only
        // target fails with 75 rather than being replaced.
        if (::stat(native.constData(), &st) == 0 &&
            (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) {
            raiseError(75);
        }
        file.atomic_ = std::make_unique<AtomicFile>(file.path_);
        file.atomic_->setDurable(mode == Output);
        file.atomic_->open();
        mode = Output;
        break;
    }
    case Append: {
        const int fd = openMaking(native, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            raiseErrno(errno, file.path_);
        }
        file.fd_ = fd;
        break;
    }
    }
    file.mode_ = mode;
    // Records the exceptions already in flight, for closeQuietly to compare against.
    file.uncaughtAtOpen_ = std::uncaught_exceptions();
    return file;
}

// The only split is Input against writing: Output and Append both pass a writing check. A closed
// file raises 52 before anything else.
void TextFile::requireMode(int mode) const
{
    if (!isOpen()) {
        raiseError(52);
    }
    const bool reading = mode_ == Input;
    if (reading != (mode == Input)) {
        raiseError(54);
    }
}

// Example: with bytes "ab\r\ncd", the first call returns "ab" and leaves pos_ at 4. A lone CR or
// LF is consumed as one byte.
QString TextFile::lineInput()
{
    requireMode(Input);
    if (pos_ >= data_.size()) {
        raiseError(62);
    }
    const char* p = data_.constData();
    qsizetype end = pos_;
    while (end < data_.size() && !isLineEnd(p[end])) {
        ++end;
    }
    const QString line = fromCp1252(p + pos_, end - pos_);
    pos_ = end;
    if (pos_ < data_.size() && p[pos_] == '\r') {
        ++pos_;
        if (pos_ < data_.size() && p[pos_] == '\n') {
            ++pos_;
        }
    } else if (pos_ < data_.size()) {
        ++pos_;
    }
    return line;
}

bool TextFile::eof() const
{
    requireMode(Input);
    return pos_ >= data_.size();
}

// pos_ only moves forward, so counting resumes at countedPos_ and each byte is read once. After
// reading all of "a\r\nb\n", two line ends are counted and the result is 3.
int TextFile::lineNumber() const
{
    requireMode(Input);
    const char* p = data_.constData();
    for (; countedPos_ < pos_; ++countedPos_) {
        const char c = p[countedPos_];
        // CR LF is one line end.
        if (c == '\r' || (c == '\n' && (countedPos_ == 0 || p[countedPos_ - 1] != '\r'))) {
            ++countedLines_;
        }
    }
    return countedLines_ + 1;
}

bool TextFile::atLineStart() const
{
    requireMode(Input);
    return pos_ == 0 || isLineEnd(data_.at(pos_ - 1));
}

QString TextFile::readAll()
{
    requireMode(Input);
    const QString rest = fromCp1252(data_.constData() + pos_, data_.size() - pos_);
    pos_ = data_.size();
    return rest;
}

// Example: on `  "x, y" junk ,z` the first call returns "x, y" and stops after the comma, and the
// next returns "z". An unquoted ` a b ,` gives "a b".
QString TextFile::inputField()
{
    requireMode(Input);
    const char* p = data_.constData();
    const qsizetype size = data_.size();
    if (pos_ >= size) {
        raiseError(62);
    }
    while (pos_ < size && isBlank(p[pos_])) {
        ++pos_;
    }
    QString field;
    if (pos_ < size && p[pos_] == '"') {
        const qsizetype start = pos_ + 1;
        qsizetype close = start;
        while (close < size && p[close] != '"') {
            ++close;
        }
        field = fromCp1252(p + start, close - start);
        // A quote that never closes takes the rest of the file.
        pos_ = close < size ? close + 1 : size;
        // Whatever follows the closing quote up to the separator is dropped.
        while (pos_ < size && p[pos_] != ',' && !isLineEnd(p[pos_])) {
            ++pos_;
        }
    } else {
        const qsizetype start = pos_;
        while (pos_ < size && p[pos_] != ',' && !isLineEnd(p[pos_])) {
            ++pos_;
        }
        qsizetype end = pos_;
        while (end > start && isBlank(p[end - 1])) {
            --end;
        }
        field = fromCp1252(p + start, end - start);
    }
    // Consume the separator: a comma, or one line end (CR LF counts as one).
    if (pos_ < size) {
        if (p[pos_] == '\r' && pos_ + 1 < size && p[pos_ + 1] == '\n') {
            pos_ += 2;
        } else {
            ++pos_;
        }
    }
    return field;
}

void TextFile::fail(int number)
{
    failedWith_ = number;
    raiseError(number);
}

// The buffer is cleared before fail raises, so nothing is written twice, and failedWith_ makes
// later writes and close raise the same number.
void TextFile::flushBuffer()
{
    if (buffer_.isEmpty()) {
        return;
    }
    try {
        atomic_->write(buffer_);
    } catch (const RuntimeError& e) {
        buffer_.clear();
        fail(e.number());
    }
    buffer_.clear();
}

// Output gathers pieces until FlushSize. Append writes each piece at once, looping over short
// writes and retrying on EINTR.
void TextFile::writeBytes(const char* data, qsizetype size)
{
    if (failedWith_ != 0) {
        raiseError(failedWith_);
    }
    if (mode_ == Output) {
        if (buffer_.isEmpty() && size >= FlushSize) {
            // A large piece goes to the new file as it stands, without a copy.
            buffer_ = QByteArray::fromRawData(data, size);
            flushBuffer();
            return;
        }
        buffer_.append(data, size);
        if (buffer_.size() >= FlushSize) {
            flushBuffer();
        }
        return;
    }
    qsizetype left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(errorFromErrno(errno));
        }
        data += n;
        left -= n;
    }
}

void TextFile::print(const QString& text)
{
    requireMode(Output);
    const QByteArray bytes = toCp1252(text);
    writeBytes(bytes.constData(), bytes.size());
}

void TextFile::printLine(const QString& text)
{
    requireMode(Output);
    QByteArray bytes = toCp1252(text);
    bytes.append("\r\n", 2);
    writeBytes(bytes.constData(), bytes.size());
}

void TextFile::printBytes(const char* data, qsizetype size)
{
    requireMode(Output);
    writeBytes(data, size);
}

// A file that already failed is discarded and raises its stored number. A failed final flush or
// commit also discards and rethrows, so the old file is kept in both cases. atomic_ is released
// only after a successful commit.
void TextFile::close()
{
    if (!isOpen()) {
        return;
    }
    if (mode_ == Output) {
        if (failedWith_ != 0) {
            const int number = failedWith_;
            discard();
            raiseError(number);
        }
        try {
            flushBuffer();
            atomic_->commit();
        } catch (const RuntimeError&) {
            discard();
            throw;
        }
        atomic_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Frees the Input bytes; mode_ -1 marks the file closed.
    data_.clear();
    mode_ = -1;
}

// Resets failedWith_ as well, so a discarded object is a plain closed file that may be reopened by
// assignment.
void TextFile::discard()
{
    if (atomic_) {
        atomic_->discard();
        atomic_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    buffer_.clear();
    data_.clear();
    failedWith_ = 0;
    mode_ = -1;
}

} // namespace platform
