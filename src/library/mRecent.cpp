/*
 * Keeps the File menu's three recent-list submenus in step with the lists that gFunc stores.
 * Adding an entry stores it and then clears and rebuilds every submenu. Clearing a list leaves the
 * rebuild to the caller. The submenus go into the control given to SetMenu, or into the board
 * window's menu when none is set. AddRecentItems fills each submenu from the stored slots.
 */
#include "mRecent.h"

#include "BoardMenu.h"
#include "FileSystem.h"
#include "MenuImages.h"
#include "TvxMenuIcon.h"
#include "cFunc.h"

#include <QPointer>
#include <array>

namespace mRecent {
namespace {

// Ties a list type to the key of its submenu and to the item id its items carry.
struct RecentMenu {
    int type;
    const char* key;
    int itemId;
};
// The order the submenus are built in.
constexpr std::array<RecentMenu, 3> kMenus{{
    {MRUSaved, "mFile(12)", ItemSaved},
    {MRUOpened, "mFile(13)", ItemOpened},
    {MRUPlayed, "mFile(14)", ItemPlayed},
}};

// A QPointer becomes null when its control is destroyed, so Menu() then falls back to the board
// menu instead of using a dangling pointer.
QPointer<TvxMenuIcon> gMenu;

TvxMenuIcon* Menu() {
    return gMenu ? gMenu.data() : BoardMenu();
}

} // namespace

void SetMenu(TvxMenuIcon* menu) {
    gMenu = menu;
}

void AddRecent(int type, const QString& entry) {
    gFunc->AddtoMRU(type, entry);
    RefreshRecentMenus();
}

QStringList GetRecent(int type) {
    return gFunc->GetMRU(type);
}

bool ClearRecent(int type) {
    return gFunc->ClearMRU(type);
}

qint16 GetRecentCount(int type) {
    return gFunc->GetMRUCount(type);
}

void RefreshRecentMenus() {
    ClearRecentMenus();
    BuildRecentMenus();
}

void BuildRecentMenus() {
    TvxMenuIcon* menu = Menu();
    if (!menu) return;
    const int icon = MenuImages::IndexOf(QStringLiteral("Q1")) - 1;
    for (const RecentMenu& m : kMenus)
        AddRecentItems(*menu, GetRecent(m.type), m.itemId, menu->ItemHandle(QLatin1String(m.key)),
                       icon);
}

void ClearRecentMenus() {
    TvxMenuIcon* menu = Menu();
    if (!menu) return;
    for (const RecentMenu& m : kMenus) menu->ClearMenuItems(QLatin1String(m.key));
}

void AddRecentItems(TvxMenuIcon& menu, const QStringList& list, int itemId, int parentHandle,
                    int icon) {
    // The count comes from element 0, and an empty list counts as 0, so it also gets the single
    // "None" item.
    const int count = list.isEmpty() ? 0 : list[0].toInt();
    if (count == 0) {
        menu.AddMenuItem(QStringLiteral("None"), QString::number(itemId) + QStringLiteral("None"),
                         QString(), 0, parentHandle, -1, false);
        return;
    }
    // The slots may hold gaps; every stored entry is looked at.
    for (int i = 1; i < list.size(); ++i) {
        const QString& entry = list[i];
        if (entry.isEmpty()) continue;
        // Entries of the played list are "name - number" texts rather than files, so only the
        // other two lists drop entries whose file is gone.
        if (itemId != ItemPlayed && !gFileSystem->FileExists(entry)) continue;
        // The item id in front keeps one path apart in two submenus: for example, "200" + path in
        // Saved and "201" + path in Opened.
        const QString key = QString::number(itemId) + entry;
        const int handle = menu.AddMenuItem(entry, key, QString(), itemId, parentHandle, icon);
        // A handle of 0 means no item was added, so only added items get the entry as their tag.
        if (handle != 0) menu.SetItemTag(menu.ItemKey(handle), entry);
    }
}

} // namespace mRecent
