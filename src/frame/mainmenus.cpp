/*
 * Builds the frame caption texts and forwards each menu service to a std::function held in one
 * shared MainMenuHooks. Each forwarding call tests its hook first, so callers work the same
 * whether or not the frame has installed anything.
 */
#include "frame/mainmenus.h"

#include "frame/folders.h"
#include "platform/ui/forms.h"
#include "platform/values.h"

namespace frame {

QString mainCaptionAtStart(const QString& dataFolder)
{
    return QStringLiteral("MERU Charting 8 ") + QStringLiteral("  -   Current Data Folder ") +
           platform::Trim(dataFolder);
}

QString mainCaptionAfterJob(const QString& dataFolder)
{
    return QStringLiteral("MERU Charting 8 ") + QStringLiteral(" -  Current Data Folder ") +
           platform::Trim(dataFolder);
}

void setMainCaptionAtStart()
{
    platform::Form* frame = platform::Form::mdiFrame();
    // A null frame or one not yet loaded is skipped, leaving the caption untouched.
    if (frame && frame->isLoaded()) {
        frame->setCaption(mainCaptionAtStart(folders().ChtDataPath));
    }
}

MainMenuHooks& mainMenuHooks()
{
    // A function-local static, built on first use, so the installer and every caller reach the
    // same hooks.
    static MainMenuHooks hooks;
    return hooks;
}

void DisableMainMenus()
{
    // An empty std::function is false, so the call is skipped rather than raising
    // std::bad_function_call.
    if (mainMenuHooks().disable) {
        mainMenuHooks().disable();
    }
}

void EnableMainMenus()
{
    if (mainMenuHooks().enable) {
        mainMenuHooks().enable();
    }
}

void FitChildForm()
{
    if (mainMenuHooks().fitChild) {
        mainMenuHooks().fitChild();
    }
}

void ApplyDownloadSettingsToMenus()
{
    if (mainMenuHooks().applyDownloadSettings) {
        mainMenuHooks().applyDownloadSettings();
    }
}

} // namespace frame
