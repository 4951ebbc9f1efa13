/*
 * Holds the chart window's menu tree and both toolbar tables as vectors built once at namespace
 * scope, and hands each out by const reference, so every caller reads the same copy for the life
 * of the program. Two lookups tie the tables together: a toolbar key gives a menu item name, and
 * an Oscillators item gives an oscillator code. For example, "tbER" gives "cmElderRay", which then
 * gives "ERY". Both lookups answer with an empty string for any name their table does not hold.
 */
#include "chartwin/chtsmenus.h"

#include <QHash>

namespace chartwin {

namespace {

using platform::MenuEntry;
// Short aliases for the entry kinds, so that each row of the tree below stays readable on one
// line.
constexpr platform::MenuKind Top = platform::MenuKind::Top;
constexpr platform::MenuKind Item = platform::MenuKind::Item;
constexpr platform::MenuKind Sep = platform::MenuKind::Separator;

// name, index, parent, kind, caption, shortcut, help, hidden, disabled
const std::vector<MenuEntry> tree = {
    {"cmFile", -1, "", Top, "&File", "", 0, false, false},
    {"cmChtSel", -1, "cmFile", Item, "Select a Chart", "F2", 0, false, false},
    {"cmSaveAs", -1, "cmFile", Item, "&Save Chart as", "", 0, false, false},
    {"cmSSavedCht", -1, "cmFile", Item, "Show Sa&ved Chart", "", 0, false, false},
    {"cmPageSetup", -1, "cmFile", Item, "Pa&ge Setup", "F12", 0, false, false},
    {"cmPrintChart", -1, "cmFile", Item, "&Print Chart", "Ctrl+F12", 0, false, false},
    {"cmExit", -1, "cmFile", Item, "&Close", "F4", 0, false, false},

    {"cmTools", -1, "", Top, "&Tools", "", 0, false, false},
    {"cmChtDef", -1, "cmTools", Item, "&Chart Defaults", "F3", 0, false, false},
    {"cmSuperimpose", -1, "cmTools", Item, "&Superimpose", "", 0, false, false},
    {"cmSplitScreen", -1, "cmTools", Item, "S&plit Screen", "", 0, false, false},
    {"cmInd", -1, "cmTools", Item, "&Indicators (reversal)", "F6", 0, false, false},
    {"cmChtScroll", -1, "cmTools", Item, "Chart Scroll &Bar", "F7", 0, false, false},
    {"cmGridLines", -1, "cmTools", Item, "&Grid Lines", "F5", 0, false, false},
    {"cmGLSpaces", -1, "cmTools", Item, "Grid &Line spacing ", "", 0, false, false},
    {"cmPFAuto", -1, "cmTools", Item, "Auto &Point and Figure Box Value ", "Shift+F9", 0, false,
     false},
    {"cmChtSpaces", -1, "cmTools", Item, "&Change Chart Spacing", "Ctrl+F5", 0, false, false},
    {"cmInsOuts", -1, "cmTools", Item, "Highlight &Outside days on Bar Chart", "Ctrl+Z", 0, true,
     false},
    {"cmUDC", -1, "cmTools", Item, "&Upside-Down Chart", "", 0, false, false},
    {"cmTBar2", -1, "cmTools", Item, "&Oscillator Toolbar", "Shift+F4", 0, false, false},
    {"cmToolsSep1", -1, "cmTools", Sep, "-", "", 0, false, false},
    {"cmText", -1, "cmTools", Item, "&Text", "Ctrl+F8", 0, false, false},
    {"cmRText", -1, "cmTools", Item, "&Remove Text", "Ctrl+F7", 0, false, false},
    {"cmRemAllTrend", -1, "cmTools", Item, "Remove &All Trendlines", "Shift+F6", 0, false, false},
    {"cmFTL", -1, "cmTools", Item, "Fib time lines - Trading Days", "", 0, true, false},
    {"cmSLInd", -1, "cmTools", Item, "Set Alerts", "Ctrl+F3", 0, false, false},
    {"cmStkDetails", -1, "cmTools", Item, "Show Stock &Details", "F11", 0, false, false},

    {"cmOptions", -1, "", Top, "O&ptions", "", 0, false, false},
    {"cmColours", -1, "cmOptions", Item, "&Colours", "", 0, false, false},
    {"cmfonts", -1, "cmOptions", Item, "&Fonts", "", 0, false, false},
    {"cmVHeight", -1, "cmOptions", Item, "&Volume Height", "", 0, false, false},
    {"cmLineWidth", -1, "cmOptions", Item, "&Line Width (Printing)", "", 0, false, false},
    {"cmBSpaces", -1, "cmOptions", Item, "&Blank space at end of chart", "", 0, false, false},

    {"cmOscillators", -1, "", Top, "&Oscillators", "", 0, false, false},
    {"cmATRange", -1, "cmOscillators", Item, "Average Tr&ue Range", "Ctrl+U", 485, false, false},
    {"cmDirect", -1, "cmOscillators", Item, "&Directional Movement", "Ctrl+D", 471, false, false},
    {"cmCoppock", -1, "cmOscillators", Item, "&Coppock Indicator", "Ctrl+K", 0, false, false},
    {"cmElderRay", -1, "cmOscillators", Item, "&Elder Ray", "Ctrl+E", 472, false, false},
    {"cmFX", -1, "cmOscillators", Item, "&FX", "Ctrl+F", 473, false, false},
    {"cmDHGrail", -1, "cmOscillators", Item, "&Dorvin Holy Grail", "Ctrl+J", 0, false, false},
    {"cmMacD", -1, "cmOscillators", Item, "&MACD Histogram and Classic", "Ctrl+M", 475, false,
     false},
    {"cmMomentum", -1, "cmOscillators", Item, "Momen&tum", "Ctrl+T", 476, false, false},
    {"cmMMA", -1, "cmOscillators", Item, "MM&A (Multiple Moving Averages)", "Ctrl+A", 0, false,
     false},
    {"cmOBV", -1, "cmOscillators", Item, "OB&V (On Balance Volume)", "Ctrl+V", 474, false, false},
    {"cmPara", -1, "cmOscillators", Item, "&Parabolic", "Ctrl+P", 0, false, false},
    {"cmParaAve", -1, "cmOscillators", Item, "Parabolic on Average 1", "Ctrl+Q", 0, true, false},
    {"cmROC", -1, "cmOscillators", Item, "&ROC (Rate of Change)", "Ctrl+R", 477, false, false},
    {"cmROCFX", -1, "cmOscillators", Item, "RO&C and  FX", "Ctrl+C", 478, false, false},
    {"cmRMO", -1, "cmOscillators", Item, "RM&O (Relative Movement - all data)", "Ctrl+O", 479,
     false, false},
    {"cmRMX", -1, "cmOscillators", Item, "RM&X (Relative Movement - chart data)", "Ctrl+X", 479,
     false, false},
    {"cmRelStrength", -1, "cmOscillators", Item, "RS&I (Relative Strength Index)", "Ctrl+I", 480,
     false, false},
    {"cmStochastic", -1, "cmOscillators", Item, "&Stochastic (Fast)", "Ctrl+S", 481, false, false},
    {"cmSlowStoch", -1, "cmOscillators", Item, "Stoc&hastic (Slow)", "Ctrl+H", 481, false, false},
    {"cmVolt", -1, "cmOscillators", Item, "V&olatility", "Ctrl+Y", 0, false, false},
    {"cmWilliams", -1, "cmOscillators", Item, "&Williams %R", "Ctrl+W", 482, false, false},
    {"cmSwing", -1, "cmOscillators", Item, "Swin&g", "Ctrl+G", 483, false, false},
    {"cmuSep15", -1, "cmOscillators", Sep, "-", "", 0, false, false},
    {"cmMMASet", -1, "cmOscillators", Item, "MMA Se&ttings", "Ctrl+B", 0, false, false},
    {"cmuSwingsettings", -1, "cmOscillators", Item, "Swi&ng Settings", "Ctrl+N", 483, false, false},
    {"cmuMOS", -1, "cmOscillators", Item, "Multi-Oscillator Display Selections", "Ctrl+L", 0, false,
     false},

    {"smTrend", -1, "", Top, "Trendlines", "", 0, true, false},
    {"cmSelectTrendline", -1, "smTrend", Item, "Select", "", 0, false, false},
    {"smMove", -1, "smTrend", Item, "Copy", "", 0, false, false},
    {"smDelete", -1, "smTrend", Item, "Delete", "", 0, false, false},
};

// Holds 24 rows, and the toolbar numbers them from 1 in this order, so "new" is button 1 and
// "sFibTargets" is button 24. Moving or inserting a row changes the index of every button after
// it.
const std::vector<ToolbarButtonSpec> mainButtons = {
    {"new", "Select a new chart", "New"},
    {"auto", "Automatic scroll through charts", "Auto"},
    {"ref", "Refresh the current chart", "Ref"},
    {"rev", "Show the previous chart", "<"},
    {"fwd", "Show the next chart", ">"},
    {"bar", "Bar chart", "Bar"},
    {"cstick", "Candlestick chart", "Cdl"},
    {"lne", "Line chart", "Line"},
    {"pf", "Point and figure chart", "PF"},
    {"dly", "Show chart in daily format", "D"},
    {"wky", "Show chart in weekly format", "W"},
    {"mly", "Show chart in monthly format", "M"},
    {"grid", "Show moving grid and prices", "Grid"},
    {"tline", "Draw trendline", "TL"},
    {"terase", "Remove trendline", "TL-"},
    {"mo1", "Show multiple oscillators - group 1", "MO1"},
    {"mo2", "Show multiple oscillators - group 2", "MO2"},
    {"fib", "Show Fibonacci retracements", "Fib"},
    {"cspace", "Change chart spaces", "Sp"},
    {"sZoom", "Enlarges a section Bar or Candlestick chart", "Zoom"},
    {"sGannAng", "Gann Angles LButton UP  RButton DOWN", "Gann"},
    {"sDayCount", "Day Count - click start bar - move mouse", "Days"},
    {"sFibLines", "Fibonacci time lines", "FTL"},
    {"sFibTargets", "Fibonacci target lines ", "FTg"},
};

// Holds 22 rows, so "tbSWG" is button 19 and "tbREV" is button 22, the index that the display
// code's UpsideDownButton presses. Each of these 22 keys also appears in oscillatorMenuItemOfKey,
// so every button maps to a menu item.
const std::vector<ToolbarButtonSpec> oscillatorButtons = {
    {"tbATR", "Average True Range", "ATR"},
    {"tbCOP", "Coppock indicator", "COP"},
    {"tbDM", "Directional movement oscillator", "DM"},
    {"tbER", "Elder Ray", "ER"},
    {"tbFX", "FX oscillator", "FX"},
    {"tbDHG", "Dorvin Holy Grail", "DHG"},
    {"tbMcD", "MACD histogram/classic", "MACD"},
    {"tbMMA", "Multiple moving averages", "MMA"},
    {"tbMOM", "Momentum oscillator", "MOM"},
    {"tbOBV", "On balance volume", "OBV"},
    {"tbPAR", "Parabolic indicator", "PAR"},
    {"tbRMO", "Relative Movement (all data)", "RMO"},
    {"tbRMX", "Relative Movement (chart data only)", "RMX"},
    {"tbROC", "Rate of Change Oscillator", "ROC"},
    {"tbROCFX", "Rate of Change and FX oscillator", "R/F"},
    {"tbRSI", "Relative Strength Index oscillator", "RSI"},
    {"tbSTF", "Stochastic (fast) oscillator", "STF"},
    {"tbSTS", "Stochastic (slow) oscillator", "STS"},
    {"tbSWG", "Swing chart", "SWG"},
    {"tbVTY", "Volatility", "VTY"},
    {"tbWR", "Williams %R oscillator", "%R"},
    {"tbREV", "Upside-down chart", "REV"},
};

} // namespace

// Returns the static vector itself. The reference stays valid for as long as the program runs, and
// callers must not change the vector.
const std::vector<platform::MenuEntry>& chartMenuTree()
{
    return tree;
}

// Returns the static main toolbar table by reference. Its order defines the button numbers.
const std::vector<ToolbarButtonSpec>& mainToolbarButtons()
{
    return mainButtons;
}

// Returns the static oscillator toolbar table by reference. Its order defines the button numbers.
const std::vector<ToolbarButtonSpec>& oscillatorToolbarButtons()
{
    return oscillatorButtons;
}

// Holds 14 items. A code is not always the button's face: cmElderRay gives "ERY" while its button
// shows "ER", and cmWilliams gives "WMS" against "%R". The items cmMMA, cmOBV, cmPara, cmParaAve,
// cmRMO, cmStochastic, cmSlowStoch and cmSwing have no row here, so each of them gives an empty
// string.
QString oscillatorCodeOfMenuItem(const QString& item)
{
    // This function-local static is built once, on the first call, and is then reused for every
    // later lookup.
    static const QHash<QString, QString> codes = {
        {QStringLiteral("cmATRange"), QStringLiteral("ATR")},
        {QStringLiteral("cmCoppock"), QStringLiteral("COP")},
        {QStringLiteral("cmDirect"), QStringLiteral("DM")},
        {QStringLiteral("cmElderRay"), QStringLiteral("ERY")},
        {QStringLiteral("cmFX"), QStringLiteral("FX")},
        {QStringLiteral("cmDHGrail"), QStringLiteral("DHG")},
        {QStringLiteral("cmMacD"), QStringLiteral("MACD")},
        {QStringLiteral("cmMomentum"), QStringLiteral("MOM")},
        {QStringLiteral("cmRelStrength"), QStringLiteral("RSI")},
        {QStringLiteral("cmROC"), QStringLiteral("ROC")},
        {QStringLiteral("cmROCFX"), QStringLiteral("R/F")},
        {QStringLiteral("cmVolt"), QStringLiteral("VTY")},
        {QStringLiteral("cmWilliams"), QStringLiteral("WMS")},
        {QStringLiteral("cmRMX"), QStringLiteral("RMX")},
    };
    // QHash::value returns a default-constructed, empty QString for a key it does not hold, and it
    // never inserts that key.
    return codes.value(item);
}

// Chaining this lookup with oscillatorCodeOfMenuItem takes a button key to an oscillator code. For
// example, "tbOBV" gives "cmOBV", which has no code, because runDisplayOption sends that item to
// showOnBalanceVolume instead. "tbREV" gives "cmUDC", an item of the Tools menu rather than the
// Oscillators menu.
QString oscillatorMenuItemOfKey(const QString& key)
{
    static const QHash<QString, QString> items = {
        {QStringLiteral("tbATR"), QStringLiteral("cmATRange")},
        {QStringLiteral("tbCOP"), QStringLiteral("cmCoppock")},
        {QStringLiteral("tbDM"), QStringLiteral("cmDirect")},
        {QStringLiteral("tbER"), QStringLiteral("cmElderRay")},
        {QStringLiteral("tbFX"), QStringLiteral("cmFX")},
        {QStringLiteral("tbDHG"), QStringLiteral("cmDHGrail")},
        {QStringLiteral("tbMcD"), QStringLiteral("cmMacD")},
        {QStringLiteral("tbMMA"), QStringLiteral("cmMMA")},
        {QStringLiteral("tbMOM"), QStringLiteral("cmMomentum")},
        {QStringLiteral("tbOBV"), QStringLiteral("cmOBV")},
        {QStringLiteral("tbPAR"), QStringLiteral("cmPara")},
        {QStringLiteral("tbRMO"), QStringLiteral("cmRMO")},
        {QStringLiteral("tbRMX"), QStringLiteral("cmRMX")},
        {QStringLiteral("tbROC"), QStringLiteral("cmROC")},
        {QStringLiteral("tbROCFX"), QStringLiteral("cmROCFX")},
        {QStringLiteral("tbRSI"), QStringLiteral("cmRelStrength")},
        {QStringLiteral("tbSTF"), QStringLiteral("cmStochastic")},
        {QStringLiteral("tbSTS"), QStringLiteral("cmSlowStoch")},
        {QStringLiteral("tbSWG"), QStringLiteral("cmSwing")},
        {QStringLiteral("tbVTY"), QStringLiteral("cmVolt")},
        {QStringLiteral("tbWR"), QStringLiteral("cmWilliams")},
        {QStringLiteral("tbREV"), QStringLiteral("cmUDC")},
    };
    // Returns an empty string for any key that is not one of the 22 listed.
    return items.value(key);
}

} // namespace chartwin
