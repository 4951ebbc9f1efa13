/*
 * Supplies the settings file built into the program and puts it in place, either whole when the
 * Windows folder has none, or key by key into a meru.ini that already exists. Both routes read the
 * same built-in resource. The merge splits it into sections and key=value lines, and writes only
 * the keys whose profile read comes back as the Missing default.
 */
#include "frame/defaultsettings.h"

#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/entrychanges.h"
#include "platform/files.h"
#include "platform/ini.h"

#include <QFile>
#include <QStringList>

namespace frame {

namespace {

const QString SettingsFileName = QStringLiteral("meru.ini");
// The default passed to the profile read, so that getting it back tells an absent key from one
// whose value is empty.
const QString Missing = QStringLiteral("\x01missing");

} // namespace

QByteArray defaultSettingsFile()
{
    QFile shipped(QStringLiteral(":/defaults/meru.ini"));
    // A resource that cannot be opened gives an empty array: the lay-down then writes an empty
    // file and the merge adds nothing.
    return shipped.open(QIODevice::ReadOnly) ? shipped.readAll() : QByteArray();
}

bool LayDownDefaultSettings()
{
    const QString folder = platform::windowsDir();
    if (platform::fileExists(folder + SettingsFileName)) {
        return false;
    }
    platform::makeFolders(QFile::encodeName(folder));
    platform::writeFileAtomically(folder + SettingsFileName, defaultSettingsFile());
    return true;
}

bool AddMissingDefaultSettings()
{
    // Starts true and is joined with each write's result, so one failure makes the answer false
    // while the later keys are still tried.
    bool written = true;
    QString section;
    const QString text = platform::fromCp1252(defaultSettingsFile());
    for (const QString& raw : text.split(QStringLiteral("\r\n"))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // "[Osc]" has its ']' at 4, so mid(1, 3) gives "Osc".
            section = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips comment lines, lines with no key before the '=' (eq of 0 or -1), and keys that
        // come before any section.
        if (line.startsWith(QLatin1Char(';')) || eq < 1 || section.isEmpty()) {
            continue;
        }
        const QString key = line.left(eq).trimmed();
        if (platform::getProfileString(SettingsFileName, section, key, Missing) == Missing) {
            // The write comes first in the &&, so it still runs after an earlier failure.
            written = platform::writeProfileString(SettingsFileName, section, key,
                                                   line.mid(eq + 1).trimmed()) &&
                      written;
        }
    }
    return written;
}

} // namespace frame
