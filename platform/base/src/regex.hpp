#pragma once

// Regular expressions with Unicode-aware classes (\d, \s, \w, \b), "(?i)" case
// folding and code-point escapes written \u{20ac} or \x{20ac}. Matching is
// bounded, so a hostile pattern cannot hold a thread for long.

#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace zem::regex {

class Pattern {
 public:
  // The compiler's message when the pattern does not compile.
  static std::expected<Pattern, std::string> compile(std::string_view pattern);

  // Whether the pattern matches anywhere in the text. A search that reaches
  // the matching limits counts as no match.
  bool search(std::string_view text) const;

 private:
  struct Code;
  explicit Pattern(std::shared_ptr<const Code> code) : code_(std::move(code)) {}
  std::shared_ptr<const Code> code_;
};

// Patterns may be at most this long.
inline constexpr std::size_t kMaxPatternBytes = 65536;

}  // namespace zem::regex
