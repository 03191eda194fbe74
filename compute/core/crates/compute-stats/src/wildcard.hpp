#pragma once

// Whole-text wildcard matching: "*" any run of characters, "?" exactly one,
// "~" before "*", "?" or "~" that character itself, any other "~" a literal "~".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// A pattern split at its "*"s into segments of fixed length. The first segment is
// matched at the start of the text, the last at its end, and those between at
// their leftmost place after the previous one: no backtracking. A long segment
// is searched with bit-parallel state (64 tokens per word), so one match costs
// at most text length x (segment length / 64) steps, however many wildcards the
// pattern holds.
class CompiledWildcard {
 public:
  explicit CompiledWildcard(std::u32string_view pattern);

  // `fold` maps each text character before it is compared with a literal.
  template <class Char, class Fold>
  bool matches(std::basic_string_view<Char> text, Fold fold) const;

 private:
  struct Segment {
    std::uint32_t begin = 0;  // token range, without "*"
    std::uint32_t end = 0;
    // Only for segments longer than one word: bit i set when token i is "?",
    // and per literal character the words where it stands.
    std::vector<std::uint64_t> any;
    std::unordered_map<char32_t, std::vector<std::pair<std::uint32_t, std::uint64_t>>> literals;
    std::uint32_t size() const { return end - begin; }
  };

  template <class Char, class Fold>
  bool segment_at(const Segment& segment, std::basic_string_view<Char> text, std::size_t at, Fold fold) const;
  template <class Char, class Fold>
  std::optional<std::size_t> find_segment(const Segment& segment, std::basic_string_view<Char> text, std::size_t from,
                                        std::size_t end, Fold fold) const;

  std::vector<WildcardToken> tokens_;
  std::vector<Segment> segments_;  // with a "*": head, the segments between, tail
  bool starred_ = false;
  std::size_t min_length_ = 0;
};

// Case-sensitive whole-text match (callers lower-case both sides); the
// characters U+0001 to U+0003 of the text take no part.
bool wildcard_pattern_match(std::string_view text, std::string_view pattern);

template <class Char, class Fold>
bool CompiledWildcard::matches(std::basic_string_view<Char> text, Fold fold) const {
  if (text.size() < min_length_) return false;
  if (!starred_) return text.size() == tokens_.size() && segment_at(segments_.front(), text, 0, fold);
  const Segment& head = segments_.front();
  const Segment& tail = segments_.back();
  if (!segment_at(head, text, 0, fold) || !segment_at(tail, text, text.size() - tail.size(), fold)) return false;
  std::size_t at = head.size();
  const std::size_t end = text.size() - tail.size();
  for (std::size_t i = 1; i + 1 < segments_.size(); ++i) {
    const std::optional<std::size_t> found = find_segment(segments_[i], text, at, end, fold);
    if (!found) return false;
    at = *found + segments_[i].size();
  }
  return true;
}

template <class Char, class Fold>
bool CompiledWildcard::segment_at(const Segment& segment, std::basic_string_view<Char> text, std::size_t at,
                                Fold fold) const {
  for (std::uint32_t i = segment.begin; i < segment.end; ++i, ++at) {
    const WildcardToken& token = tokens_[i];
    if (token.kind == WildcardToken::Kind::Literal && token.ch != char32_t(fold(text[at]))) return false;
  }
  return true;
}

template <class Char, class Fold>
std::optional<std::size_t> CompiledWildcard::find_segment(const Segment& segment, std::basic_string_view<Char> text,
                                                        std::size_t from, std::size_t end, Fold fold) const {
  const std::size_t k = segment.size();
  if (end < from || end - from < k) return std::nullopt;
  if (segment.any.empty()) {
    for (std::size_t at = from; at + k <= end; ++at) {
      if (segment_at(segment, text, at, fold)) return at;
    }
    return std::nullopt;
  }
  // Bit j of `state` after text[i]: tokens 0..j of the segment match text[i-j..i].
  const std::size_t words = segment.any.size();
  std::vector<std::uint64_t> state(words, 0);
  std::vector<std::uint64_t> shifted(words, 0);
  const std::uint64_t last_bit = std::uint64_t(1) << ((k - 1) % 64);
  for (std::size_t i = from; i < end; ++i) {
    std::uint64_t carry = 1;
    for (std::size_t w = 0; w < words; ++w) {
      shifted[w] = (state[w] << 1) | carry;
      carry = state[w] >> 63;
      state[w] = shifted[w] & segment.any[w];
    }
    if (auto literal = segment.literals.find(char32_t(fold(text[i]))); literal != segment.literals.end()) {
      for (const auto& [w, bits] : literal->second) state[w] |= shifted[w] & bits;
    }
    if (state[words - 1] & last_bit) return i + 1 - k;
  }
  return std::nullopt;
}

}  // namespace zem::stats
