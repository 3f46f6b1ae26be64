#pragma once
// An asset made from one file of the content folder (a sound, say) rather than from JSON fields.
// The content registers one per file, named by the file's stem, and loads each one, so that a
// bad file is a content error at start-up; a content check also checks each one fully.
#include <string>

#include "engine/core/Asset.h"

namespace eng {

class FileAsset : public Asset {
public:
    std::string path;
    // Reads the file (once), as far as needed to know it can be used; the rest of the work may
    // go on in the background. False with a reason when it cannot be used.
    virtual bool load(std::string& error) = 0;
    // load() plus everything a use could still find wrong (the whole file decoded once).
    virtual bool checkFully(std::string& error) { return load(error); }
};

}  // namespace eng
