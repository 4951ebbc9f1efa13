/*
 * Fills the chart window's status panels with the current security's issued shares, price/earnings
 * ratio and dividend yield, and looks up the industry class and GICS names for the chart title.
 * ShowSecurityDetails first resets the panels. fillDetails then finds the security's record
 * through the download folder's index and details files, splits it into fields and formats three
 * of them. Any runtime error from that lookup is caught in ShowSecurityDetails. The class and GICS
 * lookups read the program folder's files and let the reader's errors through to the caller.
 */
#include "painter/details.h"

#include "data/current.h"
#include "frame/folders.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "refdata/classes.h"
#include "refdata/securitydetails.h"

namespace painter {

using platform::Currency;
using platform::Format;
using platform::IsNumeric;
using platform::Trim;

namespace {

// The detail fields the panels show: issued shares, earnings per share in the price's unit,
// and the dividend per share in ten-thousandths of the price's unit.
constexpr int IssuedField = 10;
// Field numbers are 1-based positions in the list that SplitDetailFields returns.
constexpr int EarningsField = 14;
constexpr int DividendField = 33;

// Panel numbers outside 1 to count() are ignored, so a status bar with fewer panels simply loses
// that text.
void setPanelText(StatusPanels& panels, int p, const QString& text)
{
    if (p >= 1 && p <= panels.count()) {
        panels[p].Text = text;
    }
}

// The panels every call starts from, whatever the details file holds.
void resetPanels(bool upsideDownChart, StatusPanels& panels)
{
    for (int p = 1; p <= panels.count(); ++p) {
        StatusPanel& panel = panels[p];
        // Panels 3 to 5 are the details panels, shown empty until fillDetails writes them.
        if (p >= 3 && p <= 5) {
            panel.Visible = true;
            panel.Text.clear();
        } else if (p == 6) {
            panel.Visible = upsideDownChart;
            panel.Text = upsideDownChart ? QString(UpsideDownNotice) : QString();
        } else {
            panel.Visible = false;
        }
    }
}

void fillDetails(Currency price, StatusPanels& panels)
{
    // The code is trimmed and upper-cased before the lookup.
    const QString code = platform::UCase(Trim(data::current().NameRec.Code));
    // The price is a divisor below, so a price of 0 or less stops here with the panels as reset.
    if (code.isEmpty() || price <= Currency()) {
        return;
    }
    // No download folder means no details, rather than files looked for in whatever folder
    // happens to be current.
    const QString folder = frame::folders().DLSystemPath;
    if (Trim(folder).isEmpty()) {
        return;
    }
    const std::optional<refdata::SecurityDetailsRecord> record = refdata::FindSecurityDetails(
        platform::joinPath(folder, refdata::SecurityDetailsIndexName),
        platform::joinPath(folder, refdata::SecurityDetailsFileName), code);
    if (!record) {
        return;
    }
    // The split count comes from DetailFieldCount, which ShowSecurityDetails sets to the ASX count
    // before this runs.
    const QStringList fields = refdata::SplitDetailFields(
        code, record->Details, refdata::detailsState().DetailFieldCount + 3);

    Currency earnings;
    double dividend = 0;
    // Fields are visited in this order, so the earnings are known before the dividend. A field
    // that is missing or not numeric is skipped.
    for (const int j : {IssuedField, EarningsField, DividendField}) {
        // The size check comes first, so fields[j - 1] is only read when the record has that many
        // fields.
        if (j > fields.size() || !IsNumeric(fields[j - 1])) {
            continue;
        }
        const QString& field = fields[j - 1];
        if (j == IssuedField) {
            setPanelText(panels, 3, IssuedLabel + Format(field, QStringLiteral("#,###")));
        } else if (j == EarningsField) {
            // Earnings are formatted to at most four decimals and then taken as currency. A value
            // of 0 or less becomes 0, so the ratio shows n/a.
            earnings = platform::CCur(Format(field, QStringLiteral("0.000#")));
            if (earnings <= Currency()) {
                earnings = Currency();
            }
        } else {
            // A field of 2500 gives 0.25 of the price's unit.
            dividend = platform::CDbl(field) / 10000;
        }
        // Panels 4 and 5 are rewritten after every numeric field, so they show n/a for values not
        // yet or never found. They stay empty only when no field is numeric. Price 5.00, earnings
        // 0.25 and dividend 0.25 give "20.0" and "5.0%".
        setPanelText(panels, 4,
                     PeRatioLabel + (earnings > Currency()
                                         ? Format(price / earnings, QStringLiteral("0.0"))
                                         : QString(NotAvailable)));
        setPanelText(panels, 5,
                     YieldLabel + (dividend > 0
                                       ? Format(dividend / price.toDouble(), QStringLiteral("#.0%"))
                                       : QString(NotAvailable)));
    }
}

} // namespace

void ShowSecurityDetails(Currency price, bool upsideDownChart, StatusPanels& panels)
{
    // Set before the lookup, which reads it when splitting the record.
    refdata::detailsState().DetailFieldCount = refdata::AsxDetailFieldCount;
    resetPanels(upsideDownChart, panels);
    // Only the lookup is guarded, and the reset panels keep whatever it wrote before failing.
    try {
        fillDetails(price, panels);
    } catch (const platform::RuntimeError& e) {
        // A type mismatch only means the downloaded data holds nothing to show.
        if (e.number() != 13) {
            platform::msgBox(UnexpectedErrorMessage + e.description(), platform::MsgButtons::OK,
                             UnexpectedErrorTitle);
        }
        // The pointer is set back to the default only on this failure path.
        platform::setScreenMousePointer(platform::PointerDefault);
    }
}

QString GetIndClassName(const QString& classId)
{
    const std::optional<refdata::IndustryClassEntry> entry = refdata::FindIndustryClass(
        platform::joinPath(frame::folders().SystemPath, refdata::IndClassFileName), classId);
    // A blank name counts as unknown; a name that is not blank is returned untrimmed.
    if (!entry || Trim(entry->Name).isEmpty()) {
        return UnknownClassName;
    }
    return entry->Name;
}

QString GetGicsName(const QString& gicsCode)
{
    const std::optional<refdata::GicsEntry> entry = refdata::FindGicsClass(
        platform::joinPath(frame::folders().SystemPath, refdata::GicsFileName), gicsCode);
    if (!entry) {
        return UnknownClassName;
    }
    // Sector "Energy" and sub-sector "Oil" give "Energy_Oil"; a blank sector and sub-sector give
    // "_".
    return Trim(entry->Sector) + QLatin1Char('_') + Trim(entry->SubSector);
}

} // namespace painter
