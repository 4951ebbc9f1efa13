// The chart window's menu tree and the buttons of its two toolbars, as data.
//
// The tree is fixed: items are found by these names, captions keep their access key after "&",
// and each item keeps its help context number. The toolbars are numbered from 1 in table order;
// the windows and commands that press a button find it by its key.
#pragma once

#include "platform/ui/menus.h"

#include <QLatin1String>

#include <vector>

namespace chartwin {

// Every element of the chart window's menu bar, top menus first in bar order, each followed by
// what it holds. The trendline popup "smTrend" is a hidden top menu shown at the pointer.
const std::vector<platform::MenuEntry>& chartMenuTree();

struct ToolbarButtonSpec
{
    const char* key;
    const char* toolTip;
    const char* face; // the short text the button shows
};

// The main toolbar (24 buttons) and the oscillator toolbar (22 buttons).
const std::vector<ToolbarButtonSpec>& mainToolbarButtons();
const std::vector<ToolbarButtonSpec>& oscillatorToolbarButtons();

// The oscillator code an Oscillators-menu item chooses, empty for the items that are switches or
// commands of their own.
QString oscillatorCodeOfMenuItem(const QString& item);

// The menu item an oscillator-toolbar key stands for: an item of the Oscillators menu, or the
// Tools menu's Upside-Down Chart for "tbREV"; empty for a key of no button.
QString oscillatorMenuItemOfKey(const QString& key);

} // namespace chartwin
