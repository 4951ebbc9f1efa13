// The chart display list reader on any file (saved charts come from other users): it reads
// every file without failing, and each element it reads, written again by the list's writers,
// reads back the same.
//
// Input: the display list file.
#include "fuzzinput.h"

#include "painter/displaylist.h"
#include "platform/errors.h"

namespace {

using painter::DisplayElement;

QString rewritten(const DisplayElement& e)
{
    switch (e.code) {
    case 'T':
    case 'S':
    case 'Z':
        return painter::textLine(painter::TextCode(e.code), e.size, e.x1, e.y1, e.text, e.colour);
    case 'B':
    case 'C':
    case 'F':
    case 'X':
        return painter::boxLine(painter::BoxCode(e.code), e.x1, e.y1, e.x2, e.y2, e.colour);
    case 'P':
    case 'K':
        return painter::pointLine(painter::PointCode(e.code), e.x1, e.y1, e.colour);
    default:
        return painter::lineLine(painter::LineCode(e.code), e.x1, e.y1, e.x2, e.y2, e.colour);
    }
}

void checkRewrite(const DisplayElement& e)
{
    const std::optional<DisplayElement> back = painter::parseDisplayLine(rewritten(e));
    fuzzinput::require(back.has_value(), "a written element reads back");
    QString text = painter::displayText(e.text);
    if (e.code != 'T') {
        text.remove(QLatin1Char(' ')); // only a "T" text keeps its blanks
    }
    fuzzinput::require(back->code == e.code && back->size == e.size && back->x1 == e.x1 &&
                           back->y1 == e.y1 && back->x2 == e.x2 && back->y2 == e.y2 &&
                           back->colour == e.colour,
                       "a written element's numbers read back the same");
    fuzzinput::require(back->text == text, "a written element's text reads back cleaned");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzzinput::writeScratch(QString(painter::DisplayListFileName), bytes);
    const painter::DisplayListContents contents = painter::readDisplayList(path);
    for (const DisplayElement& e : contents.elements) {
        checkRewrite(e);
    }
    // Line by line, the errors a bad line may raise are the reader's own.
    for (const QByteArray& line : bytes.split('\n')) {
        try {
            painter::parseDisplayLine(fuzzinput::text(line));
        } catch (const platform::RuntimeError&) {
        }
    }
    return 0;
}
