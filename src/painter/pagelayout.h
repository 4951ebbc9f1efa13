// The chart's place on the printed page until the chart page set-up places it: the page values
// EFact, Cw, Ch, PageW, PageH, SW and SH of frame::pageLayout().
//
// The chart is printed at a whole number of twips per drawing unit, as large as the printable
// area takes it across and down at the printer's orientation, and centred on it. (One and a
// half printer dots per unit, the rule of the Windows edition, suits printers of screen-like
// resolution only: at 600 dots per inch it gives a chart a few centimetres wide under texts
// printed at full size.)
#pragma once

namespace platform {
class Printer;
}

namespace painter {

// Sets the page values for a chart `width` by `height` drawing units and moves the printer's
// scale origin to them, remembering the chart's size and the orientation they were worked out
// for. Raises the printer's errors; nothing is changed then.
void SetDefaultPageLayout(platform::Printer& printer, double width, double height);

// When the page values are the default layout and the printer's orientation has changed since
// they were worked out, works them out again for the same chart, so a page turned round is
// filled as well. Values read from the settings are never touched. Raises the printer's errors.
void FollowOrientation(platform::Printer& printer);

} // namespace painter
