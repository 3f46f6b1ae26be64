// Sound files from other programs: every format the engine takes, written by libsndfile itself
// and read back through the engine; mixing down, resampling, streaming, and clear errors.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenALAudioDevice.h"
#include "engine/audio/SoundFile.h"
#include "tests/engine/device/TempDir.h"

namespace {

// Writes test tones with libsndfile, loads them through the engine's clips and compares the
// samples with the formula that made them, or one way of reading with another: whole against
// streamed, file against pipe. Playback is checked on the null mix and on an OpenAL loopback
// device. The third argument of fromSoundFile is the length in seconds from which a clip is
// streamed; calls without it decode the whole file here. Files live in a temporary folder made by
// each test, and the pipe tests feed theirs from a second thread.
constexpr double Pi = 3.14159265358979323846;

// A test signal: a different tone per channel, so that a swapped channel shows.
float signal(int channel, std::size_t frame, int rate) {
    double t = static_cast<double>(frame) / rate;
    // Channel 0 is 440 Hz with a peak of 0.5 and channel 1 is 660 Hz with a peak of 0.25. Tests
    // call this again for the expected value, so it must depend on nothing but its arguments.
    return static_cast<float>((0.5 / (channel + 1)) * std::sin(2 * Pi * (440.0 + 220.0 * channel) * t));
}

// Writes frames of interleaved float samples, which libsndfile converts to the format asked for.
// With no sample function given, the signal above is used. Returns false if the file cannot be
// opened or fewer frames were written than asked.
bool writeSound(const std::string& path, int format, int channels, int rate, std::size_t frames,
                const std::function<float(int, std::size_t)>& sample = {}) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        // There is no handle after a failed open; with a null one libsndfile reports the error of
        // the last open.
        ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
        return false;
    }
    std::vector<float> data(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) data[i * channels + c] = sample ? sample(c, i) : signal(c, i, rate);
    // This call counts frames, not single samples, so the result is compared with frames whatever
    // the number of channels.
    bool ok = sf_writef_float(f, data.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
    // Closing completes the file on disk, so it has to happen before anyone reads the path.
    sf_close(f);
    return ok;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Writes the first n bytes, where n must not exceed the size of the vector. An existing file is
// emptied and rewritten in place, so a reader that has it open sees the change; the cut-short test
// relies on that.
void writeBytes(const std::string& path, const std::vector<char>& bytes, std::size_t n) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(n));
}

// Files written at the engine's own mix rate need no resampling, so their samples can be compared
// frame by frame.
constexpr int Rate = eng::AudioClip::MixRate;

TEST(SoundFile, EveryFormatRoundTripsThroughTheEngine) {
    struct Case {
        const char* file;
        int format;
        int channels;
        double tolerance;  // the largest difference per sample the encoding allows
    } cases[] = {
        {"pcm8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1.0 / 127},
        {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 1.0 / 32767},
        {"pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 1e-6},
        {"pcm32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 1e-6},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 1e-7},
        {"double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 1e-7},
        {"ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 0.02},
        {"alaw.wav", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 0.02},
        {"ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 0.05},
        {"ms.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 0.05},
        {"flac16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 1.0 / 32767},
        {"flac24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 1e-6},
        {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 0.05},
    };
    test::TempDir tmp;
    const std::size_t frames = Rate / 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = tmp.file(c.file);
        ASSERT_TRUE(writeSound(path, c.format, c.channels, Rate, frames));
        std::string error;
        auto clip = eng::AudioClip::fromFile(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_FALSE(clip->streamed());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), Rate);
        // ADPCM rounds the length up to whole blocks of silence.
        ASSERT_GE(clip->frames(), frames);
        // The mask drops the container and leaves the encoding, so 16-bit PCM is treated alike in
        // WAV and in FLAC.
        const int encoding = c.format & SF_FORMAT_SUBMASK;
        if (encoding != SF_FORMAT_IMA_ADPCM && encoding != SF_FORMAT_MS_ADPCM) {
            EXPECT_EQ(clip->frames(), frames);
        }
        // 16-bit and narrower integers stay 16-bit in memory; everything else is float.
        const bool narrow = encoding == SF_FORMAT_PCM_U8 || encoding == SF_FORMAT_PCM_16;
        // The companded and ADPCM files are small on disk but are expected as float once decoded,
        // like the 24-bit and 32-bit ones.
        EXPECT_EQ(clip->format(), narrow ? eng::SampleFormat::Int16 : eng::SampleFormat::Float32);
        double worst = 0;
        // ADPCM and Vorbis need a few frames to settle; the rest must match sample for sample.
        for (std::size_t i = 64; i < frames - 64; ++i)
            for (int ch = 0; ch < c.channels; ++ch)
                worst = std::max(worst, std::abs(double(clip->sample(i, ch)) - signal(ch, i, Rate)));
        // One limit covers every channel, so samples from a swapped channel would miss it by far.
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(SoundFile, MoreThanTwoChannelsMixDownToStereo) {
    // 5.1 in the WAVE order (L R C LFE BL BR), each channel a level of its own.
    const float level[6] = {0.1f, 0.2f, 0.3f, 0.9f, 0.05f, 0.15f};
    // The centre and the back channels are weighted by 0.707, and dividing by 1 + 2 * 0.707 =
    // 2.414 keeps full-scale input from going past 1. Here left is (0.1 + 0.212 + 0.035) / 2.414 =
    // 0.144 and right is (0.2 + 0.212 + 0.106) / 2.414 = 0.215. The LFE is in neither sum; its
    // level of 0.9 is the highest, so a leak would show clearly.
    const float h = std::sqrt(0.5f), sum = 1 + 2 * h;
    const float left = (level[0] + h * level[2] + h * level[4]) / sum;
    const float right = (level[1] + h * level[2] + h * level[5]) / sum;
    test::TempDir tmp;
    for (const char* name : {"six.wav", "six.flac"}) {
        SCOPED_TRACE(name);
        const std::string path = tmp.file(name);
        // FLAC holds integers only, so it gets 24 bits, whose rounding is far below the 1e-5
        // allowed.
        int format = std::string(name).ends_with(".wav") ? SF_FORMAT_WAV | SF_FORMAT_FLOAT : SF_FORMAT_FLAC | SF_FORMAT_PCM_24;
        // Each channel holds one constant level, so a single frame from the middle is enough to
        // check the mix.
        ASSERT_TRUE(writeSound(path, format, 6, Rate, 1000, [&](int c, std::size_t) { return level[c]; }));
        std::string error;
        auto clip = eng::AudioClip::fromFile(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_NEAR(clip->sample(500, 0), left, 1e-5);
        EXPECT_NEAR(clip->sample(500, 1), right, 1e-5);
    }
}

TEST(SoundFile, OtherRatesAreResampledToTheMixRate) {
    test::TempDir tmp;
    for (int rate : {44100, 22050, 96000}) {
        SCOPED_TRACE(rate);
        const std::string path = tmp.file("tone" + std::to_string(rate) + ".wav");
        // Half a second at the file's own rate: 22050 frames at 44100 Hz, 11025 at 22050 Hz.
        const std::size_t frames = static_cast<std::size_t>(rate) / 2;
        ASSERT_TRUE(writeSound(path, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, rate, frames,
                               [&](int, std::size_t i) { return float(0.5 * std::sin(2 * Pi * 1000.0 * i / rate)); }));
        std::string error;
        auto clip = eng::AudioClip::fromFile(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate(), Rate);
        // The resampled length may be off by up to two frames of the source.
        EXPECT_NEAR(clip->length(), 0.5, 2.0 / rate);
        double worst = 0;
        // Four frames at each end are left out, where a resampler has no neighbours beyond the
        // edge. Adding to i instead of subtracting from the unsigned count avoids a wrap on a very
        // short clip.
        for (std::size_t i = 4; i + 4 < clip->frames(); ++i)
            worst = std::max(worst, std::abs(clip->sample(i, 0) - 0.5 * std::sin(2 * Pi * 1000.0 * i / Rate)));
        EXPECT_LT(worst, 0.01);
    }
}

TEST(SoundFile, BadFilesAreRefusedWithTheNameAndTheReason) {
    test::TempDir tmp;
    const std::string wav = tmp.file("good.wav"), ogg = tmp.file("good.ogg"), flac = tmp.file("good.flac");
    ASSERT_TRUE(writeSound(wav, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, Rate, 4800));
    ASSERT_TRUE(writeSound(ogg, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, Rate, 48000));
    ASSERT_TRUE(writeSound(flac, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, Rate, 48000));
    // The contents are good in these three copies; only the extension is wrong or unknown, so the
    // refusal has to come from comparing or reading the name.
    std::filesystem::copy_file(ogg, tmp.file("renamed.wav"));
    std::filesystem::copy_file(wav, tmp.file("renamed.flac"));
    std::filesystem::copy_file(wav, tmp.file("sound.mp3"));
    writeBytes(tmp.file("empty.wav"), {}, 0);
    writeBytes(tmp.file("text.ogg"), {'h', 'e', 'l', 'l', 'o'}, 5);
    for (const std::string& good : {wav, ogg, flac}) {
        auto bytes = bytesOf(good);
        // Keeps the first two thirds of the bytes and the right extension, giving cut.wav, cut.ogg
        // and cut.flac, which begin like good files.
        writeBytes(tmp.file("cut" + std::filesystem::path(good).extension().string()), bytes, bytes.size() * 2 / 3);
    }
    struct Case {
        const char* file;
        const char* reason;
    } cases[] = {
        {"renamed.wav", "not what its extension .wav says"},
        {"renamed.flac", "not what its extension .flac says"},
        {"sound.mp3", "unknown sound file type"},
        {"empty.wav", ""},
        {"text.ogg", ""},
        {"cut.wav", "truncated"},
        {"cut.ogg", ""},
        {"cut.flac", "truncated"},
        {"missing.wav", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        EXPECT_FALSE(eng::AudioClip::fromFile(tmp.file(c.file), error));
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the path and a colon.
        EXPECT_EQ(error.rfind(tmp.file(c.file) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A file long enough to be streamed is checked as thoroughly.
        error.clear();
        EXPECT_FALSE(eng::AudioClip::fromSoundFile(tmp.file(c.file), error, 0.01)) << error;
    }

    // Every prefix of a WAV file is refused, never a crash or a short clip.
    auto bytes = bytesOf(wav);
    // Steps of 97 bytes end inside the header, between samples and in the middle of one, since a
    // stereo 16-bit frame is 4 bytes. The first prefix is empty, and n stays below the size, so
    // the good file itself is not tried.
    for (std::size_t n = 0; n < bytes.size(); n += 97) {
        writeBytes(tmp.file("prefix.wav"), bytes, n);
        std::string error;
        EXPECT_FALSE(eng::AudioClip::fromFile(tmp.file("prefix.wav"), error)) << n;
    }
}

TEST(SoundFile, AStreamReadsWhatAWholeDecodeReads) {
    test::TempDir tmp;
    for (const char* name : {"music.ogg", "music44.flac", "six.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = tmp.file(name);
        // The three files differ in what the stream has to do on the way: plain decoding,
        // resampling from 44100 Hz, and mixing six channels down.
        const bool at44 = std::string(name).find("44") != std::string::npos;
        const int channels = std::string(name).starts_with("six") ? 6 : 2;
        const int format = std::string(name).ends_with(".ogg")    ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                           : std::string(name).ends_with(".flac") ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                                                                  : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        ASSERT_TRUE(writeSound(path, format, channels, at44 ? 44100 : Rate, 30000));
        std::string error;
        auto whole = eng::AudioClip::fromSoundFile(path, error);
        auto streamed = eng::AudioClip::fromSoundFile(path, error, 0.1);
        ASSERT_TRUE(whole && streamed) << error;
        EXPECT_TRUE(streamed->streamed());
        // A streamed clip holds no samples in memory; they come only through a reader.
        EXPECT_TRUE(streamed->floatSamples().empty());
        EXPECT_EQ(streamed->frames(), whole->frames());
        EXPECT_EQ(streamed->channels(), whole->channels());
        auto reader = streamed->openStream(error);
        ASSERT_TRUE(reader) << error;
        // Odd block sizes and a seek back: the frames are the same as the whole decode's.
        std::vector<float> got;
        // Room for 777 stereo frames. The six-channel file is stereo by now too, so two samples
        // per frame holds for each of the names.
        std::vector<float> block(777 * 2);
        // The block size follows from the samples read so far: 333 frames give 666 samples, and
        // 666 % 444 = 222 makes the next block 555 frames. It stays at or below 776, so it fits
        // the buffer. A read of 0 frames is the end.
        for (std::size_t n; (n = reader->read(block.data(), 333 + got.size() % 444)) > 0;)
            got.insert(got.end(), block.begin(), block.begin() + n * 2);
        EXPECT_EQ(got, whole->floatSamples());
        // The reader has run to its end, so this is a seek backwards, to a third of the clip.
        const std::size_t at = whole->frames() / 3;
        ASSERT_TRUE(reader->seek(at));
        ASSERT_EQ(reader->read(block.data(), 777), 777u);
        for (std::size_t i = 0; i < 777 * 2; ++i) ASSERT_NEAR(block[i], whole->floatSamples()[at * 2 + i], 1e-6) << i;
    }
}

TEST(SoundFile, TheNullMixPlaysAStreamedClipAsItPlaysADecodedOne) {
    test::TempDir tmp;
    const std::string path = tmp.file("loop.flac");
    // 9000 frames at 44100 Hz are about 0.2 s: above the 0.01 s threshold used for the streamed
    // copy, and the stream has to resample too.
    ASSERT_TRUE(writeSound(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 9000));
    std::string error;
    auto whole = eng::AudioClip::fromSoundFile(path, error);
    auto streamed = eng::AudioClip::fromSoundFile(path, error, 0.01);
    ASSERT_TRUE(whole && streamed) << error;
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        // Each clip gets a device of its own, so the two mixes can be compared whole and neither
        // voice is heard in the other's output.
        eng::NullAudioDevice a, b;
        eng::AudioVoice va, vb;
        a.attach(va);
        b.attach(vb);
        va.setClip(whole);
        vb.setClip(streamed);
        for (eng::AudioVoice* v : {&va, &vb}) {
            v->setLoop(loop);
            v->setPitch(1.3f);
            v->play();
        }
        std::vector<float> outA(2 * 800), outB(2 * 800);
        // Past the end of the clip: a loop wraps, a one-shot stops.
        for (int frame = 0; frame < 20; ++frame) {
            // The mix is taken first and the clock then moves by the same 800 frames. Both sides
            // go through identical steps, so the buffers must be equal to the last bit, also at a
            // pitch of 1.3, where reads fall between samples.
            a.mixInto(outA.data(), 800);
            b.mixInto(outB.data(), 800);
            ASSERT_EQ(outA, outB) << frame;
            if (frame == 7) {  // a seek
                va.setTime(0.05);
                vb.setTime(0.05);
            }
            a.update(800.0f / Rate);
            b.update(800.0f / Rate);
        }
        EXPECT_EQ(vb.isPlaying(), loop);
    }
}

TEST(SoundFile, OpenALStreamsAFileClipToItsEnd) {
    test::TempDir tmp;
    const std::string path = tmp.file("song.ogg");
    ASSERT_TRUE(writeSound(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 44100 / 2));
    std::string error;
    auto clip = eng::AudioClip::fromSoundFile(path, error, 0.1);
    ASSERT_TRUE(clip && clip->streamed()) << error;
    eng::AudioDeviceOptions options;
    auto device = eng::OpenALAudioDevice::createLoopback(Rate, options, error);
    ASSERT_TRUE(device) << error;
    eng::AudioVoice voice;
    device->attach(voice);
    voice.setClip(clip);
    voice.play();
    std::vector<float> out(2 * 960);
    double loudest = 0;
    // The song lasts 0.5 s, about 25 frames of 0.02 s; the limit of 45 stops the loop if the voice
    // never ends.
    for (int frame = 0; frame < 45 && voice.isPlaying(); ++frame) {
        device->update(0.02f);
        device->renderLoopback(out.data(), 960);
        for (float s : out) loudest = std::max(loudest, double(std::abs(s)));
    }
    EXPECT_GT(loudest, 0.2);
    EXPECT_TRUE(voice.hasEnded());
    // The voice's clock has ended, but OpenAL may still have queued sound. Another 0.1 s lets it
    // finish, after which its source must have been given back.
    for (int frame = 0; frame < 5; ++frame) {
        device->update(0.02f);
        device->renderLoopback(out.data(), 960);
    }
    EXPECT_EQ(device->sourcesInUse(), 0u);
}

}  // namespace

namespace {

// The file of a streamed clip changes under it (cut short, or emptied) while it loops: both back
// ends play what there is, or silence, and never hang.
TEST(SoundFile, AStreamedFileCutShortWhilePlayingNeitherHangsNorCrashes) {
    test::TempDir tmp;
    // This is the number of a case, not a count of bytes; the sizes are worked out where the file
    // is cut.
    for (std::size_t keep : {std::size_t(0), std::size_t(1), std::size_t(2)}) {
        SCOPED_TRACE(keep);
        const std::string path = tmp.file("loop.wav");
        // Written anew in each round, because the round before left the file cut.
        ASSERT_TRUE(writeSound(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, Rate, Rate / 2));
        std::string error;
        auto clip = eng::AudioClip::fromSoundFile(path, error, 0.1);
        ASSERT_TRUE(clip) << error;
        auto device = eng::OpenALAudioDevice::createLoopback(Rate, eng::AudioDeviceOptions{}, error);
        ASSERT_TRUE(device) << error;
        eng::NullAudioDevice null;
        eng::AudioVoice a, b;
        device->attach(a);
        null.attach(b);
        for (eng::AudioVoice* v : {&a, &b}) {
            // Both voices share the one clip, so a single change to the file reaches both back
            // ends.
            v->setClip(clip);
            v->setLoop(true);
            v->play();
        }
        std::vector<float> out(2 * 960);
        // 40 frames are 0.8 s and the loop is 0.5 s long, so after the cut at 0.1 s playback runs
        // into the lost part and also wraps round to the start.
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 5) {
                // Under the open readers: 0 emptied; 1 the header and a few frames; 2 half of it.
                auto bytes = bytesOf(path);
                writeBytes(path, bytes, keep == 0 ? 0 : keep == 2 ? bytes.size() / 2 : 60);
            }
            device->update(0.02f);
            device->renderLoopback(out.data(), 960);
            null.update(0.02f);
            null.mixInto(out.data(), 960);
        }
        // A looping voice has no end of its own, so losing the data must not stop it.
        EXPECT_TRUE(a.isPlaying());
        EXPECT_TRUE(b.isPlaying());
    }
}

}  // namespace

namespace {

// A named pipe that feeds a file's bytes to whoever opens it: libsndfile can neither seek in it
// nor, for Ogg, tell its length before the end.
class PipeOf {
public:
    // Makes the pipe and starts the thread that fills it. If the pipe cannot be made, the test is
    // marked failed and no thread starts, which the destructor allows for.
    PipeOf(const std::string& pipe, const std::string& file) : pipe_(pipe) {
        if (mkfifo(pipe.c_str(), 0600) != 0) {
            ADD_FAILURE() << "mkfifo " << pipe;
            return;
        }
        // The file is read here, before the thread starts, and the thread owns the bytes. It also
        // uses this object's path, so the object must outlive it; the join in the destructor sees
        // to that.
        writer_ = std::thread([this, bytes = bytesOf(file)] {
            // A reader that stops early makes the write fail here instead of ending the process.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            // The mask holds for this thread only; the rest of the test process keeps its handling
            // of the signal.
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            // Opening for writing blocks until someone opens the pipe for reading, which is why it
            // cannot be done on the test's own thread.
            int fd = ::open(pipe_.c_str(), O_WRONLY);
            for (std::size_t at = 0; fd >= 0 && at < bytes.size();) {
                // A pipe may take only part of what is offered, so the loop goes on from the bytes
                // accepted; an error, such as the reader having gone, ends it.
                ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
            // Closing the only writing end is what tells the reader that the sound is over.
            if (fd >= 0) ::close(fd);
        });
    }
    ~PipeOf() {
        if (!writer_.joinable()) return;
        // If nobody opened it, a reader of our own lets the writer's open return; with no reader
        // left, its writes then fail and it ends.
        int fd = ::open(pipe_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        writer_.join();
    }
    PipeOf(const PipeOf&) = delete;
    PipeOf& operator=(const PipeOf&) = delete;

private:
    // Declared before the thread, so the path exists before the thread that reads it can start.
    std::string pipe_;
    std::thread writer_;
};

TEST(SoundFile, ASoundThroughAPipeReadsAsFromTheFile) {
    struct Case {
        const char* file;
        int format;
        int rate;
    } cases[] = {
        // Ogg in a pipe has no known length (at 22050 Hz its resampled count was once out of range).
        {"short.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 22050},
        {"short48.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, Rate},
        // WAV declares its length, but the pipe cannot seek to check its last frame.
        {"short.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, Rate},
    };
    test::TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The pipe's name keeps the file's extension, since the engine checks the contents against
        // it.
        const std::string path = tmp.file(c.file), pipe = tmp.file(std::string("pipe_") + c.file);
        ASSERT_TRUE(writeSound(path, c.format, 1, c.rate, static_cast<std::size_t>(c.rate) * 3 / 2));
        std::string error;
        auto fromFile = eng::AudioClip::fromSoundFile(path, error);
        ASSERT_TRUE(fromFile) << error;
        // The bytes are sent once, to one opening. The feed is made anew in each round and joined
        // at its end.
        PipeOf feed(pipe, path);
        auto fromPipe = eng::AudioClip::fromSoundFile(pipe, error);
        ASSERT_TRUE(fromPipe) << error;
        EXPECT_FALSE(fromPipe->streamed());
        EXPECT_EQ(fromPipe->format(), fromFile->format());
        ASSERT_EQ(fromPipe->frames(), fromFile->frames());
        // Equality is exact, even for Vorbis: the same bytes go through the same decoder, so only
        // the way they arrive differs.
        for (std::size_t i = 0; i < fromFile->frames(); ++i) ASSERT_EQ(fromPipe->sample(i, 0), fromFile->sample(i, 0)) << i;
    }
}

TEST(SoundFile, ALongSoundThroughAPipeIsRefusedWithTheReason) {
    // Long enough to be streamed, which takes a reader that can seek; known length or not.
    test::TempDir tmp;
    for (const char* name : {"long.ogg", "long.wav"}) {
        SCOPED_TRACE(name);
        const std::string path = tmp.file(name), pipe = tmp.file(std::string("pipe_") + name);
        const int format = std::string(name).ends_with(".ogg") ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        // 3 s of sound against the threshold of 2 s below, so the clip would have to be streamed.
        ASSERT_TRUE(writeSound(path, format, 1, 22050, 22050 * 3));
        // The refusal may leave most of the bytes unread; the writer's next write then fails and
        // its thread can be joined.
        PipeOf feed(pipe, path);
        std::string error;
        EXPECT_FALSE(eng::AudioClip::fromSoundFile(pipe, error, 2.0));
        EXPECT_EQ(error.rfind(pipe + ": ", 0), 0u) << error;
        EXPECT_NE(error.find("cannot seek"), std::string::npos) << error;
    }
}

}  // namespace
