#include "platform/usersettings.h"

#include "platform/paths.h"

#include <QDir>
#include <QSettings>

#include <optional>

namespace platform {

namespace {

// QSettings reads "/" in a key or group as a level of groups and turns "\" into "/", so both
// are escaped (with "%" itself) before a name reaches it; the file's own escaping does the rest.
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

// The file of one application's values, its group opened on `section`.
class Store
{
public:
    Store(const QString& app, const QString& section)
        : settings_(userSettingsDir() + app + QStringLiteral(".ini"), QSettings::IniFormat)
    {
        settings_.beginGroup(escapeName(section));
    }

    // The stored key that `name` addresses: the exact name, else the first of the section's
    // names that matches it without case.
    std::optional<QString> find(const QString& name)
    {
        const QString exact = escapeName(name);
        if (settings_.contains(exact)) {
            return exact;
        }
        const QStringList keys = settings_.childKeys();
        for (const QString& key : keys) {
            if (unescapeName(key).compare(name, Qt::CaseInsensitive) == 0) {
                return key;
            }
        }
        return std::nullopt;
    }

    QSettings& settings() { return settings_; }

private:
    QSettings settings_;
};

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
    Store store(app, section);
    const auto key = store.find(name);
    if (!key) {
        return defaultValue;
    }
    return store.settings().value(*key).toString();
}

void saveSetting(const QString& app, const QString& section, const QString& name,
                 const QString& text)
{
    if (name.isEmpty()) {
        return;
    }
    QDir().mkpath(userSettingsDir());
    Store store(app, section);
    const QString key = store.find(name).value_or(escapeName(name));
    store.settings().setValue(key, text);
    store.settings().sync();
}

} // namespace platform
