// Printing a sheet: the page layout of the print area, and the print on the program's printer
// with its dialog.
#include "platform/ui/grid.h"

#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/gridsheet.h"
#include "platform/ui/printer.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

namespace platform {

using namespace gridcells;

void SheetGrid::setPrintAreaFromSelection()
{
    const Sheet& s = sh();
    printOptions_.areaFirstRow = std::max(s.selR1, 1);
    printOptions_.areaLastRow = std::max(s.selR2, 1);
    printOptions_.areaFirstCol = s.selC1;
    printOptions_.areaLastCol = s.selC2;
}

namespace {

// Twips at 100 % between a cell's text and its column's edges.
constexpr double cellPadTwips = 40;

// The sizes of the texts a print lays out, each text measured once in each font: a long sheet
// repeats many of its texts, and every cell is measured for its column's width before it is
// placed in it.
class MeasuredTexts
{
public:
    explicit MeasuredTexts(const GridTextMeasure& measure) : measure_(measure) {}

    QSizeF size(const QString& text, const QString& fontName, double fontSize, bool bold,
                bool italic)
    {
        Font& font = fontOf(fontName, fontSize, bold, italic);
        const auto known = font.sizes.constFind(text);
        if (known != font.sizes.constEnd()) {
            return *known;
        }
        const QSizeF measured = measure_(text, fontName, fontSize, bold, italic);
        font.sizes.insert(text, measured);
        return measured;
    }
    // Forgets every size: those of a scale the print does not take are not asked for again.
    void clear()
    {
        fonts_.clear();
        last_ = 0;
    }

private:
    struct Font
    {
        QString name;
        double size = 0;
        bool bold = false;
        bool italic = false;
        QHash<QString, QSizeF> sizes;

        bool is(const QString& n, double s, bool b, bool i) const
        {
            return size == s && bold == b && italic == i && name == n;
        }
    };

    // Most texts are in the font of the one before.
    Font& fontOf(const QString& name, double size, bool bold, bool italic)
    {
        if (last_ < fonts_.size() && fonts_[last_].is(name, size, bold, italic)) {
            return fonts_[last_];
        }
        for (last_ = 0; last_ < fonts_.size(); ++last_) {
            if (fonts_[last_].is(name, size, bold, italic)) {
                return fonts_[last_];
            }
        }
        fonts_.push_back({name, size, bold, italic, {}});
        return fonts_.back();
    }

    const GridTextMeasure& measure_;
    std::deque<Font> fonts_;
    size_t last_ = 0;
};

struct HeaderRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double size = 10;
};
using HeaderLine = std::vector<HeaderRun>;

// The header text as three sections (left, centre, right), each a list of lines of runs.
std::array<std::vector<HeaderLine>, 3> parseHeader(const QString& header, double defaultSize,
                                                   int page, int pages)
{
    std::array<std::vector<HeaderLine>, 3> sections;
    int section = 1; // text before any section code is centred
    HeaderRun style;
    style.size = defaultSize;
    auto append = [&](const QString& text) {
        auto& lines = sections[size_t(section)];
        if (lines.empty()) {
            lines.emplace_back();
        }
        HeaderLine& line = lines.back();
        HeaderRun run = style;
        run.text = text;
        line.push_back(run);
    };
    QString t = header;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty()) {
            append(pending);
            pending.clear();
        }
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('\n')) {
            flush();
            auto& lines = sections[size_t(section)];
            if (lines.empty()) {
                lines.emplace_back();
            }
            lines.emplace_back();
            continue;
        }
        if (c != QLatin1Char('&') || i + 1 >= t.size()) {
            pending += c;
            continue;
        }
        const QChar code = t.at(i + 1);
        if (code.isDigit()) {
            flush();
            qsizetype j = i + 1;
            while (j < t.size() && t.at(j).isDigit()) {
                ++j;
            }
            style.size = t.mid(i + 1, j - i - 1).toInt();
            i = j - 1;
            continue;
        }
        ++i;
        switch (code.toUpper().unicode()) {
        case u'&':
            pending += QLatin1Char('&');
            break;
        case u'L':
        case u'C':
        case u'R':
            flush();
            section = code.toUpper() == QLatin1Char('L')   ? 0
                      : code.toUpper() == QLatin1Char('C') ? 1
                                                           : 2;
            break;
        case u'B':
            flush();
            style.bold = !style.bold;
            break;
        case u'I':
            flush();
            style.italic = !style.italic;
            break;
        case u'U':
            flush();
            style.underline = !style.underline;
            break;
        case u'P':
            pending += QString::number(page);
            break;
        case u'N':
            pending += QString::number(pages);
            break;
        default:
            break; // codes we do not print are dropped
        }
    }
    flush();
    return sections;
}

} // namespace

std::vector<GridPrintPage> SheetGrid::printLayout(double pageWidth, double pageHeight,
                                                  const GridTextMeasure& measure) const
{
    const GridPrintOptions& o = printOptions_;
    if (o.scale < 10 || o.scale > 400 || (o.orientation != 1 && o.orientation != 2) ||
        o.leftMargin < 0 || o.rightMargin < 0 || o.topMargin < 0 || o.bottomMargin < 0 ||
        o.headerMargin < 0 || (o.fitToPages && (o.pagesAcross < 1 || o.pagesDown < 1))) {
        raiseError(380);
    }
    const Sheet& s = sh();
    int r1 = 1;
    int r2 = s.rows;
    int c1 = 1;
    int c2 = s.cols;
    if (o.areaFirstRow > 0) {
        r1 = std::clamp(std::min(o.areaFirstRow, o.areaLastRow), 1, s.rows);
        r2 = std::clamp(std::max(o.areaFirstRow, o.areaLastRow), 1, s.rows);
        c1 = std::clamp(std::min(o.areaFirstCol, o.areaLastCol), 1, s.cols);
        c2 = std::clamp(std::max(o.areaFirstCol, o.areaLastCol), 1, s.cols);
    }
    QList<int> columns;
    for (int c = c1; c <= c2; ++c) {
        if (!s.columns[size_t(c - 1)].hidden) {
            columns.append(c);
        }
    }
    const double left = o.leftMargin * 1440;
    const double top = o.topMargin * 1440;
    const double bodyWidth = pageWidth - left - o.rightMargin * 1440;
    const double bodyHeight = pageHeight - top - o.bottomMargin * 1440;
    if (bodyWidth <= 0 || bodyHeight <= 0) {
        raiseError(380);
    }
    const CellFormat& plain = format(0);
    const CellFormat& headingFormat = format(s.headingFormat);
    auto fontName = [this](const CellFormat& f) {
        return f.fontName.isEmpty() ? defaultFontName_ : f.fontName;
    };
    auto fontSize = [this](const CellFormat& f) {
        return f.fontSize > 0 ? f.fontSize : defaultFontSize_;
    };

    MeasuredTexts texts(measure);
    auto textSize = [&](const QString& text, const CellFormat& f, double k) {
        return texts.size(text, fontName(f), fontSize(f) * k, f.bold, f.italic);
    };

    // Geometry at a scale: the width each column prints at, column pages across and row pages
    // down.
    struct Plan
    {
        double k = 1;
        double rowHeight = 0;
        double headHeight = 0;
        double rowHeadWidth = 0;
        std::vector<double> widths; // by column number, from 1
        std::vector<QList<int>> across;
        std::vector<std::pair<int, int>> down;
    };
    // Each column's texts that were the widest at a scale measured in full: at another scale
    // the column is at least as wide as they need there.
    std::vector<std::vector<std::pair<QString, const CellFormat*>>> widestTexts(size_t(s.cols) + 1);
    // A column prints at its width at the scale and, where it shows on screen at least as wide as
    // its texts need, at least as wide as its heading and the texts of the printed rows need in
    // the printer's font, as far as the page's width allows. The width kept stays as set.
    // `widestOnly` measures only the texts found widest at the scales measured before: the
    // column prints at least as wide as that.
    auto printedWidth = [&](int c, double k, double room, bool widestOnly) {
        const Sheet::Column& column = s.columns[size_t(c - 1)];
        const double set = column.width * k;
        if (!column.widensForTexts()) {
            return set;
        }
        double widest = 0;
        QString widestText;
        const CellFormat* widestFormat = nullptr;
        auto take = [&](const QString& text, const CellFormat& f) {
            if (!text.isEmpty()) {
                const double w = textSize(text, f, k).width();
                if (w > widest) {
                    widest = w;
                    widestText = text;
                    widestFormat = &f;
                }
            }
        };
        auto& known = widestTexts[size_t(c)];
        if (widestOnly) {
            for (const auto& [text, f] : known) {
                take(text, *f);
            }
        } else {
            if (o.columnHeadings) {
                for (const QString& line :
                     headingLines(column.heading.isEmpty() ? columnLetters(c) : column.heading)) {
                    take(shownText(line), headingFormat);
                }
            }
            for (int r = r1; r <= r2; ++r) {
                const Sheet::Cell& cell = s.at(r, c);
                const CellFormat& f = format(s.formatAt(r, c));
                // A word-wrapped text takes its column's width as it is, as on screen.
                if (!f.wordWrap) {
                    take(shownText(cell.text), f);
                }
            }
            const std::pair<QString, const CellFormat*> found(widestText, widestFormat);
            if (widestFormat && std::find(known.begin(), known.end(), found) == known.end()) {
                known.push_back(found);
            }
        }
        if (widest == 0) {
            return set;
        }
        // The text, the padding on either side of it and a twip of rounding.
        const double need = std::ceil(widest + 2 * cellPadTwips * k) + 1;
        return std::max(set, std::min(need, room));
    };
    // The rows' geometry at a scale, with their pages down: it needs no measuring. The smaller
    // the scale, the more rows a page holds.
    auto rowPlan = [&](int scale) {
        Plan p;
        p.k = scale / 100.0;
        p.rowHeight = defaultRowTwips() * p.k;
        p.headHeight = o.columnHeadings ? headingTwips() * p.k : 0;
        const int perPage =
            std::max(1, int(std::floor((bodyHeight - p.headHeight) / std::max(p.rowHeight, 1.0))));
        for (int r = r1; r <= r2; r += perPage) {
            p.down.emplace_back(r, std::min(r + perPage - 1, r2));
        }
        return p;
    };
    auto plan = [&](int scale, bool widestOnly) {
        Plan p = rowPlan(scale);
        p.rowHeadWidth = o.rowHeadings ? texts.size(QString::number(r2), fontName(plain),
                                                    fontSize(plain) * p.k, false, false)
                                                 .width() +
                                             120 * p.k
                                       : 0;
        p.widths.assign(size_t(s.cols) + 1, 0);
        QList<int> page;
        double used = p.rowHeadWidth;
        for (int c : columns) {
            const double w = printedWidth(c, p.k, bodyWidth - p.rowHeadWidth, widestOnly);
            p.widths[size_t(c)] = w;
            if (!page.isEmpty() && used + w > bodyWidth) {
                p.across.push_back(page);
                page.clear();
                used = p.rowHeadWidth;
            }
            page.append(c);
            used += w;
        }
        p.across.push_back(page);
        return p;
    };
    auto fits = [&](const Plan& p) {
        return int(p.across.size()) <= o.pagesAcross && int(p.down.size()) <= o.pagesDown;
    };
    // Fitted to pages, the print shrinks from its scale a percent at a time until it fits. Only
    // the scales that may fit are measured in full: a scale at which the rows need too many
    // pages down, or at which the texts found widest at the scales measured need too many pages
    // across by themselves, cannot fit.
    int scale = o.scale;
    while (o.fitToPages && scale > 10 && int(rowPlan(scale).down.size()) > o.pagesDown) {
        --scale;
    }
    Plan p = plan(scale, false);
    while (o.fitToPages && scale > 10 && !fits(p)) {
        texts.clear();
        do {
            --scale;
        } while (scale > 10 && !fits(plan(scale, true)));
        p = plan(scale, false);
    }

    const int pageCount = int(p.across.size() * p.down.size());
    const double pad = cellPadTwips * p.k;
    // A row holds a line of the default font at its bottom, with the room above it that a row
    // leaves over its text: a text aligned to the top of its cell stands that far below the
    // line over it, as a line at the bottom of a row does.
    const double defaultLine = textSize(QStringLiteral("R"), plain, p.k).height();
    const double topPad = std::max(0.0, p.rowHeight - defaultLine);
    std::vector<GridPrintPage> pages;
    for (const QList<int>& cols : p.across) {
        for (const auto& [first, last] : p.down) {
            GridPrintPage page;
            page.firstRow = first;
            page.lastRow = last;
            page.columns = cols;
            auto& items = page.items;
            auto addText = [&](double x, double y, double width, const QString& text,
                               const QString& name, double size, const CellFormat& f,
                               bool underline) {
                GridPrintItem item;
                item.kind = GridPrintItem::Text;
                item.x1 = x;
                item.y1 = y;
                item.x2 = x + width;
                item.text = text;
                item.fontName = name;
                item.fontSize = size;
                item.bold = f.bold;
                item.italic = f.italic;
                item.underline = underline;
                item.color = f.textColor;
                items.push_back(std::move(item));
            };
            auto addLine = [&](GridPrintItem::Kind kind, double x1, double y1, double x2, double y2,
                               int color) {
                GridPrintItem item;
                item.kind = kind;
                item.x1 = x1;
                item.y1 = y1;
                item.x2 = x2;
                item.y2 = y2;
                item.color = color;
                items.push_back(std::move(item));
            };
            // One cell's text inside its box, cut to fit, placed by its alignment.
            // `number`: whether the text is a number, as the sheet knows it from when it was set.
            auto cellText = [&](const QString& raw, const CellFormat& f, bool number, double x,
                                double y, double w, double h) {
                if (raw.isEmpty()) {
                    return;
                }
                const QString name = fontName(f);
                const double size = fontSize(f) * p.k;
                QString t = shownText(raw);
                if (t.isEmpty()) {
                    return;
                }
                const double room = w - 2 * pad;
                QSizeF box = texts.size(t, name, size, f.bold, f.italic);
                if (box.width() > room) {
                    // The longest start of the text that fits (a start of a text is never wider
                    // than a longer one), looked for from where the text's average letter puts
                    // the cut.
                    auto start = [&](qsizetype n) {
                        return texts.size(t.left(n), name, size, f.bold, f.italic);
                    };
                    qsizetype n =
                        box.width() > 0 && room > 0
                            ? std::min(qsizetype(t.size() * room / box.width()), t.size() - 1)
                            : 0;
                    box = n > 0 ? start(n) : QSizeF();
                    if (n > 0 && box.width() <= room) {
                        for (QSizeF next; n + 1 < t.size() && (next = start(n + 1)).width() <= room;
                             ++n) {
                            box = next;
                        }
                    } else {
                        while (n > 0 && (box = start(n)).width() > room) {
                            --n;
                        }
                    }
                    if (n == 0) {
                        return;
                    }
                    t.truncate(n);
                }
                const Qt::Alignment a = alignmentOf(f, number);
                double tx = x + pad;
                if (a & Qt::AlignHCenter) {
                    tx = x + (w - box.width()) / 2;
                } else if (a & Qt::AlignRight) {
                    tx = x + w - pad - box.width();
                }
                double ty = y + h - box.height();
                if (a & Qt::AlignTop) {
                    // Never so far down that it stands past the bottom line.
                    ty = y + std::min(topPad, std::max(0.0, h - box.height()));
                } else if (a & Qt::AlignVCenter) {
                    ty = y + (h - box.height()) / 2;
                }
                addText(tx, ty, box.width(), t, name, size, f, f.underline);
            };

            // Page header.
            auto runSize = [&](const HeaderRun& run) {
                return texts.size(run.text, defaultFontName_, run.size, run.bold, run.italic);
            };
            const auto sections = parseHeader(o.header, 10, int(pages.size()) + 1, pageCount);
            for (size_t sec = 0; sec < 3; ++sec) {
                double y = o.headerMargin * 1440;
                for (const HeaderLine& line : sections[sec]) {
                    double width = 0;
                    double height = 0;
                    for (const HeaderRun& run : line) {
                        const QSizeF box = runSize(run);
                        width += box.width();
                        height = std::max(height, box.height());
                    }
                    if (line.empty()) {
                        height = texts.size(QStringLiteral("R"), defaultFontName_, 10, false, false)
                                     .height();
                    }
                    double x = sec == 0   ? left
                               : sec == 1 ? left + (bodyWidth - width) / 2
                                          : left + bodyWidth - width;
                    for (const HeaderRun& run : line) {
                        CellFormat f;
                        f.bold = run.bold;
                        f.italic = run.italic;
                        const QSizeF box = runSize(run);
                        addText(x, y + height - box.height(), box.width(), run.text,
                                defaultFontName_, run.size, f, run.underline);
                        x += box.width();
                    }
                    y += height;
                }
            }

            // Column edges and row tops of the page.
            std::vector<double> xs{left};
            if (o.rowHeadings) {
                xs.push_back(left + p.rowHeadWidth);
            }
            for (int c : cols) {
                xs.push_back(xs.back() + p.widths[size_t(c)]);
            }
            const double cellsLeft = xs[o.rowHeadings ? 1 : 0];
            std::vector<double> ys{top};
            if (o.columnHeadings) {
                ys.push_back(top + p.headHeight);
            }
            for (int r = first; r <= last; ++r) {
                ys.push_back(ys.back() + p.rowHeight);
            }
            const double cellsTop = ys[o.columnHeadings ? 1 : 0];

            // Fills first, so that text and lines print over them.
            for (int r = first; r <= last; ++r) {
                double x = cellsLeft;
                const double y = cellsTop + (r - first) * p.rowHeight;
                for (int c : cols) {
                    const double w = p.widths[size_t(c)];
                    const CellFormat& f = format(s.formatAt(r, c));
                    if (f.fill >= 0) {
                        addLine(GridPrintItem::Fill, x, y, x + w, y + p.rowHeight, f.fill);
                    }
                    x += w;
                }
            }
            if (o.columnHeadings) {
                double x = cellsLeft;
                for (int c : cols) {
                    const double w = p.widths[size_t(c)];
                    const QString& heading = s.columns[size_t(c - 1)].heading;
                    const QStringList lines =
                        headingLines(heading.isEmpty() ? columnLetters(c) : heading);
                    const double lineHeight = p.headHeight / lines.size();
                    for (qsizetype i = 0; i < lines.size(); ++i) {
                        cellText(lines[i], headingFormat, gridcells::isNumber(lines[i]), x,
                                 top + i * lineHeight, w, lineHeight);
                    }
                    x += w;
                }
            }
            for (int r = first; r <= last; ++r) {
                const double y = cellsTop + (r - first) * p.rowHeight;
                if (o.rowHeadings) {
                    CellFormat number = plain;
                    number.horizontal = 3;
                    cellText(QString::number(r), number, true, left, y, p.rowHeadWidth, p.rowHeight);
                }
                double x = cellsLeft;
                for (int c : cols) {
                    const double w = p.widths[size_t(c)];
                    const Sheet::Cell& cell = s.at(r, c);
                    const CellFormat& f = format(s.formatAt(r, c));
                    cellText(cell.text, f, cell.number, x, y, w, p.rowHeight);
                    if (f.borders && !o.gridLines) {
                        addLine(GridPrintItem::Line, x, y, x + w, y, 0);
                        addLine(GridPrintItem::Line, x, y + p.rowHeight, x + w, y + p.rowHeight, 0);
                        addLine(GridPrintItem::Line, x, y, x, y + p.rowHeight, 0);
                        addLine(GridPrintItem::Line, x + w, y, x + w, y + p.rowHeight, 0);
                    }
                    x += w;
                }
            }
            if (o.gridLines) {
                for (double y : ys) {
                    addLine(GridPrintItem::Line, xs.front(), y, xs.back(), y, 0);
                }
                for (double x : xs) {
                    addLine(GridPrintItem::Line, x, ys.front(), x, ys.back(), 0);
                }
            }
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

namespace {

// The print dialog: the printer the sheet goes to and the number of copies; 0 for Cancel.
int askCopies(const QString& device)
{
    const QString title = QStringLiteral("Print");
    const QString prompt = QStringLiteral("Print on %1").arg(device);
    int copies = 0;
    if (script().active()) {
        if (auto e = script().take(QStringLiteral("inputbox"), prompt)) {
            copies = std::max(e->value.trimmed().toInt(), 0);
        }
    } else {
        QDialog dialog;
        dialog.setWindowTitle(title);
        auto* layout = new QFormLayout(&dialog);
        layout->addRow(new QLabel(prompt, &dialog));
        auto* count = new QSpinBox(&dialog);
        count->setRange(1, 999);
        layout->addRow(QStringLiteral("Copies"), count);
        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        layout->addRow(buttons);
        if (dialog.exec() == QDialog::Accepted) {
            copies = count->value();
        }
    }
    dialogLog().push_back({QStringLiteral("printdialog"), title, prompt, MsgButtons::OKCancel,
                           MsgIcon::None, copies > 0 ? QString::number(copies) : QString()});
    return copies;
}

// Puts back the printer state a sheet print changes.
class PrinterState
{
public:
    explicit PrinterState(Printer& p)
        : p_(p), orientation_(p.orientation()), fontName_(p.fontName()), fontSize_(p.fontSize()),
          bold_(p.fontBold()), italic_(p.fontItalic()), foreColor_(p.foreColor()),
          drawWidth_(p.drawWidth()), drawStyle_(p.drawStyle()), scaleMode_(p.scaleMode()),
          left_(p.scaleLeft()), top_(p.scaleTop()), width_(p.scaleWidth()), height_(p.scaleHeight())
    {
    }
    ~PrinterState()
    {
        try {
            p_.setOrientation(orientation_);
            if (scaleMode_ == Surface::UserScale) {
                p_.scale(left_, top_, left_ + width_, top_ + height_);
            } else {
                p_.setScaleMode(scaleMode_);
            }
            p_.setFontName(fontName_);
            if (fontSize_ > 0) {
                p_.setFontSize(fontSize_);
            }
            p_.setFontBold(bold_);
            p_.setFontItalic(italic_);
            p_.setForeColor(foreColor_);
            p_.setDrawWidth(drawWidth_);
            p_.setDrawStyle(drawStyle_);
        } catch (const RuntimeError&) {
            // The printer refused a value it had itself: nothing better to put back.
        }
    }
    PrinterState(const PrinterState&) = delete;
    PrinterState& operator=(const PrinterState&) = delete;

private:
    Printer& p_;
    int orientation_;
    QString fontName_;
    double fontSize_;
    bool bold_;
    bool italic_;
    int foreColor_;
    int drawWidth_;
    int drawStyle_;
    int scaleMode_;
    double left_;
    double top_;
    double width_;
    double height_;
};

void setPrinterFont(Printer& p, const QString& name, double size, bool bold, bool italic)
{
    // Every column's texts are measured in turn, most of them in the font of the one before.
    if (p.fontName() == name && p.fontSize() == size && p.fontBold() == bold &&
        p.fontItalic() == italic) {
        return;
    }
    p.setFontName(name);
    p.setFontSize(size);
    p.setFontBold(bold);
    p.setFontItalic(italic);
}

} // namespace

void SheetGrid::printSheet(bool showDialog)
{
    Printer& p = printer();
    if (!p.available()) {
        raiseError(482);
    }
    const GridPrintOptions& o = printOptions_;
    if (o.orientation != 1 && o.orientation != 2) {
        raiseError(380);
    }
    const int copies = showDialog ? askCopies(p.deviceName()) : 1;
    if (copies < 1) {
        return;
    }
    p.endDoc();
    // Its copies are one print: the files they became are named together at the end.
    PrintJob job(p);
    PrinterState saved(p);
    p.setOrientation(o.orientation);
    p.setScaleMode(Surface::TwipsScale);
    p.setDrawWidth(1);
    p.setDrawStyle(0);
    const auto pages = printLayout(
        p.scaleWidth(), p.scaleHeight(),
        [&p](const QString& text, const QString& name, double size, bool bold, bool italic) {
            setPrinterFont(p, name, size, bold, italic);
            return QSizeF(p.textWidth(text), p.textHeight(text));
        });
    for (int copy = 0; copy < copies; ++copy) {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                p.newPage();
            }
            for (const GridPrintItem& item : pages[i].items) {
                switch (item.kind) {
                case GridPrintItem::Fill:
                    p.line(item.x1, item.y1, item.x2, item.y2, item.color,
                           Surface::Shape::BoxFilled);
                    break;
                case GridPrintItem::Line:
                    p.line(item.x1, item.y1, item.x2, item.y2, item.color);
                    break;
                case GridPrintItem::Text: {
                    setPrinterFont(p, item.fontName, item.fontSize, item.bold, item.italic);
                    p.setForeColor(item.color);
                    p.setCurrentX(item.x1);
                    p.setCurrentY(item.y1);
                    p.printMeasured(item.text, item.x2 - item.x1);
                    if (item.underline) {
                        const double y = item.y1 + p.textHeight(item.text) * 0.9;
                        p.line(item.x1, y, item.x2, y, item.color);
                    }
                    break;
                }
                }
            }
        }
        p.endDoc();
    }
}

} // namespace platform
