#include "compute/core/src/storage/src/sheet/meta_store.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/formats/compact_format.hpp"
#include "compute/core/src/storage/src/infra/doc_numbers.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::store {

std::optional<ydoc::MapRef> sheet_meta_map(const ydoc::Txn& txn, ydoc::MapRef sheets, cell::SheetId sheet) {
  return doc::sheet_sub_map(txn, sheets, doc::id_hex(sheet.value), doc::key::meta);
}

std::optional<domain::SheetMeta> read_sheet_meta(const ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet) {
  const auto txn = doc.read();
  auto meta = sheet_meta_map(txn, sheets, sheet);
  if (!meta) return std::nullopt;
  domain::SheetMeta result;
  result.id = std::string(doc::id_hex(sheet.value).view());
  result.name = read_map_string(txn, *meta, doc::key::name).value_or("");
  result.tabColor = read_map_string(txn, *meta, meta_key::tab_color);
  result.defaultRowHeight = txn.get(*meta, meta_key::default_row_height).number().value_or(result.defaultRowHeight);
  result.defaultColWidth = txn.get(*meta, meta_key::default_col_width).number().value_or(result.defaultColWidth);
  result.frozenRows = read_count(txn, *meta, meta_key::frozen_rows).value_or(0);
  result.frozenCols = read_count(txn, *meta, meta_key::frozen_cols).value_or(0);
  result.hidden = txn.get(*meta, meta_key::hidden).boolean().value_or(false);
  return result;
}

void write_sheet_name(ydoc::Doc& doc, ydoc::MapRef sheets, cell::SheetId sheet, std::string_view name) {
  auto txn = doc.write("user");
  if (auto meta = sheet_meta_map(txn, sheets, sheet)) txn.set(*meta, doc::key::name, std::string(name));
}

ydoc::ArrayRef required_sheet_order(const ydoc::Txn& txn, ydoc::MapRef workbook) {
  auto order = doc::sheet_order_array(txn, workbook);
  if (!order) fatal("DocStorage: sheetOrder array missing from workbook map");
  return *order;
}

std::vector<cell::SheetId> read_sheet_order_in(const ydoc::Txn& txn, ydoc::MapRef workbook) {
  std::vector<cell::SheetId> order;
  for (const std::string& text : doc::read_string_array(txn, required_sheet_order(txn, workbook))) {
    if (auto id = doc::parse_id_hex(text)) order.push_back(cell::SheetId(*id));
  }
  return order;
}

std::vector<cell::SheetId> read_sheet_order(const ydoc::Doc& doc, ydoc::MapRef workbook) {
  return read_sheet_order_in(doc.read(), workbook);
}

std::expected<void, ComputeError> reorder(ydoc::Doc& doc, ydoc::MapRef workbook,
                                          std::span<const cell::SheetId> new_order) {
  const std::vector<cell::SheetId> current = read_sheet_order_in(doc.read(), workbook);
  if (new_order.size() != current.size()) {
    return std::unexpected(ComputeError{ComputeError::Kind::Eval,
                                        fmt::format("reorder: new order length ({}) must match current ({})",
                                                    new_order.size(), current.size())});
  }
  FlatSet<cell::SheetId> known(current.size());
  for (cell::SheetId id : current) known.insert(id);
  FlatSet<cell::SheetId> seen(new_order.size());
  for (cell::SheetId id : new_order) {
    if (!known.contains(id))
      return std::unexpected(ComputeError{ComputeError::Kind::SheetNotFound, std::string(doc::id_hex(id.value).view())});
    if (!seen.insert(id))
      return std::unexpected(ComputeError{ComputeError::Kind::Eval, "reorder: duplicate sheet IDs in new order"});
  }
  if (std::equal(new_order.begin(), new_order.end(), current.begin())) return {};

  auto txn = doc.write("user");
  const ydoc::ArrayRef order = required_sheet_order(txn, workbook);
  if (const std::uint32_t held = txn.length(order); held > 0) (void)txn.remove(order, 0, held);
  std::vector<ydoc::Any> texts;
  texts.reserve(new_order.size());
  for (cell::SheetId id : new_order) texts.emplace_back(std::string(doc::id_hex(id.value).view()));
  txn.push(order, std::move(texts));
  return {};
}

}  // namespace zem::core::store
