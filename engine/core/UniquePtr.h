#pragma once
// std::unique_ptr and std::make_unique for headers that hold or make one. libstdc++ keeps them in a
// header of their own; <memory> adds shared and weak pointers, atomics, allocator tools and
// the memory algorithms, which every file including such a header would otherwise parse. A
// source that needs the rest of <memory> includes it itself.
#if __has_include(<bits/unique_ptr.h>)
#include <bits/unique_ptr.h>
#else
#include <memory>
#endif
