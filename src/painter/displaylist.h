// The chart display list: every element drawn on the chart, one line each, in the text file
// TCht.Tmp of the data folder, from which charts are printed, saved and shown again.
//
// A line is a code letter and comma-separated fields, six in all (four for the points P and
// K), ended by CR LF. Numbers are written as the shortest decimal text that reads back as the
// same single-precision value, "." as the point and no "0" before it (".1", "1E-05",
// "123456.7"); colours as their colour values. Free text never holds a comma or a line break
// (commas become ";", control characters blanks), so a text can never add a field or a line.
// The reader takes every line as the charts have always been read (blanks dropped except in
// the text of a "T" line, lenient numbers), and still reads lists written before texts were
// cleaned: a text line with more than six fields takes its last field as the colour and the
// fields between as the text.
#pragma once

#include "platform/textfile.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace painter {

inline constexpr QLatin1String DisplayListFileName("TCht.Tmp");

// Text in font 1 (T), in font 2 (S), and the program's mark in font 1 bold and italic (Z).
enum class TextCode : char { T = 'T', S = 'S', Z = 'Z' };
// Box outline (B); filled boxes (C, F, X).
enum class BoxCode : char { B = 'B', C = 'C', F = 'F', X = 'X' };
// Lines: normal width (L, M), at the printing line width (H), dashed (D, E), dotted (V).
enum class LineCode : char { L = 'L', M = 'M', H = 'H', D = 'D', E = 'E', V = 'V' };
// Points: at the printing line width (P), with line width 3 (K).
enum class PointCode : char { P = 'P', K = 'K' };

// How number fields are written: plain, or with the blank before a value not below 0 that
// the chart window's drawing tools leave in place. Readers take both alike.
enum class NumberStyle { Plain, LeadingBlank };

// The shortest decimal text of `value` that reads back as the same single-precision value
// (see above). A value that is not finite raises 6.
QString displayNumber(float value);

// `text` made safe for a text field: "," becomes ";", and every control character (line
// breaks, NUL, Ctrl+Z, ...) a blank.
QString displayText(const QString& text);

// The lines, without their line end.
QString textLine(TextCode code, float size, float x, float y, const QString& text, qint32 colour,
                 NumberStyle style = NumberStyle::Plain);
QString boxLine(BoxCode code, float x1, float y1, float x2, float y2, qint32 colour,
                NumberStyle style = NumberStyle::Plain);
QString lineLine(LineCode code, float x1, float y1, float x2, float y2, qint32 colour,
                 NumberStyle style = NumberStyle::Plain);
QString pointLine(PointCode code, float x, float y, qint32 colour,
                  NumberStyle style = NumberStyle::Plain);

// ChtDataPath + TCht.Tmp.
QString displayListPath(const QString& dataFolder);

enum class DisplayListMode {
    Rewrite, // a fresh chart: the list starts empty
    Append,  // the second chart of a split screen, a further superimposed chart, later panels
};

// How the painter opens the list: not at all while recording is off (`noPlotFile`); for
// appending for the second part of a split screen (`splitPart` 2); rewritten for an ordinary
// chart and the first superimposed one (`callerCode` below 2); appended to otherwise.
std::optional<DisplayListMode> displayListModeFor(bool noPlotFile, int splitPart, int callerCode);

// The list open for writing. A closed list (the default) writes nothing, which is how a
// drawing with recording off goes. Errors are the platform's (61 for a full disk, ...).
class DisplayList
{
public:
    DisplayList() = default;
    // Writes what is still pending (see close()), swallowing errors; an Output list left
    // open by a failure keeps the old file, as the text file does.
    ~DisplayList();
    DisplayList(DisplayList&& other) noexcept;
    DisplayList& operator=(DisplayList&& other) noexcept;
    DisplayList(const DisplayList&) = delete;
    DisplayList& operator=(const DisplayList&) = delete;

    // Opens `path` (found without case). A rewritten list replaces the old file only when it
    // is closed; until then, and after a failure, the old list stays as it was.
    static DisplayList open(const QString& path, DisplayListMode mode);

    bool isOpen() const { return file_.isOpen(); }

    void text(TextCode code, float size, float x, float y, const QString& text, qint32 colour);
    void box(BoxCode code, float x1, float y1, float x2, float y2, qint32 colour);
    void line(LineCode code, float x1, float y1, float x2, float y2, qint32 colour);
    void point(PointCode code, float x, float y, qint32 colour);
    // A line built by one of the builders above.
    void write(const QString& line);

    // Lines written from now on are held back, so that a drawing which starts over can take
    // back what it recorded since: dropHeldLines() forgets them, releaseHeldLines() keeps them
    // and ends the holding, and so does close().
    void holdLines();
    void dropHeldLines();
    void releaseHeldLines();

    // Writes the lines and closes the list; closing a closed list does nothing. The lines are
    // formatted straight into bytes as they come and reach the file here, in one write.
    void close();

private:
    static constexpr std::size_t InitialRoom = 64 * 1024;

    explicit DisplayList(platform::TextFile file);
    // Room for `size` more bytes after the pending lines.
    char* room(std::size_t size);
    // Ends the line written up to `end` (inside the room asked for) with CR LF.
    void endLine(char* end);
    void flush();

    platform::TextFile file_;
    std::vector<char> lines_; // pending lines: the first used_ bytes
    std::size_t used_ = 0;
    std::optional<std::size_t> heldFrom_; // where the held lines start in lines_
};

// One element read back. Texts (T, S, Z) use size, x1, y1, text and colour; boxes and lines
// x1, y1, x2, y2 and colour; points x1, y1 and colour.
struct DisplayElement
{
    char code = 0; // upper case
    float size = 0;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    QString text;
    qint32 colour = 0;
};

// One line of a list: its element; no value for a line whose code is none of the above. A
// line of more than six fields (other than a text line) raises 9, the colour of a "T" line
// that is not a number raises 13, and a number beyond its field's range raises 6.
std::optional<DisplayElement> parseDisplayLine(const QString& line);

inline constexpr QLatin1String SavedChartTitle("Show Saved Chart");
inline constexpr QLatin1String
    SavedChartInvalidMessage("There is problem displaying this chart - format invalid.");

struct DisplayListContents
{
    std::vector<DisplayElement> elements; // in file order, up to a bad line
    bool formatInvalid = false; // a bad line stopped the reading, or no line had a known code
};

// Every element of the list at `path` (found without case), for replaying a saved chart or
// printing. Raises the platform's errors for a file that cannot be read (53 when missing).
DisplayListContents readDisplayList(const QString& path);

} // namespace painter
