// The printed message list of the data check: its lines on text pages in the chart font,
// within the margins of the text page set-up, under a heading on every page.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Printer;
}

namespace maint {

// The page heading's first line: "MERU Charting", the page word and the number with its
// leading blank.
QString messageListPageLine(int page);

// Prints one copy of `lines` as one document. Every page starts with its heading ("Data Check
// - Messages", "  (cont)" added from the second page on, then an empty line) and holds as many
// lines as fit below it; `onLine` runs with each line's index before it is printed. Uses the
// chart font (frame::chartDefaults()), the list margins (print::listPageLayout) and the
// orientation frame::pageLayout().Orient. Raises the printer's errors.
void printMessageList(platform::Printer& printer, const QStringList& lines,
                      const std::function<void(int index)>& onLine);

} // namespace maint
