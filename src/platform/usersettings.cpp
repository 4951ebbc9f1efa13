#include "platform/usersettings.h"

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether a lock file of the earlier store is held by a process that runs: it names that
// process (its id on the first line) and, when it names the boot it was made in, this boot. An
// empty lock is one whose maker was stopped before it could write it.
bool lockHasLiveOwner(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QList<QByteArray> lines = file.read(4096).split('\n');
    bool number = false;
    const qint64 pid = lines.value(0).trimmed().toLongLong(&number);
    if (!number || pid <= 0 || pid == ::getpid() || processHasEnded(pid)) {
        return false;
    }
    const QByteArray boot = lines.value(4).trimmed();
    return boot.isEmpty() || boot == QSysInfo::bootUniqueId();
}

bool isCopyTail(QStringView tail)
{
    if (tail.size() != 6) {
        return false;
    }
    for (const QChar c : tail) {
        if (!(c.unicode() < 0x80 && c.isLetterOrNumber())) {
            return false;
        }
    }
    return true;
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
    QDir().mkpath(userSettingsDir());
    const QString path = storePath(app);
    const QByteArray stored = readStore(path);
    const QString group = escapeName(section);
    const QString key =
        findName(settingsGroupValues(stored, group), name).value_or(escapeName(name));
    try {
        writeFileAtomically(path, withSettingsValue(stored, group, key, text));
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
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.ini.*")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        const QString store = name.first(dot);
        const QStringView tail = QStringView(name).sliced(dot + 1);
        const QString path = joinPath(folder, name);
        if (!store.endsWith(QLatin1String(".ini")) || !isOwnPlainFile(path)) {
            continue;
        }
        const bool leftOver = tail == QLatin1String("lock")
                                  ? !lockHasLiveOwner(path)
                                  : isCopyTail(tail) && QFileInfo(joinPath(folder, store)).isFile();
        if (leftOver) {
            QFile::remove(path);
        }
    }
}

} // namespace platform
