#pragma once
// Random helpers over the game's one seeded stream (engine::Random), so a run repeats with its seed.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class RandomUtils {
 public:
  static constexpr std::string_view RandomString = "0123456789ABCDEFGHIJKMLNOPQRSTUVWXYZ";
  // Counts the check-code draws.
  static inline int32_t rep = 0;

  // [minNum, maxNum); maxNum <= minNum gives minNum.
  static int GetRandom(int minimum, int maximal);
  static int GetRandomInt(int minNum, int maxNum);
  // [0, int32 max).
  static int GetRandomInt();
  // [0, maxNum).
  static int GetRandomInt(int maxNum);

  // r, r * maxNum and (maxNum - minNum) * r + minNum, with r in [0, 1).
  static double GetRandomDouble();
  static double GetRandomDouble(double maxNum);
  static double GetRandomDouble(double minNum, double maxNum);

  // `count` characters of RandomString drawn from all positions but the last.
  static std::string GetRandomString(int count);
  // `CodeCount` items of the comma-separated list, concatenated, never the same item twice in a row.
  // A list of one item cannot avoid repeats: more than one item of it throws std::invalid_argument.
  static std::string GetRandomCode(std::string_view allChar, int CodeCount);
  static std::string GenerateCheckCodeNum(int codeCount);
  // Letters for odd draws, digits for even ones.
  static std::string GetCheckCode(int codeCount);

  // As many swaps as there are elements, each between two drawn indices.
  template <class T>
  static void GetRandomArray(std::span<T> arr) {
    const int length = static_cast<int>(arr.size());
    for (int i = 0; i < length; ++i) {
      int first = GetRandomInt(0, length);
      int second = GetRandomInt(0, length);
      std::swap(arr[first], arr[second]);
    }
  }
};
