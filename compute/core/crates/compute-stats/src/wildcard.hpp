#pragma once

// Whole-text wildcard matching: "*" any run of characters, "?" exactly one,
// "~" before "*", "?" or "~" that character itself, any other "~" a literal "~".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zem::stats {

struct WildcardToken {
  enum class Kind : std::uint8_t { Literal, AnyOne, AnyRun };
  Kind kind = Kind::Literal;
  char32_t ch = 0;
  friend bool operator==(const WildcardToken&, const WildcardToken&) = default;
};

// Escapes resolved; runs of "*" folded into one (they match the same texts).
std::vector<WildcardToken> compile_wildcard(std::u32string_view pattern);

// Greedy matching that backs up only to the latest "*": no recursion, and at
// most text length x token count steps, however many wildcards the pattern has.
// `fold` maps each text character before it is compared with a literal.
template <class Char, class Fold>
bool match_wildcard_tokens(std::span<const WildcardToken> tokens, std::basic_string_view<Char> text, Fold fold) {
  using Kind = WildcardToken::Kind;
  std::size_t t = 0;
  std::size_t p = 0;
  bool have_star = false;
  std::size_t after_star = 0;  // token index after the latest "*"
  std::size_t star_text = 0;   // text index that "*" currently ends at
  while (t < text.size()) {
    if (p < tokens.size()) {
      const WildcardToken& token = tokens[p];
      if (token.kind == Kind::AnyRun) {
        have_star = true;
        after_star = ++p;
        star_text = t;
        continue;
      }
      if (token.kind == Kind::AnyOne || token.ch == char32_t(fold(text[t]))) {
        ++p;
        ++t;
        continue;
      }
    }
    if (!have_star) return false;
    p = after_star;
    t = ++star_text;
  }
  while (p < tokens.size() && tokens[p].kind == Kind::AnyRun) ++p;
  return p == tokens.size();
}

// Case-sensitive whole-text match (callers lower-case both sides); the
// characters U+0001 to U+0003 of the text take no part.
bool wildcard_pattern_match(std::string_view text, std::string_view pattern);

}  // namespace zem::stats
