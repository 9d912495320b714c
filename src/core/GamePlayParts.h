#pragma once

#include <QFileInfo>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

// What the game session's units (the session itself, its unfinished game) share.
namespace GamePlayParts {

// The session's section of the settings, and its flag that has the next start resume the game
// the last close kept.
inline const QString kGeneral = QStringLiteral("General");
inline const QString kUnFin = QStringLiteral("UnFin");

// A name that holds something, a dangling link included: nothing may be written over it.
inline bool IsThere(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

// What tells one game file's content from every other: its SHA-256, as hexadecimal text. A mark
// names by it the very file it may remove, which a name alone never tells (another game can
// have taken the name since).
QString ContentIdentity(const QByteArray& bytes);

// `bytes` as a new file of the pending list, under the first free name of its deal (the names
// the pending list itself gives), claimed so that no other copy's file is written over; the
// file's path, or nothing with `why`.
std::optional<QString> NewPendingFile(const QString& gameName, const QString& gameNo,
                                      const QByteArray& bytes, QString* why);

// A hook that may not be wired.
inline void Call(const std::function<void()>& f) {
    if (f) f();
}
template <typename F, typename... A> void Call(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

} // namespace GamePlayParts
