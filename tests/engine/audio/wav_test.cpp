// Reading WAV files: the formats we take, and clear errors for the rest.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x1234 is stored as 34 12.
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Reads exactly four characters, so shorter names need padding, as in "fmt " with its space.
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A minimal RIFF/WAVE file; an odd-sized "LIST" chunk before the data checks chunk padding.
std::vector<std::uint8_t> makeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t bits, const std::vector<std::uint8_t>& pcm) {
    // Chunks land at fixed offsets the tests below rely on: the RIFF header takes 12 bytes, "fmt "
    // ends at 36, "LIST" at 48, and the samples begin at 56.
    std::vector<std::uint8_t> b;
    putTag(b, "RIFF");
    put32(b, 0);  // patched below
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, format);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    put16(b, bits);
    putTag(b, "LIST");
    // The size says 3 but four bytes follow. Chunks are padded to an even length and the pad byte
    // is not counted, so a reader that skips just 3 would look for "data" one byte too early.
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    putTag(b, "data");
    put32(b, static_cast<std::uint32_t>(pcm.size()));
    b.insert(b.end(), pcm.begin(), pcm.end());
    // The RIFF size leaves out the tag and the size field itself, hence the 8, and can't be known
    // until everything is written.
    std::uint32_t riffSize = static_cast<std::uint32_t>(b.size() - 8);
    std::memcpy(b.data() + 4, &riffSize, 4);
    return b;
}

std::string writeTemp(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = (std::filesystem::path(::testing::TempDir()) / name).string();
    // Binary mode keeps bytes equal to a newline from being translated on Windows. The temporary
    // stream closes at the end of the statement, so the file is complete when the path is
    // returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

TEST(AudioWav, Reads16BitStereoPcmFromAFile) {
    std::vector<std::uint8_t> pcm;
    // Includes both ends of the 16-bit range and small values of either sign, so a swapped byte or
    // a lost sign shows.
    const std::int16_t frames[4][2] = {{0, 0}, {16384, -16384}, {32767, -32768}, {-1, 1}};
    for (auto& f : frames) {
        put16(pcm, static_cast<std::uint16_t>(f[0]));
        put16(pcm, static_cast<std::uint16_t>(f[1]));
    }
    std::string path = writeTemp("stereo16.wav", makeWav(1, 2, 22050, 16, pcm));
    std::string error;
    auto clip = eng::AudioClip::fromWavFile(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frames(), 4u);
    EXPECT_EQ(clip->format(), eng::SampleFormat::Int16);
    EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 22050);
    // Samples are interleaved, so the index is frame * 2 + channel: 2 is frame 1 left, 5 is frame
    // 2 right.
    EXPECT_EQ(clip->int16Samples()[2], 16384);
    EXPECT_EQ(clip->int16Samples()[5], -32768);
    // Integers are scaled by 32768: -16384 / 32768 = -0.5.
    EXPECT_FLOAT_EQ(clip->sample(1, 1), -0.5f);
    EXPECT_EQ(clip->name(), path);
}

TEST(AudioWav, ReadsFloatAnd8BitPcm) {
    std::vector<std::uint8_t> pcm;
    for (float v : {0.5f, -0.25f, 1.0f}) {
        // Copies the float's bit pattern so that put32 can write it low byte first.
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put32(pcm, bits);
    }
    std::string error;
    // Format code 3 is IEEE float; code 1, used elsewhere, is integer PCM.
    auto bytes = makeWav(3, 1, 48000, 32, pcm);
    auto clip = eng::AudioClip::fromWavBytes("float.wav", bytes.data(), bytes.size(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->format(), eng::SampleFormat::Float32);
    EXPECT_EQ(clip->frames(), 3u);
    EXPECT_FLOAT_EQ(clip->sample(1, 0), -0.25f);

    // 8-bit WAV samples are unsigned with silence at 128, so 255 becomes (255 - 128) / 128 and 0
    // becomes -1.
    bytes = makeWav(1, 1, 8000, 8, {128, 255, 0});
    clip = eng::AudioClip::fromWavBytes("u8.wav", bytes.data(), bytes.size(), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->sample(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip->sample(1, 0), 127.0f / 128.0f);
    EXPECT_FLOAT_EQ(clip->sample(2, 0), -1.0f);
}

TEST(AudioWav, RejectsBadFilesWithTheNameAndTheReason) {
    std::vector<std::uint8_t> pcm16(8, 0);  // two stereo frames
    auto good = makeWav(1, 2, 44100, 16, pcm16);

    auto truncated = good;
    // The data chunk still announces 8 bytes but 5 remain.
    truncated.resize(truncated.size() - 3);
    auto notWave = good;
    // Offset 8 holds the form type, after the RIFF tag and size.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    // Keeps the first 36 bytes, up to the end of "fmt ". The RIFF size is then set to 36 - 8 = 28,
    // so the missing data chunk is the one thing wrong.
    auto noData = std::vector<std::uint8_t>(good.begin(), good.begin() + 36);
    std::uint32_t riff = 28;
    std::memcpy(noData.data() + 4, &riff, 4);
    // Six bytes are one and a half stereo frames of 4 bytes.
    auto partialFrame = makeWav(1, 2, 44100, 16, std::vector<std::uint8_t>(6, 0));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "too short"},
        {"truncated data", truncated, "truncated"},
        {"not WAVE", notWave, "not a RIFF/WAVE file"},
        {"no data chunk", noData, "no 'data' chunk"},
        {"24-bit", makeWav(1, 1, 44100, 24, std::vector<std::uint8_t>(6, 0)), "unsupported sample format"},
        {"64-bit float", makeWav(3, 1, 44100, 64, std::vector<std::uint8_t>(16, 0)), "unsupported sample format"},
        {"ADPCM", makeWav(2, 1, 44100, 4, std::vector<std::uint8_t>(4, 0)), "unsupported sample format"},
        {"six channels", makeWav(1, 6, 44100, 16, std::vector<std::uint8_t>(12, 0)), "channel count 6"},
        {"zero rate", makeWav(1, 1, 0, 16, std::vector<std::uint8_t>(2, 0)), "sample rate"},
        {"no samples", makeWav(1, 1, 44100, 16, {}), "no samples"},
        {"half a frame", partialFrame, "whole number of frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // For the empty case the size is 0 and data() may be null.
        auto clip = eng::AudioClip::fromWavBytes("sounds/bad.wav", c.bytes.data(), c.bytes.size(), error);
        EXPECT_FALSE(clip);
        EXPECT_NE(error.find("sounds/bad.wav"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    std::string error;
    EXPECT_FALSE(eng::AudioClip::fromWavFile("/nonexistent/duskrover/x.wav", error));
    EXPECT_NE(error.find("/nonexistent/duskrover/x.wav: cannot open"), std::string::npos) << error;
    // The bytes are a good WAV file, so the refusal rests on the extension.
    EXPECT_FALSE(eng::AudioClip::fromFile(writeTemp("x.ogg", good), error));
    EXPECT_NE(error.find("unknown sound file type"), std::string::npos) << error;
}

TEST(AudioWav, EveryPrefixOfAGoodFileIsRejectedWithoutACrash) {
    std::vector<std::uint8_t> pcm(40, 7);
    auto good = makeWav(1, 2, 44100, 16, pcm);
    // The file is 56 + 40 = 96 bytes, so the cuts fall inside every field. Some leave whole
    // frames, such as n = 60, and must be caught by the announced size.
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(eng::AudioClip::fromWavBytes("cut.wav", good.data(), n, error)) << n;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // The full length loads, which shows that the refusals above come from the cut.
    EXPECT_TRUE(eng::AudioClip::fromWavBytes("whole.wav", good.data(), good.size(), error)) << error;
}

}  // namespace
