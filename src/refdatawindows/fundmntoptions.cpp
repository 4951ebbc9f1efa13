// The Options actions of the company details window.
#include "refdatawindows/fundmnt.h"

#include "data/lookups.h"
#include "dataeditors/gridwindows.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/taskbox.h"
#include "painter/drawchart.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"
#include "refdata/companydetails.h"
#include "refdata/securitydetails.h"
#include "refdatawindows/stockinf.h"

namespace refdata {

using namespace platform;

namespace {

const QString GridFont = QStringLiteral("Arial");
constexpr double GridFontSize = 8;

// Opens the same task box fillRows uses, with a maximum of at least 2; the caller closes it with
// data::closeTaskBox.
frame::TaskBox& openProgress(const QString& task, int rows)
{
    frame::TaskBox& box = frame::TaskBox::instance();
    box.load();
    box.setCaption(QStringLiteral("Security Details"));
    box.Label1->setText(task);
    box.ProgressBar1->setMin(1);
    box.ProgressBar1->setMax(std::max(rows, 2));
    box.ProgressBar1->setValue(1);
    box.ProgressBar1->setVisible(true);
    box.show();
    return box;
}

// The value is clamped to the bar's range and skipped when the box no longer has its bar.
void setProgress(frame::TaskBox& box, int value)
{
    if (box.ProgressBar1) {
        box.ProgressBar1->setValue(
            std::clamp(value, box.ProgressBar1->min(), box.ProgressBar1->max()));
    }
}

// Passed to ComputePriceRatios as a plain function pointer to look up a code's GICS.
QString gicsOf(const QString& code)
{
    return data::GetGICSOfCode(code);
}

} // namespace

// Adds headings after the current last column and returns the new last column number;
// formattedFrom skips that many new columns before the font and alignment are set. With 20
// columns, four headings and formattedFrom 1, columns 21 to 24 are added, 22 to 24 formatted and
// 24 returned.
int Fundmnt::appendColumns(const QStringList& headings, int formattedFrom)
{
    const int first = SS1->maxCol() + 1;
    SS1->setMaxCol(SS1->maxCol() + int(headings.size()));
    const int n = SS1->maxCol();
    for (int i = 0; i < headings.size(); ++i) {
        SS1->setHeadingText(first + i, headings[i]);
    }
    SS1->setSelection(1, first + formattedFrom, SS1->maxRow(), n);
    SS1->setSelectionFont(GridFont, GridFontSize, false, false, false, false, 0);
    SS1->setSelectionAlignment(3, false, 1, 0);
    return n;
}

void Fundmnt::mnYCP_Click()
{
    // Each click adds four more columns; later values go to the newest four, which SS1_Click finds
    // by counting back from the last column.
    const int n = appendColumns({QStringLiteral("Price $"), QStringLiteral("PE Ratio"),
                                 QStringLiteral("Yield %"), QStringLiteral("GICS")},
                                1);
    setScreenMousePointer(PointerHourglass);
    const int rows = SS1->maxRow();
    frame::TaskBox& box = openProgress(QStringLiteral("Calculating PE Ratio and Yield"), rows);
    const QString folder = frame::folders().ChtDataPath;
    for (int r = 1; r <= rows; ++r) {
        setProgress(box, r);
        // Code, earnings and dividend are read from the grid, so values already shown there are
        // used rather than the file.
        const QString code = Trim(SS1->text(r, 1));
        const std::optional<PriceRatioCells> cells = ComputePriceRatios(
            folder, code, SS1->text(r, EarningsColumn), SS1->text(r, DividendColumn), &gicsOf);
        // Rows ComputePriceRatios gives nothing for keep their new cells blank.
        if (!cells) {
            continue;
        }
        // The chart state's last close is overwritten on every row and is left with that of the
        // last row computed.
        painter::chartState().LastClose = cells->lastClose;
        SS1->setText(r, n - 3, cells->price);
        SS1->setText(r, n - 2, cells->peRatio);
        SS1->setText(r, n - 1, cells->yield);
        SS1->setText(r, n, cells->gics);
    }
    SS1->setActiveCell(1, n - 1);
    data::closeTaskBox();
    // Reset so the next PE Ratio or Yield % heading click starts with the sorted order.
    SortToggle = 0;
    setScreenMousePointer(PointerDefault);
}

void Fundmnt::mnInGrp_Click()
{
    const QString folder = frame::folders().ChtDataPath;
    // The class table is read from Names.dat before the column is added.
    const auto table = IndustryClassTable(folder + QLatin1String("Names.dat"));
    const int n = appendColumns({QStringLiteral("Ind Class")}, 0);
    setScreenMousePointer(PointerHourglass);
    const int rows = SS1->maxRow();
    frame::TaskBox& box = openProgress(QStringLiteral("Inserting Industry Classifications"), rows);
    for (int r = 1; r <= rows; ++r) {
        setProgress(box, r);
        // Each row gets the class for its trimmed code in column 1.
        SS1->setText(r, n, IndustryClassOf(table, Trim(SS1->text(r, 1))));
    }
    SS1->setActiveCell(1, n);
    data::closeTaskBox();
    SortToggle = 0;
    setScreenMousePointer(PointerDefault);
}

void Fundmnt::mnScanList_Click()
{
    // With no selected rows the start and end are not above 0 and an empty list is written.
    const int r1 = SS1->selStartRow();
    const int r2 = SS1->selEndRow();
    QStringList codes;
    if (r1 > 0 && r2 > 0) {
        for (int r = r1; r <= r2; ++r) {
            codes.append(Trim(SS1->text(r, 1)));
        }
    }
    WriteScanResultsList(frame::folders().ChtDataPath, codes);
}

void Fundmnt::mnUpName_Click()
{
    msgBox(QStringLiteral("Click the description of the data that you want transferred to the "
                          "Other Details section of the Name file."),
           MsgButtons::OK, QStringLiteral("Transfer to Name File"));
    // TransferColumn is cleared first so a window closed without a choice transfers nothing;
    // CallerCode tells StockInf to start from the grid's active row and take label clicks as a
    // column choice.
    detailsState().TransferColumn = 0;
    frame::frameState().CallerCode = StockInfFromDetailsCode;
    StockInf::instance().showModal();
    const qint32 col = detailsState().TransferColumn;
    // Column 1, the code, and columns outside the grid are never transferred, nor is anything when
    // this window was unloaded while StockInf was open.
    if (!isLoaded() || col < 2 || col > SS1->maxCol()) {
        return;
    }
    std::vector<std::pair<QString, QString>> values;
    for (int r = 1; r <= SS1->maxRow(); ++r) {
        const QString code = Trim(SS1->text(r, 1));
        // Rows with a blank code are skipped; the value is taken untrimmed.
        if (!code.isEmpty()) {
            values.emplace_back(code, SS1->text(r, col));
        }
    }
    TransferToOtherDetails(frame::folders().ChtDataPath, values);
}

} // namespace refdata
