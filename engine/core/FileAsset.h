#pragma once
// An asset made from one file of the content folder (a sound, say) rather than from JSON fields.
// The content registers one per file, named by the file's stem; the data is read on first use,
// and a content check reads every one to report bad files.
#include <string>

#include "engine/core/Asset.h"

namespace eng {

class FileAsset : public Asset {
public:
    std::string path;
    // Reads the file (once). False with a reason when it cannot be used.
    virtual bool load(std::string& error) = 0;
};

}  // namespace eng
