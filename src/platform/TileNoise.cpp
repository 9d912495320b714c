/*
 * Makes value noise that repeats seamlessly. At scales u and v onto a lattice, wraps the cell
 * corners so the last cell blends toward the first, and mixes four hashed corner values with a
 * smoothstep. Fractal averages several octaves of At, doubling the cell counts each time. All the
 * randomness comes from Hash of the seed and the lattice point, so equal inputs always give equal
 * values.
 */
#include "TileNoise.h"

#include <cmath>

namespace {

float Smooth(float t) {
    // Smoothstep: 0 stays 0, 1 stays 1 and 0.5 stays 0.5, and the slope is zero at both ends, so
    // the noise shows no creases at cell borders.
    return t * t * (3.0f - 2.0f * t);
}

int Wrap(int i, int n) {
    // In C++, % keeps the sign of i, so the result is corrected. For example, Wrap(-1, 4) gives -1
    // and then 3.
    const int r = i % n;
    return r < 0 ? r + n : r;
}

} // namespace

std::uint32_t TileNoise::Hash(std::uint32_t x, std::uint32_t y) const {
    std::uint32_t h = seed_ ^ (x * 0x8DA6B343u) ^ (y * 0xD8163841u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float TileNoise::Lattice(int x, int y, int cellsX) const {
    // The cell count goes into the hash as well, so the octaves of Fractal are independent.
    const std::uint32_t px = std::uint32_t(x) ^ (std::uint32_t(cellsX) << 20);
    // The top 24 bits divided by 2^24 give a value in 0..1 that never reaches 1.
    return float(Hash(px, std::uint32_t(y)) >> 8) / 16777216.0f;
}

float TileNoise::At(float u, float v, int cellsX, int cellsY) const {
    const float x = u * float(cellsX);
    const float y = v * float(cellsY);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Wrapped once per axis: the neighbour of the last cell is the first one.
    const int x0 = Wrap(int(fx), cellsX);
    const int y0 = Wrap(int(fy), cellsY);
    // For example, with cellsX = 4, corner x0 = 3 pairs with x1 = 0.
    const int x1 = x0 + 1 == cellsX ? 0 : x0 + 1;
    const int y1 = y0 + 1 == cellsY ? 0 : y0 + 1;
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float a = Lattice(x0, y0, cellsX);
    const float b = Lattice(x1, y0, cellsX);
    const float c = Lattice(x0, y1, cellsX);
    const float d = Lattice(x1, y1, cellsX);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TileNoise::Fractal(float u, float v, int cellsX, int cellsY, int octaves, float gain) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // The shift doubles the cells each octave. For example, 6 cells over 4 octaves gives 6,
        // 12, 24 and 48, with weights 1, 0.5, 0.25 and 0.125, for a total of 1.875.
        sum += weight * At(u, v, cellsX << o, cellsY << o);
        total += weight;
        weight *= gain;
    }
    // Dividing by the total weight keeps the result in 0..1; zero octaves give 0.
    return total > 0.0f ? sum / total : 0.0f;
}
