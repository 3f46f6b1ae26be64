/*
 * Loads a content sound once and remembers the clip or the error, so later calls repeat the first
 * outcome without touching the file. Descriptions become on-demand clips; checkFully() goes
 * further and forces the render or reads a stream to its end.
 */
#include "engine/audio/AudioClipAsset.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundFile.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// The size test keeps the subtraction from wrapping on paths shorter than five characters.
bool isDescription(const std::string& path) {
    return path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

}  // namespace

bool AudioClipAsset::load(std::string& error) {
    if (!tried_) {
        // Set before the attempt, so a failed load is not retried.
        tried_ = true;
        if (isDescription(path)) {
            nlohmann::json description;
            if (AudioClip::readSynthFile(path, description, error_))
                clip_ = AudioClip::fromSynthOnDemand(std::move(description), error_, path);
        } else {
            clip_ = AudioClip::fromFile(path, error_);
        }
    }
    error = error_;
    return error_.empty();
}

const AudioClip::Ptr& AudioClipAsset::clip() {
    // Logs only when this call does the loading; after an earlier load() the error has already
    // gone to that caller.
    if (!tried_) {
        std::string error;
        if (!load(error)) Log::error("sound \"" + name + "\": " + error);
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
    if (!c->streamed()) {
        c->waitForSamples();
        error = c->renderError();
        return error.empty();
    }
    auto reader = c->openStream(error);
    if (!reader) return false;
    std::vector<float> block(4096 * static_cast<std::size_t>(reader->channels()));
    std::size_t total = 0;
    while (std::size_t got = reader->read(block.data(), 4096)) total += got;
    // Fewer frames than the clip promises means the data ends early.
    if (total < c->frames()) {
        error = path + ": truncated (" + std::to_string(total) + " of " + std::to_string(c->frames()) +
                " frames decode)";
        return false;
    }
    return true;
}

}  // namespace eng

ENG_KIND(eng::AudioClipAsset)
