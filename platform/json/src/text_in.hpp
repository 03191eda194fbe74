#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::json {

// A JSON number as the text reader classifies it: no minus sign and fits 64
// bits is unsigned; a minus sign and fits i64 is signed; everything else
// (fraction, exponent, "-0", more digits than 64 bits hold) is a float.
struct Number {
  enum class Kind : std::uint8_t { u64, i64, f64 } kind = Kind::u64;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
};

// One pass over JSON text without a tree. Every failure is stamped with the
// position where the reader stood; the line and column are computed only then.
class TextIn {
 public:
  // Arrays and objects that are read may nest this many levels minus one.
  static constexpr int kNestingBudget = 128;

  explicit TextIn(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  // Whitespace, then the next byte unread; -1 at the end of the text.
  int peek() {
    while (p_ != end_ && is_space(*p_)) ++p_;
    return p_ == end_ ? -1 : std::uint8_t(*p_);
  }
  // As peek, failing with "EOF while parsing a value" at the end.
  int peek_value();

  // Scalars; each expects peek_value to have shown its first byte.
  bool read_null();
  bool read_bool(bool& value);
  bool read_number(Number& number);
  // The string's text: a view into the input, or into a scratch buffer (valid
  // until the next string is read) when it holds escapes.
  bool read_string(std::string_view& text);

  // Arrays and objects that are read: `enter` consumes the opening byte and
  // takes one level of the nesting budget; the steps give it back at the end.
  enum class Step : std::uint8_t { item, end, error };
  struct Sequence {
    bool first = true;
  };
  bool enter();
  Step next_element(Sequence& sequence);
  Step next_member(Sequence& sequence, std::string_view& key);
  // After an array's last expected element: "]" or one of the trailing failures.
  bool end_array();
  // The ":" after a key read by hand, and the "}" closing a single-member
  // object (an enumeration's), where anything else fails with "expected value".
  bool read_colon();
  bool close_single_member();

  // Reads past one well-formed value without keeping it and without counting
  // its nesting (no recursion, however deep).
  bool skip_value();
  // Reads one value into a tree within the nesting budget. As buffered content
  // it keeps repeated keys; as a value tree it keeps a key's first place and last value.
  enum class Repeats : std::uint8_t { keep, merge };
  bool capture(JsonValue& out, Repeats repeats);

  // "invalid type: {found}, expected {expected}" for the value standing here,
  // which is read to name it.
  bool fail_invalid_type(std::string_view expected);
  // A failure at the byte just read, or at the byte standing next.
  bool fail_after(std::string message);
  bool fail_at(std::string message);
  // Stamps an error met outside the text (in content gathered from it) with the
  // position just read, unless it already has one.
  bool stamp(JsonError error);

  // Whole-text readers: only whitespace may follow the value.
  bool finish();

  JsonError take_error() { return std::move(error_); }

 private:
  static bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  bool fail_offset(std::string message, std::size_t offset);
  bool read_literal(std::string_view word);
  bool read_escape();
  bool read_hex4(unsigned& value);
  bool skip_utf8();
  bool describe(std::string& found, bool& consumed);
  bool capture_value(JsonValue& out);

  const char* begin_;
  const char* p_;
  const char* end_;
  int depth_ = 0;
  std::string scratch_;
  JsonError error_;
};

}  // namespace zem::json
