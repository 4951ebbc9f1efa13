/*
 * Reads and stores the ten chart list display names as per-user settings, keyed and defaulted by
 * each position's list letter.
 */
#include "data/listnames.h"

#include "data/records.h"
#include "frame/settings.h"
#include "platform/values.h"

namespace data {

QString subListValueName(int position)
{
    // The letter table is indexed without a check, so the caller must pass a position from 0 to 9.
    return QStringLiteral("SubList") + QChar(ChartListLetters[position]);
}

QString defaultSubListName(int position)
{
    return QStringLiteral("Chart List ") + QChar(ChartListLetters[position]);
}

QStringList readSubListNames()
{
    QStringList names;
    for (int i = 0; i < ChartListCount; ++i) {
        names.append(frame::GetSetting(subListValueName(i), defaultSubListName(i)));
    }
    return names;
}

void saveSubListNames(const QStringList& names)
{
    for (int i = 0; i < ChartListCount; ++i) {
        // names.value(i) gives empty text past the end, so a short list still stores all ten
        // names.
        QString name = platform::Trim(names.value(i));
        if (name.isEmpty()) {
            name = defaultSubListName(i);
        }
        frame::SaveSetting(subListValueName(i), name);
    }
}

} // namespace data
