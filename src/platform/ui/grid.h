// The spreadsheet grid of the list windows: sheets of text cells under column headings, with
// cell formats, in-place editing, sorting and page printing.
//
// SheetGrid is a QTableView over a model of its own. What every list window relies on:
// - Rows and columns are numbered from 1; row 0 is the heading band and column 0 the row
//   numbers on the left (the corner between them is row 0, column 0). Sizes are twips at 100 %
//   zoom; colours are numbers red + 256 * green + 65536 * blue.
// - Cells hold text. Text set from code is shown as given (" .5" stays " .5"); a number the user
//   types into a cell that has a number format ("000") is shown in that format ("10" becomes
//   "010"). Reading a cell gives the text shown.
// - Formats (font, text colour, fill, borders, alignment, number format) belong to the cells
//   and travel with them when rows are sorted or deleted. The format operations work on the
//   selection; while the heading row is selected they format the headings.
// - Events run for what the user does, never for values set from code: Click, RClick and
//   DblClick report (row, column) with 0 for the heading band and the row-number column;
//   SelChange when the user moves the selection; EndEdit when an in-cell edit is committed
//   (not for Escape, which drops the edit), with the text (the handler may change it) and a
//   cancel flag that keeps the cell's former text; KeyDown and KeyPress (Control) for keys typed
//   into the grid outside an edit.
// - Editing in place: typing starts an edit that replaces the text, a double click or
//   startEdit() one that keeps it. Inside the editor the arrow keys move the text cursor and
//   never end the edit; Enter and Tab commit (Tab then moves one column right), Escape cancels,
//   and a click elsewhere commits. While EndEdit runs, the active cell is the edited cell.
// - Several sheets, each with its own cells, headings, widths and selection; one zoom, default
//   font, protection and print set-up for the whole grid.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/gridcells.h"
#include "platform/ui/gridlayout.h"
#include "platform/ui/gridtextwidths.h"

#include <QFontMetricsF>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QPainter;

namespace platform {

// The format of one cell (or of the headings).
struct CellFormat
{
    QString fontName;    // empty: the grid's default font
    double fontSize = 0; // points; 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    int textColor = 0;    // black
    int fill = -1;        // solid fill colour; -1 none
    bool borders = false; // thin black lines on every side
    int horizontal = 1;   // 1 general (numbers right, other text left), 2 left, 3 centre, 4 right
    int vertical = 3;     // 1 top, 2 centre, 3 bottom
    bool wordWrap = false;
    QString numberFormat; // "000", "0.00", "#,##0" ...; empty: typed text as typed

    bool operator==(const CellFormat&) const = default;
};

// How a sheet prints. Margins in inches from the edges of the printer's printable area; the
// page header sits `headerMargin` below the top edge, the cells start below the top margin.
struct GridPrintOptions
{
    // Header text with codes: &L, &C, &R start the left, centred and right sections; &B, &I and
    // &U switch bold, italic and underline; &nn sets the size in points; &P is the page number
    // and &N the number of pages; && is one "&". A CR LF (or a lone CR or LF) starts a new line
    // of the same section; styles carry on across lines.
    QString header;
    double leftMargin = 0.75;
    double rightMargin = 0.75;
    double topMargin = 1.0;
    double bottomMargin = 1.0;
    double headerMargin = 0.5;
    int orientation = 1; // 1 portrait, 2 landscape
    bool columnHeadings = true;
    bool rowHeadings = false;
    bool gridLines = true;
    // Percent (10 to 400). With fitToPages the print shrinks further when it would need more
    // than pagesAcross by pagesDown pages at that scale; it never grows.
    int scale = 100;
    bool fitToPages = false;
    int pagesAcross = 1;
    int pagesDown = 1;
    // The block printed; a first row of 0 means every row and column of the sheet.
    int areaFirstRow = 0;
    int areaFirstCol = 0;
    int areaLastRow = 0;
    int areaLastCol = 0;
};

// One drawing step of a printed page, in twips from the top-left corner of the printable area.
struct GridPrintItem
{
    enum Kind { Text, Line, Fill };
    Kind kind = Text;
    double x1 = 0; // Text: the top-left corner of the text
    double y1 = 0;
    double x2 = 0; // Text: its right end, as measured for the layout
    double y2 = 0;
    int color = 0;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct GridPrintPage
{
    int firstRow = 0; // data rows printed on the page
    int lastRow = -1;
    QList<int> columns; // data columns printed on the page, left to right
    std::vector<GridPrintItem> items;
};

// Measures a text for the page layout: its width and line height in twips in the given font.
using GridTextMeasure = std::function<QSizeF(const QString& text, const QString& fontName,
                                             double fontSize, bool bold, bool italic)>;

class SheetGrid : public QTableView, public Control
{
    Q_OBJECT
public:
    enum class Clear { All, Formats, Values };

    explicit SheetGrid(QWidget* parent, const QString& name = QString());
    ~SheetGrid() override;

    // ---- sheets ----
    int sheetCount() const { return int(sheets_.size()); }
    // 1 to 255, else 380. New sheets are empty, named "Sheet" + number; sheets beyond the new
    // count go, and the current sheet becomes the last one left when it went.
    void setSheetCount(int count);
    // The current sheet, from 1; another number raises 380.
    int sheet() const { return current_ + 1; }
    void setSheet(int sheet);
    QString sheetName(int sheet) const;
    void setSheetName(int sheet, const QString& name);

    // ---- size and look ----
    // Rows and columns of the current sheet. A row count below 1 leaves one row; columns 1 to
    // 256, else 380. Cells beyond a smaller count are dropped.
    int maxRow() const;
    void setMaxRow(int rows);
    int maxCol() const;
    void setMaxCol(int cols);
    // Display scale in percent, 10 to 400 (else 380): cells, fonts and headings grow with it.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // Redraw off holds every repaint back until it is switched on again, and with it the laying
    // out of the texts set meanwhile: the columns take the widths their texts need then, in one
    // go, as after the same changes with redraw on.
    bool redraw() const { return redraw_; }
    void setRedraw(bool on);
    // Repaints at once.
    void refresh();
    // Protection on: the user cannot edit cells (startEdit does nothing either).
    bool protection() const { return protected_; }
    void setProtection(bool on);
    // The font of cells and headings without a font of their own.
    QString defaultFontName() const { return defaultFontName_; }
    double defaultFontSize() const { return defaultFontSize_; }
    // A size <= 0 or > 2048 raises 380.
    void setDefaultFont(const QString& name, double size);

    // ---- headings ----
    // Column headings; a CR LF (or a lone CR or LF) splits one into lines. Empty by default,
    // when the column's letter is shown (A, B, ... Z, AA, ...); headingText gives what was set.
    QString headingText(int col) const;
    void setHeadingText(int col, const QString& text);
    // Height of the heading band in twips (one line of the heading font unless set), and of a
    // row (row 0 is the heading band; every data row has the default font's line height).
    int headingHeight() const;
    void setHeadingHeight(int twips);
    int rowHeight(int row) const;
    // Shorthand for formatting the heading row's font.
    void setHeadingFont(const QString& name, double size, bool bold, bool italic, bool underline,
                        bool strikeout, int color);

    // ---- columns ----
    // Widths in twips (a column out of range raises 380; a negative width raises 380). A hidden
    // column keeps its width. On screen a column is never narrower than its heading and its
    // cells' texts need at the zoom (the Linux fonts set texts wider than the widths designed
    // for Windows), unless the user dragged it or it was set to no width; the width kept here,
    // which the windows store, stays as set. A text that is no number runs over the empty cells
    // beside it, as a spreadsheet's does (see textRect), and widens its column only where they
    // do not give it room; a column is never kept wider for texts that have gone.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    void setColWidth(int firstCol, int lastCol, int twips);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Each column of the block becomes as wide as its widest text in rows firstRow..lastRow
    // (its heading included), at 100 % zoom.
    void fitColWidths(int firstRow, int firstCol, int lastRow, int lastCol);

    // ---- cells ----
    // "" outside the sheet.
    QString text(int row, int col) const;
    // Raises 380 outside the sheet.
    void setText(int row, int col, const QString& text);
    // The format of a cell; row 0 gives the headings' format.
    CellFormat cellFormat(int row, int col) const;
    // Where the cell's text is drawn, in the view's viewport pixels: its own cell, or, for a
    // text wider than its cell that runs over the empty cells beside it, the box of the whole
    // text with its margins. Empty for an empty cell or one outside the sheet.
    QRect textRect(int row, int col) const;

    // ---- selection and active cell ----
    // Selects a block (corners in any order, clamped to the sheet). Rows 0 to 0 select the
    // heading row. The active cell moves to the block's first cell when it lies outside it.
    void setSelection(int firstRow, int firstCol, int lastRow, int lastCol);
    void selectHeadingRow();
    int selStartRow() const;
    int selEndRow() const;
    int selStartCol() const;
    int selEndCol() const;
    int activeRow() const;
    int activeCol() const;
    void setActiveRow(int row);
    void setActiveCol(int col);
    // Makes the cell active and scrolls it into view; the selection becomes the cell when the
    // cell lies outside it. Clamped to the sheet.
    void setActiveCell(int row, int col);
    // Opens the in-cell editor on the active cell, its text kept (or emptied).
    void startEdit(bool clearText = false);
    bool isEditing() const;
    // The open in-cell editor, or null.
    QLineEdit* editor() const;

    // ---- formats of the selection ----
    void setSelectionFont(const QString& name, double size, bool bold, bool italic, bool underline,
                          bool strikeout, int color);
    void setSelectionTextColor(int color);
    // Horizontal 1 general, 2 left, 3 centre, 4 right; vertical 1 top, 2 centre, 3 bottom (other
    // codes raise 380). Text is always drawn horizontally: `rotation` is accepted and ignored.
    void setSelectionAlignment(int horizontal, bool wordWrap, int vertical, int rotation = 0);
    // -1 removes the fill.
    void setSelectionFill(int color);
    void setSelectionBorders(bool on);
    void setSelectionNumberFormat(const QString& format);

    // ---- editing the sheet ----
    // Empties the block's texts, formats, or both.
    void clearRange(int firstRow, int firstCol, int lastRow, int lastCol, Clear what = Clear::All);
    // Removes rows firstRow..lastRow (a last row of -1 means the first); the rows below move up
    // and empty rows fill the bottom, so the row count stays as it was: the window lowers it.
    // Rows outside the sheet are passed over.
    void deleteRows(int firstRow, int lastRow);
    // Sorts the rows of the block by up to three key columns (0: none; a negative number sorts
    // that column descending); the cells of the block's columns move with their row. Cells
    // compare as numbers when they are numbers, numbers before other text, text without case,
    // empty cells last either way; equal keys keep their order. A key outside the block's
    // columns raises 380.
    void sortRows(int firstRow, int firstCol, int lastRow, int lastCol, int key1, int key2 = 0,
                  int key3 = 0);

    // ---- printing ----
    GridPrintOptions& printOptions() { return printOptions_; }
    const GridPrintOptions& printOptions() const { return printOptions_; }
    // The print area becomes the current selection.
    void setPrintAreaFromSelection();
    // Lays the current sheet out on pages of the given printable size (twips) as the print
    // options say: columns left to right and rows top to bottom, pages down first, then across;
    // the column headings repeat on every page. As on screen, a column prints at least as wide
    // as its heading and the texts of the printed rows need in the measured font, unless the
    // user dragged it or it was set to no width, though for its texts never wider than the
    // page; the widths kept stay as set. Raises 380 for print options out of range.
    std::vector<GridPrintPage> printLayout(double pageWidth, double pageHeight,
                                           const GridTextMeasure& measure) const;
    // Prints the current sheet on the program's printer (printer.h) as laid out above, each copy
    // a document of its own; a document the printer has open is ended first. With the dialog
    // the user sees the printer and gives the number of copies, and Cancel prints nothing; in
    // scripted runs the dialog takes an input-box answer whose prompt contains "Print" (the
    // copies, "" for Cancel) and logs itself as "printdialog". Raises 482 when there is no
    // printer and 380 for print options out of range. The printer's orientation, font, colour,
    // pen and scale are as they were afterwards.
    void printSheet(bool showDialog = false);

    // ---- events ----
    std::function<void(int row, int col)> onClick;
    std::function<void(int row, int col)> onRClick;
    std::function<void(int row, int col)> onDblClick;
    std::function<void()> onSelChange;
    std::function<void(QString& text, bool& cancel)> onEndEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    bool usesBaseColors() const override { return true; }

private:
    struct Sheet;
    class Model;
    class Delegate;
    class Headings;
    friend class Model;
    friend class Delegate;
    struct PendingEdit
    {
        int sheet = 0; // index of the sheet edited
        int row = 0;
        int col = 0;
        QString text;
    };

    Sheet& sh() { return *sheets_[current_]; }
    const Sheet& sh() const { return *sheets_[current_]; }
    int formatId(const CellFormat& format);
    const CellFormat& format(int id) const { return formats_[id]; }
    QFont cellFont(const CellFormat& format, double zoom) const;
    int defaultRowTwips() const;
    int headingTwips() const;
    void checkCol(int col) const;
    template <class Change> void formatSelection(Change change);
    void applyGeometry();
    // Puts the columns' widths on the view: every column's, or only those whose texts' needs
    // changed since.
    void applyColumnWidths();
    // Shows column `c` (from 0) on the view at the width it shows at now, or hides it.
    void putColumnOnView(int c);
    void showTextWidths();
    void resizeForNeeds();
    // The widths of texts in the font of format `formatId` at the zoom.
    const gridview::TextWidths& textWidths(int formatId) const;
    // The pixels the text of a cell of the current sheet takes in its column at the zoom (0:
    // none, or word-wrapped), kept with the cell until its text or font changes. Measured
    // exactly, unless what its letters need at most is no more than `room`, which is then
    // given instead: enough to know the text fits a cell that wide.
    int cellPixels(int row, int col, int room = -1) const;
    // A row's cells as their texts are laid out; a column not shown, or shown at no width,
    // shows no text. Their widths are measured where they are more than `rooms` (cellPixels);
    // without rooms, what the letters need at most is given wherever it is known.
    void rowTexts(int row, const std::vector<int>* rooms,
                  std::vector<gridcells::RowText>& texts) const;
    // The texts of a row that run over their neighbours on screen now, cell by cell.
    const std::vector<std::optional<gridcells::TextSpan>>& shownSpans(int row) const;
    // The columns' widths as set, in pixels at the zoom, 0 for one hidden: the room the texts
    // are laid out in, which the columns never show narrower than (a text that runs over its
    // neighbours then does so at any shown width).
    std::vector<int> setWidths() const;
    // What the texts of each column find of it: its width as set, -1 where its texts do not
    // show (hidden, or set to no width), and whether it widens for them.
    struct ColumnState
    {
        int room = -1;
        bool widens = false;

        bool operator==(const ColumnState&) const = default;
    };
    std::vector<ColumnState> columnStates() const;
    // Lays out the texts of a row in columns `widths` wide: what they need of their columns.
    void layOutRow(int row, const std::vector<int>& widths);
    // Whether the next text after column `c` (from 0) of a row laid out may run back over the
    // cells the text of column `c` runs over.
    static bool runsBack(const std::vector<gridcells::RowText>& texts,
                         const std::vector<int>& widths, int c);
    // What the cell of `row` and column `c` (from 0) of the current sheet needs of its column:
    // measured, or what its letters need at most (`bound`).
    void setNeed(int row, int c, int need, bool bound = false);
    // Measures the texts of column `c` (from 0) whose letters may need more than the widest text
    // measured and the width set: the column then shows as wide as its texts need.
    void measureWidest(int c);
    // Takes the text widths of every cell of the current sheet afresh, and what each column
    // needs for them.
    void measureTexts();
    // Takes again what the texts of rows firstRow..lastRow need of their columns (after their
    // texts, formats or neighbours changed), and widens or narrows the shown columns to it;
    // while redraw is off, once it is on again.
    void measureRows(int firstRow, int lastRow);
    void layOutPending();
    // A cell change of the current sheet: shown, and its rows measured, now or once redraw is on.
    void cellsChanged(int firstRow, int firstCol, int lastRow, int lastCol);
    // The widths set of columns changed from `before` (columnStates() as it was): lays out
    // again the rows whose texts find more or less room, and puts the widths on the view.
    void columnWidthsChanged(const std::vector<ColumnState>& before);
    // Measures the whole sheet again and puts the widths on the view.
    void remeasure();
    // After a change of zoom or default font: every text measured again.
    void textsResized();
    // The rows from `firstRow` on go: what their texts needed of their columns goes with them.
    void forgetRows(int firstRow, int lastRow);
    // The width column `c` (from 0) is shown at, in pixels.
    int shownWidth(int c) const;
    // Draws the texts that run over their neighbours, over the cells and grid lines drawn.
    void paintSpills(QPainter& painter, int firstRow, int lastRow);
    QColor cellBackground(int row, int col) const;
    void showSelection();
    // Puts the rows' offset at the top of the row the vertical scroll bar names.
    void showTopRowWhole();
    void userSelectionChanged();
    void finishEdit(const PendingEdit& edit);
    // A column of the view changed width, by the user's drag or from ours: the view lays out
    // again what lies beside it.
    void sectionWidthChanged(int col, int oldWidth, int newWidth);
    // The user has let go of the mouse button over the column headings.
    void headingsReleased();
    void fireCell(const std::function<void(int, int)>& handler, int row, int col);

    std::vector<std::unique_ptr<Sheet>> sheets_;
    int current_ = 0;
    std::vector<CellFormat> formats_;
    Model* model_;
    Delegate* delegate_;
    Headings* headings_;
    // A border the user holds has moved since it was taken.
    bool borderMoved_ = false;
    // The height of the view when its scroll bars were last put right.
    int laidOutHeight_ = 0;
    int zoom_ = 100;
    bool redraw_ = true;
    bool protected_ = false;
    QString defaultFontName_;
    double defaultFontSize_ = 10;
    GridPrintOptions printOptions_;
    bool syncing_ = false;  // the view's selection is being set from ours
    bool applying_ = false; // section sizes are being set from ours
    bool inEndEdit_ = false;
    // Counts the changes of zoom and default font, after which texts are measured afresh.
    int measuringGeneration_ = 0;
    // The widths of texts in each font the cells take at the zoom, and the font of each format
    // (an index into them; -1 not yet known).
    mutable std::vector<std::unique_ptr<gridview::TextWidths>> textWidths_;
    mutable std::vector<int> formatWidths_;
    // The room a cell's text takes besides its letters, in pixels (-1 not yet known).
    mutable int textPad_ = -1;
    // Columns (from 0) whose texts' widest need changed since their widths were put on the view.
    std::vector<int> needsChanged_;
    // Cell changes not yet told the view, while redraw was off.
    bool heldBack_ = false;
    // Room for laying out one row after another.
    std::vector<gridcells::RowText> rowScratch_;
    gridcells::RowLayout layout_;
    // While the view paints: the spans of the rows painted, so the cells and the texts drawn
    // over them agree.
    mutable std::map<int, std::vector<std::optional<gridcells::TextSpan>>> paintingSpans_;
    mutable std::vector<std::optional<gridcells::TextSpan>> lastSpans_;
    bool painting_ = false;
    std::optional<PendingEdit> pending_;
    std::optional<PendingEdit> editCell_; // the cell whose EndEdit is running
    QPointer<QLineEdit> editor_;
};

// Redraw off while a window fills or changes many cells of a grid, on again (if it was) when the
// scope ends: the grid measures the texts once, not after every cell.
class GridFill
{
public:
    explicit GridFill(SheetGrid* grid) : grid_(grid), redraw_(grid->redraw())
    {
        grid->setRedraw(false);
    }
    ~GridFill()
    {
        if (grid_) {
            grid_->setRedraw(redraw_);
        }
    }
    GridFill(const GridFill&) = delete;
    GridFill& operator=(const GridFill&) = delete;

private:
    QPointer<SheetGrid> grid_;
    bool redraw_;
};

} // namespace platform
