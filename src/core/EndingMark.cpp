#include "EndingMark.h"

#include "FileSystem.h"
#include "SettingsSection.h"
#include "cData.h"
#include "mRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <limits>
#include <set>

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
    o[QStringLiteral("unfin")] = Unfin;
    o[QStringLiteral("recorded")] = Recorded;
    o[QStringLiteral("saved")] = Saved;
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<GameEnding> GameEnding::FromText(const QString& text) {
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) return std::nullopt;
    const QJsonObject o = doc.object();
    const auto number = [&o](const char* key, qint64 low, qint64 high) -> std::optional<qint64> {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isDouble()) return std::nullopt;
        const double d = v.toDouble();
        if (d < double(low) || d > double(high) || d != std::floor(d)) return std::nullopt;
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
    if (!time || !moves || !score || !won || e.Player.isEmpty() || e.GameName.isEmpty() ||
        e.GameNo.isEmpty())
        return std::nullopt;
    e.GameNoIsText = o.value(QStringLiteral("numberIsText")).toBool();
    e.Time = qint32(*time);
    e.Moves = qint32(*moves);
    e.Score = qint32(*score);
    e.Won = qint16(*won);
    e.Save = QByteArray::fromBase64(o.value(QStringLiteral("save")).toString().toLatin1());
    e.Pending = o.value(QStringLiteral("pending")).toString();
    e.Unfin = o.value(QStringLiteral("unfin")).toBool();
    // An older version's mark says nothing of its writes: both are made, each at most once.
    e.Recorded = o.value(QStringLiteral("recorded")).toBool();
    e.Saved = o.value(QStringLiteral("saved")).toBool();
    return e;
}

bool EndingMark::Own(int slot) {
    const auto at = held_.find(slot);
    if (at != held_.end() && at->second.IsHeld()) return true;
    FileClaim claim;
    if (claim.Claim(LockPath(slot), true) != FileClaim::Result::Claimed) return false;
    held_[slot] = std::move(claim);
    return true;
}

void EndingMark::LetGo(int slot) {
    held_.erase(slot);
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

int EndingMark::Store(const GameEnding& ended, const std::function<bool()>& alongside) {
    const QString text = ended.ToText();
    std::set<int> before;
    for (const auto& [slot, claim] : held_) before.insert(slot);
    int chosen = 0;
    const bool stored = mRegistry::Batch([&] {
        chosen = 0;
        if (alongside && !alongside()) return false;
        // A value another copy holds is that copy's; one with a mark of a copy that has gone
        // waits for the next start, which writes it: neither is written over.
        for (int slot = 1; slot <= Slots; ++slot) {
            if (!Own(slot) || !Get(slot).isEmpty()) continue;
            if (!Set(slot, text)) return false;
            chosen = slot;
            return true;
        }
        return false;
    });
    if (!stored) chosen = 0;
    // The locks of the values passed over go again: their marks are for a start to take.
    for (auto at = held_.begin(); at != held_.end();) {
        if (at->first != chosen && !before.count(at->first))
            at = held_.erase(at);
        else
            ++at;
    }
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

void EndingMark::TakeLeft(const std::function<void(int slot, GameEnding& ended)>& finish) {
    // The older version's one mark has no owner: it moves into a value of this copy's in the
    // transaction that clears it, so of two copies starting at once only one takes it.
    if (!SettingsSection::Get(SettingsSection::Ending).isEmpty()) {
        std::optional<GameEnding> old;
        QString text;
        const int slot = [&] {
            int chosen = 0;
            const bool moved = mRegistry::Batch([&] {
                text = SettingsSection::Get(SettingsSection::Ending);
                old = GameEnding::FromText(text);
                if (!old) return false;
                chosen = Store(
                    *old, [] { return SettingsSection::Set(SettingsSection::Ending, QString()); });
                return chosen != 0;
            });
            if (!moved && chosen) LetGo(chosen);
            return moved ? chosen : 0;
        }();
        if (slot) {
            finish(slot, *old);
        } else if (!old) {
            // A mark no version can read goes, unless another start has just taken it.
            mRegistry::Batch([&] {
                const QString now = SettingsSection::Get(SettingsSection::Ending);
                return !now.isEmpty() && now == text &&
                       SettingsSection::Set(SettingsSection::Ending, QString());
            });
        }
    }
    for (int slot = 1; slot <= Slots; ++slot) {
        // This copy's own (the older mark, kept when a write failed), or nothing waiting.
        if (held_.count(slot) || Get(slot).isEmpty()) continue;
        // Held, the mark's copy is still running, or another start is writing it.
        if (!Own(slot)) continue;
        const QString text = ReadNow(slot);
        if (text.isEmpty()) {
            LetGo(slot); // written and cleared by the start that held it a moment ago
            continue;
        }
        std::optional<GameEnding> ended = GameEnding::FromText(text);
        if (!ended) {
            Clear(slot);
            continue;
        }
        finish(slot, *ended);
    }
}
