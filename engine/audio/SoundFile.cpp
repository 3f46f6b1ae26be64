#include "engine/audio/SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr std::size_t BlockFrames = 4096;
constexpr float Half = 0.70710678f;  // -3 dB: a centre or surround channel's share of each side
// Frame counts beyond this (years of sound) are refused rather than converted out of range.
constexpr double MaxFrames = 9.0e15;

std::string lowerExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool extensionMatches(const std::string& ext, int format) {
    const int major = format & SF_FORMAT_TYPEMASK;
    if (ext == ".wav") return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
    if (ext == ".ogg") return major == SF_FORMAT_OGG;
    if (ext == ".flac") return major == SF_FORMAT_FLAC;
    return false;
}

const char* majorName(int format) {
    SF_FORMAT_INFO info{};
    info.format = format & SF_FORMAT_TYPEMASK;
    static thread_local char name[64];
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name) {
        std::snprintf(name, sizeof name, "%s", info.name);
        return name;
    }
    return "another format";
}

// Where a channel goes when the file names no layout: WAV and FLAC use the WAVE order
// (L R C LFE BL BR SL SR), Vorbis its own (L C R, then surrounds, LFE last for 5.1 and up).
int defaultChannel(int format, int channels, int index) {
    static const int wave[8] = {SF_CHANNEL_MAP_LEFT,      SF_CHANNEL_MAP_RIGHT,      SF_CHANNEL_MAP_CENTER,
                                SF_CHANNEL_MAP_LFE,       SF_CHANNEL_MAP_REAR_LEFT,  SF_CHANNEL_MAP_REAR_RIGHT,
                                SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT};
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) {
        static const int v3[3] = {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_CENTER, SF_CHANNEL_MAP_RIGHT};
        static const int v4[4] = {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_REAR_LEFT,
                                  SF_CHANNEL_MAP_REAR_RIGHT};
        static const int v5[5] = {SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_CENTER, SF_CHANNEL_MAP_RIGHT,
                                  SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT};
        static const int v6[6] = {SF_CHANNEL_MAP_LEFT,      SF_CHANNEL_MAP_CENTER,     SF_CHANNEL_MAP_RIGHT,
                                  SF_CHANNEL_MAP_REAR_LEFT, SF_CHANNEL_MAP_REAR_RIGHT, SF_CHANNEL_MAP_LFE};
        static const int v8[8] = {SF_CHANNEL_MAP_LEFT,      SF_CHANNEL_MAP_CENTER,     SF_CHANNEL_MAP_RIGHT,
                                  SF_CHANNEL_MAP_SIDE_LEFT, SF_CHANNEL_MAP_SIDE_RIGHT, SF_CHANNEL_MAP_REAR_LEFT,
                                  SF_CHANNEL_MAP_REAR_RIGHT, SF_CHANNEL_MAP_LFE};
        switch (channels) {
            case 3: return v3[index];
            case 4: return v4[index];
            case 5: return v5[index];
            case 6: return v6[index];
            case 8: return v8[index];
            default: break;
        }
    }
    return index < 8 ? wave[index] : SF_CHANNEL_MAP_INVALID;
}

// A channel's share of the left and right output: fronts go to their side, centres to both at
// -3 dB, surrounds to their side at -3 dB; the low-frequency channel is left out (as in the
// usual stereo fold-down); anything unknown goes to both sides at -3 dB.
void weightsFor(int role, float& left, float& right) {
    switch (role) {
        case SF_CHANNEL_MAP_LEFT:
        case SF_CHANNEL_MAP_FRONT_LEFT: left = 1, right = 0; return;
        case SF_CHANNEL_MAP_RIGHT:
        case SF_CHANNEL_MAP_FRONT_RIGHT: left = 0, right = 1; return;
        case SF_CHANNEL_MAP_LFE: left = right = 0; return;
        case SF_CHANNEL_MAP_REAR_LEFT:
        case SF_CHANNEL_MAP_SIDE_LEFT:
        case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
        case SF_CHANNEL_MAP_TOP_FRONT_LEFT:
        case SF_CHANNEL_MAP_TOP_REAR_LEFT: left = Half, right = 0; return;
        case SF_CHANNEL_MAP_REAR_RIGHT:
        case SF_CHANNEL_MAP_SIDE_RIGHT:
        case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
        case SF_CHANNEL_MAP_TOP_FRONT_RIGHT:
        case SF_CHANNEL_MAP_TOP_REAR_RIGHT: left = 0, right = Half; return;
        default: left = right = Half; return;
    }
}

// 4-point cubic (Catmull-Rom) through y1..y2 at t in [0, 1).
float cubic(float y0, float y1, float y2, float y3, float t) {
    float a = -0.5f * y0 + 1.5f * y1 - 1.5f * y2 + 0.5f * y3;
    float b = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
    float c = -0.5f * y0 + 0.5f * y2;
    return ((a * t + b) * t + c) * t + y1;
}

}  // namespace

struct SoundFile::Handle {
    SNDFILE* file = nullptr;
    int format = 0;
    ~Handle() {
        if (file) sf_close(file);
    }
};

SoundFile::SoundFile() = default;
SoundFile::~SoundFile() = default;

bool SoundFile::hasSoundExtension(const std::string& path) {
    std::string ext = lowerExtension(path);
    return ext == ".wav" || ext == ".ogg" || ext == ".flac";
}

bool SoundFile::isOpen() const { return file_ != nullptr; }

bool SoundFile::open(const std::string& path, int outputRate, std::string& error) {
    file_.reset();
    path_ = path;
    std::string ext = lowerExtension(path);
    if (!hasSoundExtension(path)) {
        error = path + ": unknown sound file type (expected .wav, .ogg, .flac or .json)";
        return false;
    }
    if (outputRate < 1000 || outputRate > 384000) {
        error = path + ": cannot play at " + std::to_string(outputRate) + " Hz";
        return false;
    }
    SF_INFO info{};
    auto handle = std::make_unique<Handle>();
    handle->file = sf_open(path.c_str(), SFM_READ, &info);
    if (!handle->file) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    handle->format = info.format;
    if (!extensionMatches(ext, info.format)) {
        error = path + ": holds " + majorName(info.format) + " data, not what its extension " + ext + " says";
        return false;
    }
    if (info.channels < 1 || info.channels > 64 || info.samplerate < 1000 || info.samplerate > 384000) {
        error = path + ": unsupported shape (" + std::to_string(info.channels) + " channels at " +
                std::to_string(info.samplerate) + " Hz)";
        return false;
    }
    if (info.frames <= 0) {
        error = path + ": has no samples";
        return false;
    }
    // libsndfile gives its largest count when it cannot tell the length (a pipe, an Ogg stream
    // read from one): such a file is read until it ends.
    lengthKnown_ = info.frames != SF_COUNT_MAX;
    seekable_ = info.seekable != 0;
    fileChannels_ = info.channels;
    fileRate_ = info.samplerate;
    outChannels_ = std::min(fileChannels_, 2);
    outRate_ = outputRate;
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    readsInt16_ = (encoding == SF_FORMAT_PCM_16 || encoding == SF_FORMAT_PCM_S8 || encoding == SF_FORMAT_PCM_U8) &&
                  fileChannels_ <= 2 && fileRate_ == outRate_;
    ratio_ = static_cast<double>(fileRate_) / outRate_;
    fileFrames_ = outFrames_ = 0;
    if (lengthKnown_) {
        const double frames = static_cast<double>(info.frames);
        const double out = fileRate_ == outRate_ ? frames : std::floor((frames - 1) / ratio_) + 1;
        if (out > MaxFrames) {
            error = path + ": too long (" + std::to_string(info.frames) + " frames)";
            return false;
        }
        fileFrames_ = static_cast<std::size_t>(info.frames);
        outFrames_ = static_cast<std::size_t>(out);
    }
    // Integer data is read scaled to -1..1; float data as it stands (clamped later by the mix).
    sf_command(handle->file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);

    toLeft_.assign(fileChannels_, 0.0f);
    toRight_.assign(fileChannels_, 0.0f);
    if (fileChannels_ > 2) {
        std::vector<int> map(fileChannels_, SF_CHANNEL_MAP_INVALID);
        bool named = sf_command(handle->file, SFC_GET_CHANNEL_MAP_INFO, map.data(),
                                static_cast<int>(map.size() * sizeof(int))) == SF_TRUE;
        float sumLeft = 0, sumRight = 0;
        for (int c = 0; c < fileChannels_; ++c) {
            int role = named && map[c] != SF_CHANNEL_MAP_INVALID ? map[c] : defaultChannel(info.format, fileChannels_, c);
            weightsFor(role, toLeft_[c], toRight_[c]);
            sumLeft += toLeft_[c];
            sumRight += toRight_[c];
        }
        // Scaled so that channels at full level together cannot pass full level on either side.
        for (int c = 0; c < fileChannels_; ++c) {
            if (sumLeft > 1.0f) toLeft_[c] /= sumLeft;
            if (sumRight > 1.0f) toRight_[c] /= sumRight;
        }
    }
    file_ = std::move(handle);
    outPos_ = 0;
    sourceBase_ = sourceCount_ = 0;
    sourceEnd_ = fileFrames_;
    sourceDone_ = false;
    return true;
}

void SoundFile::mixDown(const float* in, float* out, std::size_t frames) const {
    for (std::size_t f = 0; f < frames; ++f) {
        const float* frame = in + f * fileChannels_;
        float l = 0, r = 0;
        for (int c = 0; c < fileChannels_; ++c) {
            l += frame[c] * toLeft_[c];
            r += frame[c] * toRight_[c];
        }
        out[2 * f] = l;
        out[2 * f + 1] = r;
    }
}

// Reads file frames in the output's channel layout (at the file's rate).
std::size_t SoundFile::readSource(float* out, std::size_t frames) {
    if (fileChannels_ <= 2)
        return static_cast<std::size_t>(std::max<sf_count_t>(0, sf_readf_float(file_->file, out, static_cast<sf_count_t>(frames))));
    std::size_t done = 0;
    fileBlock_.resize(BlockFrames * fileChannels_);
    while (done < frames) {
        std::size_t want = std::min(BlockFrames, frames - done);
        sf_count_t got = sf_readf_float(file_->file, fileBlock_.data(), static_cast<sf_count_t>(want));
        if (got <= 0) break;
        mixDown(fileBlock_.data(), out + done * 2, static_cast<std::size_t>(got));
        done += static_cast<std::size_t>(got);
        if (static_cast<std::size_t>(got) < want) break;
    }
    return done;
}

// Makes sure the resampler's window holds source frames up to `upTo` (exclusive), keeping the
// frames from sourceBase_ on. False when the file ended first.
bool SoundFile::fillSource(std::size_t upTo) {
    if (upTo <= sourceBase_ + sourceCount_) return true;
    if (sourceDone_) return false;
    std::size_t want = std::max(upTo - (sourceBase_ + sourceCount_), BlockFrames);
    source_.resize((sourceCount_ + want) * outChannels_);
    std::size_t got = readSource(source_.data() + sourceCount_ * outChannels_, want);
    sourceCount_ += got;
    if (got < want) {
        sourceDone_ = true;
        sourceEnd_ = sourceBase_ + sourceCount_;
    }
    return upTo <= sourceBase_ + sourceCount_;
}

float SoundFile::sourceAt(std::size_t frame, int channel) const {
    // Beyond the ends the edge frame repeats.
    std::size_t last = (sourceDone_ ? sourceEnd_ : sourceBase_ + sourceCount_) - 1;
    frame = std::clamp(frame, sourceBase_, std::max(sourceBase_, last));
    return source_[(frame - sourceBase_) * outChannels_ + channel];
}

std::size_t SoundFile::read(float* out, std::size_t count) {
    if (!file_) return 0;
    if (lengthKnown_) count = std::min(count, outFrames_ - std::min(outFrames_, outPos_));
    if (fileRate_ == outRate_) {
        std::size_t got = readSource(out, count);
        outPos_ += got;
        return got;
    }
    std::size_t done = 0;
    const std::size_t ch = static_cast<std::size_t>(outChannels_);
    for (; done < count; ++done) {
        const double at = static_cast<double>(outPos_) * ratio_;
        const auto i = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(i));
        if (i + 3 > sourceBase_ + sourceCount_) {
            // The window keeps one frame before i for the interpolation; drop what is older.
            std::size_t keepFrom = i > 0 ? i - 1 : 0;
            if (keepFrom > sourceBase_ && sourceCount_ > 0 && !sourceDone_) {
                std::size_t drop = std::min(keepFrom - sourceBase_, sourceCount_);
                std::memmove(source_.data(), source_.data() + drop * ch, (sourceCount_ - drop) * ch * sizeof(float));
                sourceBase_ += drop;
                sourceCount_ -= drop;
            }
            fillSource(i + 3);
            if (sourceCount_ == 0 || i >= (sourceDone_ ? sourceEnd_ : sourceBase_ + sourceCount_)) break;
        }
        // Of unknown length, it ends where a known one would: at the last output frame that
        // falls on or before the last source frame.
        if (!lengthKnown_ && sourceDone_ && at > static_cast<double>(sourceEnd_ - 1)) break;
        float* o = out + done * ch;
        if (i > sourceBase_ && i + 3 <= sourceBase_ + sourceCount_) {
            // Frames i - 1 .. i + 2 are all in the window (the usual case).
            const float* p = source_.data() + (i - 1 - sourceBase_) * ch;
            for (std::size_t c = 0; c < ch; ++c) o[c] = cubic(p[c], p[c + ch], p[c + 2 * ch], p[c + 3 * ch], t);
        } else {
            for (int c = 0; c < outChannels_; ++c)
                o[c] = cubic(i > 0 ? sourceAt(i - 1, c) : sourceAt(i, c), sourceAt(i, c), sourceAt(i + 1, c),
                             sourceAt(i + 2, c), t);
        }
        ++outPos_;
    }
    return done;
}

bool SoundFile::seek(std::size_t frame) {
    if (!file_) return false;
    if (lengthKnown_) frame = std::min(frame, outFrames_);
    std::size_t sourceFrame = frame;
    if (fileRate_ != outRate_) {
        auto i = static_cast<std::size_t>(static_cast<double>(frame) * ratio_);
        sourceFrame = i > 0 ? i - 1 : 0;
    }
    if (lengthKnown_) sourceFrame = std::min(sourceFrame, fileFrames_);
    if (sf_seek(file_->file, static_cast<sf_count_t>(sourceFrame), SEEK_SET) < 0) return false;
    outPos_ = frame;
    sourceBase_ = sourceFrame;
    sourceCount_ = 0;
    sourceDone_ = false;
    sourceEnd_ = fileFrames_;
    return true;
}

bool SoundFile::checkHeader(std::string& error) {
    if (!file_) {
        error = path_ + ": not open";
        return false;
    }
    // WAV-style headers: libsndfile notes a data chunk longer than the file ("should be N").
    char log[2048] = {};
    sf_command(file_->file, SFC_GET_LOG_INFO, log, sizeof log);
    for (const char* line = log; *line;) {
        const char* end = std::strchr(line, '\n');
        std::string text(line, end ? end : line + std::strlen(line));
        if (text.rfind("data", 0) == 0 && text.find("should be") != std::string::npos) {
            error = path_ + ": truncated (" + text + ")";
            return false;
        }
        if (!end) break;
        line = end + 1;
    }
    return true;
}

bool SoundFile::checkComplete(std::string& error) {
    if (!checkHeader(error)) return false;
    if (!lengthKnown_) {
        error = path_ + ": its length is unknown, so only reading it through shows whether it is complete";
        return false;
    }
    if (!seekable_) {
        error = path_ + ": its reader cannot seek (a pipe?), so its last frame cannot be checked";
        return false;
    }
    // Compressed streams: the last frame must decode.
    std::vector<float> last(static_cast<std::size_t>(fileChannels_));
    bool ok = sf_seek(file_->file, static_cast<sf_count_t>(fileFrames_ - 1), SEEK_SET) >= 0 &&
              sf_readf_float(file_->file, last.data(), 1) == 1;
    if (!ok) {
        const char* why = sf_error(file_->file) ? sf_strerror(file_->file) : "the file ends early";
        error = path_ + ": truncated (" + why + ")";
        seek(outPos_);
        return false;
    }
    if (!seek(outPos_)) {
        error = path_ + ": cannot seek back after reading its last frame (" + sf_strerror(file_->file) + ")";
        return false;
    }
    return true;
}

}  // namespace eng
