// Chart notes typed on the price pane: the text shown as it is typed and the note stored
// in the security's note file when it is ended.
#include "chartwin/chartnotes.h"
#include "chartwin/chts.h"
#include "chartwin/mousetools.h"
#include "data/current.h"
#include "frame/folders.h"
#include "painter/trendfiles.h"
#include "platform/ui/dialogs.h"

namespace chartwin {

using namespace mousetools;

void Chts::Picture1_KeyPress(int& keyAscii)
{
    ToolFields& t = Tool;
    if (!t.NoteMode) {
        return;
    }
    const int k = keyAscii;
    // Printable codes 32 to 126 are added to the note, except 44, the comma, which is refused with
    // a beep.
    if ((k >= 32 && k <= 43) || (k >= 45 && k <= 126)) {
        t.NoteText += QChar(k);
        printNote(26);
    } else if (k == 8) {
        if (!t.NoteText.isEmpty()) {
            printNote(17);
            t.NoteText.chop(1);
            printNote(26);
        }
    } else if (k == 44) {
        platform::beep();
    } else if (k == 13) {
        storeNote();
    }
}

void Chts::printNote(int colourEntry)
{
    Picture1->setForeColor(colour(colourEntry));
    Picture1->setCurrentX(Tool.NoteX);
    Picture1->setCurrentY(Tool.NoteY);
    Picture1->print(Tool.NoteText);
}

void Chts::storeNote()
{
    ToolFields& t = Tool;
    const painter::ChartSelection& sel = painter::chartSelection();
    const std::optional<QString> file =
        painter::noteFile(frame::folders().ChtMiscPath, data::current().NameRec.Code);
    try {
        // When no note file can be named for the code, nothing is written, yet note mode still
        // ends below.
        if (file) {
            appendNote(*file, noteLine(t.NoteX, t.NoteY, t.NoteText, sel.ChartType, sel.BarSpacing,
                                       colour(27)));
        }
    } catch (const platform::RuntimeError& e) {
        platform::msgBox(QStringLiteral("The note was not stored: ") + e.description(),
                         platform::MsgButtons::OK, QStringLiteral("Text"));
        // On a write error, note mode and the text are kept, so pressing Enter again retries.
        return;
    }
    t.NoteMode = false;
    t.NoteText.clear();
    setCaption(QStringLiteral("MERU Charting 8 ") + QStringLiteral("  -  CHARTS  ") +
               platform::Trim(frame::folders().ChtDataPath));
    Picture1->setMousePointer(platform::PointerDefault);
    platform::setScreenMousePointer(platform::PointerDefault);
}

} // namespace chartwin
