/*
 * Drives the printer Surface through a QPainter on a QPrinter. The QPrinter is either the system's
 * default printer or a 600 dpi A4 PDF writer, chosen once on first use from an environment
 * variable. A document begins at the first drawing or newPage and ends at endDoc, on destruction
 * or at program end. Each PDF document goes into the next numbered file of the print folder.
 * Layout is reread after each orientation or page change, so scale units follow the printable
 * area. PrintJob objects count nested runs, and the last to end names the PDF files to the user.
 */
#include "platform/ui/printer.h"

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace platform {

namespace {

constexpr int pdfResolution = 600;
// The border a printer cannot print on, in points (a quarter inch).
constexpr double pdfBorder = 18;

QString& defaultFolder()
{
    static QString folder;
    return folder;
}

QPageLayout::Orientation qtOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The next free print-NNN.pdf in `folder`.
QString nextPdfName(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("^print-(\\d+)\\.pdf$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Numbers continue from the highest match, case-insensitively: with print-007.pdf and
    // PRINT-12.PDF present the next is print-013.pdf. Gaps are not refilled, and width 3 is only a
    // minimum, so 999 is followed by print-1000.pdf.
    int last = 0;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (m.hasMatch()) {
            last = std::max(last, m.captured(1).toInt());
        }
    }
    return QDir(folder).filePath(
        QStringLiteral("print-%1.pdf").arg(last + 1, 3, 10, QLatin1Char('0')));
}

} // namespace

Printer::Printer()
{
    setRasterOps(false); // paper takes no raster operations
}

Printer::~Printer()
{
    try {
        finishDocument(false);
    } catch (const RuntimeError&) {
        // Nothing more can be done for a document the printer would not take.
    }
}

void Printer::setDefaultFolder(const QString& folder)
{
    defaultFolder() = folder;
}

void Printer::ensureBackend() const
{
    // The backend is decided on the first call only and then kept; a None backend raises 482 on
    // this and every later call.
    if (backend_ == Backend::Unknown) {
        const QString choice = qEnvironmentVariable("LUMO_PRINTER").trimmed().toLower();
        QPrinterInfo info;
        if (choice == QLatin1String("none")) {
            backend_ = Backend::None;
        } else if (choice == QLatin1String("pdf")) {
            backend_ = Backend::Pdf;
        } else {
            info = QPrinterInfo::defaultPrinter();
            // With no setting, a system without a default printer falls back to PDF files.
            backend_ = info.isNull() ? Backend::Pdf : Backend::Native;
        }
        if (backend_ == Backend::Pdf) {
            device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            device_->setOutputFormat(QPrinter::PdfFormat);
            device_->setResolution(pdfResolution);
            device_->setPageSize(QPageSize(QPageSize::A4));
            device_->setPageMargins(QMarginsF(pdfBorder, pdfBorder, pdfBorder, pdfBorder),
                                    QPageLayout::Point);
        } else if (backend_ == Backend::Native) {
            device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            if (!info.supportedColorModes().contains(QPrinter::Color) ||
                info.defaultColorMode() == QPrinter::GrayScale) {
                device_->setColorMode(QPrinter::GrayScale);
            }
        }
        if (device_) {
            device_->setFullPage(false);
            device_->setCreator(QStringLiteral("Lumo"));
            device_->setPageOrientation(qtOrientation(orientation_));
            readLayout();
        }
    }
    if (backend_ == Backend::None) {
        raiseError(482);
    }
}

void Printer::readLayout() const
{
    // A resolution of 0 or less falls back to 600 dpi. At 600 dpi, A4 paper is about 4961 pixels
    // wide, and about 4661 printable after two 150-pixel borders.
    dpi_ = device_->resolution() > 0 ? device_->resolution() : pdfResolution;
    const QPageLayout layout = device_->pageLayout();
    printable_ = layout.paintRectPixels(dpi_).size();
    paper_ = layout.fullRectPixels(dpi_).size();
    deviceChanged();
}

void Printer::relayout()
{
    const QSize before = printable_;
    readLayout();
    // keepUnits runs only when the printable size changed, as when a page is turned.
    if (before != printable_) {
        // A page turned round keeps the units of a user scale: twips with a shifted origin stay
        // twips.
        keepUnits(before, printable_);
    }
}

QString Printer::pdfFolder() const
{
    QString folder = qEnvironmentVariable("LUMO_PRINT_DIR");
    if (folder.isEmpty()) {
        folder = defaultFolder();
    }
    if (folder.isEmpty()) {
        folder = QDir::currentPath();
    }
    // Settings carried over from the Windows edition may spell the folder in another letter
    // case: the documents go into the one on the disk, and only what is missing there is made.
    return resolveCase(folder);
}

bool Printer::available() const
{
    try {
        ensureBackend();
    } catch (const RuntimeError&) {
        return false;
    }
    if (backend_ == Backend::Native) {
        return true;
    }
    const QString folder = pdfFolder();
    if (!QDir().mkpath(folder)) {
        return false;
    }
    return QFileInfo(folder).isWritable();
}

QString Printer::deviceName() const
{
    ensureBackend();
    return backend_ == Backend::Native ? device_->printerName() : QStringLiteral("PDF");
}

double Printer::width() const
{
    ensureBackend();
    // The full paper in twips, not the printable area: 4961 pixels at 600 dpi are 4961 × 1440 /
    // 600 ≈ 11906 twips.
    return paper_.width() * 1440.0 / dpi_;
}

double Printer::height() const
{
    ensureBackend();
    return paper_.height() * 1440.0 / dpi_;
}

double Printer::twipsPerPixelX() const
{
    return twipsPerDeviceX();
}

double Printer::twipsPerPixelY() const
{
    return twipsPerDeviceY();
}

int Printer::orientation() const
{
    ensureBackend();
    return orientation_;
}

void Printer::setOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2) {
        raiseError(380);
    }
    ensureBackend();
    orientation_ = orientation;
    // While a document is open the new orientation is only stored. newPage applies it to the next
    // page, and finishDocument restores it to the device.
    if (!painter_.isActive()) {
        device_->setPageOrientation(qtOrientation(orientation));
        relayout();
    }
}

QSize Printer::deviceSize() const
{
    ensureBackend();
    return printable_;
}

double Printer::twipsPerDeviceX() const
{
    ensureBackend();
    return 1440.0 / dpi_;
}

double Printer::twipsPerDeviceY() const
{
    ensureBackend();
    return 1440.0 / dpi_;
}

QPaintDevice* Printer::metricsDevice() const
{
    ensureBackend();
    return device_.get();
}

double Printer::dashUnit() const
{
    // Dashes as long as on a screen of 96 dots per inch.
    return std::max(1.0, dpi_ / 96.0);
}

QPointF Printer::logPoint(double x, double y) const
{
    // A point in the current scale is logged as twips from the printable area's corner, whatever
    // the user scale is.
    return {toDeviceX(x) * twipsPerDeviceX(), toDeviceY(y) * twipsPerDeviceY()};
}

void Printer::writeLog(const QString& line)
{
    Surface::writeLog(line);
    if (log_.isOpen()) {
        log_.write(line.toUtf8() + '\n');
        // Flushed after each line, so the log holds everything written up to a failure.
        log_.flush();
    }
}

QStringList Printer::fonts() const
{
    return QFontDatabase::families();
}

void Printer::clipToPage()
{
    painter_.setClipRect(QRect(QPoint(0, 0), printable_));
}

void Printer::homePosition()
{
    setCurrentX(scaleLeft());
    setCurrentY(scaleTop());
}

void Printer::beginDocument()
{
    ensureBackend();
    if (backend_ == Backend::Pdf) {
        const QString folder = pdfFolder();
        if (!QDir().mkpath(folder)) {
            raiseError(482);
        }
        // The full path: the user is told it, and a relative folder names nothing to them.
        file_ = QDir::cleanPath(QFileInfo(nextPdfName(folder)).absoluteFilePath());
        device_->setOutputFileName(file_);
    } else {
        file_.clear();
    }
    // Applied before the painter begins, so the first page takes the orientation.
    device_->setPageOrientation(qtOrientation(orientation_));
    relayout();
    if (!painter_.begin(device_.get())) {
        raiseError(482);
    }
    ++documents_;
    page_ = 1;
    pageOrientation_ = orientation_;
    painterBegun(&painter_);
    clipToPage();

    const QString logPath = qEnvironmentVariable("LUMO_PRINT_LOG");
    if (!logPath.isEmpty()) {
        log_.setFileName(logPath);
        // A log file that cannot be opened is dropped by clearing its name, and the document
        // prints without a log.
        if (!log_.open(QIODevice::WriteOnly | QIODevice::Append)) {
            log_.setFileName(QString());
        }
    }
    setDeviceLogging(log_.isOpen());
    restartLogState();
    if (logging()) {
        const QString target =
            backend_ == Backend::Pdf ? QFileInfo(file_).fileName() : device_->printerName();
        writeLog(QStringLiteral("doc %1 \"%2\"").arg(documents_).arg(target));
        writeLog(QStringLiteral("page %1 orientation %2").arg(page_).arg(pageOrientation_));
    }
}

QPainter* Printer::devicePainter()
{
    if (!painter_.isActive()) {
        beginDocument();
    }
    return &painter_;
}

void Printer::newPage()
{
    if (!painter_.isActive()) {
        // With no document open one is begun first, so page 1 is left empty and drawing continues
        // on page 2.
        beginDocument();
    }
    if (orientation_ != pageOrientation_) {
        device_->setPageOrientation(qtOrientation(orientation_));
    }
    if (!device_->newPage()) {
        raiseError(482);
    }
    relayout();
    ++page_;
    pageOrientation_ = orientation_;
    painterBegun(&painter_);
    clipToPage();
    if (logging()) {
        writeLog(QStringLiteral("page %1 orientation %2").arg(page_).arg(pageOrientation_));
    }
    homePosition();
}

void Printer::endDoc()
{
    finishDocument(true);
}

void Printer::finishDocument(bool tell)
{
    if (!painter_.isActive()) {
        return;
    }
    // The cleanup below runs even when ending fails. 482 is raised only after the log is closed,
    // the page count reset and the orientation restored.
    const bool ended = painter_.end();
    if (logging()) {
        writeLog(QStringLiteral("end"));
    }
    log_.close();
    setDeviceLogging(false);
    page_ = 0;
    if (orientation_ != pageOrientation_) {
        device_->setPageOrientation(qtOrientation(orientation_));
        relayout();
    }
    homePosition();
    if (!ended) {
        raiseError(482);
    }
    // Only endDoc passes tell. A PDF ended outside any PrintJob, or whose file is not there, is
    // not reported.
    if (tell && jobs_ > 0 && backend_ == Backend::Pdf && QFileInfo::exists(file_)) {
        jobFiles_.append(file_);
    }
}

void Printer::tellFiles()
{
    if (jobFiles_.isEmpty()) {
        return;
    }
    // Without a printer the print is a file, which the user has to be able to find.
    const QStringList files = std::exchange(jobFiles_, {});
    // The list is emptied before the message shows, so nothing is reported twice. One file and
    // several files take different texts.
    msgBox((files.size() == 1 ? PrintedToFileText : PrintedToFilesText) + files.join(u'\n'),
           MsgButtons::OK, PrintedToFileTitle);
}

Printer& printer()
{
    // Created on first use and never deleted; the end-of-program hook finishes its open document
    // instead, ignoring errors.
    static Printer* instance = [] {
        auto* p = new Printer();
        // A document still open when the program ends is printed, not lost.
        atEndProgram([p] {
            try {
                p->finishDocument(false);
            } catch (const RuntimeError&) {
            }
        });
        return p;
    }();
    return *instance;
}

PrintJob::PrintJob(Printer& printer) : printer_(printer)
{
    ++printer_.jobs_;
}

PrintJob::~PrintJob()
{
    // Only the outermost job's end reports files, so nested jobs give one message.
    if (--printer_.jobs_ == 0) {
        printer_.tellFiles();
    }
}

} // namespace platform
