// Drawing surfaces: the one drawing model shared by picture boxes, window canvases and the
// printer, so the chart painter and the page prints draw on any of them through one interface.
//
// A Surface holds the drawing state (scale, colours, pen, font, current position) and draws
// lines, boxes, dots and text through it onto its device. What it promises:
// - Scale: mode 0 user, 1 twips, 3 pixels. A position maps linearly onto the drawing area and
//   lands on the nearest device pixel; lines and boxes are not antialiased. Setting ScaleLeft,
//   ScaleTop, ScaleWidth or ScaleHeight, or calling scale(), switches to the user mode; negative
//   sizes turn an axis round. A user scale keeps its values when the drawing area is resized.
// - Pen: DrawWidth in device pixels; DrawStyle 0 solid, 1 dash, 2 dot, 3 dash-dot,
//   4 dash-dot-dot, 5 none, 6 solid, applied at width 1 only (wider lines are solid); DrawMode
//   1-16 as the forms runtime's raster operations (13 copy, 7 XOR, 15 merge), so drawing the same
//   line or box twice in XOR restores the pixels, dotted ones included. Devices without raster
//   operations (the printer) draw every mode as copy.
// - Text: CurrentX/CurrentY is the top-left corner of the next text; text is drawn transparently
//   in ForeColor, in copy mode whatever DrawMode. Metrics are the device's: advance width and
//   line spacing.
// - Recording: with recording on, every operation is also written as one text line in the
//   printer log's format (see below), so tests can compare what was drawn without pixels.
// - Errors: 380 for a value the surface refuses (a scale size of 0, a font size <= 0 or > 2048,
//   an unknown mode or style); a surface whose positions are 16-bit (picture boxes) raises 6 for a
//   position outside -32768..32767; the device may raise its own (480 image, 482 printer).
//
// Log lines (positions as the caller gave them in scale units; the printer gives twips from the
// top-left corner of its printable area):
//   line X1 Y1 X2 Y2 C | box X1 Y1 X2 Y2 C | fill X1 Y1 X2 Y2 C | dot X Y C | text X Y C "text"
//   pen width W style S mode M   (before a line, box, fill or dot, when it changed)
//   font "Name" SIZE [bold] [italic]   (before a text, when it changed)
//   cls C; the printer adds: doc N "target", page N orientation O, end
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class QPaintDevice;
class QColor;

namespace platform {

class Surface
{
public:
    enum ScaleMode { UserScale = 0, TwipsScale = 1, PixelScale = 3 };
    // What line() draws: a line, an outline box, or a box filled in the line's colour.
    enum class Shape { Line, Box, BoxFilled };

    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // ---- scale ----
    int scaleMode() const { return mode_; }
    // 0 keeps the current scale values as a user scale; 1 and 3 put the origin at the top-left
    // corner. Other values raise 380.
    void setScaleMode(int mode);
    double scaleLeft() const;
    double scaleTop() const;
    // The drawing area's size in scale units.
    double scaleWidth() const;
    double scaleHeight() const;
    // Each switches to the user scale, the other values staying; a size of 0 raises 380.
    void setScaleLeft(double left);
    void setScaleTop(double top);
    void setScaleWidth(double width);
    void setScaleHeight(double height);
    // User scale with (x1, y1) at the top-left corner and (x2, y2) at the bottom-right one;
    // raises 380 when x1 = x2 or y1 = y2.
    void scale(double x1, double y1, double x2, double y2);

    // ---- colours and pen (colour numbers red + 256 * green + 65536 * blue) ----
    int foreColor() const { return foreColor_; }
    void setForeColor(int color) { foreColor_ = color & 0xFFFFFF; }
    int backColor() const { return backColor_; }
    // Clears the surface to the new colour (as cls()).
    void setBackColor(int color);
    int drawWidth() const { return drawWidth_; }
    // 1 to 32767, else 380.
    void setDrawWidth(int width);
    int drawStyle() const { return drawStyle_; }
    // 0 to 6, else 380.
    void setDrawStyle(int style);
    int drawMode() const { return drawMode_; }
    // 1 to 16, else 380.
    void setDrawMode(int mode);

    // ---- current position, in scale units ----
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // ---- drawing ----
    // A line, an outline box or a filled box between (x1, y1) and (x2, y2), both ends and
    // corners included, in `color` or ForeColor. CurrentX/CurrentY become (x2, y2).
    void line(double x1, double y1, double x2, double y2, std::optional<int> color = {},
              Shape shape = Shape::Line);
    // The same from CurrentX/CurrentY.
    void lineTo(double x2, double y2, std::optional<int> color = {}, Shape shape = Shape::Line);
    // A dot of DrawWidth at (x, y) in `color` or ForeColor; CurrentX/CurrentY become (x, y).
    void pset(double x, double y, std::optional<int> color = {});
    // Clears to BackColor; CurrentX/CurrentY go to ScaleLeft/ScaleTop.
    void cls();

    // ---- text ----
    // Draws `text` with its top-left corner at CurrentX/CurrentY. With `newline` CurrentX returns
    // to ScaleLeft and CurrentY moves down by the text's height; without it CurrentX moves right
    // by the text's width.
    void print(const QString& text, bool newline = true);
    // print(text, false) of a text whose width in the current font the caller has measured
    // already: CurrentX moves right by `width`. A long print measures each text once.
    void printMeasured(const QString& text, double width);
    // Size of a text in scale units in the current font: the widest line's advance, and the line
    // spacing times the number of lines.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // An unknown family is substituted by the font system, without error; reads give back what
    // was set.
    QString fontName() const { return fontName_; }
    void setFontName(const QString& name);
    double fontSize() const { return fontSize_; }
    // Points; raises 380 for a size <= 0 or > 2048.
    void setFontSize(double points);
    bool fontBold() const { return font_.bold(); }
    void setFontBold(bool bold);
    bool fontItalic() const { return font_.italic(); }
    void setFontItalic(bool italic);

    // ---- recording ----
    // While on, each operation appends its log line; turning it on starts a new log.
    void setRecording(bool on);
    bool recording() const { return recording_; }
    const QStringList& recordedLog() const { return log_; }
    void clearRecordedLog() { log_.clear(); }

protected:
    Surface();

    // Device hooks.
    // An active painter on the device, begun when needed; may raise the device's error. Between
    // calls the surface assumes the painter keeps the state it set, until painterBegun().
    virtual QPainter* devicePainter() = 0;
    // The drawing area in device pixels.
    virtual QSize deviceSize() const = 0;
    // Twips per device pixel across and down.
    virtual double twipsPerDeviceX() const = 0;
    virtual double twipsPerDeviceY() const = 0;
    // The device the font metrics are taken on (same resolution as the painting).
    virtual QPaintDevice* metricsDevice() const = 0;
    // Called after every drawing operation.
    virtual void drawn() {}
    // Fills the whole device with `color`; the printer has nothing to clear.
    virtual void clearDevice(const QColor& color);
    // Device pixels per dash unit, so dashes keep their look on fine devices.
    virtual double dashUnit() const { return 1; }
    // A position as the log gives it.
    virtual QPointF logPoint(double x, double y) const { return {x, y}; }
    // Takes one log line; the default appends it to the recorded log.
    virtual void writeLog(const QString& line);

    // For the devices: a new painter was begun (its state is unknown); the drawing area changed
    // size or resolution; a device log other than the recording is on or off.
    void painterBegun(QPainter* painter);
    void deviceChanged() const;
    // For a device whose drawing area changed from `from` to `to` pixels (a page turned round):
    // a user scale keeps the size of its units, so ScaleWidth/ScaleHeight follow the new area.
    void keepUnits(QSize from, QSize to);
    void setDeviceLogging(bool on) { deviceLogging_ = on; }
    // Whether DrawMode's raster operations apply (else everything draws as copy); whether
    // positions are 16-bit (outside -32768..32767 raises 6).
    void setRasterOps(bool on) { rasterOps_ = on; }
    void setPositions16Bit(bool on) { positions16Bit_ = on; }
    // The starting BackColor, set without clearing.
    void presetBackColor(int color) { backColor_ = color & 0xFFFFFF; }
    // Whether any log (the recording or the device's own) takes lines.
    bool logging() const { return recording_ || deviceLogging_; }
    // The next text and line repeat the font and pen lines in the log.
    void restartLogState();
    // Device pixel (not rounded) of a position, and back.
    double toDeviceX(double x) const;
    double toDeviceY(double y) const;
    double fromDeviceX(double px) const;
    double fromDeviceY(double py) const;
    // Number text of the log: at most two decimals, no exponent for ordinary values.
    static QString logNumber(double value);

private:
    struct Transform
    {
        double kx = 1; // device pixels per unit
        double ky = 1;
        QSize size; // of the drawing area the user scale was worked out for
        bool valid = false;
    };
    const Transform& transform() const;
    void check16(double x, double y) const
    {
        if (positions16Bit_ && (x < -32768 || x > 32767 || y < -32768 || y > 32767)) {
            overflow();
        }
    }
    [[noreturn]] static void overflow();
    void applyPen(QPainter* painter, int color, bool forText);
    void applyMode(QPainter* painter, int mode);
    void applyFont(QPainter* painter);
    // The drawing and the log line of print, CurrentX and CurrentY left as they are.
    void drawText(const QString& text);
    const QFontMetricsF& metrics() const;
    void logPen();
    void logShape(const char* kind, double x1, double y1, double x2, double y2, int color);
    void fontChanged();

    bool rasterOps_ = true;
    bool positions16Bit_ = false;
    int mode_ = TwipsScale;
    double left_ = 0;
    double top_ = 0;
    double width_ = 0; // user scale only
    double height_ = 0;
    mutable Transform transform_;

    int foreColor_ = 0;
    int backColor_ = 0xFFFFFF;
    int drawWidth_ = 1;
    int drawStyle_ = 0;
    int drawMode_ = 13;
    double currentX_ = 0;
    double currentY_ = 0;

    QFont font_;
    QString fontName_;
    double fontSize_ = 0;
    int fontSerial_ = 0;
    mutable std::optional<QFontMetricsF> metrics_;

    // What the painter was last given, to set only what changed.
    QPainter* painter_ = nullptr;
    bool penValid_ = false;
    int penColor_ = 0;
    int penWidth_ = 0;
    int penStyle_ = 0;
    int painterMode_ = -1;
    int painterFont_ = -1;

    bool recording_ = false;
    bool deviceLogging_ = false;
    QStringList log_;
    QString loggedPen_;
    QString loggedFont_;
};

} // namespace platform
