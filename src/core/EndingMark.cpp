#include "EndingMark.h"

#include "EngineLink.h"
#include "FileSystem.h"
#include "GameFile.h"
#include "SettingsSection.h"
#include "StoredDate.h"
#include "cData.h"
#include "cTable.h"
#include "mRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <set>
#include <unistd.h>

namespace {

QString Section() {
    return QString::fromLatin1(SettingsSection::Endings);
}
QString Name(int slot) {
    return QString::number(slot);
}
QString Get(int slot) {
    return mRegistry::GetString(Section(), Name(slot), QString());
}
bool Set(int slot, const QString& text) {
    return mRegistry::SaveString(Section(), Name(slot), text);
}
QString LockPath(int slot) {
    return gFileSystem->BuildPath(gData->AppDir(), QStringLiteral("Ending%1.lock").arg(slot));
}

QString ReadSmall(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(f.read(4096)).trimmed();
}

// The start time of process `pid` (clock ticks since the boot), empty when it is not running.
QString StartTime(qint64 pid) {
    const QString stat = ReadSmall(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name in brackets may hold blanks and brackets of its own: the fields after the last
    // one are counted, the state first; the start time is the twentieth of them.
    const qsizetype close = stat.lastIndexOf(u')');
    if (close < 0) return QString();
    const QStringList fields = stat.mid(close + 1).split(u' ', Qt::SkipEmptyParts);
    return fields.size() > 19 ? fields[19] : QString();
}

QString BootId() {
    return ReadSmall(QStringLiteral("/proc/sys/kernel/random/boot_id"));
}

// This copy, as no other process of any boot is: the boot, the process and its start time.
QString ThisCopy() {
    const QString boot = BootId(), start = StartTime(::getpid());
    if (boot.isEmpty() || start.isEmpty()) return QString();
    return QStringLiteral("%1 %2 %3").arg(boot).arg(::getpid()).arg(start);
}

// Whether the copy `owner` names is running now. A copy of another boot has gone with it.
bool Running(const QString& owner) {
    const QStringList parts = owner.split(u' ');
    if (parts.size() != 3) return false;
    bool ok = false;
    const qint64 pid = parts[1].toLongLong(&ok);
    if (!ok || pid <= 0 || parts[0] != BootId()) return false;
    return StartTime(pid) == parts[2];
}

// What can be read of a mark that can't be used, field by field, as the player may want to
// know it: the game, its number, the player, the date and the figures.
QString Readable(const QString& text) {
    static const QRegularExpression field(
        QStringLiteral(R"re("(player|date|game|number|won|time|moves|score)"\s*:\s*)re"
                       R"re(("(?:[^"\\]|\\.)*"|[-+0-9.eE]+|true|false|null))re"));
    QStringList parts;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        parts << m.captured(1) + u' ' + m.captured(2).left(200);
    }
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(", "));
}

bool IsPlayer(const QString& name) {
    for (int slot = 1; slot <= SettingsSection::PlayerSlots; ++slot)
        if (mRegistry::GetString(QString::fromLatin1(SettingsSection::Players),
                                 QString::number(slot), QString()) == name)
            return true;
    return false;
}

// The mark as it can be used: read, and its fields what the program writes; `why` otherwise.
std::optional<GameEnding> Usable(const QString& text, QString* why) {
    std::optional<GameEnding> ended = GameEnding::FromText(text, why);
    if (!ended) return std::nullopt;
    if (const auto fault = ended->Fault()) {
        if (why) *why = *fault;
        return std::nullopt;
    }
    return ended;
}

QString Plural(int n, const char* one, const char* many) {
    return n == 1 ? QString::fromLatin1(one) : QString::fromLatin1(many).arg(n);
}

} // namespace

QString GameEnding::ToText() const {
    QJsonObject o;
    o[QStringLiteral("player")] = Player;
    o[QStringLiteral("date")] = Date;
    o[QStringLiteral("game")] = GameName;
    o[QStringLiteral("number")] = GameNo;
    o[QStringLiteral("numberIsText")] = GameNoIsText;
    o[QStringLiteral("time")] = Time;
    o[QStringLiteral("moves")] = Moves;
    o[QStringLiteral("score")] = Score;
    o[QStringLiteral("won")] = Won;
    o[QStringLiteral("save")] = QString::fromLatin1(Save.toBase64());
    o[QStringLiteral("pending")] = Pending;
    if (!PendingId.isEmpty()) o[QStringLiteral("pendingSha256")] = PendingId;
    o[QStringLiteral("unfin")] = Unfin;
    o[QStringLiteral("recorded")] = Recorded;
    o[QStringLiteral("saved")] = Saved;
    if (!Told.isEmpty()) o[QStringLiteral("told")] = QJsonArray::fromStringList(Told);
    if (!Owner.isEmpty()) o[QStringLiteral("owner")] = Owner;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<GameEnding> GameEnding::FromText(const QString& text, QString* why) {
    const auto refuse = [why](const QString& what) -> std::optional<GameEnding> {
        if (why) *why = what;
        return std::nullopt;
    };
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) return refuse(QStringLiteral("it is cut short or is no record"));
    const QJsonObject o = doc.object();
    QString wrong;
    const auto number = [&](const char* key, qint64 low, qint64 high) -> std::optional<qint64> {
        const QJsonValue v = o.value(QLatin1String(key));
        const double d = v.toDouble();
        if (!v.isDouble() || d < double(low) || d > double(high) || d != std::floor(d)) {
            if (wrong.isEmpty())
                wrong = QStringLiteral("its %1 is missing or no whole number from %2 to %3")
                            .arg(QLatin1String(key))
                            .arg(low)
                            .arg(high);
            return std::nullopt;
        }
        return qint64(d);
    };
    const auto time = number("time", 0, std::numeric_limits<qint32>::max());
    const auto moves = number("moves", 0, std::numeric_limits<qint32>::max());
    const auto score =
        number("score", std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    const auto won =
        number("won", std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    GameEnding e;
    e.Player = o.value(QStringLiteral("player")).toString();
    e.Date = o.value(QStringLiteral("date")).toString();
    e.GameName = o.value(QStringLiteral("game")).toString();
    e.GameNo = o.value(QStringLiteral("number")).toString();
    if (!time || !moves || !score || !won) return refuse(wrong);
    if (e.Player.isEmpty() || e.GameName.isEmpty() || e.GameNo.isEmpty())
        return refuse(QStringLiteral("its player, game or number is missing"));
    e.GameNoIsText = o.value(QStringLiteral("numberIsText")).toBool();
    e.Time = qint32(*time);
    e.Moves = qint32(*moves);
    e.Score = qint32(*score);
    e.Won = qint16(*won);
    e.Save = QByteArray::fromBase64(o.value(QStringLiteral("save")).toString().toLatin1());
    e.Pending = o.value(QStringLiteral("pending")).toString();
    e.PendingId = o.value(QStringLiteral("pendingSha256")).toString();
    e.Unfin = o.value(QStringLiteral("unfin")).toBool();
    // An older version's mark says nothing of its writes: both are made, each at most once.
    e.Recorded = o.value(QStringLiteral("recorded")).toBool();
    e.Saved = o.value(QStringLiteral("saved")).toBool();
    for (const QJsonValue& t : o.value(QStringLiteral("told")).toArray())
        if (t.isString()) e.Told << t.toString();
    e.Owner = o.value(QStringLiteral("owner")).toString();
    return e;
}

std::optional<QString> GameEnding::Fault() const {
    if (!EngineLink::IsKnownGame(GameName))
        return QStringLiteral("its game \"%1\" is not known").arg(GameName.left(200));
    if (!GameNo::FromText(GameNo))
        return QStringLiteral("its game number \"%1\" is no whole number of at most %2 digits")
            .arg(GameNo.left(200))
            .arg(GameNo::MaxDigits);
    if (!ParseStoredDate(Date))
        return QStringLiteral("its date \"%1\" can't be read").arg(Date.left(200));
    // The session's figures as it keeps them: a score of 16 bits, a game won or lost.
    if (Score < std::numeric_limits<qint16>::min() || Score > std::numeric_limits<qint16>::max())
        return QStringLiteral("its score %1 is out of range").arg(Score);
    if (Won != 0 && Won != 1) return QStringLiteral("it is neither won nor lost");
    // A player no dialog lists would get a score file nobody sees.
    if (!IsPlayer(Player))
        return QStringLiteral("its player \"%1\" is not one of the players").arg(Player.left(200));
    if (!Save.isEmpty()) {
        if (Save.size() > GameFile::MaxFileSize)
            return QStringLiteral("its saved game is larger than a game file can be");
        const cTable::LoadResult r = cTable::Check(Save);
        if (!r.Ok) return QStringLiteral("its saved game is no game file (%1)").arg(r.Error.Text());
        if (r.Header.GameName != GameName || r.Header.No.ToText() != GameNo)
            return QStringLiteral("its saved game is %1 %2, not the game it names")
                .arg(r.Header.GameName, r.Header.No.ToText());
    }
    return std::nullopt;
}

FileClaim::Result EndingMark::Own(int slot) {
    const auto at = held_.find(slot);
    if (at != held_.end() && at->second.IsHeld()) return FileClaim::Result::Claimed;
    FileClaim claim;
    const FileClaim::Result result = claim.Claim(LockPath(slot), true);
    if (result == FileClaim::Result::Claimed) held_[slot] = std::move(claim);
    return result;
}

void EndingMark::LetGo(int slot) {
    held_.erase(slot);
    unlocked_.erase(slot);
}

QString EndingMark::ReadNow(int slot) {
    // A transaction reads the store as it is, with what other copies committed just now.
    QString text;
    mRegistry::Batch([&] {
        text = Get(slot);
        return true;
    });
    return text;
}

int EndingMark::Store(GameEnding& ended, const std::function<bool()>& alongside) {
    std::set<int> before;
    for (const auto& [slot, claim] : held_) before.insert(slot);
    const QString me = ThisCopy();
    int chosen = 0;
    bool unlocked = false;
    const bool stored = mRegistry::Batch([&] {
        chosen = 0;
        unlocked = false;
        if (alongside && !alongside()) return false;
        // A value another copy holds is that copy's; one with a mark of a copy that has gone
        // waits for the next start, which writes it: neither is written over.
        int lockless = 0;
        for (int slot = 1; slot <= Slots && !chosen; ++slot) {
            if (!Get(slot).isEmpty()) continue;
            const FileClaim::Result own = Own(slot);
            if (own == FileClaim::Result::Claimed)
                chosen = slot;
            else if (own != FileClaim::Result::Held && !lockless)
                lockless = slot;
        }
        // No lock file could be made: the mark names this copy, so that no start takes it
        // while this copy runs, and a failed write is still made again later.
        if (!chosen && lockless && !me.isEmpty()) {
            chosen = lockless;
            unlocked = true;
        }
        if (!chosen) return false;
        ended.Owner = unlocked ? me : QString();
        return Set(chosen, ended.ToText());
    });
    if (!stored) {
        chosen = 0;
        ended.Owner.clear();
    } else if (unlocked) {
        unlocked_.insert(chosen);
    }
    // The locks of the values passed over go again: their marks are for a start to take.
    for (auto at = held_.begin(); at != held_.end();) {
        if (at->first != chosen && !before.count(at->first))
            at = held_.erase(at);
        else
            ++at;
    }
    // Settings held in memory keep nothing for a later start.
    ended.Kept = chosen != 0 && !mRegistry::MemoryOnly();
    return chosen;
}

void EndingMark::Update(int slot, const GameEnding& ended) {
    // Refused, the mark stays as it was (the player is told by the store): a later start
    // makes the writes again, each at most once.
    if (slot > 0) Set(slot, ended.ToText());
}

void EndingMark::Clear(int slot) {
    if (slot <= 0) return;
    // Held by this copy, the mark can have been changed by no one else. Refused, it stays
    // this copy's until it closes.
    if (Set(slot, QString())) LetGo(slot);
}

void EndingMark::Make(int slot, GameEnding& ended, const Write& record, const Write& save) {
    if (!ended.Recorded) {
        ended.Recorded = !record || record(ended);
        // Noted before the auto-save, so that a kill in between doesn't write the line twice.
        if (ended.Recorded && !ended.Saved && !ended.Save.isEmpty()) Update(slot, ended);
    }
    if (!ended.Saved) ended.Saved = !save || save(ended);
    if (ended.Recorded && ended.Saved)
        Clear(slot);
    else
        Update(slot, ended);
}

std::optional<GameEnding> EndingMark::TakeOver(int slot, QString* damaged, QString* why) {
    const QString me = ThisCopy();
    if (me.isEmpty()) return std::nullopt;
    std::optional<GameEnding> taken;
    const bool done = mRegistry::Batch([&] {
        const QString text = Get(slot);
        taken = GameEnding::FromText(text, why);
        if (!taken) {
            *damaged = text;
            return false;
        }
        // A mark whose lock file can't be opened now names no copy: its copy may be running.
        if (taken->Owner.isEmpty() || Running(taken->Owner)) return false;
        if (const auto fault = taken->Fault()) {
            *why = *fault;
            *damaged = text;
            return false;
        }
        taken->Owner = me;
        return Set(slot, taken->ToText());
    });
    if (!done) return std::nullopt;
    unlocked_.insert(slot);
    return taken;
}

void EndingMark::ClearIfStill(int slot, const QString& text) {
    mRegistry::Batch([&] { return Get(slot) == text && Set(slot, QString()); });
}

QString EndingMark::KeepAside(const QString& name, const QString& text, QString* why) {
    const QByteArray bytes = text.toUtf8();
    *why = QStringLiteral("Every name for it is taken.");
    for (int i = 0; i < 1000; ++i) {
        const QString path = gFileSystem->BuildPath(
            gData->AppDir(), i == 0 ? QStringLiteral("%1.damaged").arg(name)
                                    : QStringLiteral("%1-(%2).damaged").arg(name).arg(i));
        bool taken = false;
        if (CreateNewFile(path, bytes, &taken, why)) return path;
        if (!taken) return QString();
        // Kept before a kill that came before the mark went: that file is the one.
        const FileRead there = ReadRegularFile(path, bytes.size());
        if (there.Bytes && *there.Bytes == bytes) return path;
    }
    return QString();
}

bool EndingMark::PutAside(const QString& name, const QString& text, const QString& why) {
    QString error;
    const QString kept = KeepAside(name, text, &error);
    const QString head =
        QStringLiteral("A mark of a game ended in an earlier session could not be used: %1.")
            .arg(why);
    const QString read = QStringLiteral("What could be read of it: %1.").arg(Readable(text));
    if (tell_)
        tell_(kept.isEmpty()
                  ? QStringLiteral("%1\n%2\nIt could not be kept aside (%3), and stays in the "
                                   "settings; no result or auto-save is written from it.")
                        .arg(head, read, error)
                  : QStringLiteral("%1\n%2\nIt is kept in %3; no result or auto-save is written "
                                   "from it.")
                        .arg(head, read, QDir::toNativeSeparators(kept)));
    return !kept.isEmpty();
}

void EndingMark::TakeLeft(const std::function<void(int slot, GameEnding& ended)>& finish) {
    int waiting = 0;
    const auto tellWaiting = [&] {
        if (waiting == 0 || !tell_) return;
        tell_(QStringLiteral("%1 of an earlier session %2 not recorded now: the settings can't be "
                             "changed, so a start after this one would record %3 again. %4 kept, "
                             "and a start that can change the settings records %3.")
                  .arg(Plural(waiting, "The result of a game", "The results of %1 games"),
                       Plural(waiting, "is", "are"), Plural(waiting, "it", "them"),
                       Plural(waiting, "It is", "They are")));
    };
    // The older version's one mark has no owner: it moves into a value of this copy's in the
    // transaction that clears it, so of two copies starting at once only one takes it.
    if (!SettingsSection::Get(SettingsSection::Ending).isEmpty()) {
        if (mRegistry::MemoryOnly()) {
            ++waiting;
        } else {
            std::optional<GameEnding> old;
            QString text, why;
            const int slot = [&] {
                int chosen = 0;
                const bool moved = mRegistry::Batch([&] {
                    text = SettingsSection::Get(SettingsSection::Ending);
                    old = Usable(text, &why);
                    if (!old) return false;
                    chosen = Store(*old, [] {
                        return SettingsSection::Set(SettingsSection::Ending, QString());
                    });
                    return chosen != 0;
                });
                if (!moved && chosen) LetGo(chosen);
                return moved ? chosen : 0;
            }();
            if (slot) {
                finish(slot, *old);
            } else if (!old && PutAside(QStringLiteral("Ending"), text, why)) {
                // Kept aside, it goes, unless another start has just taken it.
                mRegistry::Batch([&] {
                    const QString now = SettingsSection::Get(SettingsSection::Ending);
                    return !now.isEmpty() && now == text &&
                           SettingsSection::Set(SettingsSection::Ending, QString());
                });
            }
        }
    }
    for (int slot = 1; slot <= Slots; ++slot) {
        // This copy's own (the older mark, kept when a write failed), or nothing waiting.
        if (held_.count(slot) || unlocked_.count(slot) || Get(slot).isEmpty()) continue;
        // Held, the mark's copy is still running, or another start is writing it.
        const FileClaim::Result own = Own(slot);
        if (own == FileClaim::Result::Held) continue;
        // Settings that fell back to memory on the way keep no clearing either.
        if (mRegistry::MemoryOnly()) {
            LetGo(slot);
            ++waiting;
            continue;
        }
        if (own != FileClaim::Result::Claimed) {
            // No lock file: a mark that names its copy is taken once that copy has gone.
            QString damaged, why;
            std::optional<GameEnding> taken = TakeOver(slot, &damaged, &why);
            if (taken) {
                taken->Kept = true;
                finish(slot, *taken);
            } else if (!damaged.isEmpty() &&
                       PutAside(QStringLiteral("Ending%1").arg(slot), damaged, why)) {
                // Unlocked, two starts at once may both keep it aside: under one name, as one
                // file, since its bytes are the same.
                ClearIfStill(slot, damaged);
            }
            continue;
        }
        const QString text = ReadNow(slot);
        if (text.isEmpty()) {
            LetGo(slot); // written and cleared by the start that held it a moment ago
            continue;
        }
        QString why;
        std::optional<GameEnding> ended = GameEnding::FromText(text, &why);
        // Stored where no lock file could be made, by a copy that is still writing it.
        if (ended && !ended->Owner.isEmpty() && Running(ended->Owner)) {
            LetGo(slot);
            continue;
        }
        if (const auto fault = ended ? ended->Fault() : std::nullopt) {
            why = *fault;
            ended.reset();
        }
        if (!ended) {
            if (PutAside(QStringLiteral("Ending%1").arg(slot), text, why))
                Clear(slot);
            else
                LetGo(slot);
            continue;
        }
        ended->Owner.clear();
        ended->Kept = true;
        finish(slot, *ended);
    }
    tellWaiting();
}
