#pragma once
// Long2 in JSON: {"x": mantissa, "y": exponent}, read back into normal form.
#include <cmath>
#include <cstdint>

#include "core/Long2.h"
#include "engine/json/JsonCodec.h"

template <>
struct engine::JsonCodec<Foundation::Long2> {
  template <class J>
  static bool read(const J& j, Foundation::Long2& value, JsonProblems& problems) {
    if (!j.is_object() || !j.contains("x") || !j.contains("y"))
      return problems.fail(JsonFault::WrongType, "amount", j);
    float x = 0;
    std::int64_t y = 0;
    {
      auto step = problems.at("x");
      if (!readJson(j["x"], x, problems)) return false;
    }
    {
      auto step = problems.at("y");
      if (!readJson(j["y"], y, problems)) return false;
    }
    // No amount the game makes has an exponent beyond these.
    if (y < -400 || y > std::int64_t(1) << 53)
      return problems.fail(JsonFault::OutOfRange, "amount", j, "exponent");
    // Normalising a zero mantissa lowers its exponent by seven on every read, so a saved zero would change
    // each time the save is loaded; a zero amount reads as zero whatever its exponent.
    Foundation::Long2 amount = x == 0 ? Foundation::Long2::zero : Foundation::Long2(x, y);
    // A few mantissas below 1e-28 round twice on their first normalising and move by a unit when
    // normalised again; once more settles them, so a second read gives what the first did.
    if (x != 0) amount = Foundation::Long2(amount.x, amount.y);
    if (!std::isfinite(amount.x)) return problems.fail(JsonFault::OutOfRange, "amount", j);
    value = amount;
    return true;
  }
  template <class J>
  static J write(const Foundation::Long2& value, const JsonFormat& format) {
    J out = J::object();
    out["x"] = writeJson<J>(value.x, format);
    out["y"] = writeJson<J>(value.y, format);
    return out;
  }
};
