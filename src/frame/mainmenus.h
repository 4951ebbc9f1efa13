// The frame window's services that every window calls: disabling and re-enabling the frame's
// menus around a job, and fitting the current child window to the frame.
//
// The frame window sits at the top of the program and knows every subsystem; the windows of
// the lower subsystems reach it only through these calls, which the frame installs when it
// loads. Before that (and in tests without a frame) they do nothing.
#pragma once

#include <QString>

#include <functional>

namespace frame {

// The caption the frame shows after start-up, after its load and when a folder window has
// switched the current data folder: three blanks each side of the dash.
QString mainCaptionAtStart(const QString& dataFolder);
// The caption re-enabling the menus writes: two blanks each side of the dash.
QString mainCaptionAfterJob(const QString& dataFolder);
// Puts mainCaptionAtStart with the current data folder on the frame, when it is loaded.
void setMainCaptionAtStart();

// Disables File, Edit, Download, Tools and Chart Scans; Help stays.
void DisableMainMenus();
// Re-enables the menus, applies the Download-menu rules again, writes the caption with the
// current data folder and brings the frame to the front; nothing while the frame is closing.
void EnableMainMenus();
// Sizes the current child window to the frame's inner area and saves the frame's size.
void FitChildForm();
// Shows and enables the frame's download items as the download settings just saved ask.
void ApplyDownloadSettingsToMenus();

struct MainMenuHooks
{
    std::function<void()> disable;
    std::function<void()> disableHelp; // Chart Scan 1 greys Help as well during its run
    std::function<void()> enable;
    std::function<void()> fitChild;
    std::function<void()> applyDownloadSettings;
};

// Installed by the frame window.
MainMenuHooks& mainMenuHooks();

} // namespace frame
