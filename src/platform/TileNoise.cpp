#include "TileNoise.h"

#include <cmath>

namespace {

float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

int Wrap(int i, int n) {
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

float TileNoise::Lattice(int x, int y, int cellsX, int cellsY) const {
    // The cell count goes into the hash as well, so the octaves of Fractal are independent.
    const std::uint32_t px = std::uint32_t(Wrap(x, cellsX)) ^ (std::uint32_t(cellsX) << 20);
    return float(Hash(px, std::uint32_t(Wrap(y, cellsY))) >> 8) / 16777216.0f;
}

float TileNoise::At(float u, float v, int cellsX, int cellsY) const {
    const float x = u * float(cellsX);
    const float y = v * float(cellsY);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = int(fx);
    const int iy = int(fy);
    const float tx = Smooth(x - fx);
    const float ty = Smooth(y - fy);
    const float a = Lattice(ix, iy, cellsX, cellsY);
    const float b = Lattice(ix + 1, iy, cellsX, cellsY);
    const float c = Lattice(ix, iy + 1, cellsX, cellsY);
    const float d = Lattice(ix + 1, iy + 1, cellsX, cellsY);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TileNoise::Fractal(float u, float v, int cellsX, int cellsY, int octaves, float gain) const {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * At(u, v, cellsX << o, cellsY << o);
        total += weight;
        weight *= gain;
    }
    return total > 0.0f ? sum / total : 0.0f;
}
