#include "compute/core/crates/compute-stats/src/wildcard.hpp"

#include "platform/base/src/unicode_case.hpp"

namespace zem::stats {

std::vector<WildcardToken> compile_wildcard(std::u32string_view pattern) {
  using Kind = WildcardToken::Kind;
  std::vector<WildcardToken> tokens;
  tokens.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char32_t c = pattern[i];
    if (c == U'*') {
      if (tokens.empty() || tokens.back().kind != Kind::AnyRun) tokens.push_back({Kind::AnyRun, 0});
    } else if (c == U'?') {
      tokens.push_back({Kind::AnyOne, 0});
    } else if (c == U'~' && i + 1 < pattern.size() &&
               (pattern[i + 1] == U'*' || pattern[i + 1] == U'?' || pattern[i + 1] == U'~')) {
      tokens.push_back({Kind::Literal, pattern[++i]});
    } else {
      tokens.push_back({Kind::Literal, c});
    }
  }
  return tokens;
}

bool wildcard_pattern_match(std::string_view text, std::string_view pattern) {
  const std::vector<WildcardToken> tokens = compile_wildcard(unicode::code_points(pattern));
  std::u32string chars = unicode::code_points(text);
  std::erase_if(chars, [](char32_t c) { return c >= 1 && c <= 3; });
  return match_wildcard_tokens(std::span<const WildcardToken>(tokens), std::u32string_view(chars),
                               [](char32_t c) { return c; });
}

}  // namespace zem::stats
