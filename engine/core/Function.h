#pragma once
// std::function for headers that hold or take one. libstdc++ keeps it in a header of its own;
// <functional> adds, for its searchers, <unordered_map>, <array> and the algorithms of
// <algorithm>, which every file including such a header would otherwise parse. A source that
// needs the rest of <functional> (std::bind, std::hash, the searchers) includes it itself.
#if __has_include(<bits/std_function.h>)
#include <bits/std_function.h>
#else
#include <functional>
#endif
