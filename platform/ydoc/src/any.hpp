#pragma once

// Plain values as Yjs stores them: JSON-like data plus undefined, big
// integers and byte strings. Numbers are one f64 kind whatever their wire tag.

#include <cstdint>
#include <expected>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace zem::ydoc {

class WireReader;
class WireWriter;

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
struct BigInt {
  int64_t value;
  bool operator==(const BigInt&) const = default;
};
struct Bytes {
  std::string data;
  bool operator==(const Bytes&) const = default;
};
struct Any;
using AnyArray = std::vector<Any>;
// Keys in the order the encoding writes them: array-index keys ascending, then
// the others in insertion order (JavaScript object key order); no duplicates.
using AnyMap = std::vector<std::pair<std::string, Any>>;

struct Any {
  std::variant<Undefined, Null, bool, double, BigInt, std::string, Bytes, AnyArray, AnyMap> value;

  Any() = default;
  template <class T>
    requires std::is_constructible_v<decltype(value), T&&>
  Any(T&& v) : value(std::forward<T>(v)) {}  // NOLINT: implicit on purpose
  Any(const char* s) : value(std::string(s)) {}

  // Equality as the encoding sees it: NaN equals NaN, -0 differs from 0.
  bool operator==(const Any& other) const;
};

// Values computed from their index when read or encoded, so that a long run
// of predictable values costs nothing per value while it sits in a document.
class AnySequence {
 public:
  virtual ~AnySequence() = default;
  virtual Any at(uint64_t index) const = 0;
};

// Builds a plain map with JavaScript object key semantics.
AnyMap make_any_map(std::vector<std::pair<std::string, Any>> entries);

void write_any(WireWriter& out, const Any& any);
std::expected<Any, std::string> read_any(WireReader& in);

}  // namespace zem::ydoc
