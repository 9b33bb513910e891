#pragma once
// Deterministic noise for the procedural looks: the same seed gives the same ground, hills and
// clouds on every machine, so screenshots of a stage are comparable from run to run.

#include <cstdint>

namespace sw::look {

// 0..1 from integer coordinates and a seed.
float Hash(int x, int y, uint32_t seed);
// Smooth value noise, 0..1; period-free.
float Noise1(float x, uint32_t seed);
float Noise2(float x, float y, uint32_t seed);
// Sum of `octaves` layers of noise, each twice as fine and half as strong; 0..1.
float Fbm1(float x, uint32_t seed, int octaves = 4);
float Fbm2(float x, float y, uint32_t seed, int octaves = 4);
// Noise that tiles every `period` units in x and y (for textures that repeat).
float TiledFbm2(float x, float y, int period, uint32_t seed, int octaves = 4);

}  // namespace sw::look
