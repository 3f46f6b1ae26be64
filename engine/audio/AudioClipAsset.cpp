#include "engine/audio/AudioClipAsset.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSynth.h"
#include "engine/audio/SoundFile.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

bool isDescription(const std::string& path) {
    return path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

}  // namespace

AudioClipAsset::~AudioClipAsset() {
    if (rendering_.valid()) rendering_.wait();
}

bool AudioClipAsset::load(std::string& error) {
    if (!tried_) {
        tried_ = true;
        if (isDescription(path)) {
            nlohmann::json description;
            std::string why;
            if (!AudioClip::readSynthFile(path, description, error_)) {
            } else if (!AudioSynth::check(description, why)) {
                error_ = path + ": " + why;
            } else {
                rendering_ = std::async(std::launch::async, [this, description = std::move(description)] {
                    return AudioClip::fromSynth(description, renderError_, path);
                });
            }
        } else {
            clip_ = AudioClip::fromFile(path, error_);
        }
    }
    error = error_;
    return error_.empty();
}

const AudioClip::Ptr& AudioClipAsset::clip() {
    if (!tried_) {
        std::string error;
        if (!load(error)) Log::error("sound \"" + name + "\": " + error);
    }
    if (rendering_.valid()) {
        clip_ = rendering_.get();
        if (!clip_) {
            error_ = renderError_;
            Log::error("sound \"" + name + "\": " + error_);
        }
    }
    return clip_;
}

bool AudioClipAsset::checkFully(std::string& error) {
    if (!load(error)) return false;
    const AudioClip::Ptr& c = clip();
    if (!c) {
        error = error_;
        return false;
    }
    if (!c->streamed()) return true;
    auto reader = c->openStream(error);
    if (!reader) return false;
    std::vector<float> block(4096 * static_cast<std::size_t>(reader->channels()));
    std::size_t total = 0;
    while (std::size_t got = reader->read(block.data(), 4096)) total += got;
    if (total < c->frames()) {
        error = path + ": truncated (" + std::to_string(total) + " of " + std::to_string(c->frames()) +
                " frames decode)";
        return false;
    }
    return true;
}

}  // namespace eng

ENG_KIND(eng::AudioClipAsset)
