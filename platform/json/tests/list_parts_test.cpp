// Long lists whose rest is read in parts side by side must read exactly as
// when read alone, values and failures alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace {

// Reads as any JSON value does, but its lists are read in parts.
struct Piece {
  zem::json::JsonValue value;
};

}  // namespace

template <>
struct zem::json::Codec<Piece> {
  static bool read(TextIn& in, Piece& piece) { return Codec<JsonValue>::read(in, piece.value); }
};
template <>
inline constexpr bool zem::json::read_list_in_parts<Piece> = true;

namespace {

// Elements whose strings hold what a cut must not be fooled by: brackets,
// commas, escaped quotes after runs of backslashes, and nesting.
std::string element(std::size_t i) {
  switch (i % 5) {
    case 0: return std::to_string(i);
    case 1: return R"("a,b]c}d[{\"e\\\\\", )" + std::to_string(i) + "\"";
    case 2: return R"({"k":[1,{"x":"]],"},[]],"s":"\\"})";
    case 3: return R"([[["],"]],{}, "tail\\"])";
    default: return "\"" + std::string(i % 300, 'z') + "\\u005d\"";
  }
}

std::string long_list(std::size_t count) {
  std::string text = "{\"list\": [";
  for (std::size_t i = 0; i < count; ++i) text += (i ? (i % 7 ? "," : " ,\n ") : "") + element(i);
  return text + "], \"after\": 1}";
}

struct Both {
  std::vector<Piece> pieces;
  std::vector<zem::json::JsonValue> values;
};

// Reads the list both ways and gives what reading it in parts gave.
std::string expect_same_reading(const std::string& text, const std::string& label) {
  using zem::json::JsonValue;
  auto read_list = [&](auto& list) {
    zem::json::TextIn in(text);
    std::string_view key;
    zem::json::TextIn::Sequence members;
    bool ok = in.peek_value() == '{' && in.enter() && in.next_member(members, key) == zem::json::TextIn::Step::item &&
              zem::json::Codec<std::remove_reference_t<decltype(list)>>::read(in, list);
    return ok ? std::string("ok ") + std::string(in.here(), 12) : in.take_error().display();
  };
  Both both;
  const std::string in_parts = read_list(both.pieces);
  const std::string alone = read_list(both.values);
  EXPECT_EQ(in_parts, alone) << label;
  if (!in_parts.starts_with("ok")) return in_parts;  // what a failed read leaves behind does not matter
  EXPECT_EQ(both.pieces.size(), both.values.size()) << label;
  for (std::size_t i = 0; i < std::min(both.pieces.size(), both.values.size()); ++i)
    if (!(both.pieces[i].value == both.values[i])) return ADD_FAILURE() << label << " element " << i, in_parts;
  return in_parts;
}

TEST(JsonListParts, LongListsReadInPartsAsTheyReadAlone) {
  const std::string whole = long_list(120'000);
  ASSERT_GT(whole.size(), std::size_t(5) << 20);
  EXPECT_EQ(expect_same_reading(whole, "whole"), "ok , \"after\": 1");
  EXPECT_EQ(expect_same_reading(long_list(9'000), "short of cutting"), "ok , \"after\": 1");
  // Damage late in the list, where parts read it: each failure must read as
  // the same failure read alone.
  const std::size_t late = whole.size() - 200'000;
  const std::size_t comma = whole.find(",", late);
  const std::size_t quote = whole.find("\"z", late);
  struct Damage {
    const char* label;
    std::string text;
  };
  const Damage damages[] = {
      {"trailing comma", std::string(whole).replace(whole.rfind(']'), 1, ",]")},
      {"missing comma", std::string(whole).replace(comma, 1, " ")},
      {"bare word", std::string(whole).insert(comma + 1, "nope,")},
      {"stray close", std::string(whole).insert(comma + 1, "]")},
      {"unterminated string", std::string(whole).erase(whole.find('"', quote + 2))},
      {"control byte in a string", std::string(whole).insert(quote + 3, "\x01")},
      {"unclosed list", whole.substr(0, whole.rfind(']'))},
  };
  for (const Damage& damage : damages) EXPECT_FALSE(expect_same_reading(damage.text, damage.label).starts_with("ok"));
}

}  // namespace
