#pragma once
// A sound clip: immutable PCM samples (mono or stereo, 16-bit integer or 32-bit float) at one
// sample rate, or a long sound file (music) that is streamed from the disk while it plays: then
// the clip holds only its shape and each player opens its own reader (openStream()).
// Clips are shared between voices through std::shared_ptr<const AudioClip>.
//
// A synthesised clip may be rendered on demand (fromSynthOnDemand): its shape and length are
// known at once, so voices play it by the clock before its samples exist; the samples are made
// on first access, or earlier on a background thread when a back end asks (prepareSamples()).
//
// Loading never throws and never crashes on bad input: every factory returns null and fills
// `error` with a message that names the file (or the clip) and the reason.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class SoundFile;

enum class SampleFormat { Int16, Float32 };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    using Ptr = std::shared_ptr<const AudioClip>;
    ~AudioClip();

    // Interleaved samples; channels 1 or 2, a sample count that is a whole number of frames and
    // at least one frame. Non-finite float samples become 0.
    static Ptr fromSamples(std::string name, int channels, int sampleRate, std::vector<float> samples,
                           std::string& error);
    static Ptr fromSamples(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples,
                           std::string& error);

    // A sound file (.wav, .ogg, .flac: see SoundFile) at MixRate. Files of at least
    // StreamSeconds become streamed clips, checked to be complete but not decoded; shorter
    // ones are decoded whole.
    static Ptr fromSoundFile(const std::string& path, std::string& error, double streamSeconds = StreamSeconds);

    // A synthesiser description (see engine/audio/README.md); `name` prefixes error messages.
    static Ptr fromSynth(const nlohmann::json& description, std::string& error, const std::string& name = "synth");
    // The same clip, checked now and rendered when its samples are first needed.
    static Ptr fromSynthOnDemand(nlohmann::json description, std::string& error, const std::string& name = "synth");

    // Reads a synthesiser description file as JSON (not yet checked as a description).
    static bool readSynthFile(const std::string& path, nlohmann::json& description, std::string& error);

    // A sound file from content: ".json" as a synthesiser description, else fromSoundFile.
    static Ptr fromFile(const std::string& path, std::string& error);

    // The rate the mixers run at; sound files at other rates are resampled to it as they are read.
    static constexpr int MixRate = 48000;
    // Sound files at least this long (music) are streamed rather than decoded at load.
    static constexpr double StreamSeconds = 10.0;

    // Streamed clips: the file, and a reader of it positioned at frame 0 (null with `error`
    // when the file cannot be opened any more).
    bool streamed() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    std::unique_ptr<SoundFile> openStream(std::string& error) const;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    // Seconds: frames / sample rate.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    SampleFormat format() const { return format_; }
    // Exactly one of these holds the interleaved samples, as format() says (neither for a
    // streamed clip). A clip rendered on demand renders first (or waits for its render).
    const std::vector<std::int16_t>& int16Samples() const {
        if (!samplesReady()) waitForSamples();
        return int16_;
    }
    const std::vector<float>& floatSamples() const {
        if (!samplesReady()) waitForSamples();
        return float_;
    }
    // One sample as a float in about -1..1 (a clip with samples: not a streamed one).
    float sample(std::size_t frame, int channel) const {
        if (!samplesReady()) waitForSamples();
        std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
        return format_ == SampleFormat::Float32 ? float_[i] : int16_[i] * (1.0f / 32768.0f);
    }

    // Clips rendered on demand: whether the samples exist yet (always true for other clips).
    bool samplesReady() const { return ready_.load(std::memory_order_acquire); }
    // Queues the render on the background threads (once; nothing when ready or under way).
    void prepareSamples() const;
    // Renders on this thread, or waits for the background render under way.
    void waitForSamples() const;
    // Why a render on demand failed (the clip then holds silence of its length); else empty.
    // Read it once samplesReady() is true.
    const std::string& renderError() const;
    // Unique per clip for the life of the process (back ends key their buffers on it).
    std::uint64_t id() const { return id_; }

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    struct Render;

    AudioClip();
    // The render itself, on whichever thread got to it first.
    void renderNow() const;
    // A clip streamed from `file`'s path, of `frames` frames at its output shape.
    static Ptr streamedClip(const std::string& path, const SoundFile& file, std::size_t frames);
    static bool checkShape(const std::string& name, int channels, int sampleRate, std::size_t samples,
                           std::string& error);

    std::string name_;
    std::string path_;  // streamed clips only
    int channels_ = 1;
    int sampleRate_ = 44100;
    std::size_t frames_ = 0;
    SampleFormat format_ = SampleFormat::Int16;
    std::vector<std::int16_t> int16_;
    std::vector<float> float_;
    std::uint64_t id_ = 0;
    mutable std::atomic<bool> ready_{true};
    std::unique_ptr<Render> render_;  // clips rendered on demand: the description and its progress
};

}  // namespace eng
