#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundFile.h"

namespace eng {

namespace {

std::uint64_t nextClipId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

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
    std::fclose(f);
    return ok;
}

}  // namespace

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
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    clip->format_ = SampleFormat::Float32;
    clip->float_ = std::move(samples);
    clip->id_ = nextClipId();
    return clip;
}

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

AudioClip::Ptr AudioClip::fromSoundFile(const std::string& path, std::string& error, double streamSeconds) {
    SoundFile file;
    if (!file.open(path, MixRate, error)) return nullptr;
    const double seconds = static_cast<double>(file.frames()) / file.sampleRate();
    if (seconds >= streamSeconds) {
        if (!file.checkComplete(error)) return nullptr;
        std::shared_ptr<AudioClip> clip(new AudioClip());
        clip->name_ = path;
        clip->path_ = path;
        clip->channels_ = file.channels();
        clip->sampleRate_ = file.sampleRate();
        clip->frames_ = file.frames();
        clip->format_ = SampleFormat::Float32;
        clip->id_ = nextClipId();
        return clip;
    }
    std::vector<float> samples(file.frames() * static_cast<std::size_t>(file.channels()));
    std::size_t got = file.read(samples.data(), file.frames());
    if (got < file.frames() || !file.checkComplete(error)) {
        if (error.empty() || got < file.frames())
            error = path + ": truncated (" + std::to_string(got) + " of " + std::to_string(file.frames()) +
                    " frames decode)";
        return nullptr;
    }
    return fromSamples(path, file.channels(), file.sampleRate(), std::move(samples), error);
}

std::unique_ptr<SoundFile> AudioClip::openStream(std::string& error) const {
    if (!streamed()) {
        error = name_ + ": not a streamed clip";
        return nullptr;
    }
    auto file = std::make_unique<SoundFile>();
    if (!file->open(path_, sampleRate_, error)) return nullptr;
    return file;
}

bool AudioClip::readSynthFile(const std::string& path, nlohmann::json& description, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) return false;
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
