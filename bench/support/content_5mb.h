#pragma once
// About 5 MB of template files as the content loader meets them: 50 templates per file, each a
// component of the benchmarks' kind BenchLink with a list of 40 points and a reference to its
// child.
#include <string>
#include <vector>

namespace bench {

// The text of each file.
inline std::vector<std::string> content5MBFiles() {
    std::vector<std::string> files;
    size_t bytes = 0;
    for (int f = 0; bytes < 5'000'000; ++f) {
        std::string text = "[";
        for (int t = 0; t < 50; ++t) {
            if (t) text += ",";
            text += "{\"name\": \"tpl_" + std::to_string(f) + "_" + std::to_string(t) + "\", \"components\": [{\"type\": \"BenchLink\", \"speed\": 2.5, \"points\": [";
            for (int p = 0; p < 40; ++p) text += std::string(p ? "," : "") + "[1.25, 2.5, " + std::to_string(p) + "]";
            text += "], \"other\": {\"ref\": \"tpl_" + std::to_string(f) + "_" + std::to_string(t) + "/child\"}}], \"children\": [{\"name\": \"child\", \"position\": [1, 2, 3]}]}";
        }
        text += "]";
        bytes += text.size();
        files.push_back(std::move(text));
    }
    return files;
}

}  // namespace bench
