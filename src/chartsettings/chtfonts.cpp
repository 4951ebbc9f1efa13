/*
 * Runs the chart fonts dialog. Form_Load fills the two font labels from chartDefaults, reading the
 * four font keys from the settings file when CFont is blank. The Select buttons open the font
 * chooser with the current font as preset and show the result. SAVE copies the label texts back
 * into CFont and SFont, writes all four keys and closes. Label8 and Label10 both display the fonts
 * and supply the values SAVE reads, so a label left empty blocks saving.
 */
#include "chartsettings/chtfonts.h"

#include "chartsettings/chartredraw.h"
#include "frame/chartsettings.h"
#include "frame/framestate.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "frame/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fontdialog.h"
#include "platform/values.h"

#include <QFont>

namespace chartsettings {

using namespace platform;

namespace {

// Shows `face` at `size` points in `label`; a size that is no number leaves the label empty.
void showFont(Label& label, const QString& face, const QString& size)
{
    // An empty label is what SAVE later refuses, so a size that is not a number stops the save.
    if (!IsNumeric(size)) {
        label.setText(QString());
        return;
    }
    QFont font(face);
    const double points = Val(size);
    // A size of 0 or less keeps QFont's default point size while still showing the face.
    if (points > 0) {
        font.setPointSizeF(points);
    }
    label.setFont(font);
    label.setText(face);
    label.refresh();
}

QString sizeText(double size)
{
    return Trim(Str(float(size)));
}

} // namespace

void ChtFonts::build()
{
    setCaption(QStringLiteral("Fonts Selection"));
    move(0, 0, 6200, 4400);
    setFixedBorder(true);
    QWidget* w = widget();
    auto label = [w](const char* name, const char* text, int left, int top, int width, int height) {
        Label* l = new Label(w, QString::fromLatin1(name));
        l->setText(QString::fromLatin1(text));
        l->place(left, top, width, height);
        return l;
    };
    Label12 = label("Label12", "", 240, 120, 5700, 800);
    Label12->setWordWrap(true);
    label("Label1", "FONT 1", 240, 1050, 1000, 255);
    label("Label2", "Standard text used on charts ( eg Arial  9)", 1300, 1050, 4600, 255);
    label("Label3", "FONT 2", 240, 1350, 1000, 255);
    label("Label4", " Small text used on charts   ( eg  Arial 6)", 1300, 1350, 4600, 255);
    label("Label7", "Current Selections", 240, 1750, 3000, 255);
    label("Label9", "FONT 1", 240, 2050, 1000, 255);
    Label8 = label("Label8", "", 1300, 2000, 4600, 360);
    label("Label11", "FONT 2", 240, 2450, 1000, 255);
    Label10 = label("Label10", "", 1300, 2400, 4600, 360);
    Option1 = new OptionButton(w, QStringLiteral("Option1"));
    Option1->setText(QStringLiteral("List all fonts available"));
    Option1->place(240, 2900, 5600, 255);
    Option2 = new OptionButton(w, QStringLiteral("Option2"));
    Option2->setText(QStringLiteral("List only fonts supported by your printer"));
    Option2->place(240, 3180, 5600, 255);
    const char* captions[] = {"Select Font 1", "Select Font 2", "SAVE", "Close"};
    QPointer<CommandButton>* buttons[] = {&Command1, &Command2, &Command3, &Command4};
    for (int i = 0; i < 4; ++i) {
        CommandButton* b = new CommandButton(w, QStringLiteral("Command%1").arg(i + 1));
        b->setText(QString::fromLatin1(captions[i]));
        b->place(240 + i * 1450, 3650, 1350, 400);
        *buttons[i] = b;
    }
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    // Option1 on lists all fonts and Option2 on lists printer fonts only, so both buttons set the
    // same flag.
    Option1->onClick = [this] { ListAllFonts = Option1->value(); };
    Option2->onClick = [this] { ListAllFonts = !Option2->value(); };
}

void ChtFonts::Form_Load()
{
    frame::CentreForm(*this);
    Label12->setText(QStringLiteral("Selects Fonts to be used on charts, printouts and "
                                    "spreadsheets.\r\nClick Select Font 1 or 2 to display list of "
                                    "available fonts.\r\nBoth fonts must be selected."));
    frame::ChartDefaults& c = frame::chartDefaults();
    // Only a blank font 1 triggers reading from the file, so a font chosen earlier in memory
    // survives reopening the dialog.
    if (Trim(c.CFont).isEmpty()) {
        c.CFont = frame::ReadIni(frame::ChartFontsSection, frame::ChartFontsKey::CFont);
        c.CFontSize = frame::ReadIni(frame::ChartFontsSection, frame::ChartFontsKey::CFontSize);
        c.SFont = frame::ReadIni(frame::ChartFontsSection, frame::ChartFontsKey::SFont);
        c.SFontSize = frame::ReadIni(frame::ChartFontsSection, frame::ChartFontsKey::SFontSize);
    }
    // A font 1 size that is no number ends the load before font 2 is shown.
    showFont(*Label8, c.CFont, c.CFontSize);
    if (IsNumeric(c.CFontSize)) {
        showFont(*Label10, c.SFont, c.SFontSize);
    }
    // Each opening starts on the printer fonts list.
    Option2->setValue(true);
    ListAllFonts = false;
}

void ChtFonts::selectFont(bool first)
{
    frame::ChartDefaults& c = frame::chartDefaults();
    FontChoice preset;
    // CFont is trimmed before the test but SFont is not, so a font 2 made only of spaces still
    // counts as a preset.
    const bool presetOn = first ? !Trim(c.CFont).isEmpty() : !c.SFont.isEmpty();
    if (presetOn) {
        preset.name = first ? c.CFont : c.SFont;
        preset.size = Val(first ? c.CFontSize : c.SFontSize);
        // The font 1 preset is always plain; the font 2 preset takes CFontBold and CFontItalic,
        // which selecting font 1 always clears.
        preset.bold = first ? false : c.CFontBold;
        preset.italic = first ? false : c.CFontItalic;
    }
    // "All fonts" puts no limit on the size.
    const int minSize = ListAllFonts ? 1 : (first ? 5 : 3);
    const int maxSize = ListAllFonts ? 72 : 12;
    const std::optional<FontChoice> choice = FontDialog::choose(
        first ? QStringLiteral("Printer Fonts 1") : QStringLiteral("Fonts 2"), preset, minSize,
        maxSize);
    // A cancelled chooser keeps its preset, so the values stay as they were.
    const FontChoice result = choice.value_or(preset);
    if (first) {
        // With no preset and a cancelled chooser, the stored name and size are left untouched
        // instead of being overwritten by an empty choice.
        if (choice || presetOn) {
            c.CFont = result.name;
            c.CFontSize = sizeText(result.size);
        }
        // Font 1 is always stored as neither bold nor italic, even when the chooser is cancelled.
        c.CFontBold = false;
        c.CFontItalic = false;
        showFont(*Label8, c.CFont, c.CFontSize);
    } else {
        if (choice || presetOn) {
            c.SFont = result.name;
            c.SFontSize = sizeText(result.size);
        }
        showFont(*Label10, c.SFont, c.SFontSize);
    }
}

void ChtFonts::Command1_Click()
{
    selectFont(true);
}

void ChtFonts::Command2_Click()
{
    selectFont(false);
}

void ChtFonts::Command3_Click()
{
    // The labels hold the face names, or are empty when their size is not a number.
    const QString font1 = Label8->text();
    const QString font2 = Label10->text();
    // A refused SAVE leaves the fonts in use as they were.
    if (font1.isEmpty() || font2.isEmpty()) {
        msgBox(QStringLiteral("Fonts and sizes must be selected for both"), MsgButtons::OK,
               QStringLiteral("Font Selection"));
        return;
    }
    frame::ChartDefaults& c = frame::chartDefaults();
    c.CFont = font1;
    c.SFont = font2;
    // The write result is collected but not examined here, so the dialog closes whether or not the
    // writes succeed.
    qint16 result = 0;
    using namespace frame;
    WriteIni(ChartFontsSection, ChartFontsKey::CFont, Trim(c.CFont), result);
    WriteIni(ChartFontsSection, ChartFontsKey::CFontSize, Trim(c.CFontSize), result);
    WriteIni(ChartFontsSection, ChartFontsKey::SFont, Trim(c.SFont), result);
    WriteIni(ChartFontsSection, ChartFontsKey::SFontSize, Trim(c.SFontSize), result);
    finish();
}

void ChtFonts::Command4_Click()
{
    finish();
}

void ChtFonts::finish()
{
    unload();
    // The chart is redrawn only when FontsFromChart is false, and only after the dialog has been
    // unloaded.
    if (!frame::frameState().FontsFromChart) {
        redrawChartOnShow();
    }
}

} // namespace chartsettings
