/*
 * Turns a clip into a 44-byte RIFF header followed by its samples, with each number put out byte
 * by byte through put16 and put32, low byte first on any host.
 */
#include "engine/audio/wav_file.hpp"

#include <cstdint>
#include <fstream>

namespace engine {
namespace {

void put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    f.write(b, 2);
}
void put32(std::ofstream& f, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    f.write(b, 4);
}

}  // namespace

bool writeWav(const AudioClip& clip, const std::string& path) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto channels = std::uint16_t(clip.channels());
    const auto rate = std::uint32_t(clip.sampleRate());
    const auto dataBytes = std::uint32_t(clip.pcm().size() * 2);
    f.write("RIFF", 4);
    // Counts the bytes after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data heading.
    // 200 data bytes give 236.
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, channels);
    put32(f, rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    put32(f, rate * channels * 2);
    put16(f, std::uint16_t(channels * 2));
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (std::int16_t s : clip.pcm()) put16(f, std::uint16_t(s));
    return bool(f);
}

}  // namespace engine
