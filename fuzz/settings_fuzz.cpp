// The settings reader and writer on any file and any names: reading never raises, a write the
// writer accepts reads back, and a write it refuses leaves the file as it was.
//
// Input: the settings file, then the section, the key and the value to write.
#include "fuzzinput.h"

#include "platform/ini.h"

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// What the reader gives back for a value as written: outer blanks and tabs dropped, then one
// pair of matching outer quotes.
QString readBack(const QString& value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && isBlank(value[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(value[end - 1])) {
        --end;
    }
    QString t = value.mid(begin, end - begin);
    if (t.size() >= 2 && (t.front() == QLatin1Char('"') || t.front() == QLatin1Char('\'')) &&
        t.back() == t.front()) {
        t = t.mid(1, t.size() - 2);
    }
    return t;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 4);
    const QString path = fuzzinput::writeScratch(QStringLiteral("meru.ini"), parts[0]);
    const QString section = fuzzinput::text(parts[1]);
    const QString key = fuzzinput::text(parts[2]);
    const QString value = fuzzinput::text(parts[3]);

    platform::getProfileString(path, section, key, QStringLiteral("default"));
    platform::getProfileString(path, QStringLiteral("Charts"), key, QString());

    if (platform::writeProfileString(path, section, key, value)) {
        const QString missing = QStringLiteral("\x01missing");
        fuzzinput::require(platform::getProfileString(path, section, key, missing) ==
                               readBack(value),
                           "an accepted write reads back");
    } else {
        fuzzinput::require(contentOf(path) == parts[0], "a refused write leaves the file");
    }
    return 0;
}
