// The per-user store's file text against Qt's QSettings, which wrote the files of earlier
// versions: what QSettings wrote reads the same, what is written reads the same in QSettings,
// and a save changes nothing but its own value.
#include "platform/settingsfile.h"

#include "support/testutil.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace platform;

inline void PrintTo(const QMap<QString, QString>& values, std::ostream* os)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        *os << " [" << it.key().toStdString() << "]=[" << it.value().toStdString() << ']';
    }
}

inline void PrintTo(const QMap<QString, QMap<QString, QString>>& groups, std::ostream* os)
{
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        *os << " {" << it.key().toStdString() << ":";
        PrintTo(it.value(), os);
        *os << " }";
    }
}

namespace {

using Values = QMap<QString, QString>;

// Texts a user or the program stores: outer blanks, the characters INI files quote or escape,
// control characters, non-ASCII, and the "@" forms QSettings gives a meaning.
const QStringList texts = {"  leading blanks",
                           "trailing  ",
                           " ",
                           "a, b",
                           ",",
                           "x=y;z",
                           "",
                           "\"q\"",
                           "\"",
                           "a\\b/c",
                           "\\",
                           "\\x41",
                           "true",
                           "12",
                           "#b",
                           "[s]",
                           "tab\there",
                           "nl\nx\r\n",
                           QString::fromUtf8("0\x01"
                                             "1f\x1f"
                                             "a"),
                           QString::fromLatin1("a\0b", 3),
                           QString::fromUtf8("\x7f"),
                           QString::fromUtf8("café € ключ 😀"),
                           "@",
                           "@Invalid()",
                           "@@x",
                           "@String(x)",
                           "@ByteArray(x)"};

// Names: blanks, characters that INI files escape, non-ASCII.
const QStringList names = {"Show Tips at Startup",
                           " Lead and trail ",
                           "Multi-Osc 1",
                           "50%25",
                           "SubListA",
                           "a=b",
                           "a;b",
                           "a,b",
                           "[x]",
                           "a\"b",
                           "#k",
                           ";k",
                           "\t",
                           "a.b_c-d",
                           "~!@$^&*()+{}|:<>?`",
                           QString::fromUtf8("é"),
                           QString::fromUtf8("ключ"),
                           QString::fromUtf8("😀")};

// Every name and text of the tables: the texts under "v00", "v01", ..., the names with their
// number as the value.
Values table()
{
    Values values;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        values[QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0'))] = texts[i];
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        values[names[i]] = QString::number(i);
    }
    return values;
}

class SettingsFileText : public ::testing::Test
{
protected:
    // A path no QSettings of this process has seen: it keeps what it read of a file.
    QString freshPath() { return dir_.path() + QStringLiteral("/f%1.ini").arg(++files_); }

    // What QSettings reads in `group` of a file holding `text`, once it has read the whole file.
    // Asked for one value first, it reads only the section nearest to it: a name that an
    // enclosing section gives ("x\\y" at the top for "y" of [x]) is then missing, or read from
    // another line, depending on what was asked before. Every save of the earlier store read the
    // whole file, so what it kept is what a whole reading sees.
    Values readByQSettings(const QByteArray& text, const QString& group)
    {
        const QString path = freshPath();
        testutil::writeBytes(path, text);
        QSettings settings(path, QSettings::IniFormat);
        settings.allKeys();
        settings.beginGroup(group);
        Values values;
        for (const QString& key : settings.childKeys()) {
            values[key] = settings.value(key).toString();
        }
        return values;
    }

    // Every value QSettings reads in a file holding `text`, by group. Of the keys it lists, those
    // of a section without a name (which it cannot read back) and those of a group with an empty
    // level ("a//b", which it reads back from "a/b") are left out.
    QMap<QString, Values> readAllByQSettings(const QByteArray& text)
    {
        const QString path = freshPath();
        testutil::writeBytes(path, text);
        QSettings settings(path, QSettings::IniFormat);
        QMap<QString, Values> values;
        for (const QString& key : settings.allKeys()) {
            const qsizetype slash = key.lastIndexOf('/');
            if (!settings.contains(key) || key.first(slash + 1).contains("//")) {
                continue;
            }
            values[key.first(qMax<qsizetype>(slash, 0))][key.sliced(slash + 1)] =
                settings.value(key).toString();
        }
        return values;
    }

    // The text QSettings writes for `values` in each of `groups`.
    QByteArray writtenByQSettings(const Values& values, const QStringList& groups)
    {
        const QString path = freshPath();
        {
            QSettings settings(path, QSettings::IniFormat);
            for (const QString& group : groups) {
                settings.beginGroup(group);
                for (auto it = values.cbegin(); it != values.cend(); ++it) {
                    settings.setValue(it.key(), it.value());
                }
                settings.endGroup();
            }
        }
        return testutil::readBytes(path);
    }

    QTemporaryDir dir_;
    int files_ = 0;
};

const QStringList groups = {"MERU Charting System", "", "General",
                            QString::fromUtf8("Café [ключ]")};

TEST_F(SettingsFileText, ReadsWhatQSettingsWrote)
{
    const Values values = table();
    const QByteArray text = writtenByQSettings(values, groups);
    for (const QString& group : groups) {
        SCOPED_TRACE(group.toStdString());
        EXPECT_EQ(settingsGroupValues(text, group), values);
    }
    EXPECT_TRUE(settingsGroupValues(text, "Missing").isEmpty());
}

TEST_F(SettingsFileText, QSettingsReadsWhatIsWritten)
{
    // Into a file QSettings wrote (every value replaced) and into an empty one (every value new).
    Values replaced = table();
    const QStringList reversed(texts.rbegin(), texts.rend());
    qsizetype next = 0;
    for (auto it = replaced.begin(); it != replaced.end(); ++it) {
        it.value() = reversed[next++ % reversed.size()];
    }
    // Half a surrogate pair has no UTF-8 form, and a byte-order mark that starts a value is
    // dropped by the reader: both are kept as escapes.
    replaced["Half a pair"] = QString(QChar(0xD800)) + "b";
    replaced["Byte-order mark"] = QString(QChar(0xFEFF)) + "at the start";
    const QByteArray before = writtenByQSettings(table(), groups);
    for (const QByteArray& start : {before, QByteArray()}) {
        QByteArray text = start;
        for (const QString& group : groups) {
            for (auto it = replaced.cbegin(); it != replaced.cend(); ++it) {
                text = withSettingsValue(text, group, it.key(), it.value());
            }
        }
        for (const QString& group : groups) {
            SCOPED_TRACE(group.toStdString());
            EXPECT_EQ(readByQSettings(text, group), replaced);
            EXPECT_EQ(settingsGroupValues(text, group), replaced);
        }
    }
}

TEST_F(SettingsFileText, ReadsFilesEditedByHandAsQSettingsDoes)
{
    const QByteArray cases[] = {
        "[S]\r\nk=v\r\nk2 = spaced  \r\n\tk3\t=\tx\t\r\n",
        "; comment\n[S]\n; c = x\n  k=v ; note\nk2=\"quoted\" tail\n;\n  k3=after comment\n",
        "[S]\nk=\"multi\nline\"\nk2=back\\\nslash\nk3=after\n",
        "[S]\nk=first\n[T]\nk=other\n[S]\nk=second\nk2=x\n",
        "[S]\nk=1\nk=2\n",
        "[S]\nlist=a, b\nq=\"a\" , \"b\"\nnot=\"a, b\"\nesc=one\\,two\nend=a,\n",
        "[S]\nb=@ByteArray(caf\xc3\xa9)\ni=@Invalid()\nr=@Rect(1 2 3 4)\ns=@String(a\\0b)\n"
        "at=@\natat=\"@@x\"\n",
        "[S]\nhex=\\x41\\x4a1g\\xZ\nlong=\\x123456789abcdef4142\\77777777\noct=\\101\\0\\8\n"
        "unknown=\\q\\z\ncrlf=a\\\r\nb\n"
        "blank=abc  \\\nlast=abc  \\",
        "[S]\nx=\\x",
        "\xEF\xBB\xBF[S]\nk=after a byte-order mark\n",
        "[S\nk=section without its bracket\n",
        "[ S ]\nk=trimmed\n[s]\nk=lower case\n",
        "k=top\n[General]\nk2=top2\n[%General]\nk=group\n[general]\nk3=top3\n",
        "[S]\n\xd0\xba\xd0\xbb=raw\n%U043A%U043B=escaped\nA%20B=1\n%zz=2\n%4=3\n%U12=4\n%=5\n",
        "[S]\nk=v\n[S\\sub]\nk=sub\n[S]\nsub\\k=subkey\n",
        "[S]\nnoequals\nk=v\n",
        "[S]\nk=\"unterminated\nk2=v\n",
        "[S]\nk=  \"  inner  \"  \nk2=a\"b\"c\nk3=\\\"\nk4=\"\"\n",
        "[S]\nk=v\n\n\n\n[T]\n",
        "k=top\n[]\nk2=unnamed\n[\nk3=unnamed\n[ \xEF\xBB\xBF]\nk4=unnamed\n",
        "[S]\nfirst=\xEF\xBB\xBF"
        "x\nlater=a\\n\xEF\xBB\xBF"
        "b\n\xEF\xBB\xBF"
        "name=v\n",
        // Blanks, tabs and form feeds between a byte-order mark and the first name are part of
        // that name; after a line break, or before a section, they are not.
        "\xEF\xBB\xBF  k=v\n\tk2=v2\n",
        "\xEF\xBB\xBF\fk=v\n\fk2=v2\n",
        "\xEF\xBB\xBF \t\v k \t=v\n[S]\nk=s\n",
        "\xEF\xBB\xBF  T\\k=v\n",
        "\xEF\xBB\xBF \n\t\f k=v\n",
        "\xEF\xBB\xBF  ;c\nk=v\n",
        "\xEF\xBB\xBF  [S]\nk=v\n",
        "\xEF\xBB\xBF  k=\"open",
        // A "\\" (or "%2F") in a name is a level of groups below the section's: the line of the
        // innermost section wins, the last one within it.
        "S\\k=top\nS\\T\\k=deeper\n[S]\nk2=v\n",
        "[S]\nT\\k=1\n[s]\nT\\k=2\n",
        "[S]\nk=section\n[General]\nS\\k=top\n",
        "S\\k=top\n[S]\nk=section\n[General]\nS\\k=top again\n",
        "[S]\nT\\k=s1\n[S\\T]\nk=s2\n[S]\nT\\k=s3\n",
        "S\\T\\k=top\n[S]\nT\\k=mid\n[General]\nS\\T\\k=top2\n",
        "S%2Fk=1\nS%5Ck=2\n[S]\n\\k=3\nk\\=4\nT\\\\k=5\n",
        "[S-]\nk=1\n[S]\nk=2\n[General]\nS-\\k=3\n",
    };
    for (const QByteArray& text : cases) {
        SCOPED_TRACE(text.toStdString());
        for (const char* group : {"S", "", "General", "T", "S/T", "s", "s/T", "S-", "  T"}) {
            EXPECT_EQ(settingsGroupValues(text, group), readByQSettings(text, group)) << group;
        }
        // Every value of the file at once, by group, as a whole reading of QSettings has them.
        EXPECT_EQ(settingsValues(text), readAllByQSettings(text));
    }
}

struct SaveCase
{
    const char* before;
    const char* group;
    const char* name;
    const char* value;
    const char* after;
};

TEST_F(SettingsFileText, ASaveChangesOnlyItsValue)
{
    const SaveCase cases[] = {
        // The value only: the name's spelling and spacing, comments and line ends stay.
        {"; kept\n[S]\nk1 = one ; note\r\nk2=two\n[T]\nk1=t\n", "S", "k1", "new",
         "; kept\n[S]\nk1 =new; note\r\nk2=two\n[T]\nk1=t\n"},
        // The line read, the last of a name given twice; a value over two lines replaced whole.
        {"[S]\nk=1\nk=2\n", "S", "k", "3", "[S]\nk=1\nk=3\n"},
        {"[S]\nk=\"a\nb\"\nk2=c\n", "S", "k", "d", "[S]\nk=d\nk2=c\n"},
        // A new name after its group's last line, wherever the group lies.
        {"[S]\nk1=a\n\n[T]\nk=b\n", "S", "k2", "x", "[S]\nk1=a\nk2=x\n\n[T]\nk=b\n"},
        {"[S]\nk=a", "S", "k2", "x", "[S]\nk=a\nk2=x\n"},
        {"[S]\nk=a\n[T]\nk=b\n[S]\n", "S", "k2", "x", "[S]\nk=a\n[T]\nk=b\n[S]\nk2=x\n"},
        {"[S]\n", "S", "Name With Blanks", " a, \"b\"\\ ключ",
         "[S]\nName%20With%20Blanks=\" a, \\\"b\\\"\\\\ ключ\"\n"},
        // A new group at the end.
        {"[S]\nk=a\n", "T", "k", "v", "[S]\nk=a\n\n[T]\nk=v\n"},
        {"[S]\nk=a", "T", "k", "v", "[S]\nk=a\n\n[T]\nk=v\n"},
        {"", "MERU Charting System", "Height", "@5000",
         "[MERU%20Charting%20System]\nHeight=@@5000\n"},
        {"[S]\nk=a\n", "", "top", "1", "[S]\nk=a\n\n[General]\ntop=1\n"},
        {"", "general", "k", "v", "[%general]\nk=v\n"},
        // A file that ends inside a line (cut short, or edited by hand) would take the added
        // line into that one: it is written again as it reads, or dropped when it holds no
        // value.
        {"[S]\nk=\"open", "S", "k2", "x", "[S]\nk=open\nk2=x\n"},
        {"[S]\nk=abc  \\", "S", "k2", "x", "[S]\nk=\"abc  \"\nk2=x\n"},
        {"[S]\nk=abc\\\n", "S", "k2", "x", "[S]\nk=abc\nk2=x\n"},
        {"[S]\nk=v\nnoise\"", "S", "k2", "x", "[S]\nk=v\nk2=x\n"},
        {"[S]\nk=v\n[T\"", "U", "k", "v", "[S]\nk=v\n\n[U]\nk=v\n"},
        // The line a value is read from may lie in an enclosing section, or keep the blanks
        // after a byte-order mark in its name: that line gets the new value.
        {"S\\k=top\n[S]\nk2=v\n", "S", "k", "new", "S\\k=new\n[S]\nk2=v\n"},
        {"[S]\nk=section\n[General]\nS\\k=top\n", "S", "k", "new",
         "[S]\nk=new\n[General]\nS\\k=top\n"},
        {"[S]\nT\\k=1\nT\\k=2\n", "S/T", "k", "3", "[S]\nT\\k=1\nT\\k=3\n"},
        {"\xEF\xBB\xBF  k=v\n", "", "  k", "new", "\xEF\xBB\xBF  k=new\n"},
        {"\xEF\xBB\xBF  k=v\n", "", "k", "new", "\xEF\xBB\xBF  k=v\nk=new\n"},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.before);
        const QByteArray after =
            withSettingsValue(c.before, QString::fromUtf8(c.group), QString::fromUtf8(c.name),
                              QString::fromUtf8(c.value));
        EXPECT_EQ(after, QByteArray(c.after));
        EXPECT_EQ(readByQSettings(after, QString::fromUtf8(c.group)).value(c.name),
                  QString::fromUtf8(c.value));
    }
}

} // namespace
