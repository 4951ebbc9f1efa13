#include "painter/displaylist.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/values.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace painter {

QString displayNumber(float value)
{
    if (!std::isfinite(value)) {
        platform::raiseError(6);
    }
    if (value == 0) {
        return QStringLiteral("0");
    }
    // The shortest digits that read back as the same float, then laid out as the chart lists
    // have always written numbers: plain up to seven whole digits and down to 0.0001, the
    // exponent form beyond.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string_view sci(buf, res.ptr - buf);
    const std::size_t e = sci.find('e');
    bool negative = false;
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c == '-') {
            negative = true;
        } else if (c != '.') {
            digits += c;
        }
    }
    int exponent = 0;
    const std::string_view expText = sci.substr(e + 1);
    std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                    expText.data() + expText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string out = negative ? "-" : "";
    const int n = int(digits.size());
    if (exponent >= 7 || exponent < -4) {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) {
            out += '0';
        }
        out += std::to_string(a);
    } else if (exponent >= 0) {
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i) {
            out += i < n ? digits[i] : '0';
        }
        if (n > whole) {
            out += '.';
            out.append(digits, whole);
        }
    } else {
        out += '.';
        out.append(std::size_t(-exponent - 1), '0');
        out += digits;
    }
    return QString::fromLatin1(out);
}

QString displayText(const QString& text)
{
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

namespace {

QString number(float value, NumberStyle style)
{
    const QString t = displayNumber(value);
    return style == NumberStyle::LeadingBlank && !t.startsWith(u'-') ? u' ' + t : t;
}

QString number(qint32 value, NumberStyle style)
{
    const QString t = QString::number(value);
    return style == NumberStyle::LeadingBlank && value >= 0 ? u' ' + t : t;
}

QString shapeLine(char code, float x1, float y1, float x2, float y2, qint32 colour,
                  NumberStyle style)
{
    return QChar::fromLatin1(code) + u',' + number(x1, style) + u',' + number(y1, style) + u',' +
           number(x2, style) + u',' + number(y2, style) + u',' + number(colour, style);
}

} // namespace

QString textLine(TextCode code, float size, float x, float y, const QString& text, qint32 colour,
                 NumberStyle style)
{
    return QChar::fromLatin1(char(code)) + u',' + number(size, style) + u',' + number(x, style) +
           u',' + number(y, style) + u',' + displayText(text) + u',' + number(colour, style);
}

QString boxLine(BoxCode code, float x1, float y1, float x2, float y2, qint32 colour,
                NumberStyle style)
{
    return shapeLine(char(code), x1, y1, x2, y2, colour, style);
}

QString lineLine(LineCode code, float x1, float y1, float x2, float y2, qint32 colour,
                 NumberStyle style)
{
    return shapeLine(char(code), x1, y1, x2, y2, colour, style);
}

QString pointLine(PointCode code, float x, float y, qint32 colour, NumberStyle style)
{
    return QChar::fromLatin1(char(code)) + u',' + number(x, style) + u',' + number(y, style) +
           u',' + number(colour, style);
}

QString displayListPath(const QString& dataFolder)
{
    return platform::joinPath(dataFolder, DisplayListFileName);
}

std::optional<DisplayListMode> displayListModeFor(bool noPlotFile, int splitPart, int callerCode)
{
    if (noPlotFile) {
        return std::nullopt;
    }
    if (splitPart == 2) {
        return DisplayListMode::Append;
    }
    return callerCode < 2 ? DisplayListMode::Rewrite : DisplayListMode::Append;
}

// ---------------------------------------------------------------------------------------------
// Writing

DisplayList DisplayList::open(const QString& path, DisplayListMode mode)
{
    return DisplayList(platform::TextFile::open(path, mode == DisplayListMode::Rewrite
                                                          ? platform::TextFile::ScratchOutput
                                                          : platform::TextFile::Append));
}

void DisplayList::text(TextCode code, float size, float x, float y, const QString& text,
                       qint32 colour)
{
    if (isOpen()) {
        putLine(textLine(code, size, x, y, text, colour));
    }
}

void DisplayList::box(BoxCode code, float x1, float y1, float x2, float y2, qint32 colour)
{
    if (isOpen()) {
        putLine(boxLine(code, x1, y1, x2, y2, colour));
    }
}

void DisplayList::line(LineCode code, float x1, float y1, float x2, float y2, qint32 colour)
{
    if (isOpen()) {
        putLine(lineLine(code, x1, y1, x2, y2, colour));
    }
}

void DisplayList::point(PointCode code, float x, float y, qint32 colour)
{
    if (isOpen()) {
        putLine(pointLine(code, x, y, colour));
    }
}

void DisplayList::write(const QString& line)
{
    if (isOpen()) {
        putLine(line);
    }
}

void DisplayList::putLine(const QString& line)
{
    if (held_) {
        held_->append(line);
    } else {
        file_.printLine(line);
    }
}

void DisplayList::holdLines()
{
    releaseHeldLines();
    held_ = QStringList();
}

void DisplayList::dropHeldLines()
{
    if (held_) {
        held_->clear();
    }
}

void DisplayList::releaseHeldLines()
{
    if (!held_) {
        return;
    }
    const QStringList lines = std::move(*held_);
    held_.reset();
    if (isOpen()) {
        for (const QString& line : lines) {
            file_.printLine(line);
        }
    }
}

void DisplayList::close()
{
    if (isOpen()) {
        releaseHeldLines();
    }
    held_.reset();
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
    const QString codeField = platform::UCase(withoutBlanks(fields[0]));
    const char code = codeField.size() == 1 ? codeField[0].toLatin1() : 0;
    const bool known =
        code != 0 && std::string_view("TSZBCFXLMHDEVPK").find(code) != std::string_view::npos;
    if (fields.size() > 6) {
        if (!isTextCode(code) || !known) {
            platform::raiseError(9);
        }
        // A list written before texts were cleaned: the text ran on over further fields.
        const QString colour = fields.last();
        const QString text = fields.mid(4, fields.size() - 5).join(u',');
        fields = fields.mid(0, 4);
        fields << text << colour;
    }
    if (!known) {
        return std::nullopt;
    }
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
    contents.formatInvalid = contents.elements.empty();
    return contents;
}

} // namespace painter
