#pragma once

#include <cstdint>

// Smooth value noise that repeats exactly over the unit square, so pictures built from it tile
// without a seam. Coordinates are fractions of the tile (0..1 wraps to 0 again).
class TileNoise {
public:
    explicit TileNoise(std::uint32_t seed) : seed_(seed) {}

    // One octave: a lattice of `cellsX` x `cellsY` cells over the tile. Result in 0..1.
    float At(float u, float v, int cellsX, int cellsY) const;
    // Several octaves, each with twice the cells and `gain` times the weight of the one before.
    // Result in 0..1.
    float Fractal(float u, float v, int cellsX, int cellsY, int octaves, float gain = 0.5f) const;

    // A well-mixed 32-bit value for lattice point (x, y): also handy as a repeatable dice.
    std::uint32_t Hash(std::uint32_t x, std::uint32_t y) const;

private:
    // The value at lattice point (x, y), both already wrapped into the tile.
    float Lattice(int x, int y, int cellsX) const;

    std::uint32_t seed_;
};
