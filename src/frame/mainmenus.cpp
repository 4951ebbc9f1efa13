#include "frame/mainmenus.h"

namespace frame {

MainMenuHooks& mainMenuHooks()
{
    static MainMenuHooks hooks;
    return hooks;
}

void DisableMainMenus()
{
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
