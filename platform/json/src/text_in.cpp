#include "platform/json/src/text_in.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

#include "platform/base/src/found_value.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/text_codes.hpp"

namespace zem::json {
namespace {

using scan::is_digit;

// The byte an escape letter stands for; 0 for 'u' and for letters that are no escape.
constexpr std::array<char, 256> escape_bytes() {
  std::array<char, 256> table{};
  table['"'] = '"';
  table['\\'] = '\\';
  table['/'] = '/';
  table['b'] = '\b';
  table['f'] = '\f';
  table['n'] = '\n';
  table['r'] = '\r';
  table['t'] = '\t';
  return table;
}
constexpr std::array<char, 256> kEscapeBytes = escape_bytes();

enum class NumberFault : std::uint8_t { none, eof, invalid, out_of_range };

// Reads a number at `p` (a local cursor, which stays in a register) and
// classifies it; on a fault `p` stands where reading stopped.
NumberFault lex_number(const char*& p, const char* end, Number& number) {
  const char* start = p;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end) return NumberFault::eof;
  // The significant digits gathered as they pass, for the exact small-number road.
  std::uint64_t mantissa = 0;
  int significant = 0;
  int exponent = 0;
  if (*p == '0') {
    ++p;
    if (p != end && is_digit(*p)) return NumberFault::invalid;
  } else if (is_digit(*p)) {
    // Nineteen digits always fit 64 bits; any further ones only scale.
    const char* fits = end - p > 19 ? p + 19 : end;
    for (; p != fits && is_digit(*p); ++p) mantissa = mantissa * 10 + unsigned(*p - '0');
    significant = int(p - (start + negative));
    for (; p != end && is_digit(*p); ++p) ++significant, ++exponent;
  } else {
    return NumberFault::invalid;
  }
  bool is_float = false;
  if (p != end && *p == '.') {
    ++p;
    if (p == end || !is_digit(*p)) return p == end ? NumberFault::eof : NumberFault::invalid;
    for (; p != end && is_digit(*p); ++p) {
      if (mantissa == 0 && *p == '0') {
        --exponent;
        continue;
      }
      if (significant < 19) {
        mantissa = mantissa * 10 + unsigned(*p - '0');
        --exponent;
      }
      ++significant;
    }
    is_float = true;
  }
  const char* exponent_start = p;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !is_digit(*p)) return p == end ? NumberFault::eof : NumberFault::invalid;
    while (p != end && is_digit(*p)) ++p;
    is_float = true;
  }
  if (!is_float && significant <= 19) {
    // 19 digits always fit; 20 may (up to 18446744073709551615) and are checked below.
    if (!negative) {
      number.kind = Number::Kind::u64;
      number.u = mantissa;
      return NumberFault::none;
    }
    if (mantissa != 0 && mantissa <= (std::uint64_t(1) << 63)) {
      number.kind = Number::Kind::i64;
      number.i = mantissa == (std::uint64_t(1) << 63) ? INT64_MIN : -std::int64_t(mantissa);
      return NumberFault::none;
    }
  }
  if (!is_float && significant == 20) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(start + negative, p, value);
    if (ec == std::errc() && end == p) {
      if (!negative) {
        number.kind = Number::Kind::u64;
        number.u = value;
        return NumberFault::none;
      }
    }
  }
  number.kind = Number::Kind::f64;
  if (exponent_start == p && significant <= 15 && exponent >= -22 && exponent <= 0) {
    // Exact: a mantissa below 10^15 divided by an exact power of ten, rounded once.
    number.f = double(mantissa) / scan::kExactPowersOfTen[-exponent];
    if (negative) number.f = -number.f;
    return NumberFault::none;
  }
  number.f = num::decimal_to_double(std::string_view(start, std::size_t(p - start)));
  if (std::isinf(number.f)) return NumberFault::out_of_range;
  return NumberFault::none;
}

}  // namespace

bool TextIn::fail_offset(std::string message, std::size_t offset, bool standing) {
  error_.message = std::move(message);
  error_.line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (begin_[i] == '\n') {
      ++error_.line;
      line_start = i + 1;
    }
  }
  // The byte stood on counts on its line, a line feed on the line it ends.
  error_.column = offset - line_start + standing;
  error_.positioned = true;
  return false;
}

bool TextIn::fail_after(std::string message) { return fail_offset(std::move(message), std::size_t(p_ - begin_)); }

bool TextIn::fail_at(std::string message) {
  return fail_offset(std::move(message), std::size_t(p_ - begin_), p_ != end_);
}

bool TextIn::fail_at_key(std::string message) {
  // Back over the colon and any blanks before it.
  const char* quote = p_ - 1;
  while (quote != begin_ && quote[-1] != '"') --quote;
  return fail_offset(std::move(message), std::size_t(quote - begin_));
}

bool TextIn::stamp(JsonError error) {
  if (error.positioned) {
    error_ = std::move(error);
    return false;
  }
  return fail_after(std::move(error.message));
}

int TextIn::peek_value_after_space() {
  const int c = peek();
  if (c < 0) fail_after("EOF while parsing a value");
  return c;
}

bool TextIn::read_literal(std::string_view word) {
  for (char expected : word) {
    if (p_ == end_) return fail_after("EOF while parsing a value");
    if (*p_ != expected) return fail_at("expected ident");
    ++p_;
  }
  return true;
}

bool TextIn::read_null() { return read_literal("null"); }

bool TextIn::read_bool(bool& value) {
  value = *p_ == 't';
  return read_literal(value ? "true" : "false");
}

bool TextIn::read_number_decimal(Number& number, const char* p, std::uint64_t value) {
  if (!read_short_decimal(p, value, number.f)) return read_number_lexed(number);
  number.kind = Number::Kind::f64;
  return true;
}

bool TextIn::read_number_lexed(Number& number) {
  const char* p = p_;
  const NumberFault fault = lex_number(p, end_, number);
  p_ = p;
  switch (fault) {
    case NumberFault::none: return true;
    case NumberFault::eof: return fail_after("EOF while parsing a value");
    case NumberFault::invalid: return fail_at("invalid number");
    case NumberFault::out_of_range: return fail_after("number out of range");
  }
  return true;
}

bool TextIn::skip_utf8() {
  // Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
  const auto lead = std::uint8_t(*p_);
  int length;
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return fail_at("invalid unicode code point");
  }
  for (int i = 1; i < length; ++i) {
    if (p_ + i == end_) {
      p_ = end_;
      return fail_after("EOF while parsing a string");
    }
    const auto byte = std::uint8_t(p_[i]);
    if (byte < low || byte > high) {
      p_ += i;
      return fail_at("invalid unicode code point");
    }
    low = 0x80;
    high = 0xBF;
  }
  p_ += length;
  return true;
}

bool TextIn::read_hex4(unsigned& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (p_ == end_) return fail_after("EOF while parsing a string");
    const int digit = text::hex_digit_value(*p_);
    if (digit < 0) return fail_at("invalid escape");
    value = value * 16 + unsigned(digit);
    ++p_;
  }
  return true;
}

[[gnu::always_inline]] inline bool TextIn::read_escape(char*& out) {
  // At the byte after the backslash.
  if (p_ == end_) return fail_after("EOF while parsing a string");
  if (const char byte = kEscapeBytes[std::uint8_t(*p_)]) {
    ++p_;
    *out++ = byte;
    return true;
  }
  return read_unicode_escape(out);
}

bool TextIn::read_unicode_escape(char*& out) {
  // At the escape letter, which stands for no byte of its own.
  if (*p_ != 'u') return fail_at("invalid escape");
  ++p_;
  unsigned code;
  if (!read_hex4(code)) return false;
  if (code >= 0xDC00 && code <= 0xDFFF) return fail_after("invalid unicode code point");
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
      return p_ == end_ ? fail_after("EOF while parsing a string") : fail_at("unexpected end of hex escape");
    }
    p_ += 2;
    unsigned low;
    if (!read_hex4(low)) return false;
    if (low < 0xDC00 || low > 0xDFFF) return fail_after("lone leading surrogate in hex escape");
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  out = text::put_utf8(out, code);
  return true;
}

char* TextIn::grow_scratch(char* out, std::size_t input) {
  const std::size_t kept = out ? std::size_t(out - scratch_.data()) : 0;
  scratch_.resize(std::max(input, scratch_.size() * 2));
  return scratch_.data() + kept;
}

char* TextIn::copy_run(const char* from, const char* to, char* out) const {
  const auto size = std::size_t(to - from);
  if (size <= kCopySlack && end_ - from >= std::ptrdiff_t(kCopySlack)) {
    std::memcpy(out, from, kCopySlack);
  } else {
    std::memcpy(out, from, size);
  }
  return out + size;
}

bool TextIn::read_string_from(const char* start, const char* stop, std::string_view& text) {
  // `stop` is the first byte from `start` on that plain text may not hold.
  // From the first backslash on, the text is built in the scratch buffer, kept
  // as long as the input read so far (no text is longer than its escaped form)
  // and the slack that copy_run may write beyond.
  p_ = stop;
  char* out = nullptr;
  auto room = [&](std::size_t input) {
    input += kCopySlack;
    if (scratch_.size() < input) {
      out = grow_scratch(out, input);
    } else if (!out) {
      out = scratch_.data();
    }
  };
  for (;;) {
    if (p_ == end_) return fail_after("EOF while parsing a string");
    const auto c = std::uint8_t(*p_);
    if (c == '"') break;
    if (c >= 0x80) {
      const char* before = p_;
      if (!skip_utf8()) return false;
      if (out) {
        room(std::size_t(p_ - start));
        out = copy_run(before, p_, out);
      }
    } else {
      if (c < 0x20) return fail_at("control character (\\u0000-\\u001F) found while parsing a string");
      const bool first_escape = !out;
      // An escape takes two bytes or more and gives four at most.
      room(std::size_t(p_ - start) + 4);
      if (first_escape) out = copy_run(start, p_, out);
      ++p_;
      if (!read_escape(out)) return false;
    }
    const char* run = p_;
    p_ = scan::skip_plain(p_, end_);
    if (out) {
      room(std::size_t(p_ - start));
      out = copy_run(run, p_, out);
    }
  }
  text = out ? std::string_view(scratch_.data(), std::size_t(out - scratch_.data()))
             : std::string_view(start, std::size_t(p_ - start));
  ++p_;  // the closing quote
  return true;
}

bool TextIn::fail_too_deep() { return fail_after("recursion limit exceeded"); }

TextIn::Step TextIn::next_element_general(Sequence& sequence) {
  int c = peek();
  if (c < 0) return fail_after("EOF while parsing a list"), Step::error;
  if (c == ']') {
    ++p_;
    --depth_;
    return Step::end;
  }
  if (!sequence.first) {
    if (c != ',') return fail_at("expected `,` or `]`"), Step::error;
    ++p_;
    c = peek();
    if (c == ']') return fail_at("trailing comma"), Step::error;
  }
  sequence.first = false;
  return Step::item;
}

TextIn::Step TextIn::next_member_general(Sequence& sequence, std::string_view& key) {
  int c = peek();
  if (c < 0) return fail_after("EOF while parsing an object"), Step::error;
  if (c == '}') {
    ++p_;
    --depth_;
    return Step::end;
  }
  if (!sequence.first) {
    if (c != ',') return fail_at("expected `,` or `}`"), Step::error;
    ++p_;
    c = peek();
    if (c == '}') return fail_at("trailing comma"), Step::error;
    if (c < 0) return fail_after("EOF while parsing a value"), Step::error;
  }
  sequence.first = false;
  if (c != '"') return fail_at("key must be a string"), Step::error;
  if (!read_string(key)) return Step::error;
  c = peek();
  if (c < 0) return fail_after("EOF while parsing an object"), Step::error;
  if (c != ':') return fail_at("expected `:`"), Step::error;
  ++p_;
  return Step::item;
}

bool TextIn::end_array() {
  const int c = peek();
  if (c < 0) return fail_after("EOF while parsing a list");
  if (c == ']') {
    ++p_;
    --depth_;
    return true;
  }
  if (c == ',') {
    ++p_;
    if (peek() == ']') return fail_at("trailing comma");
  }
  return fail_at("trailing characters");
}

bool TextIn::read_colon() {
  const int c = peek();
  if (c < 0) return fail_after("EOF while parsing an object");
  if (c != ':') return fail_at("expected `:`");
  ++p_;
  return true;
}

bool TextIn::close_single_member() {
  const int c = peek();
  if (c < 0) return fail_after("EOF while parsing an object");
  if (c != '}') return fail_at("expected value");
  ++p_;
  --depth_;
  return true;
}

bool TextIn::skip_value() {
  // One byte per open level, the closer expected; it grows with the nesting
  // actually present in the text.
  std::string closers;
  for (;;) {
    // A value.
    const int c = peek_value();
    if (c < 0) return false;
    std::string_view text;
    Number number;
    bool value;
    switch (c) {
      case '{':
      case '[':
        ++p_;
        closers += c == '{' ? '}' : ']';
        if (peek() == closers.back()) {
          ++p_;
          closers.pop_back();
          break;
        }
        if (c == '{') {
          const int k = peek();
          if (k < 0) return fail_after("EOF while parsing an object");
          if (k != '"') return fail_at("key must be a string");
          if (!read_string(text)) return false;
          const int colon = peek();
          if (colon < 0) return fail_after("EOF while parsing an object");
          if (colon != ':') return fail_at("expected `:`");
          ++p_;
        }
        continue;
      case '"':
        if (!read_string(text)) return false;
        break;
      case 't':
      case 'f':
        if (!read_bool(value)) return false;
        break;
      case 'n':
        if (!read_null()) return false;
        break;
      default:
        if (c != '-' && !is_digit(c)) return fail_at("expected value");
        if (!read_number(number)) return false;
    }
    // After a value: close finished levels, or move to the next value.
    for (;;) {
      if (closers.empty()) return true;
      const char closer = closers.back();
      const int k = peek();
      if (k < 0) return fail_after(closer == '}' ? "EOF while parsing an object" : "EOF while parsing a list");
      if (k == closer) {
        ++p_;
        closers.pop_back();
        continue;
      }
      if (k != ',') return fail_at(closer == '}' ? "expected `,` or `}`" : "expected `,` or `]`");
      ++p_;
      const int next = peek();
      if (next == closer) return fail_at("trailing comma");
      if (closer == '}') {
        if (next < 0) return fail_after("EOF while parsing a value");
        if (next != '"') return fail_at("key must be a string");
        if (!read_string(text)) return false;
        const int colon = peek();
        if (colon < 0) return fail_after("EOF while parsing an object");
        if (colon != ':') return fail_at("expected `:`");
        ++p_;
      }
      break;
    }
  }
}

bool TextIn::capture(JsonValue& out, Repeats repeats) {
  if (!capture_value(out)) return false;
  // Merged once over the whole tree: linear, however many keys an object has.
  if (repeats == Repeats::merge) merge_repeated_keys(out);
  return true;
}

bool TextIn::capture_value(JsonValue& out) {
  const int c = peek_value();
  if (c < 0) return false;
  switch (c) {
    case '{': {
      if (!enter()) return false;
      out = JsonValue::Object{};
      Sequence members;
      std::string_view key;
      for (;;) {
        const Step step = next_member(members, key);
        if (step == Step::error) return false;
        if (step == Step::end) return true;
        JsonMember& member = out.as_object().emplace_back(JsonMember{std::string(key), JsonValue()});
        if (!capture_value(member.value)) return false;
      }
    }
    case '[': {
      if (!enter()) return false;
      out = JsonValue::Array{};
      Sequence elements;
      for (;;) {
        const Step step = next_element(elements);
        if (step == Step::error) return false;
        if (step == Step::end) return true;
        out.as_array().emplace_back();
        if (!capture_value(out.as_array().back())) return false;
      }
    }
    case '"': {
      std::string_view text;
      if (!read_string(text)) return false;
      out = JsonValue(text);
      return true;
    }
    case 't':
    case 'f': {
      bool value;
      if (!read_bool(value)) return false;
      out = JsonValue(value);
      return true;
    }
    case 'n':
      out = JsonValue();
      return read_null();
    default: {
      if (c != '-' && !is_digit(c)) return fail_at("expected value");
      Number number;
      if (!read_number(number)) return false;
      switch (number.kind) {
        case Number::Kind::u64: out = JsonValue(number.u); break;
        case Number::Kind::i64: out = JsonValue(number.i); break;
        case Number::Kind::f64: out = JsonValue(number.f); break;
      }
      return true;
    }
  }
}

bool TextIn::describe(std::string& found) {
  const int c = peek_value();
  if (c < 0) return false;
  switch (c) {
    case '[': found = found::kSequence; return true;
    case '{': found = found::kMap; return true;
    case 'n': found = found::kNull; return read_null();
    case 't':
    case 'f': {
      bool value;
      if (!read_bool(value)) return false;
      found = found::boolean(value);
      return true;
    }
    case '"': {
      std::string_view text;
      if (!read_string(text)) return false;
      found = found::string(text);
      return true;
    }
    default: {
      if (c != '-' && !is_digit(c)) return fail_at("expected value");
      Number number;
      if (!read_number(number)) return false;
      switch (number.kind) {
        case Number::Kind::u64: found = found::integer(number.u); break;
        case Number::Kind::i64: found = found::integer(number.i); break;
        case Number::Kind::f64: found = found::floating(number.f); break;
      }
      return true;
    }
  }
}

bool TextIn::fail_invalid_type(std::string_view expected) {
  std::string found;
  if (!describe(found)) return false;
  return fail_after(fmt::format("invalid type: {}, expected {}", found, expected));
}

bool TextIn::finish() {
  if (peek() < 0) return true;
  return fail_at("trailing characters");
}

}  // namespace zem::json
