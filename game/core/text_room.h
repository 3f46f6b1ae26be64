#pragma once
// A text made with room ahead: a buffer kept for writing names and keys mid-ride, made when the
// program starts so that the first write does not grow it.
#include <cstddef>
#include <string>
#include <string_view>

inline std::string with_room(std::size_t n) {
    std::string s;
    s.reserve(n);
    return s;
}

// Writes `a` then `b` into `room` (a kept text, made with room) and returns it: a key or name
// built mid-ride takes no new room while it fits.
inline const std::string& write_joined(std::string& room, std::string_view a, std::string_view b) {
    room.assign(a);
    room.append(b);
    return room;
}
