// Long2 beside double for the operations that run every frame in battle (currency updates, price checks)
// and for reading table amounts. Each benchmark times both in one run and reports:
//   long2_ns / double_ns  per operation, ratio = long2 / double (goal: 10 or less),
//   allocs_per_op         heap allocations per Long2 operation (goal: 0).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/Long2.h"

// The counting operator new below pairs malloc with free on purpose; g++ sees through the replacement
// once inlined and flags the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Times Long2 arithmetic, comparison and parsing against the same work on double, and counts the
// heap allocations on the Long2 side. Each round runs one batch through timeLong2 and one through
// timeBatch, adding both to a Timing that report turns into per-operation counters after the loop.
// The replaced operator new feeds this process-wide count, which timeLong2 reads before and after
// its batch. Inputs are prepared before the timed loops, so building them affects neither the
// times nor the count.
std::atomic<std::uint64_t> allocationCount{0};
}  // namespace

// Counts every heap allocation in the process; the benchmarks read the count around the Long2 loops only.
void* operator new(std::size_t size) {
  // Relaxed order is enough: increments from several threads are never lost, and no other data is
  // published through the counter.
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  // A request for zero bytes must still give a non-null pointer, but malloc(0) may return null,
  // which would end in bad_alloc below.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The sized form has to be replaced too, because the compiler may call it for memory that came
// from malloc above.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using Foundation::Long2;
using Clock = std::chrono::steady_clock;
// Operations per batch. A single addition is too short for the clock, so two clock reads are
// spread over 1024 of them.
constexpr std::size_t kBatch = 1024;

// Gives kBatch + 1 values because the loops pair element i with i + 1, up to index 1024. The
// series starts 3, 32.9, 251.17 and so covers many magnitudes.
std::vector<double> sampleValues() {
  std::vector<double> values;
  values.reserve(kBatch + 1);
  double v = 3.0;
  for (std::size_t i = 0; i <= kBatch; ++i) {
    values.push_back(v);
    v = v * 7.3 + 11.0;
    // Restarting above 1e30 keeps even the product of two neighbours near 1e60, far inside
    // double's range. Adding i gives each climb a different start.
    if (v > 1e30) v = 1.5 + static_cast<double>(i);
  }
  return values;
}

std::vector<Long2> asLong2(const std::vector<double>& values) {
  std::vector<Long2> out;
  out.reserve(values.size());
  for (double v : values) out.emplace_back(v);
  return out;
}

// Sums over all rounds of one benchmark. Operations are counted on the Long2 side only, and report
// divides both times by that number.
struct Timing {
  double long2Seconds = 0;
  double doubleSeconds = 0;
  std::uint64_t allocations = 0;
  std::uint64_t operations = 0;
};

template <typename Body>
double timeBatch(Body&& body) {
  auto start = Clock::now();
  body();
  // Makes the compiler finish pending memory writes before the second clock read, so the work
  // can't drift out of the timed span.
  benchmark::ClobberMemory();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every call must be matched by one double batch of kBatch operations, or the two per-operation
// times would no longer be comparable. The body must run exactly kBatch operations, since that
// number is added without checking.
template <typename Long2Body>
void timeLong2(Timing& timing, Long2Body&& body) {
  std::uint64_t before = allocationCount.load(std::memory_order_relaxed);
  timing.long2Seconds += timeBatch(body);
  timing.allocations += allocationCount.load(std::memory_order_relaxed) - before;
  timing.operations += kBatch;
}

void report(benchmark::State& state, const Timing& timing) {
  double ops = static_cast<double>(timing.operations);
  // For example, 0.002 s over 1000 rounds, or 1,024,000 operations, gives about 1.95 ns.
  double long2Ns = timing.long2Seconds * 1e9 / ops;
  double doubleNs = timing.doubleSeconds * 1e9 / ops;
  state.counters["long2_ns"] = long2Ns;
  state.counters["double_ns"] = doubleNs;
  // A ratio of 0 means that the double side measured no time, not that Long2 was free.
  state.counters["ratio"] = doubleNs > 0 ? long2Ns / doubleNs : 0;
  state.counters["allocs_per_op"] = static_cast<double>(timing.allocations) / ops;
}

// The time the library prints covers both batches together; the separate figures are in the
// counters.
void BM_Add(benchmark::State& state) {
  auto values = sampleValues();
  auto amounts = asLong2(values);
  Timing timing;
  for (auto _ : state) {
    timeLong2(timing, [&] {
      for (std::size_t i = 0; i < kBatch; ++i) {
        Long2 sum = amounts[i] + amounts[i + 1];
        // Without this the unused sum could be optimised away, leaving an empty loop to time.
        benchmark::DoNotOptimize(sum);
      }
    });
    timing.doubleSeconds += timeBatch([&] {
      for (std::size_t i = 0; i < kBatch; ++i) {
        double sum = values[i] + values[i + 1];
        benchmark::DoNotOptimize(sum);
      }
    });
  }
  report(state, timing);
}

void BM_Multiply(benchmark::State& state) {
  auto values = sampleValues();
  auto amounts = asLong2(values);
  Timing timing;
  for (auto _ : state) {
    timeLong2(timing, [&] {
      for (std::size_t i = 0; i < kBatch; ++i) {
        Long2 product = amounts[i] * amounts[i + 1];
        benchmark::DoNotOptimize(product);
      }
    });
    timing.doubleSeconds += timeBatch([&] {
      for (std::size_t i = 0; i < kBatch; ++i) {
        double product = values[i] * values[i + 1];
        benchmark::DoNotOptimize(product);
      }
    });
  }
  report(state, timing);
}

void BM_Compare(benchmark::State& state) {
  auto values = sampleValues();
  auto amounts = asLong2(values);
  Timing timing;
  for (auto _ : state) {
    timeLong2(timing, [&] {
      for (std::size_t i = 0; i < kBatch; ++i) {
        // The values climb between restarts, so this is false except where the series drops back,
        // about once in 35 pairs.
        bool affordable = amounts[i] >= amounts[i + 1];
        benchmark::DoNotOptimize(affordable);
      }
    });
    timing.doubleSeconds += timeBatch([&] {
      for (std::size_t i = 0; i < kBatch; ++i) {
        bool affordable = values[i] >= values[i + 1];
        benchmark::DoNotOptimize(affordable);
      }
    });
  }
  report(state, timing);
}

// Table amounts: "mantissa,exponent" for Long2, the same digits as a plain number for double.
void BM_TextParse(benchmark::State& state) {
  std::vector<std::string> amountTexts;
  std::vector<std::string> numberTexts;
  // Round 100 builds the mantissa "101.11" and the exponent 20, giving "101.11,20" for Long2 and
  // "101.11e20" for double.
  for (std::size_t i = 0; i < kBatch; ++i) {
    std::string mantissa = fmt::format("{}.{}", 1 + i % 997, i % 89);
    amountTexts.push_back(fmt::format("{},{}", mantissa, i % 40));
    numberTexts.push_back(fmt::format("{}e{}", mantissa, i % 40));
  }
  Timing timing;
  for (auto _ : state) {
    timeLong2(timing, [&] {
      for (const auto& text : amountTexts) {
        Long2 amount(std::string_view{text});
        benchmark::DoNotOptimize(amount);
      }
    });
    timing.doubleSeconds += timeBatch([&] {
      for (const auto& text : numberTexts) {
        double number = 0;
        // Takes the end of the text explicitly and ignores the locale, so the double side is a
        // lean baseline.
        std::from_chars(text.data(), text.data() + text.size(), number);
        benchmark::DoNotOptimize(number);
      }
    });
  }
  report(state, timing);
}

BENCHMARK(BM_Add);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Compare);
BENCHMARK(BM_TextParse);

}  // namespace
