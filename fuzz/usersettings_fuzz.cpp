// The per-user store's file text on any file and any names: reading never fails, a value set
// reads back exactly, and every other value of its group reads as it did.
//
// Input: the file, then the group, the name and the value to set (UTF-8).
#include "fuzzinput.h"

#include "platform/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<QByteArray> parts = fuzzinput::split(data, size, 4);
    const QByteArray& file = parts[0];
    const QString group = QString::fromUtf8(parts[1]);
    const QString name = QString::fromUtf8(parts[2]);
    const QString value = QString::fromUtf8(parts[3]);

    const QMap<QString, QString> before = platform::settingsGroupValues(file, group);
    const QByteArray written = platform::withSettingsValue(file, group, name, value);
    QMap<QString, QString> after = platform::settingsGroupValues(written, group);
    // A name with "/" stands for a value of a sub-group, which the group's values leave out.
    if (!name.contains(QLatin1Char('/'))) {
        fuzzinput::require(after.value(name) == value, "a value set reads back");
        after.remove(name);
        QMap<QString, QString> others = before;
        others.remove(name);
        fuzzinput::require(after == others, "the group's other values stay");
    }
    return 0;
}
