#include "engine/audio/AudioClipAsset.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"

namespace eng {

bool AudioClipAsset::load(std::string& error) {
    if (!tried_) {
        tried_ = true;
        clip_ = AudioClip::fromFile(path, error_);
    }
    error = error_;
    return clip_ != nullptr;
}

const AudioClip::Ptr& AudioClipAsset::clip() {
    if (!tried_) {
        std::string error;
        if (!load(error)) Log::error("sound \"" + name + "\": " + error);
    }
    return clip_;
}

}  // namespace eng

ENG_KIND(eng::AudioClipAsset)
