/*
 * Keeps a registry of menu entries over a Qt menu bar, each reachable by a string key and an
 * integer handle. AttachForm registers the bar's named menus and actions without taking them over.
 * AddMenuItem adds new entries under any registered entry, creating a submenu when needed, and
 * records parent and child handles. RemoveMenuItem and ClearMenuItems use those handles to delete
 * whole subtrees. Entries added here have their own actions, with "&" escaped in the caption, and
 * emit ItemClick when clicked as a leaf. Attached entries are only looked up and changed.
 */
#include "TvxMenuIcon.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

TvxMenuIcon::TvxMenuIcon(QObject* parent) : QObject(parent) {}

int TvxMenuIcon::Register(Item item) {
    // Register does not check the key; both of its callers in this file skip keys already in
    // byKey_ before calling it.
    const int handle = nextHandle_++;
    byKey_.insert(item.key, handle);
    items_.insert(handle, std::move(item));
    return handle;
}

void TvxMenuIcon::AttachForm(QMenuBar* bar) {
    if (!bar) return;
    // Walk the bar's menus depth first; a submenu is registered under its item's key, so the
    // item and the menu it opens are one entry.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            // Unnamed actions are skipped, as are keys already registered, so calling AttachForm
            // again adds only what is new.
            if (a->objectName().isEmpty() || byKey_.contains(a->objectName())) continue;
            Item it;
            it.key = a->objectName();
            it.action = a;
            it.menu = a->menu();
            it.container = menu;
            Register(std::move(it));
            // Recursion goes through std::function because a lambda cannot call itself by name.
            if (a->menu()) walk(a->menu());
        }
    };
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        // A top-level entry is keyed by its menu's object name, not by the action's.
        if (!menu || menu->objectName().isEmpty() || byKey_.contains(menu->objectName())) continue;
        Item it;
        it.key = menu->objectName();
        it.action = top;
        it.menu = menu;
        it.container = bar;
        Register(std::move(it));
        walk(menu);
    }
}

const TvxMenuIcon::Item* TvxMenuIcon::Find(const QString& key) const {
    auto k = byKey_.constFind(key);
    if (k == byKey_.constEnd()) return nullptr;
    auto i = items_.constFind(*k);
    return i == items_.constEnd() ? nullptr : &*i;
}

TvxMenuIcon::Item* TvxMenuIcon::Find(const QString& key) {
    auto k = byKey_.constFind(key);
    if (k == byKey_.constEnd()) return nullptr;
    auto i = items_.find(*k);
    return i == items_.end() ? nullptr : &*i;
}

int TvxMenuIcon::ItemHandle(const QString& key) const {
    // An unknown key gives 0, which AddMenuItem also returns when it adds nothing.
    return byKey_.value(key, 0);
}

QString TvxMenuIcon::ItemKey(int handle) const {
    auto i = items_.constFind(handle);
    return i == items_.constEnd() ? QString() : i->key;
}

// A plain action gets a new submenu on demand, parented to the action's container and named key +
// "-menu". From then on, that entry's click handler sees the menu and no longer emits ItemClick.
QMenu* TvxMenuIcon::MenuFor(Item& item) {
    if (item.menu) return item.menu;
    if (!item.action) return nullptr;
    auto* menu = new QMenu(item.container);
    menu->setObjectName(item.key + QStringLiteral("-menu"));
    item.action->setMenu(menu);
    item.menu = menu;
    return menu;
}

int TvxMenuIcon::AddMenuItem(const QString& caption, const QString& key, const QString& tag,
                             int itemId, int parentHandle, int icon, bool enabled) {
    auto p = items_.find(parentHandle);
    // The parent must exist, and the key must be non-empty and not yet used; otherwise nothing is
    // added and 0 is returned.
    if (p == items_.end() || key.isEmpty() || byKey_.contains(key)) return 0;
    QMenu* menu = MenuFor(*p);
    if (!menu) return 0;

    auto* action = new QAction(ShownAsWritten(caption), menu);
    action->setObjectName(key);
    action->setEnabled(enabled);
    // An icon index outside images_ leaves the entry without an icon.
    if (icon >= 0 && icon < images_.size()) action->setIcon(images_[icon]);
    menu->addAction(action);

    Item it;
    it.key = key;
    it.caption = caption;
    it.tag = tag;
    it.id = itemId;
    it.added = true;
    it.action = action;
    it.container = menu;
    it.parent = parentHandle;
    const int handle = Register(std::move(it));
    // The parent keeps its children in the order they were added, which is the order AddedItems
    // returns.
    items_[parentHandle].children.append(handle);
    // An entry that gets entries of its own opens a submenu instead of raising a click.
    connect(action, &QAction::triggered, this, [this, handle] {
        auto i = items_.constFind(handle);
        // The handle is looked up at click time, so an entry removed in the meantime emits
        // nothing.
        if (i != items_.constEnd() && !i->menu) emit ItemClick(handle);
    });
    return handle;
}

QString TvxMenuIcon::ItemTag(const QString& key) const {
    const Item* it = Find(key);
    return it ? it->tag : QString();
}

void TvxMenuIcon::SetItemTag(const QString& key, const QString& tag) {
    if (Item* it = Find(key)) it->tag = tag;
}

int TvxMenuIcon::ItemID(const QString& key) const {
    const Item* it = Find(key);
    return it ? it->id : 0;
}

QString TvxMenuIcon::ItemCaption(const QString& key) const {
    const Item* it = Find(key);
    if (!it || !it->action) return QString();
    // For an added entry, the caption comes back as it was written, without the doubled "&" that
    // the action's text holds. An attached entry returns its action text unchanged.
    return it->added ? it->caption : it->action->text();
}

void TvxMenuIcon::SetItemCaption(const QString& key, const QString& caption) {
    Item* it = Find(key);
    if (!it || !it->action) return;
    if (it->added) it->caption = caption;
    // For example, "Tom & Jerry" is stored as given and shown as "Tom && Jerry", which Qt displays
    // as "Tom & Jerry".
    it->action->setText(it->added ? ShownAsWritten(caption) : caption);
}

// An added entry's caption is outside text (a file's name, a folder's, a player's): each "&"
// in it is one to read, never a mnemonic that would hide it and underline the next letter.
QString TvxMenuIcon::ShownAsWritten(const QString& caption) {
    QString text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool TvxMenuIcon::ItemEnabled(const QString& key) const {
    const Item* it = Find(key);
    return it && it->action && it->action->isEnabled();
}

void TvxMenuIcon::SetItemEnabled(const QString& key, bool enabled) {
    if (Item* it = Find(key); it && it->action) it->action->setEnabled(enabled);
}

void TvxMenuIcon::SetItemIcon(const QString& key, int index) {
    Item* it = Find(key);
    if (!it || !it->action) return;
    // An out-of-range index clears the icon.
    it->action->setIcon(index >= 0 && index < images_.size() ? images_[index] : QIcon());
}

QAction* TvxMenuIcon::Action(const QString& key) const {
    const Item* it = Find(key);
    return it ? it->action.data() : nullptr;
}

QMenu* TvxMenuIcon::Menu(const QString& key) const {
    const Item* it = Find(key);
    return it ? it->menu.data() : nullptr;
}

void TvxMenuIcon::RemoveTree(int handle) {
    auto i = items_.find(handle);
    if (i == items_.end()) return;
    // The child list is copied and the item looked up again afterwards, because the recursive
    // calls erase entries from items_.
    const QList<int> children = i->children;
    for (int c : children) RemoveTree(c);
    i = items_.find(handle);
    // Only added entries have actions and menus made here. Attached entries just leave the
    // registry, and their actions and menus stay in the bar.
    if (i->added) {
        if (i->action && i->container) i->container->removeAction(i->action);
        // deleteLater keeps the objects alive until control returns to the event loop, so removal
        // can be started from an entry's own click.
        if (i->action) i->action->deleteLater();
        if (i->menu) i->menu->deleteLater();
    }
    byKey_.remove(i->key);
    items_.erase(i);
}

void TvxMenuIcon::RemoveMenuItem(const QString& key) {
    const int handle = ItemHandle(key);
    auto i = items_.find(handle);
    // Only added entries can be removed by key; attached menus and actions are left alone.
    if (i == items_.end() || !i->added) return;
    const int parent = i->parent;
    RemoveTree(handle);
    // RemoveTree never touches the parent's child list, so the handle is removed from it here.
    if (auto p = items_.find(parent); p != items_.end()) p->children.removeAll(handle);
}

void TvxMenuIcon::ClearMenuItems(const QString& key) {
    const int handle = ItemHandle(key);
    auto i = items_.find(handle);
    if (i == items_.end()) return;
    const QList<int> children = i->children;
    for (int c : children) RemoveTree(c);
    // The entry itself and any submenu it opened stay; only its added children are deleted.
    items_[handle].children.clear();
}

QStringList TvxMenuIcon::AddedItems(const QString& key) const {
    QStringList keys;
    const Item* it = Find(key);
    if (!it) return keys;
    // The keys come back in the order the entries were added.
    for (int c : it->children) keys << ItemKey(c);
    return keys;
}
