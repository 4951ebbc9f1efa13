/*
 * Runs a code change for one security from two typed codes. Command2_Click checks the codes and
 * the old code's price file. If the new code already has a file it combines at once; otherwise it
 * asks before renaming. It first stores the upper-cased codes and trimmed file paths in the
 * members, because RenameCodeFiles, CombineCodeFiles and changeFiles read them. Both ways go
 * through changeFiles, which hands the work to changeCode and turns its step callbacks into
 * progress text in Label4. A FileJobError ends the job after one box; otherwise a box reports
 * whether the name file entry was found.
 */
#include "maint/asxchg.h"

#include "data/records.h"
#include "frame/folders.h"
#include "frame/helpers.h"
#include "maint/codechange.h"
#include "maint/filejobs.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/runtime.h"
#include "platform/ui/sendkeys.h"
#include "platform/values.h"

namespace maint {

using namespace platform;

namespace {

// Captions of the message boxes: Conversion for results and failures, FileDetails for questions
// about the price files.
const QString Conversion = QStringLiteral("Conversion");
const QString FileDetails = QStringLiteral("File details");

} // namespace

ASXChg::ASXChg() : Form(QStringLiteral("ASXChg"), Kind::MdiChild) {}

ASXChg& ASXChg::instance()
{
    return formInstance<ASXChg>();
}

void ASXChg::build()
{
    setCaption(QStringLiteral("Code Changed - Combine Files"));
    move(0, 0, 7080, 5280);
    setFixedBorder(true);
    QWidget* w = widget();

    Label1 = new platform::Label(w, QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->place(240, 120, 6480, 2520);
    Label2 = new platform::Label(w, QStringLiteral("Label2"));
    Label2->setText(QStringLiteral("Old ASX Code"));
    Label2->place(480, 2760, 1800, 285);
    Text1 = new TextBox(w, QStringLiteral("Text1"));
    Text1->place(480, 3060, 1440, 315);
    Label3 = new platform::Label(w, QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("New ASX Code"));
    Label3->place(2520, 2760, 1800, 285);
    Text2 = new TextBox(w, QStringLiteral("Text2"));
    Text2->place(2520, 3060, 1440, 315);
    Command2 = new CommandButton(w, QStringLiteral("Command2"));
    Command2->setText(QStringLiteral("CHANGE/COMBINE"));
    Command2->place(4560, 2940, 2160, 420);
    Label4 = new platform::Label(w, QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->place(240, 3720, 6480, 285);
    Command1 = new CommandButton(w, QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("Close"));
    Command1->place(2760, 4260, 1560, 420);

    // Both text boxes share one Enter handler. The buttons are bound by their captions: Command1
    // closes and Command2 starts the change.
    Text1->onKeyPress = [this](int& key) { Text1_KeyPress(key); };
    Text2->onKeyPress = [this](int& key) { Text2_KeyPress(key); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
}

void ASXChg::Form_Load()
{
    // Keeps the window at the frame's top left corner each time it loads.
    move(0, 0);
    Label1->setText(QStringList{
        QStringLiteral("Occasionally an ASX code of a company may change."),
        QStringLiteral("This procedure will:-"),
        QStringLiteral("1) rename your data files and Name file entry"),
        QStringLiteral("2) combine data if you have ended up with a data file for both codes."),
        QStringLiteral("If you have aquired data for the NEW ASX code but still have data for the "
                       "old one in a separate file this routine will combine the two, and rename "
                       "the OLD ASX code in the Name File. "),
        QStringLiteral("IMPORTANT: This routine does not rename the code in the download Mainfile "
                       "- you will have to do that manually.")}
                        .join(QLatin1Char('\n')));
}

void ASXChg::Text1_KeyPress(int& keyAscii)
{
    // Enter (13) is consumed by setting the key to 0, so the text box does not take it. A Tab is
    // sent instead, which moves the focus on from the old code to the new code.
    if (keyAscii == 13) {
        keyAscii = 0;
        sendKeys(QStringLiteral("{TAB}"));
    }
}

void ASXChg::Text2_KeyPress(int& keyAscii)
{
    Text1_KeyPress(keyAscii);
}

void ASXChg::Command1_Click()
{
    // The pointer is reset before unloading, so a busy pointer left by the job does not outlive
    // the window.
    setScreenMousePointer(PointerDefault);
    unload();
}

void ASXChg::showStep(const QString& text)
{
    Label4->setText(text);
    // The label is repainted at once because changeCode runs on this thread, and without the
    // repaint the progress text would not appear until the whole change had finished.
    Label4->refresh();
}

void ASXChg::Command2_Click()
{
    // A code is at most six characters and names a file inside the data folder; the two codes
    // must differ, or combining would append the file to itself and delete it.
    if (!isUsableCode(Text1->text())) {
        msgBox(QStringLiteral("Invalid Code"), MsgButtons::OK, QStringLiteral("Old ASX Code"));
        Text1->setFocus();
        return;
    }
    // The codes are compared trimmed and upper-cased, so "abc " and "ABC" count as the same code
    // and are refused.
    if (!isUsableCode(Text2->text()) ||
        UCase(Trim(Text1->text())) == UCase(Trim(Text2->text()))) {
        msgBox(QStringLiteral("Invalid Code"), MsgButtons::OK, QStringLiteral("New ASX Code"));
        Text2->setFocus();
        return;
    }
    const QString folder = frame::folders().ChtDataPath;
    // The codes keep any padding for the messages and the name file work, while the file paths use
    // the trimmed codes.
    OldCode = UCase(Text1->text());
    NewCode = UCase(Text2->text());
    OldFile = folder + Trim(OldCode) + data::PriceFileExtension;
    NewFile = folder + Trim(NewCode) + data::PriceFileExtension;
    if (!frame::FileExists(*data::priceFileName(folder, OldCode))) {
        msgBox(QStringLiteral("Cannot find ") + OldFile, MsgButtons::OK, FileDetails);
        Text1->setFocus();
        return;
    }
    // An existing file for the new code means combining, with no question asked; only a plain
    // rename needs the user's Yes.
    if (frame::FileExists(*data::priceFileName(folder, NewCode))) {
        CombineCodeFiles();
        return;
    }
    const MsgAnswer answer =
        msgBox(QStringLiteral("Cannot find ") + Trim(NewFile) + QLatin1Char('\n') +
                   QStringLiteral("Do you want data for ") + Trim(OldFile) + QLatin1Char('\n') +
                   QStringLiteral(" renamed to ") + Trim(NewFile) + QLatin1Char('?'),
               MsgButtons::YesNo, FileDetails);
    if (answer == MsgAnswer::Yes) {
        RenameCodeFiles();
    } else {
        // No leaves the codes as typed and sends the focus back to the new code for correction.
        Text2->setFocus();
    }
}

std::optional<bool> ASXChg::changeFiles(CodeChangeWay way, const QString& filesStep)
{
    try {
        // The step callback captures filesStep by reference. This is sound because changeCode
        // returns before changeFiles does.
        return changeCode(frame::folders().ChtDataPath, OldCode, NewCode, way,
                          [this, &filesStep](CodeChangeStep step) {
                              switch (step) {
                              case CodeChangeStep::PriceFiles:
                                  showStep(filesStep);
                                  break;
                              case CodeChangeStep::NameFile:
                                  showStep(QStringLiteral("CHECKING NAME FILE"));
                                  break;
                              case CodeChangeStep::NameEntry:
                                  showStep(QStringLiteral("RENAMING NAME FILE ENTRY"));
                                  break;
                              }
                          });
    } catch (const FileJobError& e) {
        // Only FileJobError is caught here; any other exception from changeCode passes to the
        // caller.
        msgBox(fileFailureText(e), MsgButtons::OK, Conversion);
        return std::nullopt;
    }
}

void ASXChg::RenameCodeFiles()
{
    const std::optional<bool> changed =
        changeFiles(CodeChangeWay::Rename, QStringLiteral("RENAMING FILES"));
    // No value means the failure box has already been shown, so nothing more is said.
    if (!changed) {
        return;
    }
    const bool found = *changed;
    msgBox(found ? QStringLiteral("Data file renamed and ") + OldCode + QStringLiteral(" changed to ") +
                       NewCode + QStringLiteral(" in the NAME File")
                 : QStringLiteral("Data file renamed but was unable to find entry for ") + OldCode +
                       QStringLiteral(" the Name File"),
           MsgButtons::OK, Conversion);
}

void ASXChg::CombineCodeFiles()
{
    // Pressed again after a combine that was cut short, this finishes it: the new code's file
    // already holding the old code's records first is not combined a second time.
    const std::optional<bool> changed =
        changeFiles(CodeChangeWay::Combine, QStringLiteral("COMBINING FILES"));
    if (!changed) {
        return;
    }
    const bool found = *changed;
    msgBox(found ? QStringLiteral("File converted and ") + OldCode + QStringLiteral(" changed to ") +
                       NewCode + QStringLiteral(" in the NAME File")
                 : QStringLiteral("Files converted but was unable to find entry for ") + OldCode +
                       QStringLiteral(" the Name File"),
           MsgButtons::OK, Conversion);
    // This second box follows every successful combine, whether or not the name entry was found.
    msgBox(QStringLiteral("The converted data file for ") + NewCode +
               QStringLiteral(" may contain duplicate dates at the changeover point. Use "
                              "View\\Modify Data from the Main Menu to check and/or delete "
                              "unwanted records."),
           MsgButtons::OK, Conversion);
}

} // namespace maint
