/*
 * Builds the sixteen procedural background tiles, sorted into the groups Felt, Wood, Stone and
 * Fabric. Each table entry gives a kind, a light and a dark colour, and a seed. Tile makes two
 * TileNoise fields from the seed and evaluates Texel at every pixel centre, mapping the tile onto
 * design coordinates 0..kRepeat. Each kind's formula blends its two colours with noise and with
 * waves that repeat a whole number of times across the tile. Rows are shared out over threads that
 * each write their own rows, and the finished image carries the device pixel ratio. Indices start
 * at 1; out-of-range ones give a null image or group 0.
 */
#include "TextureArt.h"

#include "PictureCanvas.h"
#include "TileNoise.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

namespace TextureArt {

namespace {

// Selects which formula Texel uses for a texture.
enum class Kind { Felt, Wood, Marble, Granite, Slate, Sandstone, Linen, Denim, Leather, Velvet };

// group is a 1-based position in kGroups, as Group reports it. seed sets the noise, so two
// textures of the same kind still look different.
struct Texture {
    int group;
    Kind kind;
    QRgb light;
    QRgb dark;
    std::uint32_t seed;
};

// The names in group order: group 1 is "Felt" and group 4 is "Fabric".
constexpr std::array<const char*, 4> kGroups = {"Felt", "Wood", "Stone", "Fabric"};

constexpr std::array<Texture, 16> kTextures = {{
    {1, Kind::Felt, 0xFF0E7A3C, 0xFF06522A, 11},
    {1, Kind::Felt, 0xFF1F58A8, 0xFF123A78, 12},
    {1, Kind::Felt, 0xFF9A1E2C, 0xFF66101C, 13},
    {1, Kind::Felt, 0xFF5C636B, 0xFF3C4249, 14},
    {2, Kind::Wood, 0xFFC99A62, 0xFF8C5E32, 21},
    {2, Kind::Wood, 0xFF7C5234, 0xFF45291A, 22},
    {2, Kind::Wood, 0xFFB0583A, 0xFF6E2A1A, 23},
    {2, Kind::Wood, 0xFFE6C48E, 0xFFBF9058, 24},
    {3, Kind::Marble, 0xFFEDEBE6, 0xFF74767C, 31},
    {3, Kind::Granite, 0xFF948A86, 0xFF2E2A2C, 32},
    {3, Kind::Slate, 0xFF4E5761, 0xFF2D333A, 33},
    {3, Kind::Sandstone, 0xFFD8B884, 0xFFAE8452, 34},
    {4, Kind::Linen, 0xFFE2D8C2, 0xFFB6A988, 41},
    {4, Kind::Denim, 0xFF6E8CC0, 0xFF1E3566, 42},
    {4, Kind::Leather, 0xFF8A4E28, 0xFF4A2410, 43},
    {4, Kind::Velvet, 0xFF8E1F5A, 0xFF3E0A26, 44},
}};

constexpr float kTau = 6.2831853f;

float Clamp01(float x) {
    return x < 0 ? 0 : (x > 1 ? 1 : x);
}

// Blends linearly from a at t = 0 to b at t = 1. t is clamped first, so callers may pass any
// value. For example, a red of 100 mixed toward 200 at t = 0.25 gives 125. The result is always
// opaque, because qRgb sets full alpha.
QRgb Mix(QRgb a, QRgb b, float t) {
    t = Clamp01(t);
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// Multiplies each channel by f and clamps it to 0..255. For example, 200 at f = 1.18 gives 236,
// while 220 gives 260, which is clamped to 255.
QRgb Scale(QRgb c, float f) {
    auto ch = [f](int x) { return std::clamp(int(std::lround(x * f)), 0, 255); };
    return qRgb(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)));
}

// The textures are designed on a square of 1 x 1 (256 pixels); a tile holds kRepeat x kRepeat
// of those squares with noise that differs in each, so the repetition is kRepeat times rarer.
constexpr int kRepeat = 2;

// Tile noise seen in design coordinates 0..kRepeat: its lattice spans the whole tile.
struct Noise {
    // Holds only a reference; Tile keeps both TileNoise objects alive until every thread has
    // joined.
    const TileNoise& tile;
    // Dividing the coordinates by kRepeat and multiplying the cells by it keeps the cell size per
    // design square. For example, At(u, v, 6, 6) uses 12 cells across the whole tile, so each
    // square still shows 6, yet the two squares differ.
    float At(float u, float v, int cellsX, int cellsY) const {
        return tile.At(u / kRepeat, v / kRepeat, cellsX * kRepeat, cellsY * kRepeat);
    }
    float Fractal(float u, float v, int cellsX, int cellsY, int octaves) const {
        return tile.Fractal(u / kRepeat, v / kRepeat, cellsX * kRepeat, cellsY * kRepeat, octaves);
    }
};

// One texel of texture `t` at design position (u, v), both 0..kRepeat. Every term is periodic
// over the tile: the noise by construction, the waves because they run a whole number of times
// across.
QRgb Texel(const Texture& t, const Noise& n, const Noise& m, float u, float v) {
    // n mostly shapes the large forms and m the fine grain. Because the two fields come from
    // different seeds, the two layers do not line up.
    switch (t.kind) {
    case Kind::Felt: {
        const float cloud = n.Fractal(u, v, 6, 6, 4);
        const float grain = m.At(u, v, 128, 128);
        const float fibre = n.At(u, v, 32, 160);
        // A cloud value of 0.5 gives a blend of 0.55; the full cloud range 0..1 maps to 0.1..1.0.
        // Grain and fibre then vary the brightness between 0.9 and 1.1.
        return Scale(Mix(t.dark, t.light, 0.55f + 0.9f * (cloud - 0.5f)),
                     0.9f + 0.14f * grain + 0.06f * fibre);
    }
    case Kind::Wood: {
        const float warp = n.Fractal(u, v, 2, 5, 4);
        // v * 7 over 0..2 runs 14 whole periods, so the rings meet at the tile's edge. The
        // periodic warp bends them without breaking the seam.
        const float ring = 0.5f + 0.5f * std::sin(kTau * (v * 7 + 1.8f * warp));
        const float streak = m.At(u, v, 3, 110);
        const float fine = m.At(u, v, 8, 240);
        // The weights add up to 1, so with every input in 0..1 the blend stays in 0..1. Cubing
        // ring narrows the dark rings.
        const float dark = 0.55f * ring * ring * ring + 0.3f * streak + 0.15f * fine;
        return Mix(t.light, t.dark, dark);
    }
    case Kind::Marble: {
        const float turb = n.Fractal(u, v, 3, 3, 6);
        // u + v has whole-number coefficients, so the diagonal bands repeat across the tile. s
        // falls toward 0 on a vein, where pow(1 - s, 12) peaks sharply.
        const float s = std::fabs(std::sin(kTau * (u + v + 1.1f * turb)));
        const float vein = std::pow(1 - s, 12.0f) + 0.25f * std::pow(1 - s, 2.0f);
        // The coefficients 2 and -1 are whole numbers, which keeps this second set of veins
        // periodic too.
        const float fine =
            std::pow(1 - std::fabs(std::sin(kTau * (2 * u - v + 1.6f * turb))), 20.0f);
        const float cloud = m.Fractal(u, v, 4, 4, 3);
        return Mix(Scale(t.light, 0.92f + 0.1f * cloud), t.dark, 0.7f * vein + 0.3f * fine);
    }
    case Kind::Granite: {
        // Grains of three minerals: dark mica, pink feldspar and pale quartz in grey.
        const float a = n.Fractal(u, v, 40, 40, 3);
        const float b = m.Fractal(u, v, 28, 28, 3);
        const float fine = m.At(u, v, 256, 256);
        const float base = 0.9f + 0.2f * fine;
        // The tests run in order, so a grain that passes both the mica test and the feldspar test
        // is drawn as mica.
        if (a > 0.66f) return Scale(t.dark, 0.8f + 0.4f * fine);
        // The feldspar colour is fixed and does not depend on the texture's colours.
        if (b > 0.68f) return Scale(qRgb(196, 150, 140), base);
        if (a < 0.3f) return Scale(t.light, 1.18f * base);
        return Scale(t.light, base);
    }
    case Kind::Slate: {
        const float warp = n.Fractal(u, v, 2, 6, 4);
        // v * 5 over 0..2 gives 10 layers across the tile.
        const float layer = 0.5f + 0.5f * std::sin(kTau * (v * 5 + 0.9f * warp));
        const float fine = m.At(u, v, 12, 128);
        return Scale(Mix(t.dark, t.light, 0.3f + 0.6f * layer), 0.92f + 0.14f * fine);
    }
    case Kind::Sandstone: {
        const float warp = n.Fractal(u, v, 3, 3, 4);
        // v * 4 over 0..2 gives 8 bands. Squaring band keeps the dark part of each band narrow.
        const float band = 0.5f + 0.5f * std::sin(kTau * (v * 4 + 1.3f * warp));
        const float grain = m.At(u, v, 160, 160);
        return Scale(Mix(t.light, t.dark, 0.7f * band * band), 0.9f + 0.18f * grain);
    }
    case Kind::Linen: {
        // 64 threads per design square make 128 across the tile. The cosines repeat every 1/64, so
        // every thread ends on the tile's edge.
        constexpr int threads = 64;
        const float wx = 0.5f + 0.5f * std::cos(kTau * u * threads);
        const float wy = 0.5f + 0.5f * std::cos(kTau * v * threads);
        // A checkerboard of thread crossings decides whether the vertical or the horizontal thread
        // lies on top. The slub noise is coarse along one axis and fine along the other, and the
        // two axes swap with the crossing.
        const bool over = (int(u * threads) + int(v * threads)) % 2 == 0;
        const float slub = over ? n.At(u, v, 4, threads) : n.At(u, v, threads, 4);
        const float lit = (over ? wy : wx) * (0.75f + 0.5f * slub);
        return Mix(t.dark, t.light, 0.25f + 0.75f * lit);
    }
    case Kind::Denim: {
        constexpr int lines = 48;
        // (u + v) * 48 has a whole-number period, so the diagonal twill lines meet across the
        // seam.
        const float twill = 0.5f + 0.5f * std::sin(kTau * (u + v) * lines);
        const float weft = m.At(u, v, 256, 256);
        const float fade = n.Fractal(u, v, 3, 3, 3);
        return Mix(t.dark, t.light,
                   0.15f + 0.35f * twill * twill + 0.35f * Clamp01(weft - 0.5f) +
                       0.4f * (fade - 0.5f));
    }
    case Kind::Leather: {
        // Pebbled hide: small creases where the noise crosses its middle, on a soft shading.
        const float cell = n.Fractal(u, v, 32, 32, 2);
        // crease is 0 where the noise crosses 0.5 and reaches 1 once the noise is 0.05 away. For
        // example, a cell value of 0.52 gives 0.4, which draws thin dark lines around the pebbles.
        const float crease = Clamp01(std::fabs(cell - 0.5f) / 0.05f);
        const float shade = m.Fractal(u, v, 3, 3, 3);
        return Mix(t.dark, t.light, 0.25f + 0.35f * crease + 0.5f * (shade - 0.3f));
    }
    case Kind::Velvet: {
        const float sheen = n.Fractal(u, v, 2, 2, 4);
        const float pile = m.At(u, v, 200, 200);
        // A sheen of 0.25 gives the dark colour and 0.875 gives the light one; Mix clamps anything
        // beyond that range.
        return Scale(Mix(t.dark, t.light, 1.6f * (sheen - 0.25f)), 0.94f + 0.1f * pile);
    }
    }
    return t.light;
}

} // namespace

int Count() {
    return int(kTextures.size());
}

int Group(int index) {
    return index >= 1 && index <= Count() ? kTextures[index - 1].group : 0;
}

QStringList GroupNames() {
    QStringList names;
    for (const char* g : kGroups) names << QString::fromLatin1(g);
    return names;
}

QImage Tile(int index, qreal ratio) {
    if (index < 1 || index > Count()) return {};
    // A ratio of zero or less is treated as 1, so the pixel size cannot become zero or negative.
    if (ratio <= 0) ratio = 1;
    const Texture& t = kTextures[index - 1];
    const TileNoise first(t.seed);
    // The second field gets its own seed derived from the first, so its noise differs from that of
    // the first field.
    const TileNoise second(t.seed * 7919u + 1);
    const Noise n{first}, m{second};
    // The logical TileSize square is turned into physical pixels for this ratio.
    const QSize size = PictureCanvas::Physical(QSize(TileSize, TileSize), ratio);
    QImage image(size, QImage::Format_RGB32);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            // Sampling at pixel centres keeps the pixels symmetric about the seam. For example,
            // with a height of 512, row 0 gives v ≈ 0.002 and row 511 gives v ≈ 1.998.
            const float v = (y + 0.5f) * kRepeat / size.height();
            for (int x = 0; x < size.width(); ++x)
                line[x] = Texel(t, n, m, (x + 0.5f) * kRepeat / size.width(), v);
        }
    };
    // Every texel stands on its own, so the rows are shared out over the processor's cores: a
    // texture chosen on a high-density screen is there in a blink rather than half a second.
    const int parts = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    std::vector<std::thread> workers;
    // chunk is rounded up so the chunks cover every row. For example, a height of 300 with 8 parts
    // gives a chunk of 38: seven workers take 38..300 and the calling thread takes 0..38.
    const int chunk = (size.height() + parts - 1) / parts;
    for (int from = chunk; from < size.height(); from += chunk)
        workers.emplace_back(rows, from, std::min(from + chunk, size.height()));
    // The calling thread renders the first chunk itself. The joins come before the image is
    // returned, so no thread is still writing into it.
    rows(0, std::min(chunk, size.height()));
    for (std::thread& w : workers) w.join();
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace TextureArt
