#include "adjust/runjournal.h"

#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/links.h"
#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace adjust {

namespace {

const QByteArray Header("lumo-adjust-journal\t1\t");
const QString CopyPrefix = QStringLiteral(".lumo-keep-");

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QByteArray field(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

QString text(const QByteArray& field)
{
    return QUrl::fromPercentEncoding(field);
}

bool exists(const QString& path)
{
    struct stat st = {};
    return ::lstat(native(path).constData(), &st) == 0;
}

void syncFolderOf(const QString& path)
{
    const int fd = ::open(native(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

QMutex& openJournalsMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString>& openJournals()
{
    static QSet<QString> paths;
    return paths;
}

void unlinkIfThere(const QString& path)
{
    if (!exists(path)) {
        return;
    }
    if (platform::removeEntry(native(path)) != 0 && errno != ENOENT) {
        platform::raiseErrno(errno, path);
    }
}

} // namespace

JournalContent parseJournal(const QByteArray& bytes)
{
    JournalContent content;
    QList<QByteArray> lines = bytes.split('\n');
    // What follows the last line end was being written when the writer stopped.
    lines.removeLast();
    JournalRow* row = nullptr;
    for (const QByteArray& line : lines) {
        if (line.startsWith(Header)) {
            content.writer = line.mid(Header.size()).toLongLong();
            continue;
        }
        const QList<QByteArray> f = line.split('\t');
        const QByteArray& kind = f[0];
        if (kind == "row" && f.size() >= 3) {
            JournalRow begun;
            begun.row = f[1].toInt();
            begun.item = parseItemLine(text(f[2]));
            content.rows.push_back(begun);
            row = &content.rows.back();
            continue;
        }
        if (!row || f.size() < 2) {
            continue;
        }
        if (kind == "marked" || kind == "undone") {
            // The end of the row of that number (the putting right of a run notes it for rows
            // that ended long before).
            const int number = f[1].toInt();
            for (auto ended = content.rows.rbegin(); ended != content.rows.rend(); ++ended) {
                if (ended->row == number) {
                    ended->end =
                        kind == "marked" ? JournalRow::End::Marked : JournalRow::End::Undone;
                    break;
                }
            }
            continue;
        }
        JournalStep step;
        step.path = text(f[1]);
        if (kind == "kept" && f.size() >= 3) {
            step.kind = JournalStep::Kept;
            step.backup = text(f[2]);
        } else if (kind == "absent") {
            step.kind = JournalStep::Absent;
        } else if (kind == "bytes" && f.size() >= 5) {
            step.kind = JournalStep::Bytes;
            step.offset = f[2].toLongLong();
            step.length = f[3].toLongLong();
            step.bytes = QByteArray::fromHex(f[4]);
        } else if (kind == "aside") {
            step.kind = JournalStep::SetAside;
        } else if (kind == "names") {
            step.kind = JournalStep::NamesMarked;
        } else {
            continue;
        }
        row->steps.push_back(step);
    }
    return content;
}

void undoStep(const JournalStep& step)
{
    const QByteArray path = native(step.path);
    switch (step.kind) {
    case JournalStep::Kept:
        if (exists(step.backup)) {
            if (platform::renameEntry(native(step.backup), path) != 0) {
                platform::raiseErrno(errno, step.path);
            }
            // A second name of the very file it stands for is not moved by a rename.
            unlinkIfThere(step.backup);
        }
        break;
    case JournalStep::Absent:
        unlinkIfThere(step.path);
        break;
    case JournalStep::Bytes: {
        if (!exists(step.path)) {
            break;
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            platform::raiseErrno(errno, step.path);
        }
        struct stat st = {};
        bool ok = ::pwrite(fd, step.bytes.constData(), size_t(step.bytes.size()), step.offset) ==
                      step.bytes.size() &&
                  ::fstat(fd, &st) == 0;
        if (ok && st.st_size > step.length) {
            ok = ::ftruncate(fd, step.length) == 0;
        }
        ok = ok && ::fsync(fd) == 0;
        const int err = errno;
        ::close(fd);
        if (!ok) {
            platform::raiseErrno(err, step.path);
        }
        break;
    }
    case JournalStep::SetAside:
    case JournalStep::NamesMarked:
        break;
    }
}

void dropKeptCopy(const JournalStep& step)
{
    if (step.kind != JournalStep::Kept) {
        return;
    }
    try {
        unlinkIfThere(step.backup);
    } catch (const platform::RuntimeError&) {
        // A hidden copy that stays does no harm.
    }
}

void noteRowsUndone(const QString& journalPath, const std::vector<int>& rows)
{
    if (rows.empty()) {
        return;
    }
    QFile file(journalPath);
    if (!file.open(QIODevice::ReadWrite)) {
        platform::raiseError(75, journalPath);
    }
    // A line its writer did not finish goes first, so the notes start on a line of their own.
    const QByteArray text = file.readAll();
    const qsizetype whole = text.lastIndexOf('\n') + 1;
    QByteArray notes;
    for (const int row : rows) {
        notes += "undone\t" + QByteArray::number(row) + '\n';
    }
    const bool ok = file.resize(whole) && file.seek(whole) && file.write(notes) == notes.size() &&
                    file.flush() && ::fdatasync(file.handle()) == 0;
    if (!ok) {
        platform::raiseError(75, journalPath);
    }
}

bool journalOpenHere(const QString& path)
{
    QMutexLocker lock(&openJournalsMutex());
    return openJournals().contains(path);
}

RunJournal::~RunJournal()
{
    if (fd_ >= 0) {
        ::close(fd_);
        QMutexLocker lock(&openJournalsMutex());
        openJournals().remove(path_);
    }
}

void RunJournal::open(const QString& listFolder)
{
    path_ = platform::joinPath(platform::resolveCase(listFolder), JournalFileName);
    const int fd = platform::openMaking(native(path_),
                                        O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) {
            platform::raiseError(58, path_);
        }
        platform::raiseErrno(errno, path_);
    }
    fd_ = fd;
    {
        QMutexLocker lock(&openJournalsMutex());
        openJournals().insert(path_);
    }
    try {
        syncFolderOf(path_);
        append(Header + QByteArray::number(qint64(::getpid())));
    } catch (const platform::RuntimeError&) {
        // A run that never began (a full disk takes not even the first line) leaves no journal:
        // one left here would refuse every later run as one cut short.
        ::close(fd_);
        fd_ = -1;
        {
            QMutexLocker lock(&openJournalsMutex());
            openJournals().remove(path_);
        }
        platform::removeEntry(native(path_));
        syncFolderOf(path_);
        throw;
    }
}

void RunJournal::append(const QByteArray& line)
{
    if (fd_ < 0) {
        platform::raiseError(52);
    }
    const QByteArray bytes = line + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            platform::raiseErrno(errno, path_);
        }
        done += n;
    }
    // The note must be on the disk before the change it describes.
    if (::fdatasync(fd_) != 0) {
        platform::raiseErrno(errno, path_);
    }
}

void RunJournal::beginRow(int row, const AdjustItem& item)
{
    row_ = row;
    steps_.clear();
    append("row\t" + QByteArray::number(row) + '\t' + field(itemLine(item)));
}

// Notes that `step`'s file did not exist, so that putting the run right removes whatever the
// run made under its name; any other reason the file could not be opened stops the run.
void RunJournal::noteAbsent(JournalStep& step, int err)
{
    if (err != ENOENT) {
        platform::raiseErrno(err, step.path);
    }
    step.kind = JournalStep::Absent;
    append("absent\t" + field(step.path));
    steps_.push_back(step);
}

void RunJournal::keep(const QString& path)
{
    const QString entry = platform::resolveCase(path);
    struct stat st = {};
    if (::lstat(native(entry).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A rename or a removal changes the link itself, a save through it the file it leads to:
        // both are kept, and taking the change back puts each where it was.
        const QString file = platform::linkedFile(entry);
        keepEntry(entry);
        keepEntry(file);
        return;
    }
    keepEntry(entry);
}

void RunJournal::keepEntry(const QString& path)
{
    JournalStep step;
    step.path = path;
    struct stat st = {};
    if (::lstat(native(step.path).constData(), &st) != 0) {
        noteAbsent(step, errno);
        return;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        platform::raiseError(75, step.path);
    }
    const QString folder = QFileInfo(step.path).absolutePath() + QLatin1Char('/');
    do {
        step.backup = folder + CopyPrefix + QString::number(::getpid()) + QLatin1Char('-') +
                      QString::number(++copies_);
    } while (exists(step.backup));
    step.kind = JournalStep::Kept;
    append("kept\t" + field(step.path) + '\t' + field(step.backup));
    steps_.push_back(step);
    platform::linkOrCopy(step.path, step.backup);
}

void RunJournal::keepBytes(const QString& path, qint64 offset, qint64 size)
{
    JournalStep step;
    // What is written in place through a link lands in the file it leads to: that file is the
    // one to put back, or to remove when the write creates it.
    step.path = platform::linkedFile(path);
    const int fd = ::open(native(step.path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        noteAbsent(step, errno);
        return;
    }
    struct stat st = {};
    bool ok = ::fstat(fd, &st) == 0;
    step.kind = JournalStep::Bytes;
    step.offset = offset;
    step.length = ok ? st.st_size : 0;
    if (ok && offset < step.length) {
        step.bytes.resize(qsizetype(std::min(size, step.length - offset)));
        ok = ::pread(fd, step.bytes.data(), size_t(step.bytes.size()), offset) == step.bytes.size();
    }
    const int err = errno;
    ::close(fd);
    if (!ok) {
        platform::raiseErrno(err, step.path);
    }
    append("bytes\t" + field(step.path) + '\t' + QByteArray::number(step.offset) + '\t' +
           QByteArray::number(step.length) + '\t' + step.bytes.toHex());
    steps_.push_back(step);
}

void RunJournal::setAside(const QString& path)
{
    append("aside\t" + field(platform::resolveCase(path)));
}

void RunJournal::namesMarked(const QString& folder)
{
    append("names\t" + field(folder));
}

void RunJournal::rowMarked()
{
    append("marked\t" + QByteArray::number(row_));
    for (const JournalStep& step : steps_) {
        dropKeptCopy(step);
    }
    steps_.clear();
}

void RunJournal::undoRow()
{
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        undoStep(*step);
    }
    steps_.clear();
    append("undone\t" + QByteArray::number(row_));
}

void RunJournal::close()
{
    if (fd_ < 0) {
        return;
    }
    ::close(fd_);
    fd_ = -1;
    {
        QMutexLocker lock(&openJournalsMutex());
        openJournals().remove(path_);
    }
    try {
        unlinkIfThere(path_);
        syncFolderOf(path_);
    } catch (const platform::RuntimeError&) {
        // Every row in it has ended, so the next run only repeats the end steps.
    }
}

} // namespace adjust
