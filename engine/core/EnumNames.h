#pragma once
// Names for an enum's values, for content that spells them out. Specialise next to the enum:
//   template <> struct eng::EnumNames<wrap_mode> { static std::vector<std::string> names() { return {"once", "loop"}; } };
#include <string>
#include <vector>

namespace eng {

template <class E> struct EnumNames;
template <class E>
concept NamedEnum = requires { EnumNames<E>::names(); };

}  // namespace eng
