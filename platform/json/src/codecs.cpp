#include "platform/json/src/codecs.hpp"

namespace zem::json {

bool tree_number(const JsonValue& value, Number& number) {
  switch (value.kind()) {
    case JsonValue::Kind::u64: number.kind = Number::Kind::u64; number.u = value.as_u64(); return true;
    case JsonValue::Kind::i64: number.kind = Number::Kind::i64; number.i = value.as_i64(); return true;
    case JsonValue::Kind::f64: number.kind = Number::Kind::f64; number.f = value.as_f64(); return true;
    default: return false;
  }
}

std::string invalid_length(std::size_t length, std::string_view expected) {
  return fmt::format("invalid length {}, expected {}", length, expected);
}

std::string too_long_expectation(const TreeIn& in, std::size_t taken) {
  if (!in.content()) return "fewer elements in array";
  return taken == 1 ? std::string("1 element in sequence") : fmt::format("{} elements in sequence", taken);
}

}  // namespace zem::json
