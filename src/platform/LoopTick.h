#pragma once

#include <QMetaObject>
#include <QObject>

// A tick for work that only follows what the program did, such as enabling the menus or
// writing the status texts: it comes each time the event loop has handled something and is
// about to wait again (and when a loop is run by hand, at each of its passes), never while
// the loop sleeps. So it is as prompt as a fast timer while the player acts, and an idle
// program is not woken for it at all.
//
// It behaves as a timer without an interval: start, stop, isActive, timeout. A timeout never
// begins inside another one, even when its work runs a loop of its own.
class LoopTick : public QObject {
    Q_OBJECT
public:
    explicit LoopTick(QObject* parent = nullptr);
    ~LoopTick() override;

    // Ticks from the loop of the calling thread; without one there is nothing to follow.
    void start();
    void stop();
    bool isActive() const { return active_; }

signals:
    void timeout();

private:
    void Tick();

    bool active_ = false;
    bool ticking_ = false;
    QMetaObject::Connection awake_, aboutToBlock_;
};
