/*
 * Builds form menus out of QMenus and QActions and later finds, ticks and pops them up. A menu is
 * a QMenu whose menuAction() carries its object name, so a search through action lists reaches
 * submenus by recursing into action->menu(). Handlers run through Form::dispatchFor: a menu's
 * handler on aboutToShow, an item's on triggered. popupMenu runs the menu at the pointer or, under
 * the dialog script, replays a queued choice, and logs the outcome to dialogLog either way.
 */
#include "platform/ui/menus.h"

#include "platform/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

#include <QCursor>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace platform {

namespace {

const char* const helpIdProperty = "helpContextId";

// Everything that adds to or pops up a menu passes through here. A null action, or one with no
// QMenu (a top-bar command, a plain item, a separator), raises error 5.
QMenu* menuOf(QAction* menu)
{
    if (!menu || !menu->menu()) {
        raiseError(5, QStringLiteral("Not a menu"));
    }
    return menu->menu();
}

// A menu: its QMenu carries the name, and so does the QAction the bar or parent menu shows.
QAction* makeMenu(QWidget* parent, const QString& name, const QString& caption,
                  std::function<void()> onClick)
{
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    QAction* action = menu->menuAction();
    action->setObjectName(name);
    if (onClick) {
        // aboutToShow fires each time the menu opens, so the handler can enable or tick items just
        // before they are seen. popupMenu emits it by hand for scripted popups.
        QObject::connect(menu, &QMenu::aboutToShow, menu,
                         [menu, onClick] { Form::dispatchFor(menu, onClick); });
    }
    return action;
}

QAction* makeItem(QAction* menu, const QString& name, const QString& caption,
                  const QString& shortcut)
{
    QMenu* parent = menuOf(menu);
    auto* item = new QAction(caption, parent);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) {
        // PortableText reads English key names such as "Shift+Del". Text that yields no sequence,
        // or whose first key is unknown, raises 380.
        const QKeySequence keys = QKeySequence::fromString(shortcut, QKeySequence::PortableText);
        if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) {
            raiseError(380, QStringLiteral("Invalid shortcut %1").arg(shortcut));
        }
        item->setShortcut(keys);
    }
    // Choosing an item does not tick or untick it: Checked changes only from code.
    QObject::connect(item, &QAction::triggered, item, [item](bool checked) {
        // A checkable QAction has already flipped Checked when triggered arrives, and `checked` is
        // that new state, so !checked restores it. This connection is made before addMenuItem
        // connects the handler, and Qt calls slots in connection order, so the handler sees the
        // value code last set.
        if (item->isCheckable()) {
            item->setChecked(!checked);
        }
    });
    parent->addAction(item);
    return item;
}

// Depth-first in menu order: each action is compared before the items of its own submenu, so with
// duplicate names the first one met wins.
QAction* findIn(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* action : actions) {
        if (!action) {
            continue;
        }
        if (action->objectName() == name) {
            return action;
        }
        if (action->menu()) {
            if (QAction* found = findIn(action->menu()->actions(), name)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

QAction* addTopMenu(Form& form, const QString& name, const QString& caption,
                    std::function<void()> onClick)
{
    form.load();
    QAction* action = makeMenu(form.widget(), name, caption, std::move(onClick));
    form.attachTopMenu(action);
    return action;
}

QAction* addTopItem(Form& form, const QString& name, const QString& caption,
                    std::function<void()> onClick)
{
    form.load();
    // A bare QAction with no QMenu. menuOf refuses it, so nothing can be added under a top item,
    // and it acts on triggered rather than on opening.
    auto* item = new QAction(caption, form.widget());
    item->setObjectName(name);
    if (onClick) {
        QObject::connect(item, &QAction::triggered, item,
                         [item, onClick] { Form::dispatchFor(item, onClick); });
    }
    form.attachTopMenu(item);
    return item;
}

QAction* addSubMenu(QAction* menu, const QString& name, const QString& caption,
                    std::function<void()> onClick)
{
    QMenu* parent = menuOf(menu);
    QAction* action = makeMenu(parent, name, caption, std::move(onClick));
    parent->addAction(action);
    return action;
}

QAction* addMenuItem(QAction* menu, const QString& name, const QString& caption,
                     const QString& shortcut, std::function<void()> onClick)
{
    QAction* item = makeItem(menu, name, caption, shortcut);
    if (onClick) {
        QObject::connect(item, &QAction::triggered, item,
                         [item, onClick] { Form::dispatchFor(item, onClick); });
    }
    return item;
}

QAction* addMenuItem(QAction* menu, const QString& name, int index, const QString& caption,
                     const QString& shortcut, std::function<void(int)> onClick)
{
    // Element 2 of "mnuMMAScan" is named "mnuMMAScan(2)", the same form menuObjectName gives, so
    // findMenu and addMenuTree's callback see one name.
    QAction* item =
        makeItem(menu, QStringLiteral("%1(%2)").arg(name).arg(index), caption, shortcut);
    item->setData(index);
    if (onClick) {
        QObject::connect(item, &QAction::triggered, item, [item, index, onClick] {
            Form::dispatchFor(item, [&] { onClick(index); });
        });
    }
    return item;
}

QAction* addMenuSeparator(QAction* menu, const QString& name)
{
    QAction* separator = menuOf(menu)->addSeparator();
    separator->setObjectName(name);
    return separator;
}

void setMenuChecked(QAction* item, bool checked)
{
    item->setCheckable(true);
    item->setChecked(checked);
}

void setHelpContextId(QAction* item, int id)
{
    item->setProperty(helpIdProperty, id);
}

int helpContextId(const QAction* item)
{
    // An item never given a number has no such property, and an invalid QVariant converts to 0,
    // the value MenuEntry uses for none.
    return item->property(helpIdProperty).toInt();
}

QAction* findMenu(const Form& form, const QString& name)
{
    QList<QAction*> tops;
    for (const auto& action : form.topMenus()) {
        tops.append(action);
    }
    return findIn(tops, name);
}

void popupMenu(QAction* menuAction)
{
    QMenu* menu = menuOf(menuAction);
    // Outside the script the menu runs modally. exec returns the triggered action, whose handler
    // has already run, or null when the menu is dismissed.
    if (!script().active()) {
        QAction* chosen = menu->exec(QCursor::pos());
        dialogLog().push_back({QStringLiteral("popup"), QString(), menu->objectName(),
                               MsgButtons::OK, MsgIcon::None,
                               chosen ? chosen->objectName() : QString()});
        return;
    }
    // What opening the menu runs, then the scripted choice.
    emit menu->aboutToShow();
    QString chosenName;
    if (auto entry = script().take(QStringLiteral("popup"), menu->objectName())) {
        if (!entry->value.isEmpty()) {
            QAction* item = findIn(menu->actions(), entry->value);
            if (!item && script().onUnscripted) {
                script().onUnscripted(QStringLiteral("popup %1 has no item %2")
                                          .arg(menu->objectName(), entry->value));
            }
            // Only an enabled, visible command is triggered. A submenu or hidden item that matches
            // is logged with an empty choice, like a dismissed popup.
            if (item && item->isEnabled() && item->isVisible() && !item->menu()) {
                chosenName = item->objectName();
                item->trigger();
            }
        }
    }
    dialogLog().push_back({QStringLiteral("popup"), QString(), menu->objectName(), MsgButtons::OK,
                           MsgIcon::None, chosenName});
}

QChar accessKey(const QString& caption)
{
    // The loop stops one short of the end, so a final "&" marks nothing, and "&&" is a literal
    // ampersand. So "Save && &Exit" gives 'E' and "A&" gives a null QChar.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (caption[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return caption[i + 1];
        }
    }
    return QChar();
}

QString menuObjectName(const MenuEntry& entry)
{
    const QString name = QLatin1String(entry.name);
    return entry.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(entry.index);
}

void addMenuTree(Form& form, const std::vector<MenuEntry>& entries,
                 const std::function<void(const QString& name)>& run)
{
    // Menus built so far, by object name, so that later entries can find their parent. Only Top
    // and Sub entries are entered, so any other parent name looks up null and menuOf raises 5.
    QHash<QString, QAction*> menus;
    for (const MenuEntry& entry : entries) {
        const QString name = menuObjectName(entry);
        const QString caption = QLatin1String(entry.caption);
        QAction* parent = menus.value(QLatin1String(entry.parent));
        QAction* action = nullptr;
        switch (entry.kind) {
        case MenuKind::Top:
            action = addTopMenu(form, name, caption);
            menus.insert(name, action);
            break;
        case MenuKind::TopItem:
            // The name is captured by value, because the handlers run long after this loop.
            action = addTopItem(form, name, caption, [run, name] { run(name); });
            break;
        case MenuKind::Sub:
            action = addSubMenu(parent, name, caption);
            menus.insert(name, action);
            break;
        case MenuKind::Separator:
            action = addMenuSeparator(parent, name);
            break;
        case MenuKind::Item:
            action = addMenuItem(parent, name, caption, QLatin1String(entry.shortcut),
                                 [run, name] { run(name); });
            break;
        }
        if (entry.helpId != 0) {
            setHelpContextId(action, entry.helpId);
        }
        if (entry.hiddenAtStart) {
            action->setVisible(false);
        }
        if (entry.disabledAtStart) {
            action->setEnabled(false);
        }
    }
}

} // namespace platform
