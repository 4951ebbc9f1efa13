// The frame window's menu tree as data, and the rules that switch its Download items by data
// service and start switch.
//
// The tree is fixed: items are never added or removed while the program runs. Code finds the
// items by these names, the captions carry their access key after "&" (the start-up hand-over
// chooses Download > Downloaded Data Update by Alt+D, D), and every item keeps its help context
// number. The frame window builds its menu bar from this table, in its order.
#pragma once

#include "platform/ui/menus.h"

#include <QString>

#include <optional>
#include <vector>

namespace frame {

using platform::MenuEntry;
using platform::MenuKind;
using platform::menuObjectName;

// Every element of the menu bar, top menus first in bar order, each followed by what it holds.
const std::vector<MenuEntry>& mainMenuTree();

// One change to a menu item; a state left empty is not changed.
struct MenuChange
{
    QString item;
    std::optional<bool> enabled;
    std::optional<bool> visible;

    bool operator==(const MenuChange&) const = default;
};

// The Download items as the frame's load sets them for `dataService` and the start switch "A"
// (`cmdA`), in the order they are made. Items the rules do not name keep the tree's state.
std::vector<MenuChange> downloadMenuAtLoad(int dataService, bool cmdA);

// The Download items as re-enabling the menus after a job sets them again. The collect-data
// and move-data items are never touched here: they keep what the load gave them.
std::vector<MenuChange> downloadMenuOnEnable(int dataService, bool cmdA);

// The Download items as saving the download settings sets them for the service just saved;
// the move-data item of Tools follows the service too.
std::vector<MenuChange> downloadMenuAfterSettings(int dataService, bool cmdA);

} // namespace frame
