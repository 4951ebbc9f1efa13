/*
 * Builds the zoom dialog from eight option buttons stacked 330 units apart and two command
 * buttons, and maps between the chosen option and frame::pageLayout().Zoom through ZoomChoices.
 * Form_Load checks the option for the current zoom; SAVE copies the first checked option's zoom
 * and stores it with writeZoom.
 */
#include "print/f1size.h"

#include "frame/colours.h"
#include "frame/globals.h"
#include "frame/helpers.h"
#include "print/printsettings.h"

namespace print {

using namespace platform;

namespace {

// Captions in ZoomChoices order; the build loop indexes this array up to ZoomChoices.size(), so
// both must have the same count.
const char* const zoomCaptions[] = {"80% ", "90%",  "100% (normal)", "110%",
                                    "120%", "130%", "150%",          "200%"};

} // namespace

void F1Size::build()
{
    setCaption(QStringLiteral("Spreadsheet Display"));
    move(0, 0, 3240, 3960);
    setControlBox(false);

    for (int i = 0; i < int(ZoomChoices.size()); ++i) {
        OptionButton* option = Option1.add(i, new OptionButton(widget()));
        option->setText(QString::fromLatin1(zoomCaptions[i]));
        option->place(360, 240 + i * 330, 2400, 300);
    }
    Option1[NormalZoomChoice]->setForeColor(frame::rgb(0, 0, 255));

    Command1 = new CommandButton(widget(), QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("SAVE"));
    Command1->place(240, 3000, 1260, 420);
    Command2 = new CommandButton(widget(), QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("Close"));
    Command2->place(1680, 3000, 1260, 420);
    setFixedBorder(true);

    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void F1Size::Form_Load()
{
    frame::CentreForm(*this);
    Option1[zoomChoiceFor(frame::pageLayout().Zoom)]->setValue(true);
}

void F1Size::Command1_Click()
{
    for (int i = 0; i < int(ZoomChoices.size()); ++i) {
        if (Option1[i]->value()) {
            frame::pageLayout().Zoom = ZoomChoices[i];
            break;
        }
    }
    // The window is unloaded before writeZoom, so the file is written after the dialog has closed.
    unload();
    writeZoom();
}

void F1Size::Command2_Click()
{
    unload();
}

} // namespace print
