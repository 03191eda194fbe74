#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Number-format codes ("#,##0.00;[Red]-#,##0.00", "m/d/yyyy h:mm AM/PM") parsed
// once into sections of tokens. Parsing never fails: a character or construct
// without a role becomes literal text. Parse a code once and render many values
// with it; the renderers read only this model.
namespace zem::formats {

// The numbers order the kinds.
enum class TokenKind : std::uint8_t {
  DigitZero,        // 0
  DigitOptional,    // #
  DigitSpace,       // ?
  DecimalPoint,     // .
  Comma,            // ,
  ScaleComma,       // , directly after the last digit placeholder
  Percent,          // %
  Exponent,         // E+ E- e+ e-
  Literal,          // shown unchanged
  Skip,             // _x: one space
  Fill,             // *x
  TextPlaceholder,  // @
  ColorName,        // [Red]
  Condition,        // [<100]
  Year4,
  Year2,
  Month2,
  Month1,
  Day2,
  Day1,
  Hour2,
  Hour1,
  Minute2,
  Minute1,
  Second2,
  Second1,
  AmPm,
  FractionSlash,  // / between digit placeholders
  ElapsedHours,   // [h]
  ElapsedMinutes,
  ElapsedSeconds,
  DayNameShort,  // ddd
  DayNameLong,
  MonthNameShort,  // mmm
  MonthNameLong,
  MonthInitial,  // mmmmm
};

constexpr bool is_digit_placeholder(TokenKind k) { return k <= TokenKind::DigitSpace; }
constexpr bool is_date_time_kind(TokenKind k) {
  return (k >= TokenKind::Year4 && k <= TokenKind::AmPm) || k >= TokenKind::ElapsedHours;
}

struct FormatToken {
  TokenKind kind;
  bool plus = false;  // Exponent: written "+"
  // Literal: its text; Skip and Fill: their character; ColorName and Condition:
  // the bracket content as written; AmPm: "AM/PM" or "A/P" as written.
  std::string text;

  friend bool operator==(const FormatToken&, const FormatToken&) = default;
};

// Palette names and indexed colours; None when a section names no colour.
enum class FormatColor : std::uint8_t { Black, Blue, Cyan, Green, Magenta, Red, White, Yellow, Indexed, None };

struct SectionColour {
  FormatColor colour = FormatColor::None;
  std::uint8_t index = 0;  // 1..56 for Indexed, 0 otherwise

  friend bool operator==(SectionColour, SectionColour) = default;
};

// A section's condition, such as [>=100].
struct SectionCondition {
  enum class Op : std::uint8_t { Greater, Less, GreaterEqual, LessEqual, Equal, NotEqual };
  Op op;
  double threshold;
  bool matches(double x) const;
};

// One writing step of a digit section, worked out from its tokens once.
struct PlainStep {
  enum class Op : std::uint8_t {
    Integer,   // the integer characters, at the first placeholder or point
    Decimals,  // the decimal separator and the decimal characters
    Percent,
    Literal,  // the text of tokens[token]
    Space,
    General,  // the value in General form
    Slash,
  };
  Op op;
  std::size_t token = 0;
};

struct FormatSection {
  std::vector<FormatToken> tokens;
  std::optional<std::string> colour;  // the first ColorName's text as written
  std::size_t integer_digits = 0;     // placeholders before the first point, up to the first exponent
  std::size_t decimal_digits = 0;     // placeholders after the first point, up to the first exponent
  std::uint32_t scale_commas = 0;
  bool has_date_time = false;
  bool text_section = false;  // an @ and no digit placeholder or point
  bool has_percent = false;
  bool has_exponent = false;
  bool thousands = false;  // a comma after a placeholder, before the point and exponent
  bool has_digits = false;  // a placeholder before the first exponent

  // Worked out once for the renderers.
  SectionColour resolved_colour;
  bool has_condition = false;
  std::optional<SectionCondition> condition;  // none when the first condition does not read
  bool general_literal = false;               // a Literal "General": the section shows General
  bool has_fraction_slash = false;
  bool has_am_pm = false;
  bool has_elapsed_hours = false;
  bool has_elapsed_minutes = false;
  std::vector<TokenKind> integer_placeholders;  // in order, as counted by integer_digits
  std::size_t integer_zeros = 0;                // DigitZero among them
  std::size_t optional_decimal_tail = 0;        // trailing # among the decimal placeholders
  std::size_t exponent_width = 0;               // placeholders right after the first exponent
  bool exponent_plus = false;                   // some exponent is written "+"
  std::vector<PlainStep> plain_steps;           // what a digit section writes, in order
};

struct ParsedFormat {
  std::vector<FormatSection> sections;  // never empty
  bool general = false;                 // the code is empty or "General" in any ASCII case
  bool any_condition = false;
};

ParsedFormat parse_format_code(std::string_view code);

// The colour a section's colour text names: the eight names in any ASCII case,
// or "Color" with 1..56.
SectionColour resolve_colour(std::string_view text);

// Whether the code is empty or exactly "general" in any ASCII case.
bool is_general_code(std::string_view code);

}  // namespace zem::formats
