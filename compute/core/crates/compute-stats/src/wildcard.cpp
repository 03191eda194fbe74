#include "compute/core/crates/compute-stats/src/wildcard.hpp"

#include <algorithm>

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

CompiledWildcard::CompiledWildcard(std::u32string_view pattern) : tokens_(compile_wildcard(pattern)) {
  using Kind = WildcardToken::Kind;
  std::uint32_t begin = 0;
  for (std::uint32_t i = 0; i <= tokens_.size(); ++i) {
    if (i < tokens_.size() && tokens_[i].kind != Kind::AnyRun) continue;
    starred_ = starred_ || i < tokens_.size();
    Segment segment{begin, i};
    min_length_ += segment.size();
    // Segments between two "*" that are empty constrain nothing.
    const bool between = begin > 0 && i < tokens_.size();
    if (!between || segment.size() > 0) segments_.push_back(std::move(segment));
    begin = i + 1;
  }
  for (std::size_t p = 1; p + 1 < segments_.size(); ++p) {
    Segment& segment = segments_[p];
    if (segment.size() <= 64) continue;
    segment.any.assign((segment.size() + 63) / 64, 0);
    for (std::uint32_t j = 0; j < segment.size(); ++j) {
      const WildcardToken& token = tokens_[segment.begin + j];
      const std::uint32_t word = j / 64;
      const std::uint64_t bit = std::uint64_t(1) << (j % 64);
      if (token.kind == Kind::AnyOne) {
        segment.any[word] |= bit;
        continue;
      }
      auto& words = segment.literals[token.ch];
      if (words.empty() || words.back().first != word) words.emplace_back(word, 0);
      words.back().second |= bit;
    }
  }
}

bool wildcard_pattern_match(std::string_view text, std::string_view pattern) {
  const CompiledWildcard compiled(unicode::code_points(pattern));
  std::u32string chars = unicode::code_points(text);
  std::erase_if(chars, [](char32_t c) { return c >= 1 && c <= 3; });
  return compiled.matches(std::u32string_view(chars), [](char32_t c) { return c; });
}

}  // namespace zem::stats
