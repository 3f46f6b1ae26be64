#pragma once
// Writes a line to the log.
#include <string_view>

struct lib {
    static void print(std::string_view str);
};
