#pragma once
// A sound of the content folder (content/sounds/NAME.wav or NAME.json, a synthesiser
// description), referenced from content by NAME. Decoded on first use.
#include "engine/audio/AudioClip.h"
#include "engine/core/FileAsset.h"

namespace eng {

class AudioClipAsset : public FileAsset {
public:
    bool load(std::string& error) override;
    // The decoded clip; null when the file cannot be read (logged once).
    const AudioClip::Ptr& clip();

private:
    AudioClip::Ptr clip_;
    bool tried_ = false;
    std::string error_;
};

}  // namespace eng
