#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Short lists of texts kept in the settings, ten slots "1".."10" per list.
// - Recent lists (MRUType, section "MRU" & type): 0 played games ("name - number"), 1 saved and
//   2 opened game files. Slot "1" is the most recent; "" is an empty slot.
// - Item lists (LISTType, section "LIST" & type): 0 the custom background pictures. The order of
//   the slots means nothing; "" is a free slot.
// Nothing is kept between calls: each call reads the slots, and each change is written at once.
// The lists handed out have the shape of every list passed between modules: element 0 the count
// as decimal text, the entries from element 1 on.
class cFunc {
public:
    // Puts an entry at the top of a recent list, the others moving down one and the tenth
    // dropping off. An entry already listed (letter case counts) keeps its place.
    void AddtoMRU(int mType, const QString& Sval);
    // 11 elements: the number of non-empty slots, then the ten slots as stored, gaps included.
    QStringList GetMRU(int mType);
    qint16 GetMRUCount(int mType);
    // Writes the entry into the lowest free slot. False, and nothing written, when the entry is
    // listed already (letter case counts) or no slot is free.
    bool AddtoLIST(int mType, const QString& Sval);
    // 11 elements: the number of entries, the entries in slot order with the gaps closed, then
    // empty texts.
    QStringList GetLIST(int mType);
    // Frees the first slot holding the entry, letter case ignored. False when the store refused
    // the write (the player is told, and the entry is still listed).
    bool RemoveListItem(int mType, const QString& RemVal);
    // Whether a slot of the item list holds the entry, letter case ignored.
    bool IsExists(int mType, const QString& Sval);
    int GetMRU_Max() const { return kSlots; }
    int GetLIST_Max() const { return kSlots; }
    // Empties a recent list; false when the store refused it (the player is told, and the list
    // is as it was).
    bool ClearMRU(int mType);

private:
    static constexpr int kSlots = 10;
};

// The one store of the running program.
extern cFunc* gFunc;
