#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TvxMenuIcon;

// The three recent lists (0 games played, 1 files saved, 2 files opened) and their submenus in
// the File menu. Every change goes through here, so the menus are rebuilt after each one.
namespace mRecent {

inline constexpr int MRUPlayed = 0;
inline constexpr int MRUSaved = 1;
inline constexpr int MRUOpened = 2;

inline constexpr int ItemSaved = 200;
inline constexpr int ItemOpened = 201;
inline constexpr int ItemPlayed = 202;

// The menu control the submenus live in; the board window's when none is set. Without either
// only the lists change.
void SetMenu(TvxMenuIcon* menu);

// Adds an entry (an entry already listed keeps its place) and rebuilds the menus.
void AddRecent(int type, const QString& entry);
// 11 texts: the number of entries, then the ten slots as stored.
QStringList GetRecent(int type);
// Empties a list; the caller rebuilds the menus.
bool ClearRecent(int type);
qint16 GetRecentCount(int type);

void RefreshRecentMenus();
void BuildRecentMenus();
void ClearRecentMenus();
// One submenu's entries below parentHandle: "None" for an empty list; a file entry only while
// its file exists.
void AddRecentItems(TvxMenuIcon& menu, const QStringList& list, int itemId, int parentHandle,
                    int icon);

} // namespace mRecent
