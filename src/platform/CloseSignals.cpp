#include "CloseSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

int gPipe[2] = {-1, -1};
std::array<bool, 3> gCaught{};
std::array<struct sigaction, 3> gBefore{};
QSocketNotifier* gNotifier = nullptr;
bool gDelivered = false;

std::function<void(int)>& OnSignal() {
    static std::function<void(int)> on;
    return on;
}

void Handler(int signal) {
    // Async-signal-safe: one write into the pipe, with errno as the interrupted code had it.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &number, 1);
    errno = saved;
}

void Deliver() {
    unsigned char numbers[64];
    int first = 0;
    for (ssize_t n; (n = ::read(gPipe[0], numbers, sizeof numbers)) > 0;)
        if (first == 0) first = numbers[0];
    if (first == 0 || gDelivered) return;
    gDelivered = true;
    CloseSignals::Release();
    if (OnSignal()) OnSignal()(first);
}

} // namespace

bool CloseSignals::Install(std::function<void(int signal)> onSignal) {
    OnSignal() = std::move(onSignal);
    if (gNotifier) return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    gNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, app);
    QObject::connect(gNotifier, &QSocketNotifier::activated, gNotifier, &Deliver);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction before {};
        if (::sigaction(kSignals[i], nullptr, &before) != 0) continue;
        // A hang-up or interrupt the starter chose to ignore is no request to close.
        if (kSignals[i] != SIGTERM && before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &Handler;
        sigemptyset(&action.sa_mask);
        // Back to the default as the handler is entered: a second signal that comes before
        // the event loop has taken the first (a close blocked on a lock) still ends at once.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        if (::sigaction(kSignals[i], &action, nullptr) == 0) {
            gBefore[i] = before;
            gCaught[i] = true;
        }
    }
    return true;
}

bool CloseSignals::Caught(int signal) {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] != signal || !gCaught[i]) continue;
        struct sigaction now {};
        return ::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == &Handler;
    }
    return false;
}

void CloseSignals::Release() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (std::exchange(gCaught[i], false)) ::sigaction(kSignals[i], &gBefore[i], nullptr);
}
