#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/src/string_escape.hpp"
#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/json/src/member_key.hpp"

namespace zem::json {

// The byte tests of the text reader's fast paths.
namespace scan {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A byte after at most 19 digits that leaves the number to the full lexer.
inline bool continues_number(char c) { return is_digit(c) || c == '.' || c == 'e' || c == 'E'; }
inline bool is_plain(char c) { return std::uint8_t(c) >= 0x20 && std::uint8_t(c) < 0x80 && c != '"' && c != '\\'; }

// Nonzero where a byte of eight needs a closer look inside a string: a quote,
// a backslash, a control byte or a byte of a multi-byte character. The lowest
// marked byte is always one of them; higher marks may be spurious.
inline std::uint64_t look_mask(std::uint64_t word) {
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  return escape_marks(word) | (word & highs);
}

// The first byte from `p` on that a string may not hold as it is, eight bytes at a time.
inline const char* skip_plain(const char* p, const char* end) {
  static_assert(std::endian::native == std::endian::little, "the lowest mark is the first byte");
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if (const std::uint64_t mask = look_mask(word)) return p + std::countr_zero(mask) / 8;
    p += 8;
  }
  while (p != end && is_plain(*p)) ++p;
  return p;
}

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace scan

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
  int peek_value() {
    if (p_ != end_ && !is_space(*p_)) return std::uint8_t(*p_);
    return peek_value_after_space();
  }

  // Scalars; each expects peek_value to have shown its first byte.
  bool read_null();
  bool read_bool(bool& value);
  // Plain integers are read here, small enough to inline; plain decimals of at
  // most 15 digits (exact as one division by a power of ten) out of line, and
  // everything else by the full lexer.
  bool read_number(Number& number) {
    std::uint64_t value;
    const char* stop = scan_digits(value);
    if (!plain_integer_ends(stop)) return read_number_decimal(number, stop, value);
    number.kind = Number::Kind::u64;
    number.u = value;
    p_ = stop;
    return true;
  }
  // A plain integer standing right here (digits only, no needless leading
  // zero, nothing after them that continues a number) of at most `max`;
  // false, reading nothing, for anything else.
  bool read_plain_integer(std::uint64_t& value, std::uint64_t max) {
    const char* stop = scan_digits(value);
    if (!plain_integer_ends(stop) || value > max) return false;
    p_ = stop;
    return true;
  }
  // A plain integer or plain decimal standing right here, read as read_number
  // reads it, as a double; false, reading nothing, for anything else.
  bool read_plain_double(double& value) {
    std::uint64_t whole;
    const char* stop = scan_digits(whole);
    if (!plain_integer_ends(stop)) return read_short_decimal(stop, whole, value);
    value = double(whole);
    p_ = stop;
    return true;
  }
  // The string's text: a view into the input, or into a scratch buffer (valid
  // until the next string is read) when it holds escapes.
  bool read_string(std::string_view& text) {
    const char* start = p_ + 1;  // after the opening quote
    const char* stop = scan::skip_plain(start, end_);
    if (stop != end_ && *stop == '"') {
      text = std::string_view(start, std::size_t(stop - start));
      p_ = stop + 1;
      return true;
    }
    return read_string_from(start, stop, text);
  }

  // Arrays and objects that are read: `enter` consumes the opening byte and
  // takes one level of the nesting budget; the steps give it back at the end.
  enum class Step : std::uint8_t { item, end, error };
  struct Sequence {
    bool first = true;
  };
  bool enter() {
    ++p_;
    return ++depth_ < kNestingBudget || fail_too_deep();
  }
  // Compact text (no blanks around the separators) is stepped here; anything
  // else, and every failure, by the general steps.
  Step next_element(Sequence& sequence) {
    if (end_ - p_ >= 2) {
      const char c = *p_;
      if (c == ']') {
        ++p_;
        --depth_;
        return Step::end;
      }
      const char after = p_[1];
      if (sequence.first ? !is_space(c) : c == ',' && after != ']' && !is_space(after)) {
        p_ += !sequence.first;
        sequence.first = false;
        return Step::item;
      }
    }
    return next_element_general(sequence);
  }
  Step next_member(Sequence& sequence, std::string_view& key) {
    if (end_ - p_ >= 2) {
      const char c = *p_;
      if (c == '}') {
        ++p_;
        --depth_;
        return Step::end;
      }
      if (sequence.first ? c == '"' : c == ',' && p_[1] == '"') {
        p_ += !sequence.first;
        sequence.first = false;
        if (!read_string(key)) return Step::error;
        if (p_ != end_ && *p_ == ':') {
          ++p_;
          return Step::item;
        }
        return read_colon() ? Step::item : Step::error;
      }
    }
    return next_member_general(sequence, key);
  }
  // The next member's key and colon, where the text holds them exactly as
  // `key` does (compact, unescaped); false, reading nothing, where it does not.
  [[gnu::always_inline]] bool take_member_key(const MemberKey& key, Sequence& sequence) {
    const bool comma = !sequence.first;
    if (!key.starts(p_, end_, comma)) return false;
    p_ += key.size(comma);
    sequence.first = false;
    return true;
  }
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
  // which is read to name it: a scalar whole, an array or object not at all.
  bool fail_invalid_type(std::string_view expected);
  // A failure at the byte just read, or at the byte standing next.
  bool fail_after(std::string message);
  bool fail_at(std::string message);
  // A failure about the member key just read with its colon: at the key's closing quote.
  bool fail_at_key(std::string message);
  // Stamps an error met outside the text (in content gathered from it) with the
  // position just read, unless it already has one.
  bool stamp(JsonError error);

  // Whole-text readers: only whitespace may follow the value.
  bool finish();

  // Where reading stands, and the end of the text.
  const char* here() const { return p_; }
  const char* text_end() const { return end_; }
  // A reader of the text from `from` to `to`, nested as deeply as this one,
  // whose errors are placed in the whole text.
  TextIn part(const char* from, const char* to) const {
    TextIn reader(std::string_view(begin_, std::size_t(to - begin_)));
    reader.p_ = from;
    reader.depth_ = depth_;
    return reader;
  }
  // Goes on reading at `at`, which a part of this text read up to.
  void go_on_at(const char* at) { p_ = at; }
  // Whitespace, then a comma; false, reading no comma, where none stands.
  bool take_comma() {
    if (peek() != ',') return false;
    ++p_;
    return true;
  }

  JsonError take_error() { return std::move(error_); }

 private:
  static bool is_space(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
  int peek_value_after_space();
  bool fail_too_deep();
  // The digits from here on, at most 19 (which always fit 64 bits): their
  // value and where they stop.
  const char* scan_digits(std::uint64_t& value) const {
    const char* p = p_;
    const char* fits = end_ - p > 19 ? p + 19 : end_;
    value = 0;
    for (; p != fits && scan::is_digit(*p); ++p) value = value * 10 + unsigned(*p - '0');
    return p;
  }
  // Whether the digits from here to `stop` make a whole plain integer.
  bool plain_integer_ends(const char* stop) const {
    const std::size_t digits = std::size_t(stop - p_);
    return digits != 0 && (*p_ != '0' || digits == 1) && (stop == end_ || !scan::continues_number(*stop));
  }
  // The rest of a number whose first `p - p_` digits made `value` and that is
  // no plain integer: the byte at `p` continues it, or its digits do not stand alone.
  bool read_number_decimal(Number& number, const char* p, std::uint64_t value);
  // Where that rest is a fraction that makes a plain decimal of at most 15
  // digits, exact as one division by a power of ten: reads it into `result`.
  // False, reading nothing, otherwise.
  bool read_short_decimal(const char* p, std::uint64_t value, double& result) {
    const std::size_t digits = std::size_t(p - p_);
    if (digits == 0 || (*p_ == '0' && digits > 1) || *p != '.' || digits > 14) return false;
    const char* fraction = ++p;
    const char* fits = end_ - p > std::ptrdiff_t(15 - digits) ? p + (15 - digits) : end_;
    for (; p != fits && scan::is_digit(*p); ++p) value = value * 10 + unsigned(*p - '0');
    if (p == fraction || (p != end_ && scan::continues_number(*p))) return false;
    result = double(value) / scan::kExactPowersOfTen[p - fraction];
    p_ = p;
    return true;
  }
  bool read_number_lexed(Number& number);
  bool read_string_from(const char* start, const char* stop, std::string_view& text);
  // Makes the scratch buffer hold at least `input` bytes; `out` (or null, for
  // its start) is where writing stands, returned as it stands after the move.
  char* grow_scratch(char* out, std::size_t input);
  // Copies the input from `from` to `to` to `out` in the scratch buffer, which
  // has kCopySlack bytes of room beyond the copy: short runs are copied as one
  // block of that size. Returns the end of the copy.
  static constexpr std::size_t kCopySlack = 16;
  char* copy_run(const char* from, const char* to, char* out) const;
  Step next_element_general(Sequence& sequence);
  Step next_member_general(Sequence& sequence, std::string_view& key);
  // At `offset` bytes read, and the byte there too when `standing` on it.
  bool fail_offset(std::string message, std::size_t offset, bool standing = false);
  bool read_literal(std::string_view word);
  // Writes the escaped text at `out` and moves it past.
  bool read_escape(char*& out);
  bool read_unicode_escape(char*& out);
  bool read_hex4(unsigned& value);
  bool skip_utf8();
  bool describe(std::string& found);
  bool capture_value(JsonValue& out);

  const char* begin_;
  const char* p_;
  const char* end_;
  int depth_ = 0;
  std::string scratch_;
  JsonError error_;
};

}  // namespace zem::json
