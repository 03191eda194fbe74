#include "compute/core/src/mirror/src/sheet_name_key.hpp"

#include <string>
#include <unordered_map>

#include "platform/base/src/unicode_case.hpp"

namespace zem::core::mirror {

namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

using KeyMemo = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

KeyMemo& thread_memo() {
  thread_local KeyMemo memo;
  return memo;
}

}  // namespace

std::string sheet_name_key(std::string_view name) {
  KeyMemo& memo = thread_memo();
  if (auto hit = memo.find(name); hit != memo.end()) return hit->second;
  std::string key = unicode::nfc_lower(name);
  memo.emplace(std::string(name), key);
  return key;
}

void clear_mirror_thread_cache() { thread_memo().clear(); }

}  // namespace zem::core::mirror
