#pragma once

#include <cstdint>

// The classic Basic run-time generator, bit for bit, so that a game's name and number give the
// same deal on every machine and in every version. Only the low 24 bits of the state count.
class BasicRandom {
public:
    BasicRandom() = default;

    // x < 0 reseeds from the bits of x; x == 0 repeats the last value; x > 0 draws the next one.
    float Rnd(float x = 1.0f);
    // Mixes a number into the seed, keeping the low byte of the state.
    void Randomize(double n);
    // Randomize with the seconds since midnight, fraction included.
    void Randomize();

    std::uint32_t State() const { return state_; }

private:
    std::uint32_t state_ = 0x50000;
};
