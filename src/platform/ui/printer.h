// The printer: the Surface drawing model in twips on the system's default printer, or on PDF
// files when there is none, so every print of the program draws as it draws on the screen.
//
// What it promises:
// - Coordinates: twips from the top-left corner of the printable area; ScaleLeft/ScaleTop move
//   the origin (the margins; negative values move the drawing right and down); ScaleWidth and
//   ScaleHeight read the printable size and may be set (a user scale). Output outside the
//   printable area is clipped. Positions are not limited to 16 bits. DrawWidth is in device
//   dots; DrawMode always draws as copy.
// - Document: begins with the first output (text, line, box, dot, newPage()); endDoc() hands it
//   to the printer; copies are separate documents. newPage() and endDoc() put CurrentX and
//   CurrentY back at ScaleLeft/ScaleTop. Drawing state (scale, font, pen, colour) carries over
//   from one document to the next.
// - Orientation 1 portrait, 2 landscape: while a document is open a change takes effect from
//   the next page; otherwise at once, and the sizes read change with it.
// - A printer that has no colour prints in gray scale.
// - Backends: the default printer of the system. With none, or with LUMO_PRINTER=pdf, each
//   document becomes print-NNN.pdf (the next free number) in LUMO_PRINT_DIR, else in the folder
//   given to setDefaultFolder (the program gives its chtmisc folder), else the current folder,
//   each found without regard to case as far as it exists (the folders missing are made):
//   A4 at 600 dots per inch with a quarter-inch unprintable border. LUMO_PRINTER=none stands
//   for a system without any printer. With LUMO_PRINT_LOG naming a file, every operation of a
//   document is also appended to it as one text line (Surface's log format, positions in twips
//   from the printable area's corner): tests read the log rather than the paper.
// - Every print a user asks for runs as a PrintJob: the documents it ends that became files are
//   named to the user, by their full paths, in one message box (PrintedToFileTitle) when the
//   job ends. A document ended outside any job, or left open until the printer goes (the
//   program's end), is written without the message.
// - Errors: 482 from every query and every output when no output can be made (no printer, or a
//   PDF that cannot be written); 380 for a refused value (font size, orientation, scale).
#pragma once

#include "platform/ui/surface.h"

#include <QFile>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

class QPrinter;

namespace platform {

// The message that names the files a print became.
inline constexpr QLatin1String PrintedToFileTitle("Print");
inline constexpr QLatin1String PrintedToFileText("The document was printed to the file\n");
inline constexpr QLatin1String PrintedToFilesText("The documents were printed to the files\n");

class Printer : public Surface
{
public:
    Printer();
    // Ends an open document, which prints it.
    ~Printer() override;

    // Where PDF documents go when LUMO_PRINT_DIR is not set.
    static void setDefaultFolder(const QString& folder);

    // Whether output can be made: a printer is installed, or the PDF folder can be written.
    // Never raises; test it before touching the printer.
    bool available() const;
    // The printer's name, or "PDF".
    QString deviceName() const;

    // The paper in twips.
    double width() const;
    double height() const;
    // 1440 / the device's dots per inch.
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    // 1 portrait, 2 landscape; other values raise 380.
    int orientation() const;
    void setOrientation(int orientation);

    // Ends the page and starts another (starting the document first when none is open).
    void newPage();
    // Ends the document and hands it to the printer; nothing when none is open.
    void endDoc();
    // The PDF file of the open or the last document, its full path; empty for a real printer.
    QString documentFile() const { return file_; }

    // The installed font families.
    QStringList fonts() const;

protected:
    QPainter* devicePainter() override;
    QSize deviceSize() const override;
    double twipsPerDeviceX() const override;
    double twipsPerDeviceY() const override;
    QPaintDevice* metricsDevice() const override;
    void clearDevice(const QColor&) override {}
    double dashUnit() const override;
    QPointF logPoint(double x, double y) const override;
    void writeLog(const QString& line) override;

private:
    friend class PrintJob;
    friend Printer& printer();
    enum class Backend { Unknown, None, Pdf, Native };

    // Ends the open document; `tell`: a file it became is kept for the open job's message (no
    // job, no message).
    void finishDocument(bool tell);
    void tellFiles();

    void ensureBackend() const;
    void readLayout() const;
    void relayout();
    QString pdfFolder() const;
    void beginDocument();
    void clipToPage();
    void homePosition();

    mutable Backend backend_ = Backend::Unknown;
    mutable std::unique_ptr<QPrinter> device_;
    mutable QSize printable_; // device pixels
    mutable QSize paper_;
    mutable int dpi_ = 600;
    QPainter painter_;
    int orientation_ = 1;     // as set
    int pageOrientation_ = 1; // of the page being drawn
    int documents_ = 0;
    int page_ = 0;
    QString file_;
    QFile log_;
    int jobs_ = 0;             // open PrintJobs
    QStringList jobFiles_;     // files made while they are open
};

// The program's printer.
Printer& printer();

// One print command, its copies included: while it is open, the files its documents become are
// gathered, and its end names them all in one message. Jobs nest; the outermost one tells.
class PrintJob
{
public:
    explicit PrintJob(Printer& printer = platform::printer());
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

private:
    Printer& printer_;
};

} // namespace platform
