/*
 * Drives the name search dialog. Form_Load takes the selection window's name box text, trimmed and
 * in upper case, and snapshots the name record count. The first activation then runs FindNext, a
 * linear scan of name records through selectionFiles(). Find Next advances past the last match and
 * wraps after a miss. OK makes the match the current security and writes it into the selection
 * window's boxes, combos and scroll bar.
 */
#include "chartsel/search.h"

#include "chartsel/chtsel.h"
#include "chartsel/selection.h"
#include "data/current.h"
#include "frame/helpers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/values.h"

namespace chartsel {

using namespace platform;

namespace {

const QString NoMoreMatches = QStringLiteral("No more matches");

} // namespace

void Search::build()
{
    setCaption(QStringLiteral("Search Result"));
    move(0, 0, 6000, 2400);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1.add(0, new Label(w))->setText(QStringLiteral("Code"));
    Label1[0]->place(240, 240, 1200, 285);
    Text1.add(0, new TextBox(w))->place(240, 540, 1200, 315);
    Label1.add(1, new Label(w))->setText(QStringLiteral("Name"));
    Label1[1]->place(1560, 240, 4000, 285);
    Text1.add(1, new TextBox(w))->place(1560, 540, 4000, 315);

    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Find Next"));
    Command1->place(240, 1320, 1680, 420);
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("OK"));
    Command3->place(2100, 1320, 1680, 420);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(3960, 1320, 1680, 420);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void Search::Form_Load()
{
    frame::CentreForm(*this);
    ChtSel& chtSel = ChtSel::instance();
    SearchText = UCase(Trim(chtSel.Text2 ? chtSel.Text2->text() : QString()));
    StartRec = 1;
    // Records added to the name file after this point are not searched.
    RecCount = data::current().NameRecCount;
    LastFound = 0;
    found_ = {};
    Text1[1]->setText(SearchText);
    FirstShow = true;
}

void Search::Form_Activate()
{
    // The first search runs once, when the window first becomes active, and not on every later
    // activation.
    if (FirstShow) {
        FirstShow = false;
        FindNext();
    }
}

void Search::FindNext()
{
    setScreenMousePointer(PointerHourglass);
    try {
        // With no records, RecCount is 0, so StartRec 1 is out of range and the scan goes straight
        // to "No more matches".
        if (StartRec >= 1 && StartRec <= RecCount) {
            for (qint32 i = StartRec; i <= RecCount; ++i) {
                const data::NameRecord record = selectionFiles().nameRecord(i);
                if (UCase(Trim(record.Name)).contains(SearchText)) {
                    // StartRec stays at the match, not past it; Command1_Click moves on from
                    // LastFound. Each exit, including this early return, resets the mouse pointer.
                    StartRec = i;
                    found_ = record;
                    Text1[0]->setText(Trim(record.Code));
                    Text1[1]->setText(Trim(record.Name));
                    LastFound = i;
                    setScreenMousePointer(PointerDefault);
                    return;
                }
            }
        }
        Text1[0]->clear();
        Text1[1]->setText(NoMoreMatches);
        // Setting LastFound to the last record makes the next Find Next wrap. With RecCount 500,
        // 500 + 1 exceeds 500, so the search restarts at 1.
        LastFound = RecCount;
    } catch (const RuntimeError& error) {
        msgBox(QStringLiteral("There is an unexpected error number ") +
                   QString::number(error.number()) + QLatin1Char(' ') + error.description(),
               MsgButtons::OK, QStringLiteral("Search Result"));
    }
    setScreenMousePointer(PointerDefault);
}

void Search::Command1_Click()
{
    LastFound += 1;
    // After a match at record 42, the search resumes at 43.
    StartRec = LastFound > RecCount ? 1 : LastFound;
    FindNext();
}

void Search::Command2_Click()
{
    unload();
}

void Search::Command3_Click()
{
    if (Trim(Text1[1]->text()) == NoMoreMatches || LastFound < 1) {
        unload();
        return;
    }
    // The match becomes the current security before the selection window shows it, so that
    // its position box follows.
    ListEntry entry;
    entry.position = LastFound;
    entry.recNo = LastFound;
    entry.nameRec = found_;
    makeCurrent(entry);

    ChtSel& chtSel = ChtSel::instance();
    chtSel.Text1->setText(Text1[0]->text());
    chtSel.Text2->setText(Text1[1]->text());
    const qint16 type = found_.RecordType;
    // A RecordType of 1–3 selects Combo1 item 2, and 4 or 5 selects item 0; any other type leaves
    // Combo1 as it is.
    if (type >= 1 && type <= 3) {
        chtSel.Combo1->setListIndex(2);
    } else if (type == 4 || type == 5) {
        chtSel.Combo1->setListIndex(0);
    }
    chtSel.Combo4->setListIndex(0);
    const double spacing = Val(chtSel.Text3->text());
    // A blank box gives Val 0, so it is reset to "2", as is any value above 20, such as 25.
    if (spacing < 1 || spacing > 20) {
        chtSel.Text3->setText(QStringLiteral("2"));
    }
    platform::VScrollBar* bar = chtSel.VScroll1;
    // Whichever of min and max is lower is taken as the bottom. A record outside the bar's range
    // leaves the scroll bar unchanged.
    if (LastFound >= std::min(bar->min(), bar->max()) &&
        LastFound <= std::max(bar->min(), bar->max())) {
        bar->setValue(int(LastFound));
    }
    unload();
}

} // namespace chartsel
