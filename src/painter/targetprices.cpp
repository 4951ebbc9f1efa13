#include "painter/targetprices.h"

#include "platform/textfile.h"
#include "platform/values.h"

#include <QStringList>

namespace painter {

TargetPrices GetTargetPrices(const QString& path, const QString& code)
{
    TargetPrices found;
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    bool haveFirst = false;
    while (!file.eof()) {
        const QStringList fields = file.lineInput().split(u',');
        if (fields.size() < 3) {
            continue;
        }
        if (platform::UCase(platform::Trim(fields.at(0))) != code) {
            continue;
        }
        if (!haveFirst) {
            found.first = fields.at(1);
            haveFirst = true;
        } else {
            found.second = fields.at(1);
            break;
        }
    }
    return found;
}

float TargetPriceValue(const QString& text)
{
    return platform::tryCSng(platform::Val(text)).value_or(0.0f);
}

} // namespace painter
