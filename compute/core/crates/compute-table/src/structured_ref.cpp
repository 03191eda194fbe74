#include "compute/core/crates/compute-table/src/structured_ref.hpp"

#include <algorithm>

#include "platform/base/src/ascii.hpp"

namespace zem::table {
namespace {

using parser::SpecialItem;

struct TableRows {
  std::uint32_t first;
  std::uint32_t last;
  std::optional<RowSpan> data;
};

TableRows table_rows(const domain::TableDef& table) {
  TableRows rows{std::min(table.start_row, table.end_row), std::max(table.start_row, table.end_row), std::nullopt};
  const std::uint64_t data_first = std::uint64_t(rows.first) + (table.has_headers ? 1 : 0);
  const std::uint32_t data_last = table.has_totals ? (rows.last == 0 ? 0 : rows.last - 1) : rows.last;
  if (data_first <= data_last) rows.data = RowSpan{std::uint32_t(data_first), data_last};
  return rows;
}

std::optional<std::uint32_t> column_position(const domain::TableDef& table, std::string_view name) {
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (text::equals_ignoring_ascii_case(table.columns[i], name)) return std::uint32_t(i);
  }
  return std::nullopt;
}

// Sorted, with spans that overlap or touch merged.
std::vector<RowSpan> merged(std::vector<RowSpan> spans) {
  std::ranges::sort(spans, {}, &RowSpan::first_row);
  std::vector<RowSpan> out;
  for (const RowSpan& s : spans) {
    if (!out.empty() && std::uint64_t(s.first_row) <= std::uint64_t(out.back().last_row) + 1) {
      out.back().last_row = std::max(out.back().last_row, s.last_row);
    } else {
      out.push_back(s);
    }
  }
  return out;
}

std::optional<std::vector<RowSpan>> row_spans(std::span<const SpecialItem> items, bool this_row,
                                              const domain::TableDef& table, std::optional<std::uint32_t> current) {
  const TableRows rows = table_rows(table);
  if (this_row) {
    if (!current) return std::nullopt;
    return std::vector<RowSpan>{{*current, *current}};
  }
  if (items.empty()) return rows.data ? std::vector<RowSpan>{*rows.data} : std::vector<RowSpan>{};
  if (std::ranges::find(items, SpecialItem::All) != items.end()) return std::vector<RowSpan>{{rows.first, rows.last}};
  std::vector<RowSpan> spans;
  for (SpecialItem item : items) {
    switch (item) {
      case SpecialItem::Data:
        if (rows.data) spans.push_back(*rows.data);
        break;
      case SpecialItem::Headers:
        if (table.has_headers) spans.push_back({rows.first, rows.first});
        break;
      case SpecialItem::Totals:
        if (table.has_totals) spans.push_back({rows.last, rows.last});
        break;
      case SpecialItem::ThisRow:
        if (!current) return std::nullopt;
        spans.push_back({*current, *current});
        break;
      case SpecialItem::All: break;
    }
  }
  return merged(std::move(spans));
}

}  // namespace

std::optional<StructuredAreas> resolve_structured_ref(std::span<const parser::StructuredSpecifier> specifiers,
                                                      const domain::TableDef& table,
                                                      std::optional<std::uint32_t> current_row) {
  std::vector<SpecialItem> items;
  bool this_row = false;
  bool any_column = false;
  StructuredAreas areas;
  // Repeats are dropped, the first occurrence kept in place.
  std::vector<bool> seen(table.columns.size());
  const auto add_column = [&](std::uint32_t position) {
    if (seen[position]) return;
    seen[position] = true;
    areas.columns.push_back(table.start_col + position);
  };
  for (const parser::StructuredSpecifier& s : specifiers) {
    if (const auto* item = std::get_if<SpecialItem>(&s)) {
      items.push_back(*item);
      continue;
    }
    if (std::holds_alternative<parser::table_part::ThisRow>(s)) {
      this_row = true;
      continue;
    }
    any_column = true;
    if (const auto* column = std::get_if<parser::table_part::Column>(&s)) {
      const auto at = column_position(table, column->name);
      if (!at) return std::nullopt;
      add_column(*at);
    } else {
      const auto& range = std::get<parser::table_part::ColumnRange>(s);
      const auto from = column_position(table, range.start);
      const auto to = column_position(table, range.end);
      if (!from || !to) return std::nullopt;
      for (std::uint32_t i = std::min(*from, *to); i <= std::max(*from, *to); ++i) add_column(i);
    }
  }
  if (!any_column) {
    // Columns past the grid hold nothing; a stored table reaching beyond it
    // must not make the list as long as its corners say.
    const std::uint32_t last = std::min(table.end_col, parser::sheet_cols - 1);
    for (std::uint64_t c = table.start_col; c <= last; ++c) areas.columns.push_back(std::uint32_t(c));
  }
  auto spans = row_spans(items, this_row, table, current_row);
  if (!spans) return std::nullopt;
  areas.rows = std::move(*spans);
  return areas;
}

}  // namespace zem::table
