// The multi-oscillator window: up to five oscillators of the security on show in the chart
// window at once, one panel each, stacked from the top, each drawn by the painter the chart
// window's oscillator pane uses and placed bar for bar under the chart. It shows one of the two
// stored sets and can switch to the other; a dotted cursor line can follow the mouse through
// all panels. Every panel is recorded in the chart display list after the chart, so Print puts
// the chart page on paper with the panels under it.
#pragma once

#include "platform/ui/controls.h"
#include "platform/ui/forms.h"
#include "platform/ui/picturebox.h"

#include <QPointer>
#include <QStringList>

namespace chartsettings {

class Anal : public platform::Form
{
public:
    Anal() : Form(QStringLiteral("Anal"), Kind::MdiChild) {}
    static Anal& instance() { return platform::formInstance<Anal>(); }

    platform::ControlArray<platform::PictureBox> Picture2{"Picture2"}; // the panels, 0 to 4
    QPointer<platform::CommandButton> Command2;                        // "GO"
    QPointer<platform::Label> Label1;                                  // "Loading - wait"

    // The set to show: 1 or 2.
    static int& AnalSet();

    int OscCount = 0;
    QStringList OscNames;
    double ChartHeight = 0;
    int GridOn = 0;
    double GridX = 0;
    bool BadSet = false;

    // Loads the set AnalSet names into OscCount and OscNames, takes the chart's height and sets
    // the captions.
    void FillList();
    void Command2_Click();
    void amGrid_Click();
    void ampnt_Click();
    void amRet_Click();
    void amSAn2_Click();
    void panelMouseMove(double x);
    void panelClick();

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // Draws panel `index`, recorded at `listOffset` and `pageHeight` units high on paper.
    void drawPanel(int index, const QString& name, double listOffset, double pageHeight);
    void drawCursorLine(double x);
    void handBack();
    QString otherSetCaption() const;
};

// The chart window's multi-oscillator buttons: shows set `set` over the chart on show; nothing
// on a point-and-figure chart.
void showMultiOscillators(int set);

// The frame's fitting of the window while it is the active child: the frame's inner area, in
// the normal window state, with the panels drawn again at the new size.
void fitMultiOscillatorWindow();

} // namespace chartsettings
