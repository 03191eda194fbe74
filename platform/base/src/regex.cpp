#include "platform/base/src/regex.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

namespace zem::regex {

namespace {

// Backtracking steps and nesting a single search may spend.
constexpr std::uint32_t kMatchLimit = 1'000'000;
constexpr std::uint32_t kDepthLimit = 10'000;

// "\u{...}" becomes the "\x{...}" the library reads; an escaped backslash is
// left alone.
std::string with_code_point_escapes(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    out.push_back(pattern[i]);
    if (pattern[i] != '\\' || i + 1 >= pattern.size()) continue;
    const char next = pattern[++i];
    out.push_back(next == 'u' && i + 1 < pattern.size() && pattern[i + 1] == '{' ? 'x' : next);
  }
  return out;
}

struct MatchContext {
  pcre2_match_context* context = pcre2_match_context_create(nullptr);
  MatchContext() {
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
  }
  ~MatchContext() { pcre2_match_context_free(context); }
};

struct MatchData {
  pcre2_match_data* data = pcre2_match_data_create(1, nullptr);
  ~MatchData() { pcre2_match_data_free(data); }
};

}  // namespace

struct Pattern::Code {
  pcre2_code* code;
  ~Code() { pcre2_code_free(code); }
};

std::expected<Pattern, std::string> Pattern::compile(std::string_view pattern) {
  if (pattern.size() > kMaxPatternBytes)
    return std::unexpected(fmt::format("pattern of {} bytes is longer than {}", pattern.size(), kMaxPatternBytes));
  const std::string text = with_code_point_escapes(pattern);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                   PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    return std::unexpected(fmt::format("{} at offset {}", reinterpret_cast<const char*>(message), offset));
  }
  return Pattern(std::shared_ptr<const Code>(new Code{code}));
}

bool Pattern::search(std::string_view text) const {
  thread_local MatchContext context;
  thread_local MatchData match;
  return pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.data,
                     context.context) >= 0;
}

}  // namespace zem::regex
