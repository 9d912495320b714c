#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

// One QSoundEffect, made at the first sound. It belongs to the application object, so it goes
// away with the application and never outlives the audio system it runs on.
class QtSoundPlayer : public SoundPlayer {
public:
    void Play(const QString& path) override {
        QSoundEffect* effect = Effect();
        if (!effect) return;
        effect->stop();
        // Asked at each sound, so headphones plugged in meanwhile are used; none is silence.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return;
        if (effect->audioDevice() != device) effect->setAudioDevice(device);
        const QUrl source = QUrl::fromLocalFile(path);
        // A failed load stays failed for its source, so a file mended since then is loaded anew.
        if (effect->source() != source || effect->status() == QSoundEffect::Error) {
            effect->setSource(QUrl());
            effect->setSource(source);
        }
        // Plays when loading ends; an error on the way leaves it silent.
        effect->play();
    }

    void Stop() override {
        if (effect_) effect_->stop();
    }

private:
    QSoundEffect* Effect() {
        if (!effect_) {
            QCoreApplication* app = QCoreApplication::instance();
            if (!app) return nullptr;
            effect_ = new QSoundEffect(app);
        }
        return effect_;
    }

    QPointer<QSoundEffect> effect_;
};

SoundPlayer* gInstalled = nullptr;

} // namespace

SoundPlayer& SoundPlayer::Current() {
    static QtSoundPlayer qtPlayer;
    return gInstalled ? *gInstalled : qtPlayer;
}

void SoundPlayer::Install(SoundPlayer* player) {
    gInstalled = player;
}
