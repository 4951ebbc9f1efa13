// The adjustment list window's run: the items marked "Y" carried out row by row through the
// list run, each processed row marked and the list saved after it.
#include "adjust/adjlist.h"

#include "adjust/adjlistshared.h"
#include "adjust/adjustlist.h"
#include "adjust/listrun.h"
#include "platform/ui/repaintpacer.h"
#include "platform/ui/runtime.h"

namespace adjust {

using namespace adjlistshared;

namespace {

constexpr int ProcessedColour = 192; // dark red

} // namespace

// The grid as the rows of a run. The window paints at a screen's pace, repaints only: the row
// being worked on is scrolled into view when the window is about to show it, not at every row.
class GridRunRows : public RunRows
{
public:
    explicit GridRunRows(AdjList& window) : w_(window), pacer_([this] { showRowInView(); }) {}

    int rowCount() const override { return w_.showsPlaceholder() ? 0 : w_.SS1->maxRow(); }
    AdjustItem item(int row) const override
    {
        AdjustItem item;
        for (int c = 1; c <= ItemCells; ++c) {
            item.cell(c) = platform::Trim(w_.SS1->text(row, c));
        }
        return item;
    }
    void showRow(int row) override { unshownRow_ = row; }
    void markRow(int row, RowMark mark) override
    {
        // Marking makes the row's mark the active cell, in view.
        unshownRow_ = 0;
        w_.markProcessed(row, mark == RowMark::MarkedUndone);
    }
    bool rowFinished(int row, bool marked) override
    {
        Q_UNUSED(row);
        w_.ListChanged = true;
        bool saved = true;
        if (marked) {
            // On file before the next row starts: a carried-out item is never left "Y".
            saved = w_.writeList(w_.gridItems());
        }
        // Nothing the user does can reach the window or the program mid-run.
        pacer_.step();
        return saved;
    }
    void removeMarkedRows() override
    {
        showRowInView();
        w_.DeleteAdjustedItems();
    }
    // The run's last row in view and the window painted as the run left it.
    void paintNow() { pacer_.paintNow(); }

private:
    void showRowInView()
    {
        if (unshownRow_ > 0) {
            w_.SS1->setActiveCell(unshownRow_, CodeColumn);
            unshownRow_ = 0;
        }
    }

    AdjList& w_;
    int unshownRow_ = 0;
    platform::RepaintPacer pacer_;
};

void AdjList::markProcessed(int row, bool selectAdjOnly)
{
    SS1->setActiveCell(row, AdjColumn);
    SS1->setText(row, AdjColumn, QStringLiteral("D"));
    SS1->setSelection(row, 1, row, SS1->maxCol());
    SS1->setSelectionFont(platform::Trim(frame::chartDefaults().CFont), chartFontSize(), false,
                          false, false, false, ProcessedColour);
    if (selectAdjOnly) {
        SS1->setSelection(row, AdjColumn, row, AdjColumn);
    }
}

void AdjList::setMenusEnabled(bool enabled)
{
    for (const QPointer<QAction>& menu : topMenus()) {
        if (menu) {
            menu->setEnabled(enabled);
        }
    }
    SS1->setEnabled(enabled);
}

void AdjList::MakeAdjustments()
{
    if (Running || noList_) {
        return;
    }
    Running = true;
    setMenusEnabled(false);
    AdjustmentRun run([this](const QString& text) { Label1->setText(text); });
    GridRunRows rows(*this);
    platform::setScreenMousePointer(platform::PointerHourglass);
    rows.paintNow();
    runAdjustments(rows, run);
    rows.paintNow();
    const QStringList& problems = run.context().problems;
    if (!problems.isEmpty()) {
        Label1->setText(QStringLiteral("Not done, still marked Y: ") +
                        problems.join(QStringLiteral("; ")));
    }
    setMenusEnabled(true);
    Running = false;
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace adjust
