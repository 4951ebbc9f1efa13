// The print-font step of a print: the print dialog, then, while no print font is set, the font
// dialog for it.
//
// The print font is chart font 1 (frame::chartDefaults().CFont, CFontSize, CFontBold,
// CFontItalic). Start-up always gives it a name, so in practice the font dialog shows only after
// a settings file was hand-edited to an empty [Chart Fonts] CFont.
#pragma once

namespace print {

// Clears frame::TaskCancel() and shows print::PrintMeru modally; then, for the print font
// (`smallFont` false, the only request made) when its name is empty, asks for it with
// askPrintFont(). Afterwards frame::TaskCancel() true means: print nothing. The print dialog's
// answer (PrintRange, PrintCopies) is in frame::pageLayout(). Any error of either dialog, and
// cancelling the font dialog, ends the step with TaskCancel true and nothing saved.
void SelectChartFont(bool smallFont = false);

// Asks for the print font in the font dialog (printer fonts, 5 to 12 points, nothing chosen at
// first). On a choice, keeps it in frame::chartDefaults() and writes [Chart Fonts] CFont,
// CFontSize, SFont and SFontSize, each write tried even when one before it failed, and returns
// true; on Cancel changes nothing and returns false.
bool askPrintFont();

} // namespace print
