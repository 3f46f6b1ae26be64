#pragma once
// The share sheet: a local stand-in for a phone's native share dialog. Sharing copies the file into
// a pictures folder - $XDG_PICTURES_DIR when set (absolute), else ~/Pictures/duskrover, or the test
// override - and logs the subject and the text. The copy keeps the file's name with a time stamp
// before the extension ("Duskrover3-20250307-142501.png"; "-2", "-3", ... when that exists), so an
// earlier shared picture is never overwritten. A missing or unreadable file is reported and nothing
// else happens.
#include <string>

namespace eng {

class ShareSheet {
public:
    // True when the file was copied.
    static bool shareFile(const std::string& path, const std::string& subject, const std::string& text);
    // The folder the copies go to (created when a file is shared).
    static std::string picturesFolder();
    // Test hook: an explicit folder; empty returns to the environment.
    static void setPicturesFolderOverride(const std::string& folder);
    // The path of the last copy made (empty when none).
    static const std::string& lastSharedCopy();
};

}  // namespace eng
