#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// The menu control of the board window: every menu and item is reached by a text key and a
// numeric handle, items show icons from one image list, and entries can be added below a static
// item or menu at run time (recent lists, favourites, pending list), each carrying an ID and a
// tag. A click on an added entry raises ItemClick with its handle; the static items keep their
// own QAction::triggered.
//
// Static keys come from the objectNames given when the menu bar was built: a menu is keyed by
// its own name ("mFavMain"), an item by "mGame(4)".
class TvxMenuIcon : public QObject {
    Q_OBJECT
public:
    explicit TvxMenuIcon(QObject* parent = nullptr);

    // Icon indices are zero-based positions in this list.
    void SetMenuImages(const QList<QIcon>& images) { images_ = images; }
    const QList<QIcon>& MenuImages() const { return images_; }

    // Registers every menu and item of the bar by its objectName. Call once, after SetMenuImages.
    void AttachForm(QMenuBar* bar);

    // 0 when the key is unknown.
    int ItemHandle(const QString& key) const;
    QString ItemKey(int handle) const;

    // Adds an entry below the item or menu `parentHandle`, after what it already holds. A static
    // item that had no entries becomes a submenu. Returns the new handle, 0 when the parent is
    // unknown or the key is already taken. The caption shows as it is written, "&" and all:
    // added entries carry no mnemonic. ItemCaption gives it back as given.
    int AddMenuItem(const QString& caption, const QString& key, const QString& tag, int itemId,
                    int parentHandle, int icon = -1, bool enabled = true);

    QString ItemTag(const QString& key) const;
    void SetItemTag(const QString& key, const QString& tag);
    int ItemID(const QString& key) const;
    QString ItemCaption(const QString& key) const;
    void SetItemCaption(const QString& key, const QString& caption);
    bool ItemEnabled(const QString& key) const;
    void SetItemEnabled(const QString& key, bool enabled);
    void SetItemIcon(const QString& key, int index);

    // The action behind a key (menus give their menuAction), for the owner's own wiring.
    QAction* Action(const QString& key) const;
    // The menu of a key: the menu itself, or the submenu of an item; null when it has none.
    QMenu* Menu(const QString& key) const;

    // Only added entries can be removed; with it go the entries added below it.
    void RemoveMenuItem(const QString& key);
    // Removes every added entry below the menu or item `key`; its static items stay.
    void ClearMenuItems(const QString& key);

    // Keys of the entries added directly below `key`, in the order added.
    QStringList AddedItems(const QString& key) const;

signals:
    void ItemClick(int handle);

private:
    struct Item {
        QString key;
        QString caption; // of an added entry, as given
        QString tag;
        int id = 0;
        bool added = false;
        QPointer<QAction> action;
        QPointer<QMenu> menu;        // the menu this item opens, if any
        QPointer<QWidget> container; // the menu that shows the item
        int parent = 0;
        QList<int> children; // added entries, in order
    };

    int Register(Item item);
    static QString ShownAsWritten(const QString& caption);
    QMenu* MenuFor(Item& item);
    void RemoveTree(int handle);
    const Item* Find(const QString& key) const;
    Item* Find(const QString& key);

    QList<QIcon> images_;
    QHash<int, Item> items_;
    QHash<QString, int> byKey_;
    int nextHandle_ = 1;
};
