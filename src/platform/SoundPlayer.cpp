#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// A wave file's sound, ready for the audio sink.
struct Pcm {
    QAudioFormat format;
    QByteArray data;
};

// Larger files are not sounds of a card game; reading them at every click would stall the board.
constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;
// Every sound ends in this much silence. The sound server holds back the start of a stream until
// its pre-buffer (about 125 ms with PulseAudio) is full, and a stream whose data ends before that
// is dropped unheard; the silence carries even the shortest click through, and lets the last
// real sample leave the buffer before the stream is closed.
constexpr int kTrailingSilenceMs = 250;

quint16 U16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 U32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// Reads a RIFF wave file of integer PCM (8, 16, 24 or 32 bits) or 32-bit float, plain or in the
// extensible form. The file's own sizes are never trusted beyond the bytes that are there: a cut
// header, a missing data chunk or a foreign format is no sound at all, and a data chunk that
// claims more than the file holds is played as far as it goes.
std::optional<Pcm> ReadWave(const QByteArray& file) {
    const char* const base = file.constData();
    const qint64 end = file.size();
    if (end < 12 || std::memcmp(base, "RIFF", 4) != 0 || std::memcmp(base + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int tag = 0, channels = 0, bits = 0, block = 0;
    qint64 rate = 0;
    bool haveFormat = false;
    for (qint64 at = 12; at + 8 <= end;) {
        const char* chunk = base + at;
        const qint64 size = U32(chunk + 4);
        const qint64 body = at + 8;
        const qint64 available = std::min(size, end - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || available < size) return std::nullopt;
            const char* f = base + body;
            tag = U16(f);
            channels = U16(f + 2);
            rate = U32(f + 4);
            block = U16(f + 12);
            bits = U16(f + 14);
            if (tag == 0xFFFE) { // extensible: the real tag leads the sub-format
                if (size < 40 || U16(f + 16) < 22) return std::nullopt;
                tag = U16(f + 24);
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool real = tag == 3 && bits == 32;
            if (!(pcm || real) || block != channels * bits / 8) return std::nullopt;
            const qint64 frames = available / block;
            if (frames == 0) return std::nullopt;
            Pcm out;
            out.format.setSampleRate(int(rate));
            out.format.setChannelCount(channels);
            const char* in = base + body;
            const qint64 samples = frames * channels;
            if (bits == 24) {
                // No 24-bit sample format in the sink: each sample widens to 32 bits.
                out.format.setSampleFormat(QAudioFormat::Int32);
                out.data.resize(samples * 4);
                char* o = out.data.data();
                for (qint64 i = 0; i < samples; ++i, in += 3, o += 4) {
                    o[0] = 0;
                    std::memcpy(o + 1, in, 3);
                }
            } else {
                out.format.setSampleFormat(real         ? QAudioFormat::Float
                                           : bits == 8  ? QAudioFormat::UInt8
                                           : bits == 16 ? QAudioFormat::Int16
                                                        : QAudioFormat::Int32);
                out.data = QByteArray(in, samples * (bits / 8));
            }
            const qint64 pad = out.format.bytesForDuration(qint64(kTrailingSilenceMs) * 1000);
            out.data.append(pad, bits == 8 ? char(0x80) : char(0));
            return out;
        }
        if (available < size) break;
        at = body + size + (size & 1); // chunks are padded to an even size
    }
    return std::nullopt;
}

// Plays through a QAudioSink from the file's own samples. A sink of its own (rather than Qt's
// sound effect and its shared sample cache) because that cache's loader, handed a damaged file,
// never finishes, and the next change of source then waits for it on the GUI thread for good.
//
// The sinks live on a thread of their own. Opening a stream waits for the sound server to accept
// it: a few milliseconds on an idle server, tens on a busy one and as long as the server likes on
// a stalled one; on the board's thread that wait would stall the drop and every card of an
// autoplay run. The board only hands over the decoded sound and goes on.
class SinkKeeper : public QObject {
public:
    // From any thread: the sound to play next, or silence for none. Only the latest request
    // counts; one that arrives while the thread still waits on the server replaces the one
    // before, which then never starts, as a new sound stops the one playing.
    void Ask(std::shared_ptr<const Pcm> pcm) {
        {
            const QMutexLocker lock(&mutex_);
            next_ = std::move(pcm);
            if (asked_) return;
            asked_ = true;
        }
        QMetaObject::invokeMethod(this, &SinkKeeper::Serve, Qt::QueuedConnection);
    }

    // On the sound thread as it ends, while the audio system is still there.
    void Close() { StopSink(); }

private:
    void Serve() {
        std::shared_ptr<const Pcm> pcm;
        {
            const QMutexLocker lock(&mutex_);
            pcm = std::move(next_);
            asked_ = false;
        }
        StopSink();
        if (!pcm) return;
        // Asked at each sound, so headphones plugged in meanwhile are used; none is silence.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(pcm->format)) return;
        auto* sink = new QAudioSink(device, pcm->format, this);
        auto* buffer = new QBuffer(sink);
        buffer->setData(pcm->data);
        if (!buffer->open(QIODevice::ReadOnly)) {
            delete sink;
            return;
        }
        // The sink goes idle at the end of the data (or stops on an error): it is done.
        connect(sink, &QAudioSink::stateChanged, sink, [this, sink](QAudio::State state) {
            if (state == QAudio::IdleState ||
                (state == QAudio::StoppedState && sink->error() != QAudio::NoError)) {
                if (sink_ == sink) sink_ = nullptr;
                sink->deleteLater();
            }
        });
        sink_ = sink;
        sink->start(buffer);
    }

    void StopSink() {
        if (!sink_) return;
        QAudioSink* sink = sink_;
        sink_ = nullptr;
        sink->stop();
        delete sink;
    }

    QMutex mutex_;
    std::shared_ptr<const Pcm> next_;
    bool asked_ = false;
    QPointer<QAudioSink> sink_; // touched on the sound thread only
};

// The sound thread, ended and waited for with the application that owns it, so no sink outlives
// the audio system. Its keeper is made and destroyed on the thread itself.
class SoundThread : public QThread {
public:
    explicit SoundThread(QObject* parent) : QThread(parent) {
        setObjectName(QStringLiteral("sound"));
    }
    ~SoundThread() override {
        quit();
        wait();
    }

    // From the board's thread once the thread runs: never null.
    SinkKeeper* Keeper() {
        QMutexLocker lock(&mutex_);
        while (!keeper_) ready_.wait(&mutex_);
        return keeper_;
    }

protected:
    void run() override {
        SinkKeeper keeper;
        {
            const QMutexLocker lock(&mutex_);
            keeper_ = &keeper;
        }
        ready_.wakeAll();
        exec();
        keeper.Close();
    }

private:
    QMutex mutex_;
    QWaitCondition ready_;
    SinkKeeper* keeper_ = nullptr;
};

class QtSoundPlayer : public SoundPlayer {
public:
    void Play(const QString& path) override {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        std::shared_ptr<const Pcm> pcm = Load(path);
        if (!thread_) {
            if (!pcm) return; // nothing plays yet, and nothing needs the audio system
            thread_ = new SoundThread(app);
            thread_->start();
            keeper_ = thread_->Keeper();
        }
        keeper_->Ask(std::move(pcm)); // an unplayable file still stops the sound before
    }

    void Stop() override {
        if (thread_) keeper_->Ask(nullptr);
    }

private:
    // The sound at `path`, read again only when the file has changed since it was last played.
    // The board plays the drop and the autoplay sound in turn, so each is kept.
    std::shared_ptr<const Pcm> Load(const QString& path) {
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kMaxFileBytes) return nullptr;
        const QDateTime stamp = info.lastModified();
        Cached& cached = cache_[path];
        if (!(cached.pcm && cached.size == info.size() && cached.stamp == stamp)) {
            cached = {};
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) return nullptr;
            // As much as the file holds: a read of the largest size allowed would set aside
            // that much memory at every sound.
            const QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes));
            if (std::optional<Pcm> pcm = ReadWave(bytes))
                cached = {std::make_shared<const Pcm>(std::move(*pcm)), info.size(), stamp};
        }
        std::shared_ptr<const Pcm> pcm = cached.pcm;
        // A player who tries many files of their own doesn't keep them all.
        if (cache_.size() > kCachedSounds) cache_.clear();
        return pcm;
    }

    struct Cached {
        std::shared_ptr<const Pcm> pcm;
        qint64 size = -1;
        QDateTime stamp;
    };
    static constexpr qsizetype kCachedSounds = 16;

    QPointer<SoundThread> thread_; // gone with the application
    SinkKeeper* keeper_ = nullptr; // valid while thread_ is
    QHash<QString, Cached> cache_;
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
