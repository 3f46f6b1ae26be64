#pragma once
// A sound of the content folder (content/sounds/NAME.wav, .ogg, .flac, or NAME.json, a
// synthesiser description), referenced from content by NAME.
//
// Loading (at content load) reads sound files (long ones only as far as needed to stream them)
// and checks a description, working out its length; the description is rendered only when a
// back end first needs its samples (see AudioClip::fromSynthOnDemand). The render is a pure
// function of the description, and voices run by the clip's length alone, so runs stay
// deterministic whenever the render happens.
#include "engine/audio/AudioClip.h"
#include "engine/core/FileAsset.h"

namespace eng {

class AudioClipAsset : public FileAsset {
public:
    AudioClipAsset() = default;
    AudioClipAsset(const AudioClipAsset&) = delete;
    AudioClipAsset& operator=(const AudioClipAsset&) = delete;

    bool load(std::string& error) override;
    // Also renders the description, or reads a streamed file through to its end.
    bool checkFully(std::string& error) override;
    // The clip; null when the file cannot be used (logged once).
    const AudioClip::Ptr& clip();

private:
    AudioClip::Ptr clip_;
    bool tried_ = false;
    std::string error_;
};

}  // namespace eng
