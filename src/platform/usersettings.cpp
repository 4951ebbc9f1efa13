#include "platform/usersettings.h"

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/files.h"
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

namespace platform {

namespace {

// The file whose lock every save of the folder's stores holds (savelock.h); it stays for good.
const QString SaveLockName = QStringLiteral(".lumo-settings-lock");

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
    // From reading the file to renaming the new one into place, so that no other save comes in
    // between and is written over.
    const SaveLock lock(joinPath(resolveCase(userSettingsDir()), SaveLockName));
    const QString path = storePath(app);
    try {
        // A store its user made read-only keeps its values, as it did under QSettings.
        if (QFileInfo::exists(path) && isReadOnly(path)) {
            return;
        }
        const QByteArray stored = readStore(path);
        const QString group = escapeName(section);
        const QString key =
            findName(settingsGroupValues(stored, group), name).value_or(escapeName(name));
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
    const QStringList locks = QDir(folder).entryList({QStringLiteral("*.ini.lock")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : locks) {
        const QString path = joinPath(folder, name);
        if (name.endsWith(QLatin1String(".ini.lock")) && isOwnPlainFile(path) &&
            isLeftOverLock(path)) {
            QFile::remove(path);
        }
    }
}

} // namespace platform
