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
    const QChar* in = text.constData();
    for (int i = 0; i < n; ++i) {
        // ASCII stands in the code page as it is.
        const char16_t c = in[i].unicode();
        out[i] = c < 0x80 ? char(c) : platform::toCp1252Byte(in[i]);
    }
    return n;
}

double value(const char* bytes, int size)
{
    return platform::Val(toString(bytes, size));
}

} // namespace data::storedtext
