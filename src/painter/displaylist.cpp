/*
 * Writes and reads the chart display list, a text file with one comma-separated line per drawn
 * element: a one-letter code, then numbers, with a text field in text lines. The put functions lay
 * lines out into a char buffer, writing floats in their shortest decimal text. A DisplayList
 * gathers finished lines in its own growing buffer and writes them to the file only on flush,
 * close, move-assignment or destruction. holdLines marks a point that dropHeldLines can rewind to.
 * Reading splits each line into a DisplayElement, skips unknown codes and stops at the first line
 * that raises.
 */
#include "painter/displaylist.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace painter {

namespace {

// Room for any number field: "-1.2345678E+38" or a 32-bit whole number.
constexpr int NumberRoom = 16;

// Writes the shortest decimal text of `value` at `out` (see displayNumber) and gives its end.
char* putNumber(char* out, float value)
{
    // Infinities and NaN cannot be written, so they raise error 6.
    if (!std::isfinite(value)) {
        platform::raiseError(6);
    }
    // Positions are mostly whole drawing units: below ten million a whole number's digits are
    // its shortest text.
    if (std::fabs(value) < 1e7f) {
        // The cast truncates, so the comparison proves the value whole: 250.0f prints "250", while
        // 12.5f truncates to 12, differs and falls through.
        const auto whole = static_cast<qint32>(value);
        if (static_cast<float>(whole) == value) {
            return std::to_chars(out, out + NumberRoom, whole).ptr;
        }
    }
    // The shortest digits that read back as the same float, then laid out as the chart lists
    // have always written numbers: plain up to seven whole digits and down to 0.0001, the
    // exponent form beyond.
    char sci[32];
    // Without a precision, to_chars gives the fewest digits that read back as the same float, e.g.
    // 0.1f gives "1e-01".
    const char* const sciEnd =
        std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific).ptr;
    const char* e = std::find(static_cast<const char*>(sci), sciEnd, 'e');
    char digits[16];
    int n = 0;
    bool negative = false;
    // The mantissa's sign and point are stripped: "-1.25e+02" leaves digits "125", marked
    // negative.
    for (const char* c = sci; c < e; ++c) {
        if (*c == '-') {
            negative = true;
        } else if (*c != '.') {
            digits[n++] = *c;
        }
    }
    int exponent = 0;
    // The '+' is skipped because from_chars reads no leading plus sign.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), sciEnd, exponent);
    // Trailing zeros are dropped, keeping at least one digit for the exponent form.
    while (n > 1 && digits[n - 1] == '0') {
        --n;
    }

    if (negative) {
        *out++ = '-';
    }
    // Values of ten million or more, or below 0.0001, take the exponent form with at least two
    // exponent digits: 1.5e8 gives "1.5E+08" and 1.25e-5 gives "1.25E-05".
    if (exponent >= 7 || exponent < -4) {
        *out++ = digits[0];
        if (n > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + n, out);
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const int size = exponent < 0 ? -exponent : exponent;
        if (size < 10) {
            *out++ = '0';
        }
        return std::to_chars(out, out + 4, size).ptr;
    }
    if (exponent >= 0) {
        // The first exponent + 1 digits are the whole part: digits "12345" with exponent 2 give
        // "123.45".
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) {
            *out++ = i < n ? digits[i] : '0';
        }
        if (n > whole) {
            *out++ = '.';
            out = std::copy(digits + whole, digits + n, out);
        }
        return out;
    }
    *out++ = '.';
    out = std::fill_n(out, -exponent - 1, '0');
    return std::copy(digits, digits + n, out);
}

char* putNumber(char* out, qint32 value)
{
    return std::to_chars(out, out + NumberRoom, value).ptr;
}

// A number field with its style's blank.
template <class Number> char* putField(char* out, Number value, NumberStyle style)
{
    // LeadingBlank puts a space where a minus sign would stand, so 5 gives " 5" and -5 gives "-5".
    if (style == NumberStyle::LeadingBlank && !(value < 0)) {
        *out++ = ' ';
    }
    return putNumber(out, value);
}

// The fields of a line from its second on: ",x1,y1,x2,y2,colour" for shapes, ",x,y,colour"
// for points.
constexpr int ShapeRoom = 1 + 5 * (1 + 1 + NumberRoom) + 2;

char* putShape(char* out, char code, float x1, float y1, float x2, float y2, qint32 colour,
               NumberStyle style)
{
    *out++ = code;
    for (const float v : {x1, y1, x2, y2}) {
        *out++ = ',';
        out = putField(out, v, style);
    }
    *out++ = ',';
    return putField(out, colour, style);
}

char* putPoint(char* out, char code, float x, float y, qint32 colour, NumberStyle style)
{
    *out++ = code;
    *out++ = ',';
    out = putField(out, x, style);
    *out++ = ',';
    out = putField(out, y, style);
    *out++ = ',';
    return putField(out, colour, style);
}

// The fields of a text line before its text: "T,size,x,y,".
char* putTextStart(char* out, char code, float size, float x, float y, NumberStyle style)
{
    *out++ = code;
    for (const float v : {size, x, y}) {
        *out++ = ',';
        out = putField(out, v, style);
    }
    *out++ = ',';
    return out;
}

QString latin1(const char* begin, const char* end)
{
    // Every byte the put functions write is ASCII, so Latin-1 reads it unchanged.
    return QString::fromLatin1(begin, end - begin);
}

} // namespace

QString displayNumber(float value)
{
    char text[NumberRoom];
    return latin1(text, putNumber(text, value));
}

QString displayText(const QString& text)
{
    // Commas become semicolons so that the text stays one field ("A,B" gives "A;B"). Control
    // characters become blanks so that the element stays one line.
    QString t = text;
    for (QChar& c : t) {
        if (c == u',') {
            c = u';';
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = u' ';
        }
    }
    return t;
}

QString textLine(TextCode code, float size, float x, float y, const QString& text, qint32 colour,
                 NumberStyle style)
{
    // start holds the code and three fields with their commas; end holds the comma and the colour.
    char start[4 * (1 + 1 + NumberRoom)];
    char end[2 + NumberRoom];
    end[0] = ',';
    // Unlike DisplayList::text, this gives the text as a QString, without the CP1252 conversion.
    return latin1(start, putTextStart(start, char(code), size, x, y, style)) + displayText(text) +
           latin1(end, putField(end + 1, colour, style));
}

QString boxLine(BoxCode code, float x1, float y1, float x2, float y2, qint32 colour,
                NumberStyle style)
{
    char line[ShapeRoom];
    return latin1(line, putShape(line, char(code), x1, y1, x2, y2, colour, style));
}

QString lineLine(LineCode code, float x1, float y1, float x2, float y2, qint32 colour,
                 NumberStyle style)
{
    char line[ShapeRoom];
    return latin1(line, putShape(line, char(code), x1, y1, x2, y2, colour, style));
}

QString pointLine(PointCode code, float x, float y, qint32 colour, NumberStyle style)
{
    char line[ShapeRoom];
    return latin1(line, putPoint(line, char(code), x, y, colour, style));
}

QString displayListPath(const QString& dataFolder)
{
    return platform::joinPath(dataFolder, DisplayListFileName);
}

std::optional<DisplayListMode> displayListModeFor(bool noPlotFile, int splitPart, int callerCode)
{
    // With NoPlotFile set, nothing is recorded and no file is opened.
    if (noPlotFile) {
        return std::nullopt;
    }
    // The lower half of a split screen adds to the list the upper half wrote.
    if (splitPart == 2) {
        return DisplayListMode::Append;
    }
    // Caller codes 0 and 1 start a new list; later charts of a superimposition add to it.
    return callerCode < 2 ? DisplayListMode::Rewrite : DisplayListMode::Append;
}

// ---------------------------------------------------------------------------------------------
// Writing

DisplayList DisplayList::open(const QString& path, DisplayListMode mode)
{
    // Rewrite opens the file as scratch output; Append adds to what it holds.
    return DisplayList(platform::TextFile::open(path, mode == DisplayListMode::Rewrite
                                                          ? platform::TextFile::ScratchOutput
                                                          : platform::TextFile::Append));
}

DisplayList::DisplayList(platform::TextFile file) : file_(std::move(file))
{
    // Lines are gathered in this buffer, which room() grows as needed.
    lines_.resize(InitialRoom);
}

DisplayList::~DisplayList()
{
    // What was drawn before a failure stays recorded, as far as the file keeps it; lines still
    // held back were never settled and are left out.
    dropHeldLines();
    try {
        flush();
    } catch (...) {
        // Nobody to report to here.
    }
}

DisplayList::DisplayList(DisplayList&& other) noexcept
    : file_(std::move(other.file_)), lines_(std::move(other.lines_)), used_(other.used_),
      heldFrom_(other.heldFrom_)
{
    // Zeroing the source's count stops its destructor from writing the same lines again.
    other.used_ = 0;
    other.heldFrom_.reset();
}

DisplayList& DisplayList::operator=(DisplayList&& other) noexcept
{
    if (this != &other) {
        // This list's own lines go to its own file before the other's file and buffer are taken
        // over.
        dropHeldLines();
        try {
            flush();
        } catch (...) {
        }
        file_ = std::move(other.file_);
        lines_ = std::move(other.lines_);
        used_ = other.used_;
        heldFrom_ = other.heldFrom_;
        other.used_ = 0;
        other.heldFrom_.reset();
    }
    return *this;
}

char* DisplayList::room(std::size_t size)
{
    if (used_ + size > lines_.size()) {
        // The buffer at least doubles, so repeated lines grow it in few steps. The pointer
        // returned is only valid until the next call that grows it.
        lines_.resize(std::max(2 * lines_.size(), used_ + size));
    }
    return lines_.data() + used_;
}

void DisplayList::endLine(char* end)
{
    *end++ = '\r';
    *end++ = '\n';
    used_ = std::size_t(end - lines_.data());
}

void DisplayList::flush()
{
    // A flush releases any hold, so lines held back until now are written too.
    heldFrom_.reset();
    if (used_ > 0 && file_.isOpen()) {
        const std::size_t size = used_;
        // The count is cleared before the write, so lines a failed write lost are not offered to
        // the file a second time.
        used_ = 0;
        file_.printBytes(lines_.data(), qsizetype(size));
    }
    // Without an open file, the gathered lines are discarded.
    used_ = 0;
}

void DisplayList::text(TextCode code, float size, float x, float y, const QString& text,
                       qint32 colour)
{
    if (!isOpen()) {
        return;
    }
    // The text is cleaned, then converted to CP1252 bytes; the room covers the leading fields,
    // these bytes, the colour and CR LF.
    const QByteArray bytes = platform::toCp1252(displayText(text));
    char* out = putTextStart(room(4 * (2 + NumberRoom) + std::size_t(bytes.size()) + NumberRoom),
                             char(code), size, x, y, NumberStyle::Plain);
    out = std::copy(bytes.constBegin(), bytes.constEnd(), out);
    *out++ = ',';
    endLine(putNumber(out, colour));
}

void DisplayList::box(BoxCode code, float x1, float y1, float x2, float y2, qint32 colour)
{
    if (isOpen()) {
        // Boxes and lines share one layout; only the code letter tells them apart.
        endLine(putShape(room(ShapeRoom), char(code), x1, y1, x2, y2, colour, NumberStyle::Plain));
    }
}

void DisplayList::line(LineCode code, float x1, float y1, float x2, float y2, qint32 colour)
{
    if (isOpen()) {
        endLine(putShape(room(ShapeRoom), char(code), x1, y1, x2, y2, colour, NumberStyle::Plain));
    }
}

void DisplayList::point(PointCode code, float x, float y, qint32 colour)
{
    if (isOpen()) {
        endLine(putPoint(room(ShapeRoom), char(code), x, y, colour, NumberStyle::Plain));
    }
}

// The line is written as given, uncleaned: a comma or line break in it changes how it reads back.
void DisplayList::write(const QString& line)
{
    if (isOpen()) {
        const QByteArray bytes = platform::toCp1252(line);
        endLine(std::copy(bytes.constBegin(), bytes.constEnd(),
                          room(std::size_t(bytes.size()) + 2)));
    }
}

void DisplayList::holdLines()
{
    // A second holdLines moves the mark to the current end.
    heldFrom_ = used_;
}

void DisplayList::dropHeldLines()
{
    if (heldFrom_) {
        // The mark stays set, so later lines can be dropped back to the same point again.
        used_ = *heldFrom_;
    }
}

void DisplayList::releaseHeldLines()
{
    heldFrom_.reset();
}

void DisplayList::close()
{
    if (!isOpen()) {
        return;
    }
    // When the flush fails, the file is discarded and the error is passed on; the file is only
    // closed after a successful flush.
    try {
        flush();
    } catch (...) {
        file_.discard();
        throw;
    }
    file_.close();
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

QString withoutBlanks(const QString& field)
{
    QString t = field;
    t.remove(u' ');
    return t;
}

// A number field read leniently: no number reads as 0; a value beyond a float raises 6.
float lenientFloat(const QString& field)
{
    return platform::CSng(platform::Val(field));
}

qint32 lenientColour(const QString& field)
{
    // The value read is converted with CLng, so a fractional colour is rounded.
    return platform::CLng(platform::Val(field));
}

bool isTextCode(char c)
{
    return c == 'T' || c == 'S' || c == 'Z';
}

} // namespace

std::optional<DisplayElement> parseDisplayLine(const QString& line)
{
    QStringList fields = line.split(u',');
    // Blanks are removed and the letter upper-cased, so " t" reads as T.
    const QString codeField = platform::UCase(withoutBlanks(fields[0]));
    // A code field of any length but one gives 0, which is no known code.
    const char code = codeField.size() == 1 ? codeField[0].toLatin1() : 0;
    const bool known =
        code != 0 && std::string_view("TSZBCFXLMHDEVPK").find(code) != std::string_view::npos;
    // More than six fields are allowed only for a known text code; any other code raises 9, even
    // one that would otherwise be skipped.
    if (fields.size() > 6) {
        if (!isTextCode(code) || !known) {
            platform::raiseError(9);
        }
        // A list written before texts were cleaned: the text ran on over further fields.
        const QString colour = fields.last();
        // The middle fields are rejoined as the text: "T,8,10,20,A,B,255" gives the text "A,B" and
        // the colour "255".
        const QString text = fields.mid(4, fields.size() - 5).join(u',');
        fields = fields.mid(0, 4);
        fields << text << colour;
    }
    if (!known) {
        // Lines with an unknown code are skipped, not treated as errors.
        return std::nullopt;
    }
    // Short lines are padded, so missing numbers read as empty fields.
    while (fields.size() < 6) {
        fields.append(QString());
    }
    // Only the text of a line that starts with an upper-case "T" keeps its blanks.
    const bool keepTextBlanks = line.startsWith(u'T');
    for (int k = 0; k < 6; ++k) {
        if (!(k == 4 && keepTextBlanks)) {
            fields[k] = withoutBlanks(fields[k]);
        }
    }

    DisplayElement e;
    e.code = code;
    if (isTextCode(code)) {
        e.size = lenientFloat(fields[1]);
        e.x1 = lenientFloat(fields[2]);
        e.y1 = lenientFloat(fields[3]);
        e.text = fields[4];
        // Only a T line's colour is converted strictly, without Val's leniency.
        e.colour = code == 'T' ? platform::CLng(fields[5]).value() : lenientColour(fields[5]);
    } else if (code == 'P' || code == 'K') {
        e.x1 = lenientFloat(fields[1]);
        e.y1 = lenientFloat(fields[2]);
        e.colour = lenientColour(fields[3]);
    } else {
        e.x1 = lenientFloat(fields[1]);
        e.y1 = lenientFloat(fields[2]);
        e.x2 = lenientFloat(fields[3]);
        e.y2 = lenientFloat(fields[4]);
        e.colour = lenientColour(fields[5]);
    }
    return e;
}

DisplayListContents readDisplayList(const QString& path)
{
    DisplayListContents contents;
    // The file is opened for input only.
    platform::TextFile file = platform::TextFile::open(path, platform::TextFile::Input);
    while (!file.eof()) {
        const QString line = file.lineInput();
        try {
            if (std::optional<DisplayElement> e = parseDisplayLine(line)) {
                contents.elements.push_back(std::move(*e));
            }
        } catch (const platform::RuntimeError&) {
            contents.formatInvalid = true;
            return contents;
        }
    }
    // A file with no known element, such as an empty one, also counts as invalid.
    contents.formatInvalid = contents.elements.empty();
    return contents;
}

} // namespace painter
