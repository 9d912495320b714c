#include "LoopTick.h"

#include <QAbstractEventDispatcher>

LoopTick::LoopTick(QObject* parent) : QObject(parent) {}

LoopTick::~LoopTick() {
    stop();
}

void LoopTick::start() {
    if (active_) return;
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (!loop) return;
    active_ = true;
    // The loop says "awake" after it has handled what woke it (or, when run by hand, before
    // each pass) and "about to block" once what it had is done; both are needed for one tick
    // after every piece of work, whichever way the loop is run. A tick with nothing new
    // costs a few comparisons.
    awake_ = connect(loop, &QAbstractEventDispatcher::awake, this, &LoopTick::Tick);
    aboutToBlock_ = connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &LoopTick::Tick);
}

void LoopTick::stop() {
    active_ = false;
    disconnect(awake_);
    disconnect(aboutToBlock_);
}

void LoopTick::Tick() {
    if (!active_ || ticking_) return;
    ticking_ = true;
    emit timeout();
    ticking_ = false;
}
