// The chart's links to the reference data: the security details panels of the chart window's
// status bar (issued capital, price/earnings ratio, dividend yield, and the upside-down notice),
// and the industry class and GICS names of the chart title.
//
// The painter stays clear of widgets: the panels are written into a StatusPanels that the
// caller owns, made with as many panels as its status bar has, and shown by the caller
// afterwards. Every file is opened and closed within one call; a missing file is never created.
#pragma once

#include "platform/values.h"

#include <QLatin1String>
#include <QString>

#include <vector>

namespace painter {

struct StatusPanel
{
    bool Visible = false;
    QString Text;
};

// Status-bar panels numbered from 1, as many as the caller made.
struct StatusPanels
{
    std::vector<StatusPanel> panels;

    StatusPanels() = default;
    explicit StatusPanels(int count) : panels(count > 0 ? count : 0) {}

    int count() const { return int(panels.size()); }
    // Panel p, 1 to count().
    StatusPanel& operator[](int p) { return panels.at(p - 1); }
    const StatusPanel& operator[](int p) const { return panels.at(p - 1); }
};

// The panels' fixed texts.
inline constexpr QLatin1String IssuedLabel("Issued  ");
inline constexpr QLatin1String PeRatioLabel("PE Ratio  ");
inline constexpr QLatin1String YieldLabel("Yield  ");
inline constexpr QLatin1String NotAvailable("n/a");
inline constexpr QLatin1String UpsideDownNotice("UPSIDE-DOWN CHART");
// Start of the message of an unexpected failure (followed by the error's description) and its
// title.
inline constexpr QLatin1String UnexpectedErrorMessage("There is an unexpected error - ");
inline constexpr QLatin1String UnexpectedErrorTitle("Error");
// The name of a class or GICS code the lists do not hold.
inline constexpr QLatin1String UnknownClassName("unknown");

// Fills the panels for the security of the chart on show (the current name record's code) at
// `price`, its last close. Sets DetailFieldCount to the ASX count. Panels 3, 4 and 5 become
// visible and empty; panel 6 shows UpsideDownNotice when `upsideDownChart` is set and is hidden
// otherwise; every other panel is hidden. Panels the caller did not make are left out. Then,
// when the code is not blank, the price is above 0, the download program's folder is set and
// its letter index and details file hold the code: panel 3 gets the issued shares (field 10,
// "#,###"), panel 4 the price/earnings ratio (field 14, "0.0") and panel 5 the dividend yield
// (field 33 in ten-thousandths, "#.0%"); panels 4 and 5 show "n/a" for a value that is missing
// or not above 0, and are left empty only when none of the three fields is a number. Never
// raises: a type mismatch ends the work quietly, any other failure shows UnexpectedErrorMessage
// with the error's description; either way the panels keep what was written before, the files
// are closed and the mouse pointer is set back to the default.
void ShowSecurityDetails(platform::Currency price, bool upsideDownChart, StatusPanels& panels);

// The name of the industry class `classId` in the program folder's IndClass.dat: the name of
// the first entry whose id matches (trimmed, without case), or UnknownClassName when the file is
// missing, no entry matches or the name is blank. Raises the reader's errors (62 for a file
// that ends inside an entry) to the caller.
QString GetIndClassName(const QString& classId);

// The sector and sub-sector of the GICS code `gicsCode` in the program folder's Gics.dat, each
// trimmed and joined by "_", or UnknownClassName when the file is missing or no entry matches.
// Raises as GetIndClassName.
QString GetGicsName(const QString& gicsCode);

} // namespace painter
