#include "compute/core/src/storage/src/sheet/sheet_names.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/sheet/meta_store.hpp"
#include "platform/base/src/flat_hash.hpp"
#include "platform/base/src/unicode_case.hpp"

namespace zem::core::store {
namespace {

constexpr std::size_t kMaxNameLength = 31;
// All ASCII, so a found one prints as a single byte.
constexpr std::u32string_view kForbidden = U"*/:?[\\]";

// Unicode White_Space.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

ComputeError invalid(std::string message) { return ComputeError{ComputeError::Kind::InvalidInput, std::move(message)}; }

// The lower-case names of the sheets in order, skipping `skipped` and sheets without a name.
template <class Visit>
void visit_sheet_names(const ydoc::Doc& doc, const doc::DocRoots& roots, std::optional<cell::SheetId> skipped,
                       Visit visit) {
  const auto txn = doc.read();
  for (cell::SheetId sheet : read_sheet_order_in(txn, roots.workbook)) {
    if (sheet == skipped) continue;
    auto meta = sheet_meta_map(txn, roots.sheets, sheet);
    if (!meta) continue;
    if (auto name = read_map_string(txn, *meta, doc::key::name)) {
      if (!visit(unicode::lower(*name))) return;
    }
  }
}

}  // namespace

std::expected<void, ComputeError> validate_sheet_name(std::string_view name) {
  const std::u32string chars = unicode::code_points(name);
  if (std::all_of(chars.begin(), chars.end(), is_white_space))
    return std::unexpected(invalid("Sheet name cannot be empty or whitespace-only"));
  if (chars.size() > kMaxNameLength)
    return std::unexpected(invalid(fmt::format("Sheet name exceeds {} characters: \"{}\"", kMaxNameLength, name)));
  for (char32_t c : chars) {
    if (kForbidden.find(c) != std::u32string_view::npos)
      return std::unexpected(invalid(fmt::format("Sheet name contains forbidden character '{}': \"{}\"", char(c), name)));
  }
  return {};
}

std::expected<void, ComputeError> ensure_unique_sheet_name(const ydoc::Doc& doc, const doc::DocRoots& roots,
                                                           std::string_view name,
                                                           std::optional<cell::SheetId> renamed) {
  const std::string wanted = unicode::lower(name);
  bool taken = false;
  visit_sheet_names(doc, roots, renamed, [&](const std::string& existing) {
    taken = existing == wanted;
    return !taken;
  });
  if (taken) return std::unexpected(invalid(fmt::format("Sheet name \"{}\" already exists", name)));
  return {};
}

std::vector<std::string> sheet_ids_in_order(const ydoc::Doc& doc, ydoc::MapRef workbook) {
  std::vector<std::string> ids;
  for (cell::SheetId sheet : read_sheet_order_in(doc.read(), workbook))
    ids.emplace_back(doc::id_hex(sheet.value).view());
  return ids;
}

std::string default_sheet_name(const ydoc::Doc& doc, const doc::DocRoots& roots) {
  FlatSet<std::string> taken;
  visit_sheet_names(doc, roots, std::nullopt, [&](std::string existing) {
    taken.insert(std::move(existing));
    return true;
  });
  for (std::size_t n = 1;; ++n) {
    if (!taken.contains(fmt::format("sheet{}", n))) return fmt::format("Sheet{}", n);
  }
}

}  // namespace zem::core::store
