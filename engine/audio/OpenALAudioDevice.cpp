/*
 * Plays the attached voices through OpenAL sources, on an output device or on a loopback device
 * that renders into memory. Each voice has a channel at the same index, and present() runs sync()
 * on every pair: the voice's state picks play, pause, drain or stop, a changed jumpCount()
 * restarts the source, and the settings are applied after that. Short clips share one buffer per
 * clip, while long or file-streamed ones cycle through a few small buffers per voice. Sources come
 * from a pool and return to it when a voice falls silent.
 */
#include "engine/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// A full queue is 4 × 4096 = 16384 frames, about 0.34 s at 48000 Hz and pitch 1. A longer gap
// between calls to present() starves the source, and pitch 2 halves that time.
constexpr int StreamBufferCount = 4;
constexpr std::size_t StreamChunkFrames = 4096;
// OpenAL Soft's EFX low-pass is a shelf whose high-frequency gain applies at this frequency.
constexpr float EfxReferenceHz = 5000.0f;
// Once this many sources exist, acquireSource() can only hand out released ones.
constexpr std::size_t MaxSources = 255;

// The EFX functions are looked up at run time. load() succeeds only with all four, so the other
// code can test one flag instead of each pointer.
struct EfxFunctions {
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

    bool load() {
        genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        return genFilters && deleteFilters && filteri && filterf;
    }
};

// The position and buffers of a voice that is fed piece by piece. The buffers stay with the
// channel when its source is released, so a later restart uses them again; destroyChannel()
// deletes them.
struct Stream {
    ALuint buffers[StreamBufferCount] = {};
    bool allocated = false;
    std::size_t nextFrame = 0;  // the next clip frame to queue
    bool finished = false;      // a non-looping clip has been queued to its end
    // One per audio channel, since each filter carries the history of its own side.
    AudioBiquad filter[2];
    AudioLowPass filterSettings;
    bool filterActive = false;
    // A clip streamed from its file: this voice's reader of it.
    std::unique_ptr<SoundFile> file;
    // The clip that file reads, so a seek within the same clip keeps the open reader.
    std::uint64_t fileClipId = 0;
};

// What the device keeps per attached voice, in the same order as the voices.
struct Channel {
    ALuint source = 0;
    bool hasSource = false;
    // The voice's jumpCount() as last handled; a difference means it has started, sought or
    // changed clip since.
    std::uint64_t appliedJumps = ~std::uint64_t{0};
    std::uint64_t clipId = 0;
    // The last command given to the source and not its real state. A source that has played to its
    // end still says Playing here, which lets sync() tell a sound to be drained from one that
    // never started.
    enum class Applied { None, Playing, Paused } applied = Applied::None;
    bool streaming = false;
    Stream stream;
    ALuint efxFilter = 0;
    bool efxAttached = false;
    AudioLowPass efxSettings;
};

ALenum formatFor(int channels, bool asFloat) {
    if (asFloat) return channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, OpenAL Soft and the ALSA library it opens each print what failed (ten
// lines) before our own line says the game runs silent. Both stay quiet unless the user asks
// for OpenAL Soft's messages (ALSOFT_LOGLEVEL set): then ALSA's are shown as well.
class QuietLibraries {
public:
    QuietLibraries() {
        // Static, so the answer is settled on first use; a second device would otherwise take the
        // 0 set below for the user's own setting.
        static const bool userAsked = std::getenv("ALSOFT_LOGLEVEL") != nullptr;  // before we set it
        quiet_ = !userAsked;
        if (!quiet_) return;
        // Read once, at OpenAL Soft's first call: 0 is no log at all.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        snd_lib_error_set_handler(ignoreAlsaMessage);
    }
    ~QuietLibraries() {
        if (quiet_) snd_lib_error_set_handler(nullptr);  // ALSA's own handler again
    }
    // A copy's destructor would put ALSA's handler back while the original still relies on the
    // quiet one.
    QuietLibraries(const QuietLibraries&) = delete;
    QuietLibraries& operator=(const QuietLibraries&) = delete;

private:
    bool quiet_ = false;
};

// Clamping comes first, because filtered samples can pass 1.0 and would not fit the cast. The
// scale is 32767 both ways: -1.0 gives -32767 and 0.25 gives 8192.
std::int16_t toInt16(float v) {
    float c = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<std::int16_t>(std::lrint(c));
}

}  // namespace

// Owns the device, the context and what is made in it. The destructor copes with a half-built
// object, so the create functions can simply return when a step fails.
struct OpenALAudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::string name;
    bool efx = false;
    EfxFunctions efxFns;
    bool float32 = false;
    bool canCheckConnection = false;
    double streamThreshold = 10.0;

    std::vector<Channel> channels;
    std::vector<ALuint> freeSources;
    // Counts the sources generated, in use or in the pool. It does not go down, since sources are
    // reused and deleted only in the destructor.
    std::size_t sourcesMade = 0;
    struct CachedBuffer {
        ALuint buffer = 0;
        // Weak, so the cache can notice that a clip is gone without keeping its samples alive.
        std::weak_ptr<const AudioClip> clip;
    };
    std::unordered_map<std::uint64_t, CachedBuffer> buffers;
    std::uint64_t presents = 0;
    bool warnedNoSources = false;
    bool warnedFilterIgnored = false;
    bool warnedDisconnected = false;
    // Kept between calls to spare allocations. alBufferData copies what it is given, so the
    // contents matter only until it returns.
    std::vector<float> scratchFloat;
    std::vector<std::int16_t> scratchInt;

    // The al functions act on whichever context is current, and another device may have made its
    // own current since the last call.
    bool makeCurrent() const { return alcGetCurrentContext() == context || alcMakeContextCurrent(context); }

    // Finishes set-up once the context exists; false with the reason on failure.
    bool init(const AudioDeviceOptions& options, std::string& reason) {
        // The null test covers a failed alcCreateContext; both create functions leave it to this
        // one.
        if (!context || !alcMakeContextCurrent(context)) {
            reason = "cannot create an OpenAL context";
            return false;
        }
        const ALCchar* specifier = alcGetString(device, ALC_DEVICE_SPECIFIER);
        if (!loopback) name = specifier ? specifier : "OpenAL";
        // The option, the extension and all four functions are needed. Without them the low-pass
        // is done in software, on streamed voices only.
        efx = options.useEfx && alcIsExtensionPresent(device, "ALC_EXT_EFX") && efxFns.load();
        float32 = alIsExtensionPresent("AL_EXT_FLOAT32");
        canCheckConnection = alcIsExtensionPresent(device, "ALC_EXT_disconnect");
        // Sources are placed relative to the listener by us; the listener stays at the origin.
        alListener3f(AL_POSITION, 0, 0, 0);
        ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
        alListenerfv(AL_ORIENTATION, orientation);
        // Clears whatever error the set-up left behind, so that a later check does not take it for
        // its own.
        alGetError();
        return true;
    }

    // The order matters. Sources go before buffers, because OpenAL refuses to delete a buffer that
    // is attached to a source, and the context goes before the device. destroyChannel() puts its
    // source into freeSources, so one call deletes used and unused ones together.
    ~Impl() {
        if (context) {
            makeCurrent();
            for (Channel& ch : channels) destroyChannel(ch);
            channels.clear();
            if (!freeSources.empty()) alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
            for (auto& entry : buffers) alDeleteBuffers(1, &entry.second.buffer);
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // ---- sources

    bool acquireSource(Channel& ch) {
        // Takes a source from the pool, or makes a new one while below the cap. On false the voice
        // stays silent, and sync() asks again on its next call.
        if (ch.hasSource) return true;
        ALuint source = 0;
        if (!freeSources.empty()) {
            source = freeSources.back();
            freeSources.pop_back();
        } else {
            // Drops an older error, which the check below would mistake for a failed alGenSources.
            alGetError();
            if (sourcesMade < MaxSources) alGenSources(1, &source);
            if (sourcesMade >= MaxSources || alGetError() != AL_NO_ERROR) {
                if (!warnedNoSources) {
                    Log::warning("audio: out of OpenAL sources; further voices play silently");
                    warnedNoSources = true;
                }
                return false;
            }
            ++sourcesMade;
        }
        // With positions relative to the listener and no roll-off, OpenAL uses the position for
        // direction only; the volume comes from placeVoice().
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        ch.source = source;
        ch.hasSource = true;
        ch.applied = Channel::Applied::None;
        return true;
    }

    // Stops the source and strips what its next owner must not inherit: buffers, looping and
    // filter. Detaching the buffers also empties a stream's queue, which frees them for reuse. The
    // source itself goes to the pool and is not deleted.
    void releaseSource(Channel& ch) {
        if (!ch.hasSource) return;
        alSourceStop(ch.source);
        alSourcei(ch.source, AL_BUFFER, 0);
        alSourcei(ch.source, AL_LOOPING, AL_FALSE);
        if (ch.efxAttached) alSourcei(ch.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        ch.efxAttached = false;
        freeSources.push_back(ch.source);
        ch.hasSource = false;
        ch.applied = Channel::Applied::None;
        ch.streaming = false;
    }

    // releaseSource() comes first, because the stream's buffers can be deleted only once they are
    // off the source.
    void destroyChannel(Channel& ch) {
        releaseSource(ch);
        if (ch.stream.allocated) alDeleteBuffers(StreamBufferCount, ch.stream.buffers);
        ch.stream.allocated = false;
        if (ch.efxFilter) efxFns.deleteFilters(1, &ch.efxFilter);
        ch.efxFilter = 0;
    }

    ALint sourceState(const Channel& ch) const {
        ALint state = AL_STOPPED;
        alGetSourcei(ch.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // ---- whole-clip buffers, shared by every voice playing the clip

    ALuint bufferFor(const AudioClip::Ptr& clip) {
        // Returns 0 on failure. A clip whose samples OpenAL refused is stored with buffer 0, so it
        // is not uploaded and warned about at every restart; a failed alGenBuffers is not stored
        // and is tried again.
        auto found = buffers.find(clip->id());
        if (found != buffers.end()) return found->second.buffer;
        ALuint buffer = 0;
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        bool asFloat = clip->format() == SampleFormat::Float32 && float32;
        const void* data;
        std::size_t bytes;
        if (clip->format() == SampleFormat::Int16) {
            data = clip->int16Samples().data();
            bytes = clip->int16Samples().size() * sizeof(std::int16_t);
        } else if (asFloat) {
            data = clip->floatSamples().data();
            bytes = clip->floatSamples().size() * sizeof(float);
        } else {
            // Float samples on a device that takes no float buffers have to go up as 16-bit.
            scratchInt.resize(clip->floatSamples().size());
            std::transform(clip->floatSamples().begin(), clip->floatSamples().end(), scratchInt.begin(), toInt16);
            data = scratchInt.data();
            bytes = scratchInt.size() * sizeof(std::int16_t);
        }
        alBufferData(buffer, formatFor(clip->channels(), asFloat), data, static_cast<ALsizei>(bytes),
                     clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            Log::warning("audio: OpenAL refused the samples of '" + clip->name() + "'; it plays silently");
            buffer = 0;
        }
        buffers[clip->id()] = {buffer, clip};
        return buffer;
    }

    // Frees the buffers of clips nobody holds any more.
    void purgeBuffers() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (!it->second.clip.expired()) {
                ++it;
                continue;
            }
            // The error flag is the only sign that a buffer was still attached, so it has to be
            // clear before the delete. An entry kept here gets another try in the next purge.
            alGetError();
            if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
            if (alGetError() != AL_NO_ERROR) {
                ++it;  // still attached to a source that has not been released yet
                continue;
            }
            it = buffers.erase(it);
        }
    }

    // ---- streaming

    // Queues one chunk from the stream position; false when there was nothing left to queue.
    bool queueChunk(Channel& ch, const AudioClip& clip, ALuint buffer, bool loop) {
        // A 10000-frame clip that does not loop gives chunks of 4096, 4096 and 1808 frames, and
        // the third sets finished. When looping, the third is topped up with 2288 frames from the
        // start, so the loop has no gap.
        Stream& st = ch.stream;
        std::size_t frames = clip.frames();
        if (st.nextFrame >= frames) {
            if (!loop) {
                st.finished = true;
                return false;
            }
            st.nextFrame = 0;
        }
        int channels = clip.channels();
        scratchFloat.clear();
        scratchInt.clear();
        // 16-bit samples are queued as they are unless the software filter is on, which works on
        // floats.
        bool asFloat = clip.format() == SampleFormat::Float32 || st.filterActive;
        std::size_t take = 0;
        if (clip.streamed()) {
            // From the voice's own reader of the file, wrapping to the start when looping.
            scratchFloat.resize(StreamChunkFrames * channels);
            bool readNothing = false;
            while (take < StreamChunkFrames && st.file) {
                if (st.nextFrame >= frames) {
                    if (!loop) break;
                    st.nextFrame = 0;
                }
                // Reading on in order needs no seek; only a jump or a wrap makes the positions
                // differ.
                if (st.file->position() != st.nextFrame && !st.file->seek(st.nextFrame)) break;
                std::size_t got = st.file->read(scratchFloat.data() + take * channels, StreamChunkFrames - take);
                if (got == 0) {
                    if (readNothing) break;  // not even from the start: the file is gone
                    readNothing = true;
                    st.nextFrame = frames;  // the file gave out early: treat it as the end
                    continue;
                }
                st.nextFrame += got;
                take += got;
            }
            scratchFloat.resize(take * channels);
        }
        while (take < StreamChunkFrames && !clip.streamed()) {
            if (st.nextFrame >= frames) {
                if (!loop) break;
                st.nextFrame = 0;
            }
            std::size_t n = std::min(StreamChunkFrames - take, frames - st.nextFrame);
            std::size_t from = st.nextFrame * channels, count = n * channels;
            if (clip.format() == SampleFormat::Int16 && !asFloat) {
                const auto& src = clip.int16Samples();
                scratchInt.insert(scratchInt.end(), src.begin() + from, src.begin() + from + count);
            } else if (clip.format() == SampleFormat::Float32) {
                const auto& src = clip.floatSamples();
                scratchFloat.insert(scratchFloat.end(), src.begin() + from, src.begin() + from + count);
            } else {
                const auto& src = clip.int16Samples();
                for (std::size_t i = from; i < from + count; ++i) scratchFloat.push_back(src[i] * (1.0f / 32768.0f));
            }
            st.nextFrame += n;
            take += n;
        }
        // Nothing could be read, for instance because the file did not open. Marking the stream
        // finished keeps refillStream() from trying again before the next restart.
        if (take == 0) {
            st.finished = true;
            return false;
        }
        if (!loop && st.nextFrame >= frames) st.finished = true;
        if (asFloat && st.filterActive) {
            // The samples are interleaved, so i % channels picks the filter of the left or right
            // side. The filters carry their history from one chunk into the next, which avoids a
            // click at the seam.
            for (std::size_t i = 0; i < scratchFloat.size(); ++i)
                scratchFloat[i] = st.filter[i % channels].process(scratchFloat[i]);
        }
        if (asFloat && float32) {
            alBufferData(buffer, formatFor(channels, true), scratchFloat.data(),
                         static_cast<ALsizei>(scratchFloat.size() * sizeof(float)), clip.sampleRate());
        } else if (asFloat) {
            scratchInt.resize(scratchFloat.size());
            std::transform(scratchFloat.begin(), scratchFloat.end(), scratchInt.begin(), toInt16);
            alBufferData(buffer, formatFor(channels, false), scratchInt.data(),
                         static_cast<ALsizei>(scratchInt.size() * sizeof(std::int16_t)), clip.sampleRate());
        } else {
            alBufferData(buffer, formatFor(channels, false), scratchInt.data(),
                         static_cast<ALsizei>(scratchInt.size() * sizeof(std::int16_t)), clip.sampleRate());
        }
        alSourceQueueBuffers(ch.source, 1, &buffer);
        return true;
    }

    // Takes back each buffer the source has played and fills it with the next chunk. Once the
    // stream is finished, the buffers taken back stay out of the queue, so the source plays the
    // rest and stops by itself.
    void refillStream(Channel& ch, const AudioClip& clip, bool loop) {
        ALint processed = 0;
        alGetSourcei(ch.source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(ch.source, 1, &buffer);
            if (!ch.stream.finished) queueChunk(ch, clip, buffer, loop);
        }
    }

    // Stands in for EFX on streamed voices. The coefficients are worked out only when the settings
    // change, and the history is cleared only when the filter comes on, so moving the cutoff does
    // not break the sound. Chunks already queued keep their old filtering.
    void updateSoftwareFilter(Channel& ch, const AudioVoice& voice, const AudioClip& clip) {
        Stream& st = ch.stream;
        bool want = !efx && voice.lowPass().enabled;
        if (want && (!st.filterActive || !(st.filterSettings == voice.lowPass()))) {
            if (!st.filterActive)
                for (AudioBiquad& f : st.filter) f.reset();
            for (AudioBiquad& f : st.filter)
                f.set(AudioBiquad::Type::LowPass, voice.lowPass().cutoffHz, voice.lowPass().resonance, clip.sampleRate());
            st.filterSettings = voice.lowPass();
        }
        st.filterActive = want;
    }

    // ---- bringing one source in line with its voice

    // Starts the source over at `at` seconds into the voice's clip.
    void restart(Channel& ch, const AudioVoice& voice, double at) {
        const AudioClip::Ptr& clip = voice.clip();
        // OpenAL does not let a playing source change its buffer, so it is stopped first; setting
        // buffer 0 then empties a queue too.
        alSourceStop(ch.source);
        alSourcei(ch.source, AL_BUFFER, 0);
        ch.applied = Channel::Applied::None;
        ch.clipId = clip->id();
        // Settled here until the next restart, so a new threshold does not affect a sound under
        // way. With the default of 10, a clip of 10 s is streamed and one of 9.9 s is not.
        ch.streaming = clip->streamed() || clip->length() >= streamThreshold;
        at = std::clamp(at, 0.0, clip->length());
        if (!ch.streaming) {
            ALuint buffer = bufferFor(clip);
            alSourcei(ch.source, AL_BUFFER, static_cast<ALint>(buffer));
            if (buffer && at > 0.0) alSourcef(ch.source, AL_SEC_OFFSET, static_cast<ALfloat>(at));
            return;
        }
        Stream& st = ch.stream;
        if (!st.allocated) {
            alGetError();
            alGenBuffers(StreamBufferCount, st.buffers);
            st.allocated = alGetError() == AL_NO_ERROR;
            if (!st.allocated) return;
        }
        // At 1.5 s and 48000 Hz the stream begins at frame 72000; the cap keeps the position
        // within the clip.
        st.nextFrame = std::min(static_cast<std::size_t>(at * clip->sampleRate()), clip->frames());
        st.finished = false;
        if (clip->streamed() && (!st.file || st.fileClipId != clip->id())) {
            std::string error;
            st.file = clip->openStream(error);
            st.fileClipId = clip->id();
            if (!st.file) Log::warning("audio: " + error + "; it plays silently");
        }
        // Makes updateSoftwareFilter() clear the history, which belongs to the sound before the
        // jump. This has to come before the chunks are queued, or the first ones would go out
        // unfiltered.
        st.filterActive = false;
        updateSoftwareFilter(ch, voice, *clip);
        // A clip that ends within the first chunks leaves the remaining buffers idle.
        for (ALuint buffer : st.buffers)
            if (!queueChunk(ch, *clip, buffer, voice.loop())) break;
    }

    void applyParameters(Channel& ch, const AudioVoice& voice, const ListenerState& listener, bool draining) {
        AudioPlacement place = placeVoice(voice, listener);
        alSourcef(ch.source, AL_GAIN, place.gain);
        alSourcef(ch.source, AL_PITCH, voice.pitch());
        // Our world is left-handed (z forward); OpenAL's listener looks down -z.
        alSource3f(ch.source, AL_POSITION, place.direction.x, place.direction.y, -place.direction.z);
        // OpenAL's own looping serves whole-clip buffers only. A stream wraps in queueChunk(),
        // because the played buffers of a looping source are not handed back, and a draining voice
        // must be able to reach its end.
        alSourcei(ch.source, AL_LOOPING, voice.loop() && !ch.streaming && !draining ? AL_TRUE : AL_FALSE);

        const AudioLowPass& lp = voice.lowPass();
        if (efx) {
            if (lp.enabled && (!ch.efxAttached || !(ch.efxSettings == lp))) {
                // Made on first use and kept by the channel when the source goes back to the pool.
                // releaseSource() clears efxAttached, so the next source gets the filter attached
                // again.
                if (!ch.efxFilter) {
                    efxFns.genFilters(1, &ch.efxFilter);
                    efxFns.filteri(ch.efxFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
                }
                efxFns.filterf(ch.efxFilter, AL_LOWPASS_GAIN, 1.0f);
                efxFns.filterf(ch.efxFilter, AL_LOWPASS_GAINHF, lowPassGainAt(lp.cutoffHz, lp.resonance, EfxReferenceHz));
                // A source copies the filter when it is attached, so attach again after a change.
                alSourcei(ch.source, AL_DIRECT_FILTER, static_cast<ALint>(ch.efxFilter));
                ch.efxAttached = true;
                ch.efxSettings = lp;
            } else if (!lp.enabled && ch.efxAttached) {
                alSourcei(ch.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
                ch.efxAttached = false;
            }
        } else if (ch.streaming) {
            updateSoftwareFilter(ch, voice, *voice.clip());
        } else if (lp.enabled && !warnedFilterIgnored) {
            Log::info("audio: no EFX on this device; the low-pass of short (not streamed) sounds is ignored");
            warnedFilterIgnored = true;
        }
    }

    void sync(Channel& ch, const AudioVoice& voice, const ListenerState& listener) {
        const AudioClip::Ptr& clip = voice.clip();
        bool jumped = ch.appliedJumps != voice.jumpCount();
        enum class Want { Stop, Play, Pause, Drain } want = Want::Stop;
        // A 10 ms clip started just before a 16 ms advance() has already ended when it gets here.
        // The unhandled jump shows that it was never heard, so it drains instead of stopping.
        if (voice.isPlaying()) want = Want::Play;
        else if (voice.isPaused()) want = Want::Pause;
        else if (voice.hasEnded() && (jumped || (ch.hasSource && ch.applied == Channel::Applied::Playing)))
            want = Want::Drain;  // ran out: let OpenAL finish what it is playing, or play it if it never started
        if (!clip || want == Want::Stop) {
            releaseSource(ch);
            // Marks the jumps as handled, so that a clip that ran out is not drained on a later
            // call.
            ch.appliedJumps = voice.jumpCount();
            return;
        }
        if (!clip->samplesReady()) {
            // A synthesised clip's first play: it renders in the background while the voice's
            // clock runs, and is heard from wherever the voice has got to once it is ready (a
            // render that takes longer than the clip lasts is not heard at all).
            clip->prepareSamples();
            releaseSource(ch);
            ch.appliedJumps = voice.jumpCount();
            return;
        }
        // Noted before acquireSource() sets hasSource. A source just gained holds no sound yet and
        // needs a restart even without a jump.
        bool fresh = !ch.hasSource;
        if (!acquireSource(ch)) {
            // With the jump marked as handled, a source that frees up later starts at the voice's
            // current time and not at the old jump.
            ch.appliedJumps = voice.jumpCount();
            return;
        }
        if (fresh || jumped || ch.clipId != clip->id()) {
            // After a jump, from where it jumped to (the clock may already be a frame past it);
            // otherwise (a voice attached while playing, a source freed up) from where it is now.
            restart(ch, voice, jumped ? voice.jumpTime() : voice.time());
            ch.appliedJumps = voice.jumpCount();
        }
        // Gain, pitch, position and filter are set before any alSourcePlay below, so a sound does
        // not begin with the values of the source's last owner.
        applyParameters(ch, voice, listener, want == Want::Drain);
        if (ch.streaming) refillStream(ch, *clip, voice.loop() && want != Want::Drain);

        // Read after the refill, so a source that ran dry has new chunks queued by the time it is
        // started again.
        ALint state = sourceState(ch);
        switch (want) {
            case Want::Play:
                if (ch.applied != Channel::Applied::Playing ||
                    (ch.streaming && state == AL_STOPPED && !ch.stream.finished)) {  // started, or starved by a long frame
                    alSourcePlay(ch.source);
                    ch.applied = Channel::Applied::Playing;
                }
                break;
            case Want::Pause:
                // A voice paused before its source ever played needs no command; applied stays
                // None, and unPause() then leads to alSourcePlay. The same call resumes a paused
                // source where it was.
                if (ch.applied == Channel::Applied::Playing) {
                    alSourcePause(ch.source);
                    ch.applied = Channel::Applied::Paused;
                }
                break;
            case Want::Drain:
                if (ch.applied == Channel::Applied::None) {
                    alSourcePlay(ch.source);
                    ch.applied = Channel::Applied::Playing;
                } else if (state == AL_STOPPED) {
                    // A stream that ran dry with chunks still to come is started again. Otherwise
                    // the sound is over and the source is released; the next sync() finds neither
                    // a jump nor a source and settles on Stop.
                    if (ch.streaming && !ch.stream.finished) alSourcePlay(ch.source);
                    else releaseSource(ch);
                }
                break;
            case Want::Stop: break;
        }
    }

    void checkConnection() {
        // After the one warning the device is not asked again.
        if (!canCheckConnection || warnedDisconnected) return;
        ALCint connected = 1;
        alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            Log::warning("audio: the output device was disconnected; sounds are silent from now on");
            warnedDisconnected = true;
        }
    }
};

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
OpenALAudioDevice::~OpenALAudioDevice() = default;

// An empty device name opens the default device. On failure the result is nullptr with the reason
// filled in, and the Impl closes whatever was opened so far.
std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::create(const AudioDeviceOptions& options, std::string& reason) {
    auto impl = std::make_unique<Impl>();
    // Has to stand before the first OpenAL call, which is when the log level is read.
    QuietLibraries quiet;
    impl->device = alcOpenDevice(options.deviceName.empty() ? nullptr : options.deviceName.c_str());
    if (!impl->device) {
        reason = options.deviceName.empty() ? "no OpenAL output device opens"
                                            : "OpenAL device '" + options.deviceName + "' does not open";
        return nullptr;
    }
    // The engine mixes at one rate; sound files are resampled to it as they are read.
    const ALCint attributes[] = {ALC_FREQUENCY, AudioClip::MixRate, 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->init(options, reason)) return nullptr;
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

// The same set-up on a device that sends nothing to an output; renderLoopback() pulls the samples
// instead. The three functions belong to an extension, so they are looked up and tested before a
// device is opened.
std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::createLoopback(int sampleRate, const AudioDeviceOptions& options,
                                                                     std::string& reason) {
    QuietLibraries quiet;
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        reason = "OpenAL has no loopback devices";
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !renderSamples) {
        reason = "OpenAL loopback functions are missing";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->loopback = true;
    impl->name = "loopback";
    impl->renderSamples = renderSamples;
    impl->device = openLoopback(nullptr);
    if (!impl->device) {
        reason = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    // The context below asks for exactly this format, and renderLoopback() hands it to the caller
    // as it is.
    if (!formatSupported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        reason = "the loopback device cannot render stereo float at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, sampleRate, 0};
    impl->context = alcCreateContext(impl->device, attributes);
    if (!impl->init(options, reason)) return nullptr;
    return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

const std::string& OpenALAudioDevice::deviceName() const { return impl_->name; }

bool OpenALAudioDevice::hasEfx() const { return impl_->efx; }

std::string OpenALAudioDevice::lowPassMode() const {
    return impl_->efx ? "through EFX" : "in software on streamed voices only (no EFX)";
}

// The context renders interleaved stereo floats, so out must hold 2 × frames of them. On an
// ordinary output device the result is false and out is left untouched.
bool OpenALAudioDevice::renderLoopback(float* out, std::size_t frames) {
    if (!impl_->loopback) return false;
    impl_->renderSamples(impl_->device, out, static_cast<ALCsizei>(frames));
    return true;
}

double OpenALAudioDevice::streamThreshold() const { return impl_->streamThreshold; }

// Zero, negative and non-finite values leave the threshold as it was.
void OpenALAudioDevice::setStreamThreshold(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) impl_->streamThreshold = seconds;
}

// Paused and draining voices count too, for they hold on to their source.
std::size_t OpenALAudioDevice::sourcesInUse() const {
    std::size_t n = 0;
    for (const Channel& ch : impl_->channels) n += ch.hasSource ? 1 : 0;
    return n;
}

void OpenALAudioDevice::voiceAttached(AudioVoice& voice) {
    impl_->channels.emplace_back();
    // A voice that had ended before it was attached would otherwise look newly started and be
    // drained, that is, heard again. One attached while playing still starts, because its channel
    // has no source.
    impl_->channels.back().appliedJumps = voice.jumpCount();  // its past jumps are not news
}

void OpenALAudioDevice::voiceDetaching(std::size_t slot) {
    impl_->makeCurrent();
    auto& channels = impl_->channels;
    // The OpenAL objects have to go first, since the move overwrites their names. The last channel
    // then fills the gap, which has to match the order of voices(), as present() pairs the two by
    // index.
    impl_->destroyChannel(channels[slot]);
    channels[slot] = std::move(channels.back());
    channels.pop_back();
}

void OpenALAudioDevice::present() {
    // The al calls below would act on another context or on none, so this round is skipped.
    if (!impl_->makeCurrent()) return;
    alListenerf(AL_GAIN, listener().masterVolume());
    const auto& all = voices();
    for (std::size_t i = 0; i < all.size(); ++i) impl_->sync(impl_->channels[i], *all[i], listener());
    ++impl_->presents;
    // At 60 calls a second this comes round every 2 s, which spares the other calls a walk through
    // the buffer cache and a device query.
    if (impl_->presents % 120 == 0) {
        impl_->purgeBuffers();
        impl_->checkConnection();
    }
}

}  // namespace eng
