#pragma once
// A text made with room ahead: a buffer kept for writing names and keys mid-ride, made when the
// program starts so that the first write does not grow it.
#include <cstddef>
#include <string>

inline std::string with_room(std::size_t n) {
    std::string s;
    s.reserve(n);
    return s;
}
