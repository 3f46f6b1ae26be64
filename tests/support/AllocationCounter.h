#pragma once
// Counts calls of the global operator new (every thread), so a test can show that a piece of
// code allocates nothing once it runs. The test binary replaces operator new and delete with
// counting versions on malloc and free.
#include <cstdint>

namespace testing_support {

std::uint64_t allocationCount();

}  // namespace testing_support
