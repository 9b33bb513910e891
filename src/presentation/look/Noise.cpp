/*
 * Turns integer grid points and a seed into repeatable pseudo-random values, then blends and
 * layers them into smooth noise. Hash gives each grid corner its value, Value2 blends the four
 * corners round a point, and the Fbm functions add up octaves of that. Nothing is stored between
 * calls, so a result depends on the arguments alone.
 */
#include "presentation/look/Noise.h"

#include <cmath>

namespace sw::look {

namespace {

uint32_t Scramble(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

int Wrap(int v, int period) {
    if (period <= 0) return v;
    int m = v % period;
    return m < 0 ? m + period : m;
}

float Value2(float x, float y, uint32_t seed, int period) {
    // Floor comes before the cast because a cast rounds toward zero: -0.25 has to land in cell -1
    // with fraction 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    auto at = [&](int dx, int dy) { return Hash(Wrap(ix + dx, period), Wrap(iy + dy, period), seed); };
    float a = at(0, 0), b = at(1, 0), c = at(0, 1), d = at(1, 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

}  // namespace

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = Scramble(static_cast<uint32_t>(x) * 0x9e3779b1U ^
                          Scramble(static_cast<uint32_t>(y) + 0x632be5abU) ^ seed);
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
}

float Noise1(float x, uint32_t seed) {
    return Value2(x, 0.5f, seed, 0);
}

float Noise2(float x, float y, uint32_t seed) {
    return Value2(x, y, seed, 0);
}

float Fbm1(float x, uint32_t seed, int octaves) {
    return Fbm2(x, 0.37f, seed, octaves);
}

float Fbm2(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Value2(x, y, seed + static_cast<uint32_t>(o) * 1013U, 0);
        norm += amp;
        x *= 2;
        y *= 2;
        amp *= 0.5f;
    }
    return norm > 0 ? sum / norm : 0;
}

float TiledFbm2(float x, float y, int period, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Value2(x, y, seed + static_cast<uint32_t>(o) * 1013U, period);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period doubles with the coordinates, so a finer layer fills the same tile without
        // repeating inside it: 8 cells, then 16.
        period *= 2;
        amp *= 0.5f;
    }
    return norm > 0 ? sum / norm : 0;
}

}  // namespace sw::look
