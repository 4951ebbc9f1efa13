#include "data/storedtext.h"

#include "platform/codepage.h"
#include "platform/recordfile.h"
#include "platform/values.h"

namespace data::storedtext {

QString toString(const char* bytes, int size)
{
    // Read as a record reader reads a text field, so both give the same text.
    return platform::RecordReader(bytes, size).text(size);
}

int fromString(const QString& text, char* out, int width)
{
    const int n = int(std::min<qsizetype>(text.size(), width));
    for (int i = 0; i < n; ++i) {
        out[i] = platform::toCp1252Byte(text[i]);
    }
    return n;
}

double value(const char* bytes, int size)
{
    return platform::Val(toString(bytes, size));
}

} // namespace data::storedtext
