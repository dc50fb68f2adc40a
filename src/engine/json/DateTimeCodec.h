#pragma once
// engine::DateTime in JSON: the ISO text "2024-03-10T12:00:00.000Z" (read with the forms parseIso takes).
#include <optional>
#include <string>

#include "engine/json/JsonCodec.h"
#include "engine/time/DateTime.h"

namespace engine {

template <>
struct JsonCodec<DateTime> {
  template <class J>
  static bool read(const J& j, DateTime& value, JsonProblems& problems) {
    if (!j.is_string()) return problems.fail(JsonFault::WrongType, "date text", j);
    std::optional<DateTime> date = datetime::parseIso(j.template get_ref<const std::string&>());
    if (!date) return problems.fail(JsonFault::BadText, "ISO date", j);
    value = *date;
    return true;
  }
  template <class J>
  static J write(const DateTime& value, const JsonFormat&) {
    return J(datetime::toIso(value));
  }
};

}  // namespace engine
