#include "platform/usersettings.h"

#include "platform/atomicfile.h"
#include "platform/entrychanges.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/links.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/savelock.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// The earlier store read "/" in a name as a level of groups and turned "\" into "/", so both
// are escaped (with "%" itself) before a name reaches the file; the file's own escaping does
// the rest.
QString escapeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c == QLatin1Char('%')) {
            out += QStringLiteral("%25");
        } else if (c == QLatin1Char('/')) {
            out += QStringLiteral("%2F");
        } else if (c == QLatin1Char('\\')) {
            out += QStringLiteral("%5C");
        } else {
            out += c;
        }
    }
    return out;
}

QString unescapeName(const QString& stored)
{
    QString out;
    out.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QStringView code =
            QStringView(stored).sliced(i, qMin<qsizetype>(3, stored.size() - i));
        if (code == QLatin1String("%25")) {
            out += QLatin1Char('%');
            i += 2;
        } else if (code == QLatin1String("%2F")) {
            out += QLatin1Char('/');
            i += 2;
        } else if (code == QLatin1String("%5C")) {
            out += QLatin1Char('\\');
            i += 2;
        } else {
            out += stored[i];
        }
    }
    return out;
}

QString storePath(const QString& app)
{
    return resolveCase(userSettingsDir() + app + QStringLiteral(".ini"));
}

// The folder where the file of the store `path` lies, its links followed: the saves of every
// settings folder whose store leads there take its lock.
QString storeFolder(const QString& path)
{
    try {
        return QFileInfo(linkedFile(path)).absolutePath();
    } catch (const RuntimeError&) {
        // Links that never end: the save fails, and the settings folder's lock does.
        return QFileInfo(path).absolutePath();
    }
}

// The whole file of one application's values; empty when it is missing or cannot be read.
QByteArray readStore(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return file.readAll();
}

// The stored name that `name` addresses among `values`: the exact name, else the first of the
// names (in their stored order) that matches it without case.
std::optional<QString> findName(const QMap<QString, QString>& values, const QString& name)
{
    const QString exact = escapeName(name);
    if (values.contains(exact)) {
        return exact;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (unescapeName(it.key()).compare(name, Qt::CaseInsensitive) == 0) {
            return it.key();
        }
    }
    return std::nullopt;
}

bool isOwnPlainFile(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid();
}

// Whether `path` is a lock file of the earlier store that no running process holds. Qt wrote
// such a lock in one piece: the id of the process that held it, the program's name, the host's
// name and, in later versions, the machine's and the boot's ids, a line each. It is left over
// when it is empty (its maker was stopped before it could write it), or when it names this
// machine and a process that has ended (or this very process, which holds no such lock) or a
// boot before this one. Anything else, a lock of another machine or a file that is no lock of
// that form, stays.
bool isLeftOverLock(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray text = file.read(4097);
    if (text.isEmpty()) {
        return true;
    }
    const QList<QByteArray> lines = text.split('\n');
    if (text.size() > 4096 || lines.size() > 6 || (lines.size() == 6 && !lines.back().isEmpty())) {
        return false;
    }
    const QByteArray& id = lines.front();
    if (id.isEmpty() || id.size() > 18 || id.front() == '0' ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const QByteArray host = lines.value(2);
    if (!host.isEmpty() && host != QSysInfo::machineHostName().toUtf8()) {
        return false;
    }
    const qint64 pid = id.toLongLong();
    const QByteArray machine = lines.value(3);
    const QByteArray boot = lines.value(4);
    const bool earlierBoot = !boot.isEmpty() && machine == QSysInfo::machineUniqueId() &&
                             boot != QSysInfo::bootUniqueId();
    return earlierBoot || pid == ::getpid() || processHasEnded(pid);
}

// A value that another process saved while a save worked, and that the save's rename wrote
// over: `group` and `name` as the store holds them, the value it had before (nothing when it was
// missing) and the value saved.
struct OverwrittenValue
{
    QString group;
    QString name;
    std::optional<QString> before;
    QString saved;
};

std::optional<QString> valueIn(const QMap<QString, QMap<QString, QString>>& values,
                               const QString& group, const QString& name)
{
    const auto inGroup = values.constFind(group);
    if (inGroup == values.cend() || !inGroup->contains(name)) {
        return std::nullopt;
    }
    return inGroup->value(name);
}

// The values that `replaced` holds and `read` did not, but for the save's own `name` of `group`
// (which the save sets last whatever it found).
std::vector<OverwrittenValue> overwrittenValues(const QByteArray& read, const QByteArray& replaced,
                                                const QString& group, const QString& name)
{
    const QMap<QString, QMap<QString, QString>> before = settingsValues(read);
    const QMap<QString, QMap<QString, QString>> after = settingsValues(replaced);
    std::vector<OverwrittenValue> overwritten;
    for (auto inGroup = after.cbegin(); inGroup != after.cend(); ++inGroup) {
        for (auto it = inGroup->cbegin(); it != inGroup->cend(); ++it) {
            const std::optional<QString> was = valueIn(before, inGroup.key(), it.key());
            const bool own = inGroup.key() == group &&
                             unescapeName(it.key()).compare(name, Qt::CaseInsensitive) == 0;
            if (was != it.value() && !own) {
                overwritten.push_back({inGroup.key(), it.key(), was, it.value()});
            }
        }
    }
    return overwritten;
}

// Stores `text` as `name` of `group` in the store at `path`. The save normally holds the lock
// and nobody comes in between; but a save that passed over a holder it took for stuck, or the
// holder once it goes on, or a save that could not have the lock, may find that another has
// renamed its file into place since it read the store. So the store is read again just before
// the rename, and the change made again on what it holds then; and the rename swaps names with
// the store, so that what it replaced is known: a value saved in the moment between is put back
// (unless a later save has changed it since), and the round goes again until a rename replaces
// what the save read. The store is read again before the rename only in the first few rounds:
// a save that others keep overtaking there, saving one value after another without the lock,
// would never have its turn, and were it to give up it would write over what they saved; it
// renames all the same then, and puts back what it replaced.
void storeValue(const QString& path, const QString& group, const QString& name, const QString& text)
{
    constexpr int RereadRounds = 4;
    // Against a file system whose names never settle: a save that others overtake round after
    // round ends as soon as the others pause, and each of them puts back what it replaces.
    constexpr int MostRounds = 1000;
    QByteArray read = readStore(path);
    std::vector<OverwrittenValue> putBack;
    for (int round = 1;; ++round) {
        QByteArray next = read;
        if (!putBack.empty()) {
            const QMap<QString, QMap<QString, QString>> now = settingsValues(read);
            for (const OverwrittenValue& value : putBack) {
                if (valueIn(now, value.group, value.name) == value.before) {
                    next = withSettingsValue(next, value.group, value.name, value.saved);
                }
            }
        }
        const QString key =
            findName(settingsGroupValues(next, group), name).value_or(escapeName(name));
        next = withSettingsValue(next, group, key, text);
        AtomicFile file(path);
        file.open();
        file.write(next);
        if (round <= RereadRounds) {
            if (QByteArray now = readStore(path); now != read) {
                read = std::move(now);
                continue;
            }
        }
        const std::optional<QByteArray> replaced = file.commitTakingOld();
        if (!replaced || *replaced == read || round >= MostRounds) {
            return;
        }
        putBack = overwrittenValues(read, *replaced, group, name);
        read = readStore(path);
    }
}

} // namespace

QString userSettingsDir()
{
    return settingsFolder("LUMO_REGISTRY_DIR");
}

QString getSetting(const QString& app, const QString& section, const QString& name,
                   const QString& defaultValue)
{
    if (name.isEmpty()) {
        return defaultValue;
    }
    const QMap<QString, QString> values =
        settingsGroupValues(readStore(storePath(app)), escapeName(section));
    const auto key = findName(values, name);
    return key ? values.value(*key) : defaultValue;
}

void saveSetting(const QString& app, const QString& section, const QString& name,
                 const QString& text)
{
    if (name.isEmpty()) {
        return;
    }
    makeFolders(QFile::encodeName(userSettingsDir()));
    const QString path = storePath(app);
    // From reading the file to renaming the new one into place, so that no other save comes in
    // between and is written over.
    const SaveLock lock(storeFolder(path));
    try {
        // A store its user made read-only keeps its values, as it did under QSettings.
        if (QFileInfo::exists(path) && isReadOnly(path)) {
            return;
        }
        storeValue(path, escapeName(section), name, text);
    } catch (const RuntimeError&) {
        // As the registry's saves were: a value that cannot be stored keeps the old one.
    }
}

void sweepUserSettingsFolder()
{
    const QString folder = resolveCase(userSettingsDir());
    if (!QFileInfo(folder).isDir()) {
        return;
    }
    sweepScratchFiles(folder);
    const QStringList locks = QDir(folder).entryList({QStringLiteral("*.ini.lock")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : locks) {
        const QString path = joinPath(folder, name);
        if (name.endsWith(QLatin1String(".ini.lock")) && isOwnPlainFile(path) &&
            isLeftOverLock(path)) {
            removeEntry(QFile::encodeName(path));
        }
    }
}

} // namespace platform
