/*
 * Reproduces the Basic run time's generator on a 24-bit state: Rnd steps a linear congruential
 * recurrence and scales the result to [0, 1), while Randomize folds a double's high word into the
 * state's middle two bytes.
 */
#include "BasicRandom.h"

#include <QTime>
#include <bit>

float BasicRandom::Rnd(float x) {
    if (x < 0.0f) {
        const std::uint32_t s = std::bit_cast<std::uint32_t>(x);
        // A negative argument reseeds and then, being non-zero, still draws.
        state_ = (s + (s >> 24)) & 0xFFFFFFu;
    }
    if (x != 0.0f) {
        const std::uint64_t product = std::uint64_t(state_) * 0x43FD43FDull + 0xC39EC3ull;
        state_ = std::uint32_t(product & 0xFFFFFFu);
    }
    return float(state_) / 16777216.0f;
}

void BasicRandom::Randomize(double n) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(n);
    const std::int32_t h = std::int32_t(std::uint32_t(bits >> 32));
    // Arithmetic shifts on a signed value, as the run time does them.
    const std::int32_t v = std::int32_t(std::uint32_t(((h & 0xFFFF) ^ (h >> 16))) << 8);
    state_ = (state_ & 0xFF0000FFu) | (std::uint32_t(v) & 0x00FFFF00u);
}

void BasicRandom::Randomize() {
    const QTime now = QTime::currentTime();
    Randomize(now.msecsSinceStartOfDay() / 1000.0);
}
