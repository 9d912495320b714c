#pragma once

#include "SoundPlayer.h"

#include <QStringList>

namespace orvane::test {

// A SoundPlayer that plays nothing and records each file it was asked to play.
// Installs itself while it lives.
class RecordingSoundPlayer : public SoundPlayer {
public:
    RecordingSoundPlayer() { SoundPlayer::Install(this); }
    ~RecordingSoundPlayer() override { SoundPlayer::Install(nullptr); }
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

    void Play(const QString& path) override { played_ << path; }
    void Stop() override { ++stops_; }

    const QStringList& Played() const { return played_; }
    int Stops() const { return stops_; }
    void Clear() {
        played_.clear();
        stops_ = 0;
    }

private:
    QStringList played_;
    int stops_ = 0;
};

} // namespace orvane::test
