#include "data/masterlist.h"

#include "frame/folders.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/values.h"

namespace data {

namespace {

// The 62 characters the substitution works among.
const QLatin1String alphabet("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

struct Tables
{
    std::array<char16_t, 123> scramble{};
    std::array<char16_t, 123> unscramble{};
    bool built = false;
};

Tables& tables()
{
    static Tables t;
    return t;
}

const Tables& builtTables()
{
    BuildMasterListTables();
    return tables();
}

QString padded(const QString& text, int width)
{
    return platform::Left(text, width).leftJustified(width, QLatin1Char(' '));
}

} // namespace

void BuildMasterListTables()
{
    Tables& t = tables();
    if (t.built) {
        return;
    }
    // Character i of the alphabet is stored as character (23 i + 11) mod 62: 23 and 62 share
    // no factor, so every character has exactly one stored form.
    for (int i = 0; i < alphabet.size(); ++i) {
        const char16_t plain = char16_t(alphabet[i].unicode());
        const char16_t stored = char16_t(alphabet[(23 * i + 11) % alphabet.size()].unicode());
        t.scramble[plain] = stored;
        t.unscramble[stored] = plain;
    }
    t.built = true;
}

QChar UnscrambleChar(QChar stored)
{
    const char16_t c = stored.unicode();
    return c < builtTables().unscramble.size() ? QChar(builtTables().unscramble[c]) : QChar();
}

QChar ScrambleChar(QChar plain)
{
    const char16_t c = plain.unicode();
    if (c < builtTables().scramble.size() && builtTables().scramble[c] != 0) {
        return QChar(builtTables().scramble[c]);
    }
    return plain;
}

std::array<qint32, 26> readMasterIndex(const QString& path)
{
    std::array<qint32, 26> starts{};
    try {
        if (!platform::fileExists(path)) {
            return starts;
        }
        platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
        if (file.eof()) {
            return starts;
        }
        const QStringList fields = file.lineInput().remove(QLatin1Char(' ')).split(QLatin1Char(','));
        for (int i = 0; i < 26 && i < fields.size(); ++i) {
            if (platform::IsNumeric(fields[i])) {
                if (const std::optional<platform::Int16> n = platform::tryCInt(fields[i])) {
                    starts[std::size_t(i)] = n->value();
                }
            }
        }
    } catch (const platform::RuntimeError&) {
    }
    return starts;
}

void FindMasterListCode(QString& code, QString& type, QString& category, QString& industryClass,
                        QString& name, QString& other, qint32 startRec)
{
    const QString path =
        platform::joinPath(frame::folders().SystemPath, MasterListFileName);
    if (platform::Trim(code).isEmpty() || !platform::fileExists(path)) {
        return;
    }
    platform::RecordFile file =
        platform::RecordFile::open(path, MasterRecordSize, platform::RecordFile::Existing);
    const qint64 count = file.count();
    code = platform::Trim(code).toUpper();
    if (startRec > count) {
        return;
    }
    const QString key = padded(code, 6);
    const QChar letter = key[0];
    type.clear();
    category.clear();
    industryClass.clear();
    name.clear();
    other.clear();
    for (qint64 n = std::max<qint64>(1, startRec); n <= count; ++n) {
        const QByteArray bytes = file.get(n);
        const QString record = platform::fromCp1252(bytes.constData(), bytes.size());
        if (record[0] != letter) {
            break;
        }
        if (record.left(6) != key) {
            continue;
        }
        QString rest = record.mid(6);
        for (QChar& c : rest) {
            const QChar plain = UnscrambleChar(c);
            if (!plain.isNull()) {
                c = plain;
            }
        }
        type = rest.mid(0, 1);
        category = rest.mid(1, 2);
        industryClass = rest.mid(3, 3);
        name = platform::Trim(rest.mid(6, 35));
        other = platform::Trim(rest.mid(41, 15));
        break;
    }
}

QByteArray encodeMasterRecord(const QString& code, const QString& type, const QString& category,
                              const QString& industryClass, const QString& name,
                              const QString& other)
{
    QString rest = padded(type, 1) + padded(category, 2) + padded(industryClass, 3) +
                   padded(name, 35) + padded(other, 15);
    for (QChar& c : rest) {
        c = ScrambleChar(c);
    }
    return platform::toCp1252(padded(code, 6) + rest);
}

} // namespace data
