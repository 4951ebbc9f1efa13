#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace platform {

namespace {

bool exists(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString driveRootValue;

} // namespace

QStringList entriesWithoutCase(const QString& folder, const QString& name)
{
    return listedWithoutCase(folder, name).value_or(QStringList());
}

QString resolveCase(const QString& path)
{
    if (path.isEmpty() || exists(path)) {
        return path;
    }
    return resolveCaseOfMissing(path);
}

QString resolveCaseOfMissing(const QString& path)
{
    const bool absolute = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.endsWith(QLatin1Char('/'));
    // Most paths missed name a new entry of an existing folder: then only the last name is
    // looked for, without a look at each folder above it.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'), trailing ? -2 : -1);
    if (slash >= 0) {
        const QString parent = path.first(slash + 1);
        const QString last = path.sliced(slash + 1, path.size() - slash - 1 - (trailing ? 1 : 0));
        if (!last.isEmpty() && last != QLatin1String(".") && last != QLatin1String("..") &&
            !parent.contains(QLatin1String("//"))) {
            if (const std::optional<QStringList> matches = listedWithoutCase(parent, last)) {
                if (matches->size() != 1) {
                    return path;
                }
                return parent + matches->first() + (trailing ? QStringLiteral("/") : QString());
            }
        }
    }
    // Each name is taken in turn, as it stands on the disk. At the first one that is missing or
    // ambiguous, the names before it stay as found and the rest of the path as given: a new
    // file or folder goes into the folder that exists, whatever case the path spells it in.
    QString current = absolute ? QStringLiteral("/") : QString();
    qsizetype at = 0;
    for (;;) {
        while (at < path.size() && path.at(at) == QLatin1Char('/')) {
            ++at;
        }
        if (at == path.size()) {
            return current;
        }
        qsizetype end = path.indexOf(QLatin1Char('/'), at);
        if (end < 0) {
            end = path.size();
        }
        const QString part = path.sliced(at, end - at);
        QString candidate = current + part;
        if (part != QLatin1String(".") && part != QLatin1String("..") && !exists(candidate)) {
            const QStringList matches = listedWithoutCase(current, part).value_or(QStringList());
            if (matches.size() != 1) {
                return current + path.sliced(at);
            }
            candidate = current + matches.first();
        }
        current = candidate;
        if (end < path.size()) {
            current += QLatin1Char('/');
        }
        at = end;
    }
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty()) {
        return name;
    }
    if (folder.endsWith(QLatin1Char('/'))) {
        return name.startsWith(QLatin1Char('/')) ? folder + name.mid(1) : folder + name;
    }
    return name.startsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString withTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) {
        return folder;
    }
    return folder + QLatin1Char('/');
}

QString withoutTrailingSlash(const QString& folder)
{
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

QString settingsFolder(const char* variable)
{
    QString dir = qEnvironmentVariable(variable);
    if (dir.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty()) {
            config = QDir::homePath() + QStringLiteral("/.config");
        }
        dir = joinPath(config, QStringLiteral("lumo"));
    }
    return withTrailingSlash(dir);
}

QString driveRoot()
{
    if (driveRootValue.isEmpty()) {
        return withTrailingSlash(QDir::homePath());
    }
    return driveRootValue;
}

void setDriveRoot(const QString& root)
{
    driveRootValue = withTrailingSlash(root);
}

namespace {

// Mount points listed by the kernel, with its octal escapes ("\040" for a blank) undone.
QStringList mountPoints()
{
    QStringList out;
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        return out;
    }
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2) {
            continue;
        }
        const QByteArray& field = fields[1];
        QByteArray point;
        for (qsizetype i = 0; i < field.size(); ++i) {
            if (field[i] == '\\' && i + 3 < field.size()) {
                point.append(static_cast<char>(field.mid(i + 1, 3).toInt(nullptr, 8)));
                i += 3;
            } else {
                point.append(field[i]);
            }
        }
        out.append(QFile::decodeName(point));
    }
    return out;
}

bool liesUnder(const QString& path, const QString& root)
{
    return withTrailingSlash(path).startsWith(root);
}

} // namespace

QString driveOf(const QString& path)
{
    const QString absolute =
        path.startsWith(QLatin1Char('/')) ? path : joinPath(QDir::currentPath(), path);
    const QString meru = driveRoot();
    if (liesUnder(absolute, meru)) {
        return meru;
    }
    QString best = QStringLiteral("/");
    const QString home = withTrailingSlash(QDir::homePath());
    if (liesUnder(absolute, home)) {
        best = home;
    }
    for (const QString& point : mountPoints()) {
        const QString root = withTrailingSlash(point);
        const bool volume = root.startsWith(QLatin1String("/media/")) ||
                            root.startsWith(QLatin1String("/run/media/")) ||
                            root.startsWith(QLatin1String("/mnt/"));
        if (volume && root.size() > best.size() && liesUnder(absolute, root)) {
            best = root;
        }
    }
    return best;
}

QString fromStored(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (out.size() >= 2 && out.at(1) == QLatin1Char(':') && out.at(0).isLetter()) {
        QString rest = out.mid(2);
        if (rest.startsWith(QLatin1Char('/'))) {
            rest.remove(0, 1);
        }
        out = driveRoot() + rest;
    }
    return out;
}

bool isSafeFileStem(const QString& code)
{
    if (code.isEmpty() || code.startsWith(QLatin1Char('.')) || code.contains(QLatin1String(".."))) {
        return false;
    }
    for (QChar c : code) {
        const char16_t u = c.unicode();
        // C0, DEL and C1: the five code-page bytes without a character read as C1 controls.
        // "*" and "?" would make the file tests and deletions match other files.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == u'/' || u == u'\\' || u == u':' ||
            u == u'*' || u == u'?') {
            return false;
        }
    }
    return true;
}

std::optional<QString> codeFileBaseName(const QString& code, const QString& extension)
{
    // Codes are blank-padded; only blanks are trimmed, so a tab or other control character
    // stays in the stem and is refused.
    QString stem = code;
    while (stem.endsWith(QLatin1Char(' '))) {
        stem.chop(1);
    }
    while (stem.startsWith(QLatin1Char(' '))) {
        stem.remove(0, 1);
    }
    if (!isSafeFileStem(stem)) {
        return std::nullopt;
    }
    return stem + extension;
}

std::optional<QString> codeFileName(const QString& folder, const QString& code,
                                    const QString& extension)
{
    const std::optional<QString> name = codeFileBaseName(code, extension);
    if (!name) {
        return std::nullopt;
    }
    return resolveCase(withTrailingSlash(folder) + *name);
}

} // namespace platform
