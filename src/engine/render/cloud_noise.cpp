/*
 * Builds a grey picture that repeats without seams by summing five layers of value noise.
 * makeCloudNoise maps a pixel onto a lattice whose period doubles per layer, valueNoise blends the
 * four lattice corners around that point, and lattice hashes a corner to a repeatable number. No
 * state is kept, so equal size and seed give equal pixels.
 */
#include "engine/render/cloud_noise.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Hashes a corner to 0..1. Adding the period before the second modulo brings negatives into range:
// x = -1 with period 4 becomes 3.
float lattice(int x, int y, int period, unsigned seed) {
    x = ((x % period) + period) % period;  // wrap: the pattern tiles
    y = ((y % period) + period) % period;
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFu) / 65535.0f;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

float valueNoise(float x, float y, int period, unsigned seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = smooth(x - float(x0)), fy = smooth(y - float(y0));
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace

ImageData makeCloudNoise(int size, unsigned seed) {
    size = std::max(16, size);
    ImageData img{size, size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float sum = 0, amp = 0.5f, norm = 0;
            int period = 4;
            // Periods run 4, 8, 16, 32, 64 with weights halving from 0.5; norm ends at 0.96875,
            // and dividing by it brings the sum back to 0..1.
            for (int octave = 0; octave < 5; ++octave) {
                const float scale = float(period) / float(size);
                sum += amp * valueNoise(float(x) * scale, float(y) * scale, period, seed + unsigned(octave));
                norm += amp;
                amp *= 0.5f;
                period *= 2;
            }
            // Stretch the middle: fractal sums bunch around 0.5.
            const float v = std::clamp((sum / norm - 0.5f) * 1.8f + 0.5f, 0.0f, 1.0f);
            auto* p = img.rgba.data() + (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4;
            p[0] = p[1] = p[2] = std::uint8_t(v * 255.0f + 0.5f);
            p[3] = 255;
        }
    return img;
}

}  // namespace engine
