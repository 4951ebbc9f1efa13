/*
 * Runs the colour editor over frame::colourTable().Colours. ColourItems ties each of the 35
 * captions to a table entry; build lays them out in three columns above a row of 16 palette
 * swatches. Form_Load paints each item in its entry's colour on the table's background colour. A
 * swatch click stores PickedColour, and a later item click writes it into that label and straight
 * into the table, so even "Exit without Saving" leaves the edits in the table. Each button unloads
 * the form and ends in leave, which steps the list position back before the chart is shown again.
 */
#include "chartsettings/colnew.h"

#include "chartsettings/chartredraw.h"
#include "data/current.h"
#include "frame/colours.h"
#include "frame/helpers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"

namespace chartsettings {

using namespace platform;

// The order sets the layout: items 0-13 form the first column, 14-22 the second and 23-34 the
// third. An entry of -1 edits no table entry.
const std::array<ColourItem, 35> ColourItems = {{
    {"Background", 17},        {"Chart title", 26},        {"Scales / text", 27},
    {"Border", 16},            {"Chart lines", 18},        {"C'stick / P+F Dn", 28},
    {"Average 1", 19},         {"Average 2", 20},          {"Average 3", 21},
    {"Volume bars", 22},       {"Trendlines", 23},         {"Adjustments", 24},
    {"Moving grid", 25},       {"Fixed grid lines", 35},   {"Reversal", 29},
    {"Key reversal", 30},      {"Hook reversal", 31},      {"Open-close rev", 32},
    {"Pivot point", 33},       {"Oscillator Line 1", 45},  {"Oscillator Line 2", 46},
    {"Oscillator Line 3", 47}, {"Oscillator Line 4", 48},  {"Osc/Indicator UP", 38},
    {"Osc/Indicator DOWN", 40}, {"Bands", 41},             {"MACD", 36},
    {"Volatility 1", 37},      {"Volatility 2", 39},       {"MMA (Short)", 43},
    {"MMA (Long)", 44},        {"unused", 42},             {"unused", -1},
    {"unused", -1},            {"End of year marker", 34},
}};

namespace {

// These table entries have fixed roles here: the background, the scales/text colour used for the
// Background item's caption, and the entry shown for items that edit none.
constexpr int BackgroundEntry = 17;
constexpr int ScalesEntry = 27;
constexpr int UnusedEntry = 42;

auto& colours()
{
    return frame::colourTable().Colours;
}

} // namespace

void ColNew::build()
{
    setCaption(QStringLiteral("Change Chart Colours"));
    move(0, 0, 8400, 5600);
    setFixedBorder(true);
    QWidget* w = widget();
    Label* heading1 = new Label(w, QStringLiteral("Label17"));
    heading1->setText(QStringLiteral("Chart Colours"));
    heading1->place(200, 100, 2500, 255);
    Label* heading2 = new Label(w, QStringLiteral("Label20"));
    heading2->setText(QStringLiteral("Oscillator and Indicator Colours"));
    heading2->place(2900, 100, 5000, 255);
    for (int i = 0; i < int(ColourItems.size()); ++i) {
        // The column breaks are at 14 and 23. For example i = 20 lands in column 1, row 6, at left
        // 2900 and top 2040.
        const int column = i < 14 ? 0 : i < 23 ? 1 : 2;
        const int row = column == 0 ? i : column == 1 ? i - 14 : i - 23;
        Label* item = Label2.add(i, new Label(w));
        item->setText(QString::fromLatin1(ColourItems[std::size_t(i)].caption));
        item->place(200 + column * 2700, 420 + row * 270, 2500, 255);
        item->setBorderStyle(1);
        item->onClick = [this, i] { Label2_Click(i); };
    }
    // The 16 swatches sit in one row below the items, 500 apart; their colours are set on load
    // from frame::StandardColours.
    for (int i = 0; i < 16; ++i) {
        Label* swatch = Label1.add(i, new Label(w));
        swatch->place(200 + i * 500, 4300, 450, 300);
        swatch->setBorderStyle(1);
        swatch->onClick = [this, i] { Label1_Click(i); };
    }
    Label3 = new Label(w, QStringLiteral("Label3"));
    Label3->place(200, 4650, 8000, 255);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Save Colours"));
    Command1->place(200, 5000, 1400, 375);
    const char* schemes[] = {"Default BLACK", "Default WHITE", "Default BLUE"};
    for (int i = 0; i < 3; ++i) {
        CommandButton* b = Command2.add(i, new CommandButton(w));
        b->setText(QString::fromLatin1(schemes[i]));
        b->place(1700 + i * 1500, 5000, 1400, 375);
        b->onClick = [this, i] { Command2_Click(i); };
    }
    Command3 = new CommandButton(w, QStringLiteral("Command3"));
    Command3->setText(QStringLiteral("Exit without Saving"));
    Command3->place(6200, 5000, 2000, 375);
    Command1->onClick = [this] { Command1_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
}

void ColNew::Form_Load()
{
    frame::CentreForm(*this);
    for (int i = 0; i < 16; ++i) {
        Label1[i]->setBackColor(frame::StandardColours[std::size_t(i)]);
    }
    Label3->setText(
        QStringLiteral("Click colour then click items that you want to change to that colour"));
    ColourPicked = false;
    for (int i = 0; i < int(ColourItems.size()); ++i) {
        // Each item is drawn on the table's background colour and, as its text colour, in the
        // colour of the entry it edits.
        Label2[i]->setBackColor(colours()[BackgroundEntry]);
        int entry = ColourItems[std::size_t(i)].entry;
        // Item 0 is the background itself, so its caption takes the scales/text colour to stand
        // out against it. Items with entry -1 show entry 42 instead.
        if (i == 0) {
            entry = ScalesEntry;
        } else if (entry < 0) {
            entry = UnusedEntry;
        }
        Label2[i]->setForeColor(colours()[std::size_t(entry)]);
    }
}

void ColNew::Label1_Click(int index)
{
    PickedColour = frame::StandardColours[std::size_t(index)];
    ColourPicked = true;
}

void ColNew::Label2_Click(int index)
{
    // Clicking an item before any swatch was picked does nothing.
    if (!ColourPicked) {
        return;
    }
    if (index == 0) {
        // For the Background item, every label's back colour changes and the table's background
        // entry is stored. Item 0's caption takes item 2's current text colour rather than the
        // picked colour.
        const int text = Label2[2]->foreColor();
        Label2[0]->setForeColor(text);
        for (int i = 0; i < int(ColourItems.size()); ++i) {
            Label2[i]->setBackColor(PickedColour);
            Label2[i]->refresh();
        }
        colours()[BackgroundEntry] = PickedColour;
        return;
    }
    Label2[index]->setForeColor(PickedColour);
    Label2[index]->refresh();
    // For entry -1 only the label changes, never the table.
    const int entry = ColourItems[std::size_t(index)].entry;
    if (entry >= 0) {
        colours()[std::size_t(entry)] = PickedColour;
    }
    // This is a warning only; the picked colour is kept even when it equals the background.
    if (PickedColour == colours()[BackgroundEntry]) {
        CheckBackgroundClash();
    }
}

void ColNew::CheckBackgroundClash()
{
    msgBox(QStringLiteral("Colour selected is same as Background colour\n\r- it will not be seen."),
           MsgButtons::OK, QStringLiteral("Colour"));
}

namespace {

void saveTable()
{
    // On failure the edited table stays in memory, which the message tells the user.
    if (!frame::SaveUserColourTable()) {
        msgBox(QStringLiteral("The colours could not be saved. They stay in use until the "
                              "program ends."),
               MsgButtons::OK, QStringLiteral("Colour"));
    }
}

} // namespace

void ColNew::Command1_Click()
{
    saveTable();
    unload();
    leave();
}

void ColNew::Command2_Click(int index)
{
    // The indexes match the button captions in build: 0 Black, 1 White, 2 Blue.
    const char* schemes[] = {"Black", "White", "Blue"};
    // The form is unloaded before the scheme replaces the table and the question is asked.
    // Answering No skips only the save.
    unload();
    frame::LoadColourScheme(QString::fromLatin1(schemes[index]));
    if (msgBox(QStringLiteral("SAVE DEFAULT COLOURS"), MsgButtons::YesNo,
               QStringLiteral("Colours")) == MsgAnswer::Yes) {
        saveTable();
    }
    leave();
}

void ColNew::Command3_Click()
{
    hide();
    unload();
    leave();
}

void ColNew::leave()
{
    // This lets pending events, such as the form's closing, run before the next chart is shown.
    doEvents();
    qint32& position = data::current().ListPos;
    // ListPos steps back by one, never below 0, before showNextChart: 5 becomes 4 and 0 stays 0.
    position = std::max(position - 1, 0);
    showNextChart();
}

} // namespace chartsettings
