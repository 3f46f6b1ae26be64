#pragma once
// Install attribution: a local stand-in for an attribution SDK. start() logs "attribution started"
// (never the key); an empty developer key (the default setting) leaves it off. Started once per run.
#include <string>

namespace eng {

class Attribution {
public:
    // True when the service runs after the call (started now or before).
    static bool start(const std::string& devKey);
    static bool started();
    static void reset();  // tests
};

}  // namespace eng
