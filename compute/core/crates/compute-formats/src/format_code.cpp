#include "compute/core/crates/compute-formats/src/format_code.hpp"

#include <algorithm>
#include <array>

#include "compute/core/crates/compute-formats/src/utf8.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::formats {
namespace {

using text::equals_ignoring_ascii_case;
using text::starts_with_ignoring_ascii_case;

// The code cut at its semicolons; quotes and backslashes protect them, brackets do not.
std::vector<std::string_view> split_sections(std::string_view code) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < code.size()) {
    const char c = code[i];
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      i = close == std::string_view::npos ? code.size() : close + 1;
    } else if (c == '\\') {
      i = std::min(i + 2, code.size());
    } else if (c == ';') {
      sections.push_back(code.substr(start, i - start));
      start = ++i;
    } else {
      ++i;
    }
  }
  sections.push_back(code.substr(start));
  return sections;
}

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view section) : s_(section) {}

  std::vector<FormatToken> run() {
    while (at_ < s_.size()) step();
    return std::move(tokens_);
  }

 private:
  void push(TokenKind kind, std::string_view text = {}) {
    if (is_digit_placeholder(kind)) seen_placeholder_ = true;
    tokens_.push_back(FormatToken{kind, false, std::string(text)});
  }
  // The character after the current one, consumed with it; nothing at the end.
  void push_with_next(TokenKind kind) {
    if (at_ + 1 >= s_.size()) {
      at_ = s_.size();
      return;
    }
    const std::size_t n = utf8_length_at(s_, at_ + 1);
    push(kind, s_.substr(at_ + 1, n));
    at_ += 1 + n;
  }
  std::size_t run_length(char lower) const {
    std::size_t n = 0;
    while (at_ + n < s_.size() && text::ascii_lower(s_[at_ + n]) == lower) ++n;
    return n;
  }
  void push_run(char lower, auto kind_for_length) {
    const std::size_t n = run_length(lower);
    push(kind_for_length(n));
    at_ += n;
  }
  bool rest_starts_with(std::string_view word) const {
    return starts_with_ignoring_ascii_case(s_.substr(at_), word);
  }

  void step() {
    const char c = s_[at_];
    switch (c) {
      case '"': {
        const std::size_t close = s_.find('"', at_ + 1);
        const std::size_t end = close == std::string_view::npos ? s_.size() : close;
        if (end > at_ + 1) push(TokenKind::Literal, s_.substr(at_ + 1, end - at_ - 1));
        at_ = close == std::string_view::npos ? s_.size() : close + 1;
        return;
      }
      case '#': push(TokenKind::DigitOptional); break;
      case '0': push(TokenKind::DigitZero); break;
      case '?': push(TokenKind::DigitSpace); break;
      case '.': push(TokenKind::DecimalPoint); break;
      case ',': push(TokenKind::Comma); break;
      case '%': push(TokenKind::Percent); break;
      case '@': push(TokenKind::TextPlaceholder); break;
      case '*': return push_with_next(TokenKind::Fill);
      case '_': return push_with_next(TokenKind::Skip);
      case '\\': return push_with_next(TokenKind::Literal);
      case '/': {
        const char next = at_ + 1 < s_.size() ? s_[at_ + 1] : '\0';
        const bool slash = seen_placeholder_ && (next == '#' || next == '0' || next == '?');
        push(slash ? TokenKind::FractionSlash : TokenKind::Literal, slash ? "" : "/");
        break;
      }
      case 'E':
      case 'e':
        if (at_ + 1 < s_.size() && (s_[at_ + 1] == '+' || s_[at_ + 1] == '-')) {
          push(TokenKind::Exponent);
          tokens_.back().plus = s_[at_ + 1] == '+';
          at_ += 2;
          return;
        }
        push(TokenKind::Literal, s_.substr(at_, 1));
        break;
      case 'A':
      case 'a':
        for (std::string_view marker : {std::string_view("AM/PM"), std::string_view("A/P")}) {
          if (rest_starts_with(marker)) {
            push(TokenKind::AmPm, s_.substr(at_, marker.size()));
            at_ += marker.size();
            return;
          }
        }
        push(TokenKind::Literal, s_.substr(at_, 1));
        break;
      case 'G':
      case 'g':
        if (rest_starts_with("general")) {
          push(TokenKind::Literal, "General");
          at_ += 7;
          return;
        }
        push(TokenKind::Literal, s_.substr(at_, 1));
        break;
      case 'd':
      case 'D':
        return push_run('d', [](std::size_t n) {
          constexpr std::array kinds{TokenKind::Day1, TokenKind::Day2, TokenKind::DayNameShort, TokenKind::DayNameLong};
          return kinds[std::min<std::size_t>(n, 4) - 1];
        });
      case 'm':
      case 'M':
        return push_run('m', [](std::size_t n) {
          constexpr std::array kinds{TokenKind::Month1, TokenKind::Month2, TokenKind::MonthNameShort,
                                     TokenKind::MonthNameLong, TokenKind::MonthInitial};
          return kinds[std::min<std::size_t>(n, 5) - 1];
        });
      case 'y':
      case 'Y':
        return push_run('y', [](std::size_t n) { return n >= 4 ? TokenKind::Year4 : TokenKind::Year2; });
      case 'h':
      case 'H':
        return push_run('h', [](std::size_t n) { return n >= 2 ? TokenKind::Hour2 : TokenKind::Hour1; });
      case 's':
      case 'S':
        return push_run('s', [](std::size_t n) { return n >= 2 ? TokenKind::Second2 : TokenKind::Second1; });
      case '[': {
        const std::size_t close = s_.find(']', at_ + 1);
        const std::size_t end = close == std::string_view::npos ? s_.size() : close;
        bracket(s_.substr(at_ + 1, end - at_ - 1));
        at_ = close == std::string_view::npos ? s_.size() : close + 1;
        return;
      }
      default: {
        const std::size_t n = utf8_length_at(s_, at_);
        push(TokenKind::Literal, s_.substr(at_, n));
        at_ += n;
        return;
      }
    }
    ++at_;
  }

  void bracket(std::string_view content) {
    static constexpr std::string_view colour_names[] = {"RED",   "BLUE",  "CYAN",   "BLACK",
                                                        "GREEN", "WHITE", "YELLOW", "MAGENTA"};
    const std::string upper = unicode::upper(content);
    if (upper.empty()) return push(TokenKind::Literal, "[]");
    if (upper.front() == '$') {
      const std::string_view rest = content.substr(1);
      const std::string_view shown = rest.substr(0, rest.find('-'));
      if (!shown.empty()) push(TokenKind::Literal, shown);
      return;
    }
    if (std::find(std::begin(colour_names), std::end(colour_names), upper) != std::end(colour_names) ||
        (upper.starts_with("COLOR") && utf8_count(upper) >= 5)) {
      return push(TokenKind::ColorName, content);
    }
    if (upper.front() == '<' || upper.front() == '=' || upper.front() == '>') {
      return push(TokenKind::Condition, content);
    }
    if (upper == "H" || upper == "HH") return push(TokenKind::ElapsedHours);
    if (upper == "M" || upper == "MM") return push(TokenKind::ElapsedMinutes);
    if (upper == "S" || upper == "SS") return push(TokenKind::ElapsedSeconds);
    push(TokenKind::Literal, std::string("[").append(content).append("]"));
  }

  std::string_view s_;
  std::size_t at_ = 0;
  bool seen_placeholder_ = false;
  std::vector<FormatToken> tokens_;
};

bool passes_over(TokenKind k) {
  return k == TokenKind::Literal || k == TokenKind::Skip || k == TokenKind::ColorName || k == TokenKind::Condition;
}

// A month next to an hour or a second is a minute.
void mark_minutes(std::vector<FormatToken>& tokens) {
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    TokenKind& kind = tokens[i].kind;
    if (kind != TokenKind::Month1 && kind != TokenKind::Month2) continue;
    bool minute = false;
    for (std::size_t j = i; j-- > 0;) {
      const TokenKind k = tokens[j].kind;
      if (passes_over(k)) continue;
      minute = k == TokenKind::Hour1 || k == TokenKind::Hour2 || k == TokenKind::ElapsedHours;
      break;
    }
    for (std::size_t j = i + 1; !minute && j < tokens.size(); ++j) {
      const TokenKind k = tokens[j].kind;
      if (passes_over(k)) continue;
      minute = k == TokenKind::Second1 || k == TokenKind::Second2 || k == TokenKind::ElapsedSeconds;
      break;
    }
    if (minute) kind = kind == TokenKind::Month1 ? TokenKind::Minute1 : TokenKind::Minute2;
  }
}

std::optional<SectionCondition> read_condition(std::string_view text) {
  using Op = SectionCondition::Op;
  text = value::trim_unicode_space(text);
  if (utf8_count(text) < 2) return std::nullopt;
  static constexpr std::pair<std::string_view, Op> operators[] = {
      {">=", Op::GreaterEqual}, {"<=", Op::LessEqual}, {"<>", Op::NotEqual},
      {">", Op::Greater},       {"=", Op::Equal},      {"<", Op::Less}};
  for (const auto& [symbol, op] : operators) {
    if (!text.starts_with(symbol)) continue;
    const std::string_view number = value::trim_unicode_space(text.substr(symbol.size()));
    // Decimal text only: the words inf and nan are no numbers here.
    const std::string_view body = number.substr(number.starts_with('+') || number.starts_with('-') ? 1 : 0);
    if (body.empty() || !(body.front() == '.' || (body.front() >= '0' && body.front() <= '9'))) return std::nullopt;
    const auto threshold = num::parse_standard(number);
    if (!threshold) return std::nullopt;
    return SectionCondition{op, *threshold};
  }
  return std::nullopt;
}

// The integer characters stand at the first placeholder before any point, or
// at the first point; only tokens that write something get a step.
void plan_plain_steps(FormatSection& section) {
  using Op = PlainStep::Op;
  bool integer_placed = false;
  bool after_point = false;
  for (std::size_t i = 0; i < section.tokens.size(); ++i) {
    const TokenKind kind = section.tokens[i].kind;
    auto step = [&](Op op) { section.plain_steps.push_back({op, i}); };
    if (is_digit_placeholder(kind)) {
      if (!after_point && !integer_placed) step(Op::Integer);
      integer_placed |= !after_point;
      continue;
    }
    switch (kind) {
      case TokenKind::DecimalPoint:
        if (!integer_placed) step(Op::Integer);
        integer_placed = true;
        after_point = true;
        step(Op::Decimals);
        break;
      case TokenKind::Percent: step(Op::Percent); break;
      case TokenKind::Literal: step(Op::Literal); break;
      case TokenKind::Skip: step(Op::Space); break;
      case TokenKind::TextPlaceholder: step(Op::General); break;
      case TokenKind::FractionSlash: step(Op::Slash); break;
      default: break;
    }
  }
}

void finish_section(FormatSection& section) {
  auto& tokens = section.tokens;
  mark_minutes(tokens);
  bool text_placeholder = false;
  bool numeric = false;
  for (const FormatToken& t : tokens) {
    section.has_date_time |= is_date_time_kind(t.kind);
    text_placeholder |= t.kind == TokenKind::TextPlaceholder;
    numeric |= is_digit_placeholder(t.kind) || t.kind == TokenKind::DecimalPoint;
  }
  section.text_section = text_placeholder && !numeric;
  if (section.has_date_time) {
    for (FormatToken& t : tokens) {
      if (t.kind == TokenKind::DecimalPoint) t = {TokenKind::Literal, false, "."};
      if (t.kind == TokenKind::Comma) t = {TokenKind::Literal, false, ","};
    }
  }
  for (const FormatToken& t : tokens) {
    section.has_percent |= t.kind == TokenKind::Percent;
    section.has_exponent |= t.kind == TokenKind::Exponent;
  }
  const auto last_placeholder = std::find_if(tokens.rbegin(), tokens.rend(),
                                             [](const FormatToken& t) { return is_digit_placeholder(t.kind); });
  if (last_placeholder != tokens.rend()) {
    for (auto it = last_placeholder.base(); it != tokens.end() && it->kind == TokenKind::Comma; ++it) {
      it->kind = TokenKind::ScaleComma;
      ++section.scale_commas;
    }
  }

  bool after_point = false;
  bool after_exponent = false;
  bool in_exponent_run = false;
  bool seen_placeholder = false;
  for (const FormatToken& t : tokens) {
    const bool placeholder = is_digit_placeholder(t.kind);
    if (in_exponent_run && placeholder) ++section.exponent_width;
    in_exponent_run = in_exponent_run && placeholder;
    if (t.kind == TokenKind::Exponent && !after_exponent) {
      after_exponent = true;
      in_exponent_run = true;
    }
    if (after_exponent) continue;
    if (t.kind == TokenKind::DecimalPoint) after_point = true;
    if (t.kind == TokenKind::Comma && seen_placeholder && !after_point) section.thousands = true;
    if (!placeholder) continue;
    seen_placeholder = true;
    section.has_digits = true;
    if (after_point) {
      ++section.decimal_digits;
      section.optional_decimal_tail = t.kind == TokenKind::DigitOptional ? section.optional_decimal_tail + 1 : 0;
    } else {
      ++section.integer_digits;
      section.integer_placeholders.push_back(t.kind);
      section.integer_zeros += t.kind == TokenKind::DigitZero;
    }
  }

  for (const FormatToken& t : tokens) {
    switch (t.kind) {
      case TokenKind::ColorName:
        if (!section.colour) section.colour = t.text;
        break;
      case TokenKind::Condition:
        if (!section.has_condition) section.condition = read_condition(t.text);
        section.has_condition = true;
        break;
      case TokenKind::Literal: section.general_literal |= t.text == "General"; break;
      case TokenKind::FractionSlash: section.has_fraction_slash = true; break;
      case TokenKind::Exponent: section.exponent_plus |= t.plus; break;
      case TokenKind::AmPm: section.has_am_pm = true; break;
      case TokenKind::ElapsedHours: section.has_elapsed_hours = true; break;
      case TokenKind::ElapsedMinutes: section.has_elapsed_minutes = true; break;
      default: break;
    }
  }
  if (section.colour && !section.colour->empty()) section.resolved_colour = resolve_colour(*section.colour);
  plan_plain_steps(section);
}

}  // namespace

bool SectionCondition::matches(double x) const {
  constexpr double epsilon = 2.220446049250313e-16;
  switch (op) {
    case Op::Greater: return x > threshold;
    case Op::Less: return x < threshold;
    case Op::GreaterEqual: return x >= threshold;
    case Op::LessEqual: return x <= threshold;
    case Op::Equal: return std::abs(x - threshold) < epsilon;
    case Op::NotEqual: return std::abs(x - threshold) >= epsilon;
  }
  return false;
}

SectionColour resolve_colour(std::string_view text) {
  static constexpr std::pair<std::string_view, FormatColor> names[] = {
      {"BLACK", FormatColor::Black}, {"BLUE", FormatColor::Blue},       {"CYAN", FormatColor::Cyan},
      {"GREEN", FormatColor::Green}, {"MAGENTA", FormatColor::Magenta}, {"RED", FormatColor::Red},
      {"WHITE", FormatColor::White}, {"YELLOW", FormatColor::Yellow}};
  for (const auto& [name, colour] : names) {
    if (equals_ignoring_ascii_case(text, name)) return {colour, 0};
  }
  if (starts_with_ignoring_ascii_case(text, "COLOR")) {
    const auto index = num::parse_unsigned<std::uint8_t>(text.substr(5), num::PlusSign::allowed);
    if (index && *index >= 1 && *index <= 56) return {FormatColor::Indexed, *index};
  }
  return {};
}

bool is_general_code(std::string_view code) { return code.empty() || equals_ignoring_ascii_case(code, "general"); }

ParsedFormat parse_format_code(std::string_view code) {
  ParsedFormat format;
  format.general = is_general_code(code);
  for (std::string_view text : split_sections(code)) {
    FormatSection& section = format.sections.emplace_back();
    section.tokens = Tokenizer(text).run();
    finish_section(section);
    format.any_condition |= section.has_condition;
  }
  return format;
}

}  // namespace zem::formats
