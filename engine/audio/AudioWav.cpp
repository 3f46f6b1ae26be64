// WAV reading for AudioClip: RIFF/WAVE with 8/16-bit PCM or 32-bit IEEE float.
#include <cstring>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// The bytes are joined by shifts, so the result does not depend on the host's byte order and p
// needs no alignment: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The name comes from the file and ends up in an error text, so bytes outside printable ASCII turn
// into '?'.
std::string chunkName(const std::uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? static_cast<char>(p[i]) : '?';
    return s;
}

struct WavFormat {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

bool readFormat(const std::string& name, const std::uint8_t* p, std::uint32_t size, WavFormat& fmt,
                std::string& error) {
    if (size < 16) {
        error = name + ": 'fmt ' chunk too short";
        return false;
    }
    fmt.format = u16(p);
    fmt.channels = u16(p + 2);
    fmt.sampleRate = u32(p + 4);
    fmt.blockAlign = u16(p + 12);
    fmt.bits = u16(p + 14);
    if (fmt.format == FormatExtensible) {
        // The sub-format GUID is {format, 0000-0010-8000-00AA00389B71}.
        static const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        // The 16-byte GUID sits at offsets 24 to 39, hence the 40. Its first two bytes are the
        // real format code, taken only when the other 14 match the tail.
        if (size < 40 || std::memcmp(p + 26, tail, sizeof tail) != 0) {
            error = name + ": unsupported extensible WAV sub-format";
            return false;
        }
        fmt.format = u16(p + 24);
    }
    return true;
}

}  // namespace

// Walks the chunks once, noting the format and the samples, and judges them after the walk, so the
// two may come in either order. A rejected file gives nullptr with the reason in error. The
// samples are copied out, so data need not outlive the call.
AudioClip::Ptr AudioClip::fromWavBytes(const std::string& name, const std::uint8_t* data, std::size_t size,
                                       std::string& error) {
    if (!data || size < 12) {
        error = name + ": too short to be a WAV file";
        return nullptr;
    }
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = name + ": not a RIFF/WAVE file";
        return nullptr;
    }

    WavFormat fmt;
    bool haveFormat = false;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    std::size_t at = 12;
    // Fewer than 8 bytes left over cannot hold a chunk header and are ignored. The condition also
    // keeps the subtraction for available from wrapping below zero.
    while (at + 8 <= size) {
        const std::uint8_t* header = data + at;
        std::uint32_t chunkSize = u32(header + 4);
        std::size_t available = size - at - 8;
        bool isData = std::memcmp(header, "data", 4) == 0;
        if (chunkSize > available) {
            error = name + ": truncated (chunk '" + chunkName(header) + "' declares " + std::to_string(chunkSize) +
                    " bytes, " + std::to_string(available) + " remain)";
            return nullptr;
        }
        // A later 'fmt ' chunk replaces an earlier one, whereas the first 'data' chunk wins.
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (!readFormat(name, header + 8, chunkSize, fmt, error)) return nullptr;
            haveFormat = true;
        } else if (isData && !pcm) {
            pcm = header + 8;
            pcmSize = chunkSize;
        }
        // A 5-byte chunk moves on by 14: 8 of header, 5 of content and 1 of padding.
        at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = name + ": no 'fmt ' chunk";
        return nullptr;
    }
    if (!pcm) {
        error = name + ": no 'data' chunk";
        return nullptr;
    }

    bool pcm8 = fmt.format == FormatPcm && fmt.bits == 8;
    bool pcm16 = fmt.format == FormatPcm && fmt.bits == 16;
    bool float32 = fmt.format == FormatFloat && fmt.bits == 32;
    if (!pcm8 && !pcm16 && !float32) {
        error = name + ": unsupported sample format (format " + std::to_string(fmt.format) + ", " +
                std::to_string(fmt.bits) + " bits); use 8/16-bit PCM or 32-bit float";
        return nullptr;
    }
    if (fmt.channels != 1 && fmt.channels != 2) {
        error = name + ": unsupported channel count " + std::to_string(fmt.channels) + " (mono or stereo only)";
        return nullptr;
    }
    std::size_t bytesPerSample = fmt.bits / 8u;
    // 16-bit stereo must state 2 × 2 = 4. Channels and bits are already checked, so a match also
    // means blockAlign is not zero for the modulo below.
    if (fmt.blockAlign != fmt.channels * bytesPerSample) {
        error = name + ": inconsistent block alignment " + std::to_string(fmt.blockAlign);
        return nullptr;
    }
    if (pcmSize % fmt.blockAlign != 0) {
        error = name + ": truncated (data is not a whole number of frames)";
        return nullptr;
    }
    // Counts single samples and not frames: 400 bytes of 16-bit stereo are 200 samples in 100
    // frames.
    std::size_t count = pcmSize / bytesPerSample;
    // The largest 32-bit rates do not fit an int, so anything above 1000000 is passed on as 0.
    int rate = fmt.sampleRate > 1000000u ? 0 : static_cast<int>(fmt.sampleRate);

    if (float32) {
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bitsLE = u32(pcm + 4 * i);
            std::memcpy(&samples[i], &bitsLE, 4);
        }
        return fromSamples(name, fmt.channels, rate, std::move(samples), error);
    }
    std::vector<std::int16_t> samples(count);
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512. 16-bit samples are signed already, so 0xFFFF simply reads as -1.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = pcm8 ? static_cast<std::int16_t>((pcm[i] - 128) * 256)
                          : static_cast<std::int16_t>(u16(pcm + 2 * i));
    return fromSamples(name, fmt.channels, rate, std::move(samples), error);
}

}  // namespace eng
