// Fuzz target for the JSON text reader: any bytes must give a value or a
// positioned error, never a crash; what parses must write and parse back equal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

namespace fuzz {

struct Unit : zem::json::Unit {};
struct Pair {
  std::uint32_t a = 0;
  std::optional<std::int8_t> b;
  std::vector<std::pair<double, double>> points;
};
struct Tagged : std::variant<Pair, Unit> {
  using variant::variant;
};
enum class Word { one, two };
struct Either : std::variant<Word, std::uint64_t> {
  using variant::variant;
};
struct Outer {
  Tagged tagged = Tagged(Unit{});
  Either either = Either(Word::one);
  std::vector<Either> list;
  zem::json::JsonValue raw;
};
struct Flat {
  Pair pair;
  zem::json::JsonValue rest;
};

}  // namespace fuzz

ZEM_JSON_OBJECT_CODEC(fuzz::Pair);
ZEM_JSON_OBJECT_CODEC(fuzz::Tagged);
ZEM_JSON_CODEC(fuzz::Word);
ZEM_JSON_CODEC(fuzz::Either);
ZEM_JSON_OBJECT_CODEC(fuzz::Outer);
ZEM_JSON_OBJECT_CODEC(fuzz::Flat);

using namespace fuzz;

ZEM_JSON_RECORD(Pair, "Pair", field<&Self::a>("a"), field<&Self::b>("b"), field<&Self::points>("points", dflt));
ZEM_JSON_INTERNAL_UNION(Tagged, "Tagged", "type", newtype("pair"), unit("unit"));
ZEM_JSON_UNIT_ENUM(Word, "Word", {Word::one, "one"}, {Word::two, "two"});
ZEM_JSON_UNTAGGED_UNION(Either, "Either");
ZEM_JSON_RECORD(Outer, "Outer", field<&Self::tagged>("tagged", dflt), field<&Self::either>("either", dflt),
                field<&Self::list>("list", dflt, alias("items")), field<&Self::raw>("raw", dflt));
ZEM_JSON_RECORD(Flat, "Flat", flattened<&Self::pair>(), flattened<&Self::rest>());

namespace {

void check(bool condition) {
  if (!condition) __builtin_trap();
}

template <class T>
void read_three_ways(std::string_view text) {
  auto from_text = zem::json::from_json_str<T>(text);
  if (from_text) check(zem::json::to_json_text(*from_text).has_value());
  if (auto tree = zem::json::parse_json_value(text)) (void)zem::json::from_json_value<T>(std::move(*tree));
  if (auto content = zem::json::parse_json_content(text)) (void)zem::json::from_content<T>(std::move(*content));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto value = zem::json::parse_json_value(text)) {
    std::string written;
    zem::json::append_json_text(written, *value);
    auto again = zem::json::parse_json_value(written);
    check(again.has_value() && *again == *value);
  } else {
    check(value.error().positioned && value.error().line >= 1);
  }
  read_three_ways<Outer>(text);
  read_three_ways<Flat>(text);
  return 0;
}
