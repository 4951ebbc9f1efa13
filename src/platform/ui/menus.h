// Menus of a form: menu bars of QMenus and QActions built in a form's build().
//
// Every menu element is a QAction named as designed ("mnuFile"; "mnuMMAScan(2)" for element 2
// of a menu array); a menu's QAction is its QMenu's menuAction(), so Enabled, Visible, Checked
// and the caption are changed at run time on the QAction (setEnabled, setVisible,
// setMenuChecked, setText). Captions keep "&" before the access key. Shortcuts are given as
// text ("F2", "Shift+F4", "Ctrl+F3", "Shift+Del") and work only while their window is active
// and every menu above the item is enabled and visible (disabling a top menu disables its
// items' shortcuts too).
//
// The frame's rule: while an MDI child that has menus of its own is the active child, the
// frame's bar shows the child's menus instead of its own, and the frame's shortcuts are off.
#pragma once

#include <QAction>
#include <QString>

#include <functional>
#include <vector>

class QMenu;

namespace platform {

class Form;

// Adds a top menu to the form's menu bar. `onClick` runs when the menu opens (the original's
// menu Click, where items are enabled or checked before they are seen).
QAction* addTopMenu(Form& form, const QString& name, const QString& caption,
                    std::function<void()> onClick = {});
// Adds a command to the form's menu bar itself (a menu of the bar that has no items and acts
// when it is chosen).
QAction* addTopItem(Form& form, const QString& name, const QString& caption,
                    std::function<void()> onClick);
// Adds a menu inside `menu`.
QAction* addSubMenu(QAction* menu, const QString& name, const QString& caption,
                    std::function<void()> onClick = {});
// Adds an item to `menu`; `shortcut` may be empty. An invalid shortcut text raises 380.
QAction* addMenuItem(QAction* menu, const QString& name, const QString& caption,
                     const QString& shortcut, std::function<void()> onClick);
// Adds element `index` of the menu array `name`; the handler receives the index.
QAction* addMenuItem(QAction* menu, const QString& name, int index, const QString& caption,
                     const QString& shortcut, std::function<void(int index)> onClick);
// Adds a separator line; a named one can be hidden like an item.
QAction* addMenuSeparator(QAction* menu, const QString& name = QString());

// A menu bar as data: windows keep their menu tree as a table and build it with addMenuTree.
enum class MenuKind {
    Top,       // a menu of the bar
    TopItem,   // a command on the bar itself
    Sub,       // a menu inside a menu
    Item,      // a command
    Separator, // a line between items
};

struct MenuEntry
{
    const char* name;   // the item's name; for an element of a menu array, the array's name
    int index;          // the element's index in its menu array, -1 for a plain item
    const char* parent; // the menu that holds it; "" for a menu of the bar
    MenuKind kind;
    const char* caption;  // with "&" before the access key; "-" for a separator
    const char* shortcut; // "F2", or "" for none
    int helpId;           // the help context number, 0 for none
    bool hiddenAtStart;   // items that nothing shows, or only a rule at load
    bool disabledAtStart;
};

// The name an entry carries as its object name: "mnuFile", or "mnuMMAScan(2)" for an element
// of a menu array.
QString menuObjectName(const MenuEntry& entry);

// Builds `entries` in their order (each parent before what it holds) on the form's menu bar;
// choosing an item runs `run` with the item's object name.
void addMenuTree(Form& form, const std::vector<MenuEntry>& entries,
                 const std::function<void(const QString& name)>& run);

// Checked shows a tick before the item.
void setMenuChecked(QAction* item, bool checked);
// The help context number of an item: kept as data only.
void setHelpContextId(QAction* item, int id);
int helpContextId(const QAction* item);

// The menu element `name` of a loaded form (searched through all its menus), or null.
QAction* findMenu(const Form& form, const QString& name);

// Shows `menu` (usually a top menu hidden from the bar) at the pointer and returns when an item
// was chosen (its handler has run by then) or the menu was dismissed. While the dialog script is
// active the choice comes from DialogScript::choosePopupItem instead; nothing queued is reported
// as an unscripted popup and chooses nothing.
void popupMenu(QAction* menu);

// The access key of a caption ("&Download" gives 'D'), or a null QChar.
QChar accessKey(const QString& caption);

} // namespace platform
