/*
 * Turns raw samples, sound files and synthesiser descriptions into clips, and renders an on-demand
 * description once, for whichever caller needs its samples first. Sound files below the streaming
 * length are decoded into one vector; longer ones keep only a path and a shape, and openStream()
 * makes a new reader for each request. An on-demand clip moves through the stages of Render under
 * its mutex, and the thread that sets Running does the work. ready_ is set after the samples and
 * the error are in place, so a reader that sees it true needs no lock.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioRenderPool.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/SoundFile.h"

namespace eng {

// A render on demand: the description until it is rendered, and who is doing it.
struct AudioClip::Render {
    // Stages only move forward. A background render goes through all four, while a reader that
    // needs the samples at once takes Waiting or Queued straight to Running.
    enum class Stage { Waiting, Queued, Running, Done };
    // Guards stage. The description is read without it during the render, which works because only
    // the thread that set Running touches it then.
    std::mutex mutex;
    std::condition_variable done;
    Stage stage = Stage::Waiting;
    // Replaced by a null value after the render, which frees it; nothing may read it once stage is
    // Done.
    nlohmann::json description;
    // Written before ready_ becomes true and not changed after that, so renderError() can hand out
    // a reference without locking.
    std::string error;
};

AudioClip::AudioClip() = default;
// Defined here rather than in the header because destroying the unique_ptr to Render needs the
// complete type.
AudioClip::~AudioClip() = default;

namespace {

// Counts from 1, so no clip made by a factory has the id 0 that a fresh object starts with. The
// counter is atomic, so factories running on several threads still get distinct ids.
std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// Folds only the ASCII capitals of s, so the suffix must be given in lower case: "A.JSON" matches
// ".json".
bool endsWith(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char c = s[s.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

// Sound files are small; anything this big is a mistake rather than a sound.
constexpr long MaxSoundFileBytes = 256L * 1024 * 1024;

// Finds the size by seeking to the end and back, so the path must be seekable. An empty file
// succeeds with no bytes; readSynthFile() then rejects it as invalid JSON.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot open (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(f) : -1;
    ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (!ok) {
        error = path + ": cannot read (not a regular file?)";
    } else if (size > MaxSoundFileBytes) {
        error = path + ": file too large for a sound (" + std::to_string(size) + " bytes)";
        ok = false;
    } else {
        bytes.resize(static_cast<std::size_t>(size));
        if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
            error = path + ": read error";
            ok = false;
        }
    }
    // Each branch above falls through to here instead of returning, so the handle is closed on
    // failure too.
    std::fclose(f);
    return ok;
}

constexpr std::size_t DecodeBlockFrames = 4096;

// A float sample read from a file of 16-bit (or narrower) integers back to the integer it was:
// libsndfile scales them by 1/32768, so this is exact.
std::int16_t toInt16(float v) {
    // Full scale needs the clamp: 1.0 scales to 32768, one more than an int16 holds, and becomes
    // 32767, while 0.5 gives exactly 16384.
    return static_cast<std::int16_t>(std::clamp(std::lrint(v * 32768.0f), -32768L, 32767L));
}

// Reads up to `limit` frames from the file's position onto the end of `out`, in blocks (so a
// 16-bit file never sits in memory as floats); returns the frames read.
template <class Sample>
std::size_t decode(SoundFile& file, std::size_t limit, std::vector<Sample>& out) {
    const auto channels = static_cast<std::size_t>(file.channels());
    // Reserves for the smaller of limit and file length, so a short file does not allocate for the
    // whole limit.
    if (file.lengthKnown()) out.reserve(std::min(limit, file.frames()) * channels);
    std::vector<float> block(DecodeBlockFrames * channels);
    std::size_t total = 0;
    while (total < limit) {
        // The last request shrinks so that total never passes limit: 10000 frames are read as
        // 4096, 4096 and 1808.
        const std::size_t n = file.read(block.data(), std::min(DecodeBlockFrames, limit - total));
        if (n == 0) break;
        if constexpr (std::is_same_v<Sample, float>) {
            out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n * channels));
        } else {
            for (std::size_t i = 0; i < n * channels; ++i) out.push_back(toInt16(block[i]));
        }
        total += n;
    }
    return total;
}

}  // namespace

// The channel test must come first, since the last test divides by channels and 0 would be
// undefined. Stereo with 5 samples fails there, as the fifth has no partner. Both ends of the rate
// range, 1000 and 384000 Hz, are accepted.
bool AudioClip::checkShape(const std::string& name, int channels, int sampleRate, std::size_t samples,
                           std::string& error) {
    if (channels != 1 && channels != 2) {
        error = name + ": unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
        return false;
    }
    if (sampleRate < 1000 || sampleRate > 384000) {
        error = name + ": unsupported sample rate " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    if (samples == 0) {
        error = name + ": has no samples";
        return false;
    }
    if (samples % static_cast<std::size_t>(channels) != 0) {
        error = name + ": sample count is not a whole number of frames";
        return false;
    }
    return true;
}

AudioClip::Ptr AudioClip::fromSamples(std::string name, int channels, int sampleRate, std::vector<float> samples,
                                      std::string& error) {
    if (!checkShape(name, channels, sampleRate, samples.size(), error)) return nullptr;
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;  // one NaN would poison every filter and mix it reaches
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    // A frame is one sample per channel: 96000 stereo samples make 48000 frames. checkShape() has
    // already ruled out a remainder.
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    clip->format_ = SampleFormat::Float32;
    clip->float_ = std::move(samples);
    clip->id_ = nextClipId();
    return clip;
}

// Same steps as the float version without the finite check, since every int16 value is a valid
// sample.
AudioClip::Ptr AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                      std::vector<std::int16_t> samples, std::string& error) {
    if (!checkShape(name, channels, sampleRate, samples.size(), error)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    clip->format_ = SampleFormat::Int16;
    clip->int16_ = std::move(samples);
    clip->id_ = nextClipId();
    return clip;
}

// Takes one of three ways. A known length at or above the threshold is streamed, a known shorter
// one is decoded whole, and an unknown length is decoded up to the threshold to find out which
// applies. At 48000 Hz and 10 seconds the threshold is 480000 frames, and a sound of exactly that
// length is streamed.
AudioClip::Ptr AudioClip::fromSoundFile(const std::string& path, std::string& error, double streamSeconds) {
    SoundFile file;
    if (!file.open(path, MixRate, error)) return nullptr;
    // Sounds at least this long are streamed from the file instead of held in memory.
    const auto streamFrames = static_cast<std::size_t>(std::ceil(streamSeconds * file.sampleRate()));
    // Only one of the two vectors is ever filled. Keeping 16-bit sources as integers takes half
    // the memory of floats.
    const bool asInt16 = file.readsInt16();
    std::vector<std::int16_t> int16;
    std::vector<float> floats;
    // Moves the filled vector into the clip, so it may be called only once, after decoding has
    // finished.
    auto decoded = [&] {
        return asInt16 ? fromSamples(path, file.channels(), file.sampleRate(), std::move(int16), error)
                       : fromSamples(path, file.channels(), file.sampleRate(), std::move(floats), error);
    };

    if (file.lengthKnown()) {
        const std::size_t frames = file.frames();
        if (frames >= streamFrames) {
            if (!file.checkComplete(error)) return nullptr;
            return streamedClip(path, file, frames);
        }
        const std::size_t got = asInt16 ? decode(file, frames, int16) : decode(file, frames, floats);
        // The file announced more frames than it could deliver. Failing here keeps a cut-off sound
        // from passing as a shorter one.
        if (got < frames) {
            error = path + ": truncated (" + std::to_string(got) + " of " + std::to_string(frames) + " frames decode)";
            return nullptr;
        }
        if (!file.checkHeader(error)) return nullptr;
        return decoded();
    }

    // A length libsndfile cannot tell (a pipe): read to the end, under the same limit. A short
    // sound is kept; a long one must be streamed, which takes a reader that can go back.
    const std::size_t got = asInt16 ? decode(file, streamFrames, int16) : decode(file, streamFrames, floats);
    if (got == 0) {
        error = path + ": has no samples";
        return nullptr;
    }
    if (got < streamFrames) return decoded();
    if (!file.seekable()) {
        error = path + ": of unknown length and at least " + std::to_string(streamSeconds) +
                " s long, so it would be streamed, but its reader cannot seek back (a pipe?)";
        return nullptr;
    }
    // Drops the frames decoded so far, up to the whole threshold, before the rest is read; a
    // streamed clip holds no samples.
    int16 = {};
    floats = {};
    // Starts from the frames already decoded, because the reader stands just after them; the loop
    // below only counts the rest.
    std::size_t frames = got;
    std::vector<float> skip(DecodeBlockFrames * static_cast<std::size_t>(file.channels()));
    while (std::size_t n = file.read(skip.data(), DecodeBlockFrames)) frames += n;
    if (!file.seek(0)) {
        error = path + ": cannot seek back to its start after reading it through";
        return nullptr;
    }
    return streamedClip(path, file, frames);
}

// Copies only the shape from the reader and does not keep it. Setting path_ is what makes
// streamed() true, and ready_ stays true because there is nothing to render.
AudioClip::Ptr AudioClip::streamedClip(const std::string& path, const SoundFile& file, std::size_t frames) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = path;
    clip->path_ = path;
    clip->channels_ = file.channels();
    clip->sampleRate_ = file.sampleRate();
    clip->frames_ = frames;
    clip->format_ = SampleFormat::Float32;
    clip->id_ = nextClipId();
    return clip;
}

std::unique_ptr<SoundFile> AudioClip::openStream(std::string& error) const {
    if (!streamed()) {
        error = name_ + ": not a streamed clip";
        return nullptr;
    }
    auto file = std::make_unique<SoundFile>();
    // Passes the clip's own rate, so that the reader's frames are on the same scale as frames().
    if (!file->open(path_, sampleRate_, error)) return nullptr;
    return file;
}

bool AudioClip::readSynthFile(const std::string& path, nlohmann::json& description, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // tested below.
    description = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (description.is_discarded()) {
        error = path + ": not valid JSON";
        return false;
    }
    return true;
}

AudioClip::Ptr AudioClip::fromFile(const std::string& path, std::string& error) {
    if (!endsWith(path, ".json")) return fromSoundFile(path, error);
    nlohmann::json description;
    if (!readSynthFile(path, description, error)) return nullptr;
    return fromSynth(description, error, path);
}

}  // namespace eng

namespace eng {

// Checks the description now, so mistakes surface at load, and takes the frame count from that
// check. The count is binding: renderNow() fits its output to it.
AudioClip::Ptr AudioClip::fromSynthOnDemand(nlohmann::json description, std::string& error, const std::string& name) {
    SynthShape shape;
    std::string why;
    if (!AudioSynth::check(description, why, &shape)) {
        error = name + ": " + why;
        return nullptr;
    }
    if (!checkShape(name, 1, shape.sampleRate, shape.frames, error)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name;
    clip->channels_ = 1;
    clip->sampleRate_ = shape.sampleRate;
    clip->frames_ = shape.frames;
    clip->format_ = SampleFormat::Float32;
    clip->id_ = nextClipId();
    clip->render_ = std::make_unique<Render>();
    clip->render_->description = std::move(description);
    // Relaxed is enough, as no other thread can see the clip before it is returned.
    clip->ready_.store(false, std::memory_order_relaxed);
    return clip;
}

void AudioClip::prepareSamples() const {
    if (samplesReady()) return;
    {
        std::lock_guard lock(render_->mutex);
        // Anything past Waiting means a render is queued, running or done, so repeated calls post
        // one job at most.
        if (render_->stage != Render::Stage::Waiting) return;
        render_->stage = Render::Stage::Queued;
    }
    // The job holds a weak pointer, so a queued render does not keep a dropped clip alive. Once
    // locked, the shared pointer keeps it alive until the render ends.
    AudioRenderPool::post([weak = weak_from_this()] {
        std::shared_ptr<const AudioClip> clip = weak.lock();
        if (!clip) return;  // nobody holds it any more
        {
            std::lock_guard lock(clip->render_->mutex);
            if (clip->render_->stage != Render::Stage::Queued) return;  // a reader got there first
            clip->render_->stage = Render::Stage::Running;
        }
        clip->renderNow();
    });
}

void AudioClip::waitForSamples() const {
    if (samplesReady()) return;
    std::unique_lock lock(render_->mutex);
    if (render_->stage == Render::Stage::Waiting || render_->stage == Render::Stage::Queued) {
        // Takes over a queued job too, rather than waiting for the pool to reach it; that job
        // later finds the stage changed and returns.
        render_->stage = Render::Stage::Running;
        // renderNow() locks the same mutex, which is not recursive, so holding it here would
        // deadlock.
        lock.unlock();
        renderNow();
        return;
    }
    render_->done.wait(lock, [this] { return render_->stage == Render::Stage::Done; });
}

// The caller must have set Running first; that makes it the only thread here for this clip.
void AudioClip::renderNow() const {
    SynthOutput out;
    std::string why;
    const bool ok = AudioSynth::render(render_->description, out, why);
    // The promised length whatever happened, so a reader can never run past the samples.
    if (!ok) out.samples.clear();
    // Pads a short result with silence and cuts a long one; a failed render becomes silence
    // throughout.
    out.samples.resize(frames_, 0.0f);
    // Only this render writes the samples, once, before ready_ lets anyone read them (the clip
    // was made non-const by its factory).
    const_cast<AudioClip*>(this)->float_ = std::move(out.samples);
    {
        std::lock_guard lock(render_->mutex);
        if (!ok) render_->error = name_ + ": " + why;
        render_->description = nlohmann::json();
        render_->stage = Render::Stage::Done;
        // The release store pairs with the acquire load in samplesReady(), making float_ and error
        // visible to a thread that sees true. It must stay after both writes.
        ready_.store(true, std::memory_order_release);
    }
    render_->done.notify_all();
}

const std::string& AudioClip::renderError() const {
    static const std::string none;
    // Gives the shared empty string until the render is over, so error is not read while it may
    // still be written.
    return render_ && samplesReady() ? render_->error : none;
}

}  // namespace eng
