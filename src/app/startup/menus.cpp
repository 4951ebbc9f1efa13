/*
 * Holds the static description of the frame's menu tree and the rules that decide which download
 * items are enabled or visible for a data service number and the cmdA start switch. The tree is a
 * flat list in which each entry names its parent and follows it; Main::build hands it to the
 * platform menu builder. The three downloadMenu functions return ordered lists of MenuChange that
 * Main::applyMenuChanges applies one by one, so a later change to the same item overrides an
 * earlier one. They serve three moments: the frame's load, re-enabling after a job, and a change
 * of download settings.
 */
#include "app/startup/menus.h"

namespace frame {

namespace {

constexpr MenuKind Top = MenuKind::Top;
constexpr MenuKind Sub = MenuKind::Sub;
constexpr MenuKind Item = MenuKind::Item;
// Six items start hidden and disabled: mnPrSU, mnImpTxtCds, mnutips, mnuTFD, mnuMaxScan and
// mnuAvCO. mnuMMAScan is the only entry with an index other than -1. Separators take the caption
// "-" and a help value of 0.
constexpr MenuKind Sep = MenuKind::Separator;

// name, index, parent, kind, caption, shortcut, help, hidden, disabled
const std::vector<MenuEntry> tree = {
    {"mnuFile", -1, "", Top, "&File", "", 99, false, false},
    {"mnOpen", -1, "mnuFile", Sub, "&Open", "", 99, false, false},
    {"mnuChartDisplay", -1, "mnOpen", Item, "&CHARTS", "F2", 400, false, false},
    {"mnuViewNames", -1, "mnOpen", Item, "&Name File", "F3", 205, false, false},
    {"mnuViewData", -1, "mnOpen", Item, "&Data File", "F4", 300, false, false},
    {"nmGics", -1, "mnOpen", Item, "&Global Industry Classifications", "", 212, false, false},
    {"nmIndCl", -1, "mnOpen", Item, "&Industry Classifications", "F5", 210, false, false},
    {"mnuChartDefaults", -1, "mnOpen", Item, "Chart De&faults List", "F6", 405, false, false},
    {"mnuFundamtl", -1, "mnOpen", Item, "&ASX Company Details", "", 231, false, false},
    {"mnsep13", -1, "mnuFile", Sep, "-", "", 0, false, false},
    {"mnuPaths", -1, "mnuFile", Item, "&Folder Locations", "", 110, false, false},
    {"cmsep1", -1, "mnuFile", Sep, "-", "", 0, false, false},
    {"mnFnts", -1, "mnuFile", Item, "&Fonts", "", 700, false, false},
    {"mnTPSU", -1, "mnuFile", Item, "&Page Setup (Text)", "", 0, false, false},
    {"mnPrSU", -1, "mnuFile", Item, "Printer &Setup", "", 0, true, true},
    {"mnsep12", -1, "mnuFile", Sep, "-", "", 0, false, false},
    {"mnuBackup", -1, "mnuFile", Sub, "Bac&kup / Restore", "", 0, false, false},
    {"mnuBackupData", -1, "mnuBackup", Item, "&Backup Chart Data", "", 650, false, false},
    {"mnuRestoreData", -1, "mnuBackup", Item, "&Restore Data from Backup", "", 650, false, false},
    {"cmSep2", -1, "mnuFile", Sep, "-", "", 0, false, false},
    {"mnuExit", -1, "mnuFile", Item, "E&XIT", "", 0, false, false},

    {"mnuData", -1, "", Top, "&Edit", "", 0, false, false},
    {"mnuKBUpdate", -1, "mnuData", Item, "Data Entry via &Keyboard", "", 305, false, false},
    {"cmsep11", -1, "mnuData", Sep, "-", "", 0, false, false},
    {"mnuLists", -1, "mnuData", Item, "Edit Chart &Lists", "", 600, false, false},
    {"mnuListsUte", -1, "mnuData", Item, "Chart List &Utilities", "", 403, false, false},
    {"mnuRenameCL", -1, "mnuData", Item, "Rename Chart Lists", "", 408, false, false},
    {"mnImpTxtCds", -1, "mnuData", Item, "&Import Text to Chart Lists", "", 0, true, true},

    {"mnuAComms", -1, "", Top, "&Download", "", 0, false, false},
    {"mnuORVEL", -1, "mnuAComms", Item, "&MERU Download", "", 320, false, false},
    {"mnuCollectData", -1, "mnuAComms", Item, "&Collect Data (shortcut)", "", 0, false, false},
    {"mnuWatch", -1, "mnuAComms", Item, "&Watchlist", "", 326, false, false},
    {"mnuMeruDLAdvantage", -1, "mnuAComms", Item, "&Advantages of MERU Download", "", 0, false,
     false},
    {"mnuBourse", -1, "mnuAComms", Item, "&Bourse Data ", "", 327, false, false},
    {"mnsep9", -1, "mnuAComms", Sep, "-", "", 0, false, false},
    {"mnuDDetails", -1, "mnuAComms", Item, "Download Se&ttings", "", 325, false, false},
    {"mnsep10", -1, "mnuAComms", Sep, "-", "", 0, false, false},
    {"mnuModem", -1, "mnuAComms", Item, "&Downloaded Data Update", "", 0, false, false},

    {"mnTools", -1, "", Top, "&Tools", "", 0, false, false},
    {"mnuAdjustData", -1, "mnTools", Sub, "Adjust Data for &Issues", "", 0, false, false},
    {"mnuAdjExBtn", -1, "mnuAdjustData", Item, "&Auto Adjustments from Downloaded Bulletin Files",
     "", 381, false, false},
    {"mnuManAdjust", -1, "mnuAdjustData", Item, "&Manual Adjustment", "", 380, false, false},
    {"cmsep4", -1, "mnTools", Sep, "-", "", 0, false, false},
    {"mnuCodeChanged", -1, "mnTools", Item, "&ASX Code Changed", "", 0, false, false},
    {"mnuDataCk", -1, "mnTools", Item, "Check &Data for Errors and Stocks Stopped Trading", "", 370,
     false, false},
    {"mnuResetRO", -1, "mnTools", Item, "Reset read-only data files", "", 404, false, false},
    {"mnuRemOld", -1, "mnTools", Item, "Remove 'Old' &files no longer required", "", 0, false,
     false},
    {"mnuMveData", -1, "mnTools", Item, "&Move data from one folder to another", "", 0, false,
     false},
    {"mnutips", -1, "mnTools", Item, "Show tips at startup", "", 0, true, true},
    {"cmsep5", -1, "mnTools", Sep, "-", "", 0, false, false},
    {"mnuTextFile", -1, "mnTools", Item, "Create &text file of closing prices", "", 360, false,
     false},
    {"mnuTFD", -1, "mnTools", Item, "Create te&xt file of data (OHLCV)", "", 0, true, true},
    {"mnuCDupDts", -1, "mnTools", Item, "&Remove data for a specific date", "", 0, false, false},
    {"mnuDupDates", -1, "mnTools", Item, "Remove &Duplicate Dates", "", 0, false, false},
    {"sep6", -1, "mnTools", Sep, "-", "", 0, false, false},
    {"mnuChkNameData", -1, "mnTools", Item, "Check &Name File - Data Files", "", 0, false, false},
    {"mnuADCheck", -1, "mnTools", Item, "&Check Advance-Decline Totals", "", 350, false, false},
    {"cmsep6", -1, "mnTools", Sep, "-", "", 0, false, false},
    {"mnuPntCol", -1, "mnTools", Item, "&Printer Colour", "", 750, false, false},

    {"mnuAnalysis", -1, "", Top, "&Chart Scans", "", 0, false, false},
    {"mnuMaxScan", -1, "mnuAnalysis", Item, "Meru Max-Scan", "", 0, true, true},
    {"mnuChartScan", -1, "mnuAnalysis", Item, "Chart Scan &1 - Prices / Oscillators", "", 500,
     false, false},
    {"mnuChartScan2", -1, "mnuAnalysis", Item, "Chart Scan &2 - Volume", "", 510, false, false},
    {"mnuChtScan3", -1, "mnuAnalysis", Item, "Chart Scan &3 - Parabolic", "", 0, false, false},
    {"mnuMMAScan", 2, "mnuAnalysis", Item, "Chart Scan &4 - Multiple Moving Averages", "", 0, false,
     false},
    {"mnuAvCO", -1, "mnuAnalysis", Item, "Chart Scan &5 - Averages Crossover", "", 0, true, true},
    {"mnStats", -1, "mnuAnalysis", Item, "Market S&tatistics", "", 0, false, false},

    {"mnuHelp", -1, "", Top, "&Help", "", 0, false, false},
    {"mnSHlp", -1, "mnuHelp", Item, "MERU Charting Help", "F1", 99, false, false},
    {"separator3", -1, "mnuHelp", Sep, "-", "", 0, false, false},
    {"mnuAboutMERU", -1, "mnuHelp", Item, "&About MERU", "", 0, false, false},
};

// Changes only the enabled state; the empty visible field leaves visibility as it is.
MenuChange enable(const char* item, bool on)
{
    return {QLatin1String(item), on, std::nullopt};
}

// Changes only visibility, leaving the enabled state alone.
MenuChange show(const char* item, bool on)
{
    return {QLatin1String(item), std::nullopt, on};
}

// Sets both states, as mnuBourse needs when it is shown and enabled, or hidden and disabled,
// together.
MenuChange set(const char* item, bool enabled, bool visible)
{
    return {QLatin1String(item), enabled, visible};
}

} // namespace

const std::vector<MenuEntry>& mainMenuTree()
{
    return tree;
}

// Called by the frame's load. For example, service 3 with cmdA false enables mnuORVEL and
// mnuWatch, shows mnuCollectData and mnuMveData, and hides and disables mnuBourse.
std::vector<MenuChange> downloadMenuAtLoad(int dataService, bool cmdA)
{
    std::vector<MenuChange> changes;
    switch (dataService) {
    // Service 1 leaves mnuMveData as the tree created it, visible; in this case only service 3
    // touches it.
    case 1:
    case 3:
        // The maker's own service: its download items, unless the start switch takes them away.
        changes = {enable("mnuORVEL", !cmdA), show("mnuCollectData", !cmdA),
                   enable("mnuWatch", !cmdA), set("mnuBourse", false, false)};
        if (dataService == 3) {
            changes.push_back(show("mnuMveData", true));
        }
        break;
    // Service 2 is the only one that shows and enables mnuBourse, and it disables the three items
    // of the service above.
    case 2:
        changes = {enable("mnuORVEL", false), enable("mnuCollectData", false),
                   enable("mnuWatch", false), set("mnuBourse", true, true),
                   show("mnuMveData", false)};
        break;
    // Every other number, 0 and 5 included, disables the three download items and hides mnuBourse
    // and mnuMveData.
    default:
        changes = {enable("mnuORVEL", false), enable("mnuCollectData", false),
                   enable("mnuWatch", false), set("mnuBourse", false, false),
                   show("mnuMveData", false)};
        break;
    }
    // Appended last, so these override the switch-based entries above. For service 1 or 3 with
    // cmdA set, mnuCollectData ends hidden as well as disabled.
    if (cmdA) {
        changes.push_back(enable("mnuORVEL", false));
        changes.push_back(enable("mnuCollectData", false));
        changes.push_back(enable("mnuWatch", false));
    }
    return changes;
}

// Used by enableMenus after a job. Unlike the load rules, it leaves mnuCollectData and mnuMveData
// alone and, apart from service 5, changes only enabling, so the visibility set at load stays.
std::vector<MenuChange> downloadMenuOnEnable(int dataService, bool cmdA)
{
    std::vector<MenuChange> changes;
    switch (dataService) {
    case 1:
    case 3:
        changes = {enable("mnuORVEL", !cmdA), enable("mnuWatch", !cmdA),
                   enable("mnuBourse", false)};
        break;
    case 2:
        changes = {enable("mnuORVEL", false), enable("mnuWatch", false), enable("mnuBourse", true)};
        break;
    // Service 5 alone hides mnuBourse here; at load, 5 falls into the default case, which hides it
    // too.
    case 5:
        changes = {enable("mnuORVEL", false), enable("mnuWatch", false),
                   set("mnuBourse", false, false)};
        break;
    default:
        changes = {enable("mnuORVEL", false), enable("mnuWatch", false),
                   enable("mnuBourse", false)};
        break;
    }
    // With cmdA set, the appended entries keep mnuORVEL and mnuWatch disabled whatever the
    // service.
    if (cmdA) {
        changes.push_back(enable("mnuORVEL", false));
        changes.push_back(enable("mnuWatch", false));
    }
    return changes;
}

// Used by the applyDownloadSettings hook. It appends no cmdA entries and does not touch mnuWatch
// or mnuCollectData, so both keep the state they had.
std::vector<MenuChange> downloadMenuAfterSettings(int dataService, bool cmdA)
{
    std::vector<MenuChange> changes;
    switch (dataService) {
    case 1:
    case 3:
        changes = {enable("mnuORVEL", !cmdA), set("mnuBourse", false, false)};
        break;
    case 2:
        changes = {enable("mnuORVEL", false), set("mnuBourse", true, true)};
        break;
    default:
        changes = {enable("mnuORVEL", false), set("mnuBourse", false, false)};
        break;
    }
    // Appended for every service. For example, moving from service 3 to 2 hides mnuMveData, shows
    // and enables mnuBourse, and disables mnuORVEL.
    changes.push_back(show("mnuMveData", dataService == 3));
    return changes;
}

} // namespace frame
