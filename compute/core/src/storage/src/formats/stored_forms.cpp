#include "compute/core/src/storage/src/formats/stored_forms.hpp"

#include <fmt/format.h>

#include "domain-types/src/outline_group_json.hpp"
#include "domain-types/src/sheet_view_selection_json.hpp"
#include "domain-types/src/theme_json.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {

void theme_to_json(ydoc::MapRef workbook, const domain::ThemeData& theme, ydoc::WriteTxn& txn) {
  auto text = json::to_json_text(theme);
  if (!text) fatal("theme serialization failed");
  if (auto stored = txn.get(workbook, "theme").map()) txn.set(*stored, "data", std::move(*text));
}

void write_outline_groups(ydoc::MapRef parent, ydoc::WriteTxn& txn, std::string_view key,
                          std::span<const domain::OutlineGroup> groups) {
  const ydoc::MapRef map = txn.insert_map(parent, key);
  for (std::size_t i = 0; i < groups.size(); ++i)
    txn.insert_map(map, fmt::format("{}", i), domain::outline_group_to_doc_map(groups[i]));
}

domain::MutationResult outline_group_to_result_data(domain::MutationResult result, const domain::OutlineGroup& group) {
  auto data = json::to_json_value(group);
  if (!data) fatal("outline group serialization failed");
  result.data = std::move(*data);
  return result;
}

namespace {

void separate(std::string& text, char opening) {
  if (!text.empty() && text.back() != opening) text += ',';
}

}  // namespace

void sheet_view_selection_to_json(const domain::SheetViewSelection& selection, std::string& array_text) {
  separate(array_text, '[');
  if (!json::append_json(array_text, selection)) fatal("vec serialization");
}

void write_pane_entry(std::string& object_text, std::string_view key, domain::SheetViewPane pane) {
  separate(object_text, '{');
  if (!json::append_json(object_text, std::string(key))) fatal("pane serialization failed");
  object_text += ':';
  if (!json::append_json(object_text, pane)) fatal("pane serialization failed");
}

}  // namespace zem::core::store
