// The chart selection window's design: its controls at their design values and the wiring of
// their events.
#include "chartsel/chtsel.h"

#include "chartsel/chtselshared.h"

namespace chartsel {

using namespace platform;
using namespace chtselshared;

namespace {

// Makes a captioned label at the given left, top and width, always 285 high, in the same units as
// place.
Label* labelled(QWidget* parent, const char* name, const QString& caption, double left, double top,
                double width)
{
    auto* label = new Label(parent, QString::fromLatin1(name));
    label->setText(caption);
    label->place(left, top, width, 285);
    return label;
}

} // namespace

void ChtSel::build()
{
    // A fixed-border window at the origin, 8400 wide by 6000 high.
    setCaption(QStringLiteral("Chart Selection Menu"));
    move(0, 0, 8400, 6000);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = labelled(w, "Label1", QStringLiteral("Code"), 240, 240, 1200);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(240, 540, 1200, 315);
    Label2 = labelled(w, "Label2", QStringLiteral(" Chart Name"), 1560, 240, 3600);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(1560, 540, 4200, 315);

    // Label8 gets no caption here; CheckNameFileOpen writes the name of the list in force into it.
    Label8 = new Label(w, QStringLiteral("Label8"));
    Label8->place(240, 1000, 4800, 285);
    Label3 = labelled(w, "Label3", QStringLiteral("Total Charts"), 240, 1380, 1200);
    Text4 = new TextBox(w, QStringLiteral("Text4"));
    Text4->place(1500, 1340, 900, 315);
    Label6 = labelled(w, "Label6", QStringLiteral("This Chart"), 2640, 1380, 1100);
    Text5 = new TextBox(w, QStringLiteral("Text5"));
    Text5->place(3780, 1340, 900, 315);
    // The position bar runs beside the code, name and position boxes, from the code label's top
    // down past the position row.
    VScroll1 = new VScrollBar(w, QStringLiteral("VScroll1"));
    VScroll1->place(5880, 240, 300, 1440);

    // The right-hand column holds the industry class and GICS stepping. Their check boxes disable
    // each other when ticked.
    Check16 = new CheckBox(w, QStringLiteral("Check16"));
    Check16->setText(QStringLiteral("Industry Class"));
    Check16->place(6360, 240, 1800, 285);
    Text8 = new TextBox(w, QStringLiteral("Text8"));
    Text8->place(6360, 540, 900, 315);
    Check1 = new CheckBox(w, QStringLiteral("Check1"));
    Check1->setText(QStringLiteral("GICS"));
    Check1->place(6360, 1000, 1800, 285);
    Text9 = new TextBox(w, QStringLiteral("Text9"));
    Text9->place(6360, 1300, 900, 315);

    Label7 = labelled(w, "Label7", QStringLiteral("Type of Chart"), 240, 1900, 2000);
    Combo1 = new ComboBox(w, QStringLiteral("Combo1"));
    // The order of the type items matters. Combo1_Click and showEntry use list indexes, with 1 for
    // Candlestick, 2 for Line and 3 for Point & Figure.
    for (const char* item : {"Bar", "Candlestick", "Line", "Point & Figure"}) {
        Combo1->addItem(QString::fromLatin1(item));
    }
    Combo1->place(240, 2200, 2000, 315);
    Label9 = labelled(w, "Label9", QStringLiteral("Period"), 2400, 1900, 1600);
    Combo4 = new ComboBox(w, QStringLiteral("Combo4"));
    for (const char* item : {"Daily", "Weekly", "Monthly"}) {
        Combo4->addItem(QString::fromLatin1(item));
    }
    Combo4->place(2400, 2200, 1600, 315);
    Label10 = labelled(w, "Label10", QStringLiteral("Bands"), 4160, 1900, 2000);
    Combo3 = new ComboBox(w, QStringLiteral("Combo3"));
    // Index 1, Percentage Bands, is the item that opens the bands dialog in Combo3_Click.
    for (const char* item : {"(None)", "Percentage Bands", "Bollinger Bands"}) {
        Combo3->addItem(QString::fromLatin1(item));
    }
    Combo3->place(4160, 2200, 2000, 315);
    Label11 = labelled(w, "Label11", QStringLiteral("Oscillators"), 240, 2700, 2400);
    Combo2 = new ComboBox(w, QStringLiteral("Combo2"));
    // The oscillator list is filled from oscillatorItems, so a list index can be passed straight
    // to oscillatorCode.
    for (const QString& item : oscillatorItems()) {
        Combo2->addItem(item);
    }
    Combo2->place(240, 3000, 2400, 315);

    Label5 = labelled(w, "Label5", QStringLiteral("Averages"), 2880, 2700, 1200);
    OAve1 = new CheckBox(w, QStringLiteral("OAve1"));
    // The captions "14" and "21" are design values only; Combo4_Click replaces them with the
    // default periods.
    OAve1->setText(QStringLiteral("14"));
    OAve1->place(2880, 3000, 900, 285);
    OAve2 = new CheckBox(w, QStringLiteral("OAve2"));
    OAve2->setText(QStringLiteral("21"));
    OAve2->place(3840, 3000, 900, 285);

    Label4 = labelled(w, "Label4", QStringLiteral("Chart Spacing"), 240, 3500, 1600);
    Text3 = new TextBox(w, QStringLiteral("Text3"));
    Text3->place(240, 3800, 700, 315);
    UpDown2 = new UpDown(w, QStringLiteral("UpDown2"));
    UpDown2->place(960, 3780, 255, 360);
    Label13 = labelled(w, "Label13", QStringLiteral("Volumes"), 2040, 3500, 1200);
    Text7 = new TextBox(w, QStringLiteral("Text7"));
    // Volumes start "ON" and the finish date starts at LATEST. Text7_Click and the finish-date
    // handlers toggle these texts.
    Text7->setText(QStringLiteral("ON"));
    Text7->place(2040, 3800, 900, 315);
    Label12 = labelled(w, "Label12", QStringLiteral("Finish Date"), 3360, 3500, 1400);
    Text6 = new TextBox(w, QStringLiteral("Text6"));
    Text6->setText(Latest);
    Text6->place(3360, 3800, 1200, 315);

    // Every button is 1800 by 420, placed by its top-left corner.
    auto button = [w](const char* name, const char* caption, double left, double top) {
        auto* b = new CommandButton(w, QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->place(left, top, 1800, 420);
        return b;
    };
    Command1 = button("Command1", "Change List", 240, 4500);
    Command6 = button("Command6", "Change Folder", 2160, 4500);
    // Change Folder is hidden and disabled in the design.
    Command6->setEnabled(false);
    Command6->setVisible(false);
    Command7 = button("Command7", "Set Defaults", 4080, 4500);
    OK = button("OK", "SHOW CHART", 240, 5100);
    Command2 = button("Command2", "Close", 4080, 5100);

    // Key preview lets Form_KeyPress catch Enter on the two average check boxes.
    setKeyPreview(true);

    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text1->onChange = [this] { Text1_Change(); };
    // Clicking the code or the name selects its whole text, so typing replaces it.
    Text1->onClick = [this] { Text1->selectAll(); };
    Text2->onKeyPress = [this](int& key) { Text2_KeyPress(key); };
    Text2->onClick = [this] { Text2->selectAll(); };
    Text3->onLostFocus = [this] { Text3_LostFocus(); };
    Text6->onClick = [this] { Text6_Click(); };
    Text6->onDblClick = [this] { Text6_DblClick(); };
    Text7->onClick = [this] { Text7_Click(); };
    // Enter on the volumes box toggles it like a click, and the key is swallowed.
    Text7->onKeyPress = [this](int& key) {
        if (key == 13) {
            key = 0;
            Text7_Click();
        }
    };
    Text8->onDblClick = [this] { Text8_DblClick(); };
    Text8->onKeyPress = [this](int& key) { Text8_KeyPress(key); };
    Text9->onDblClick = [this] { Text9_DblClick(); };
    Text9->onKeyPress = [this](int& key) { Text9_KeyPress(key); };
    VScroll1->onChange = [this] { VScroll1_Change(); };
    Check1->onClick = [this] { Check1_Click(); };
    Check16->onClick = [this] { Check16_Click(); };
    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Combo3->onClick = [this] { Combo3_Click(); };
    Combo4->onClick = [this] { Combo4_Click(); };
    OAve1->onClick = [this] { OAve1_Click(); };
    OAve2->onClick = [this] { OAve2_Click(); };
    UpDown2->onUpClick = [this] { UpDown2_UpClick(); };
    UpDown2->onDownClick = [this] { UpDown2_DownClick(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    OK->onClick = [this] { OK_Click(); };
}

} // namespace chartsel
