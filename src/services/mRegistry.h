#pragma once

#include <QString>
#include <functional>

// Every setting is read and written here, by section, value name and (for reads) the default
// given when the value is absent. Reads come from the hive's copy in memory; a change made by
// another running copy is taken up once the hive has seen the store's files change (or, where
// they can't be watched, at the next pass of the event loop).
//
// A write gives true when it was done. A failed one changes nothing, is told to the player
// (RegistryError::Report) and gives false; the caller goes on as after a write that did not
// happen.
namespace mRegistry {

// Points the store at the product's base key (from gData's product name and version). The
// other calls do it themselves; start-up calls it once as well.
void InitRegistry();

// The stored text, or vDefault when the value is absent; a stored "" gives "". A stored number
// reads as its decimal text.
QString GetString(const QString& section, const QString& valueName, const QString& vDefault);
bool SaveString(const QString& section, const QString& valueName, const QString& value);

// The stored number, or vDefault when the value is absent. A stored value that is no 16-bit
// number - one outside -32768..32767, or a text that is not a whole number in that range -
// also gives vDefault: every setting's default is a value its reader can use.
qint16 GetNumber(const QString& section, const QString& valueName, qint16 vDefault);
// Stored as a 32-bit number, sign-extended: -1 is kept as 0xFFFFFFFF.
bool SaveNumber(const QString& section, const QString& valueName, qint16 value);

// A number that changes whenever a setting may have changed, here or in another running copy:
// a timer tick that finds it as it was reads no setting.
quint64 Generation();

// Runs `work` as one transaction: a read-then-write of the store (a list shift, a free slot)
// that no other running copy can come between, kept all together or not at all. `work` gives
// false to give up (for instance after a failed write). True when it was done and kept.
bool Batch(const std::function<bool()>& work);

// True when the settings live in memory for this session only (the store can't be written or
// read): nothing set now is there at the next start.
bool MemoryOnly();

// True when this session's settings were not read from a store kept before it (none, set
// aside as damaged, or unreadable): they know nothing of the files the last session left.
bool StartedFresh();

// True when a store was there but nothing of it could be read: the settings kept in it, the
// players among them, are not known to this session.
bool Unreadable();

// True when something stood at the store's place whose settings did not reach this session: a
// store that can't be read, a damaged one set aside unread, or no store file at all (a folder,
// say). The players it may have named are not known to this session.
bool StoreUnread();

} // namespace mRegistry
