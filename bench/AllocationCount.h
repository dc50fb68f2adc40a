#pragma once
// Every heap allocation of the benchmark program is counted; benchmarks read the count around their loops.
#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
