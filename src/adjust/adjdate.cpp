/*
 * Builds the "Exercise Date" window and fills it for a manual adjustment. ConfirmAdjustDate zeroes
 * the hand-off's RecNo, reads the date typed in the asking dialog, reopens the window, reads every
 * price record of the current data file and lets chooseAdjustmentRecord pick a record and the
 * range of records to list. Combo1 then gets one entry per record of that range, and the picked
 * one is selected. A later click in the list writes the day back into the dialog's date box for
 * kinds "B" and "C" and sets RecNo to the clicked record. List positions map to 1-based record
 * numbers through the hand-off's AdjDateListBase.
 */
#include "adjust/adjdate.h"

#include "adjust/adjustdialogs.h"
#include "adjust/handoff.h"
#include "adjust/manualadjust.h"
#include "adjust/pricehistory.h"
#include "data/current.h"
#include "frame/helpers.h"
#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/values.h"

namespace adjust {

namespace {

// The close always shows two decimals.
const QString ClosePattern = QStringLiteral("######.00");

} // namespace

AdjDate::AdjDate() : Form(QStringLiteral("AdjDate"), Kind::TopLevel) {}

AdjDate& AdjDate::instance()
{
    return platform::formInstance<AdjDate>();
}

void AdjDate::build()
{
    setCaption(QStringLiteral("Exercise Date"));
    setFixedBorder(true);
    move(0, 0, 5280, 1900);
    Label1 = new platform::Label(widget(), QStringLiteral("Label1"));
    Label1->place(180, 120, 4920, 285);
    Label1->setText(QStringLiteral("If Date and Price  incorrect select date required"));
    Label2 = new platform::Label(widget(), QStringLiteral("Label2"));
    Label2->place(240, 540, 1500, 285);
    Label2->setText(QStringLiteral("Date"));
    Label3 = new platform::Label(widget(), QStringLiteral("Label3"));
    Label3->place(2400, 540, 1500, 285);
    Label3->setText(QStringLiteral("Price"));
    Combo1 = new platform::ComboBox(widget(), QStringLiteral("Combo1"),
                                    platform::ComboBox::DropDownList);
    Combo1->place(180, 840, 4920, 315);
    // The entries line up in columns only in a font of fixed width.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    Combo1->setFont(fixed);
    Combo1->onClick = [this] { Combo1_Click(); };
}

void AdjDate::Combo1_Click()
{
    // A negative index means no entry is selected, so the hand-off is left as it was.
    const int index = Combo1->listIndex();
    if (index < 0) {
        return;
    }
    AdjustHandOff& h = adjustHandOff();
    // The first ten characters of an entry are its "dd/mm/yyyy" date, as dateListEntry builds it.
    const QString entry = Combo1->list(index).left(10);
    if (h.AdjKind == QLatin1String("B") || h.AdjKind == QLatin1String("C")) {
        if (AdjustDialog* dialog = adjustDialogOf(h.AdjKind); dialog && dialog->isLoaded()) {
            // Day and month go through toInt to drop leading zeros ("05" becomes "5"), and only
            // the year's last two digits are kept, giving "d/m/yy".
            const QString date = QStringLiteral("%1/%2/%3")
                                     .arg(entry.left(2).toInt())
                                     .arg(entry.mid(3, 2).toInt())
                                     .arg(entry.mid(8, 2));
            dialog->dateBox()->setText(date);
            dialog->dateBox()->setFocus();
        }
    }
    // Record numbers are 1-based, and AdjDateListBase is the record of the first entry. With base
    // 40, index 3 is record 43.
    h.RecNo = h.AdjDateListBase + index;
}

QString dateListEntry(const QString& tradeDate, float close)
{
    return frame::YmdToSlashDate(tradeDate) + platform::Space(13) +
           platform::Format(close, ClosePattern);
}

void ConfirmAdjustDate()
{
    AdjustHandOff& h = adjustHandOff();
    // Nothing is chosen until the search chooses a day: an earlier day never stands in.
    h.RecNo = 0;
    const AdjustDialog* dialog = adjustDialogOf(h.AdjKind);
    // The typed date is read only for the message shown when no price is found on that day.
    const QString typed = dialog && dialog->isLoaded() ? dialog->dateBox()->text() : QString();

    AdjDate& window = AdjDate::instance();
    // Unloading first makes the window come up fresh, so the entries added below are its only
    // ones.
    if (window.isLoaded()) {
        window.unload();
    }
    window.show();
    if (dialog && dialog->isLoaded()) {
        placeBeside(window, *dialog);
    }

    std::vector<data::PriceRecord> records;
    const QString path = data::current().CurDataFile;
    try {
        records = data::readAllRecords<data::PriceRecord>(path);
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The prices cannot be read:\n") + e.description(),
                         platform::MsgButtons::OK, QStringLiteral("Adjust Data"));
        return;
    }
    // The shared record count is brought up to date from this read.
    data::current().PriceRecCount = qint32(records.size());
    const std::optional<DateChoice> choice = chooseAdjustmentRecord(records, h.AdjDateYmd);
    // Without a choice, RecNo stays 0 and the window stays open with an empty list.
    if (!choice) {
        return;
    }
    h.AdjDateListBase = choice->listFirst;
    // listFirst and listLast are 1-based and inclusive, so record n sits at records[n - 1].
    for (qint32 n = choice->listFirst; n <= choice->listLast; ++n) {
        const data::PriceRecord& r = records[std::size_t(n - 1)];
        window.Combo1->addItem(dateListEntry(r.TradeDate, r.Close));
    }
    // The list index counts from listFirst: record 43 with listFirst 40 is entry 3.
    window.Combo1->setListIndex(choice->record - choice->listFirst);
    if (!choice->exact) {
        const data::PriceRecord& found = records[std::size_t(choice->record - 1)];
        // Not exact means the chosen record is the nearest earlier day. Its date and close are
        // reported.
        platform::msgBox(QStringLiteral("No close price on file for ") + typed +
                             QLatin1Char('\n') + QStringLiteral(" Nearest date prior is ") +
                             frame::YmdToSlashDate(found.TradeDate) + QLatin1Char('\n') +
                             QStringLiteral(" Close price is ") +
                             platform::Format(found.Close, ClosePattern),
                         platform::MsgButtons::OK, QStringLiteral("Adjust Data"));
    }
}

} // namespace adjust
