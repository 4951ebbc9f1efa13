// The security information window: the downloaded details of one security (ASX or London, by
// the current data folder) as label and value rows, with its name and industry class from the
// name file and three computed rows: the last price, the PE ratio and the dividend yield. A code
// typed into the code box and Enter looks up another security.
//
// Opened from the chart window (caller code 90) it shows the security on show there and, when
// it closes, has the chart drawn again; opened from the company details window (code 95, modal)
// it shows the grid's current row, and a click on a row offers that row's column of the grid
// for the name file's Other Details (detailsState().TransferColumn).
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"

#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace refdata {

inline constexpr qint16 StockInfFromChartCode = 90;
inline constexpr qint16 StockInfFromDetailsCode = 95;

// Draws the chart at the current list position again; the chart window installs it while it is
// open, so a close with no chart window asks nothing.
std::function<void()>& chartRedisplayHook();

// The window's layout file in the download program's folder.
inline constexpr QLatin1String LayoutFileName("LVCols.txt");

// The four numbers of a layout file: the window's width and height and the two column widths
// (twips). No value when the file is missing or short, or any of the four is 0.
std::optional<std::array<double, 4>> readListLayout(const QString& path);
// The layout file's text: each number as Str gives it, then a blank, CR LF.
QByteArray listLayoutText(float width, float height, int descriptionWidth, double valueWidth);

class StockInf : public platform::Form
{
public:
    StockInf();
    static StockInf& instance();

    QPointer<platform::Label> Label1;
    QPointer<platform::TextBox> Text1;
    platform::ControlArray<platform::Label> Label2{QStringLiteral("Label2")};
    QPointer<platform::ListView> ListView1;

    bool UKFiles = false;
    // Rows 1 to n + 3 (at n - 1 ...): a label and its value.
    std::vector<std::pair<QString, QString>> DetailLabels;

    // Looks up the code in the code box and fills the window.
    void GetStockDetails();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

private:
    void Text1_KeyPress(int& keyAscii);
    void ListView1_ItemClick(int item);

    // Sets UKFiles from the current data folder; false when it is neither stocks folder.
    bool chooseMarket();
    void noData(const QString& code);
    // Widens the window to the list's columns at the first look-up of an opening.
    void widenToList();

    bool widened_ = false;
    void showNameAndClass(const QString& code);
};

} // namespace refdata
