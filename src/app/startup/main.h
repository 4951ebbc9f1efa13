// The frame window `Main`: the program's one MDI parent, carrying the whole menu tree.
//
// It owns what every other window relies on: the caption naming the current data folder, the
// menu-enabling contract (a window that edits shared files or runs a job disables the menus
// when it starts and re-enables them when it ends), the fitting of the current child window to
// the frame, the frame size kept in the per-user store, and the closing order. It installs the
// frame services of frame/mainmenus.h when it loads. Each menu command goes through one
// routing table; commands whose window is not built yet do nothing.
#pragma once

#include "app/startup/menus.h"
#include "frame/mainmenus.h"
#include "platform/ui/forms.h"

#include <QString>

#include <map>
#include <vector>

class QAction;

namespace frame {

// Lets the update window open the adjustment list window; the frame's load calls it.
void installAdjustmentHooks();

class Main : public platform::Form
{
public:
    Main();
    static Main& instance();

    // True when the outside scan program MeruMaxScan.exe is in the program folder.
    bool MaxScanFound = false;
    // What the two download items hand to the download command: -1 for automatic collection.
    qint16 AutoCollect = 0;

    // Sets MaxScanFound from the program folder.
    void CheckMaxScan();
    // Runs the maker's download program (collecting at once when `autoCollect` is -1), then
    // shows the update window when it left daily files.
    void MeruDownload(qint16& autoCollect);
    // Closes every loaded window other than the frame, the most recently loaded first. Stops
    // at a window that refuses to close and returns false; true when all have closed.
    bool ULForms();

    // The menu element `name` ("mnuModem", "mnuMMAScan(2)"), or null while unloaded.
    QAction* menu(const QString& name) const;

    // True when the menu item's command has its window or job; false for one whose window a
    // later part of the program brings.
    static bool hasCommand(const QString& item);

protected:
    void build() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_Unload(int& cancel) override;

private:
    using Command = void (Main::*)();
    // Every command of the menu tree, by item name, with the handler that serves it; a null
    // handler is a command whose window or job comes with a later part of the program.
    static const std::map<QString, Command>& commands();
    void runCommand(const QString& item);
    // Connects the download windows to the frame's folder picker.
    static void installDownloadHooks();

    void applyMenuChanges(const std::vector<MenuChange>& changes);
    void disableMenus();
    void enableMenus();
    void fitChild();

    void mnuChartDisplay_Click();
    void mnuExit_Click();
    void mnTPSU_Click();
    void mnuWatch_Click();
    void mnuPaths_Click();
    void mnuLists_Click();
    void mnuListsUte_Click();
    void mnuRenameCL_Click();
    void mnuViewNames_Click();
    void mnuViewData_Click();
    void nmIndCl_Click();
    void nmGics_Click();
    void mnuFundamtl_Click();
    void mnImpTxtCds_Click();
    void mnuChkNameData_Click();
    void mnuKBUpdate_Click();
    void mnuDataCk_Click();
    void mnuMveData_Click();
    void mnuResetRO_Click();
    void mnuRemOld_Click();
    void mnuCodeChanged_Click();
    void mnuCDupDts_Click();
    void mnuDupDates_Click();
    void mnuADCheck_Click();
    void mnuPntCol_Click();
    // Backup / Restore (backupcommands.cpp).
    void mnuBackupData_Click();
    void mnuRestoreData_Click();
    void mnuTextFile_Click();
    void mnuTFD_Click();
    void mnStats_Click();
    void mnutips_Click();
    void mnuAboutMERU_Click();
    // Download commands and outside programs.
    void mnuORVEL_Click();
    void mnuCollectData_Click();
    void mnuBourse_Click();
    void mnuMaxScan_Click();
    void mnuMMAScan_Click();
    // Chart scans.
    void mnuChartScan_Click();
    void mnuChartScan2_Click();
    void mnuChtScan3_Click();
    void mnuAvCO_Click();
    void mnuModem_Click();
    void mnuDDetails_Click();
    void mnuMeruDLAdvantage_Click();
    // Chart settings (chartsettingscommands.cpp).
    void mnuChartDefaults_Click();
    void mnFnts_Click();
    // Adjustments.
    void mnuAdjExBtn_Click();
    void mnuManAdjust_Click();

    bool loading_ = false;
};

} // namespace frame
