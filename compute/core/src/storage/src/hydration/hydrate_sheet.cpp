#include "compute/core/src/storage/src/hydration/hydrate_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/roots.hpp"
#include "compute/core/src/storage/src/cells/entries.hpp"
#include "compute/core/src/storage/src/hydration/imported_style.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"
#include "domain-types/src/sheet_meta_json.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/flat_hash.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using Imported = domain::ImportedSheet;

constexpr double kDefaultRowHeight = 15.0;
constexpr double kDefaultColWidth = 8.43;
constexpr double kSizeTolerance = 0.01;

// The feature maps an imported sheet starts with, in the order they are made.
constexpr std::string_view kFeatureMaps[] = {
    "properties", "rowHeights",  "colWidths", "schemas",           "pivotTables", "merges",
    "hiddenRows", "hiddenCols",  "rowFormats", "colFormats",       "comments",    "filters",
    "sparklines", "conditionalFormat", "bindings", "grouping",     "sorting",     "rangeSchemas",
    "floatingObjects", "floatingObjectGroups"};

std::uint64_t position_key(std::uint32_t row, std::uint32_t col) { return std::uint64_t(row) << 32 | col; }

bool differs(double size, double base) { return std::abs(size - base) > kSizeTolerance; }

// The cell bound at each position; of two cells at one position the later
// wins. Cells listed in strictly increasing position, the reader's own order,
// need no table: the list is searched instead.
class PositionIndex {
 public:
  PositionIndex(std::span<const Imported::Cell> cells, std::span<const cell::CellId> ids) : cells_(cells), ids_(ids) {
    ordered_ = std::adjacent_find(cells.begin(), cells.end(), [](const Imported::Cell& a, const Imported::Cell& b) {
                 return key_of(a) >= key_of(b);
               }) == cells.end();
    if (ordered_) return;
    table_.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) table_[key_of(cells[i])] = ids[i];
  }

  std::optional<cell::CellId> at(std::uint32_t row, std::uint32_t col) const {
    const std::uint64_t key = position_key(row, col);
    if (!ordered_) {
      const auto* bound = table_.find(key);
      return bound ? std::optional(bound->value) : std::nullopt;
    }
    const auto found = std::ranges::lower_bound(cells_, key, {}, key_of);
    if (found == cells_.end() || key_of(*found) != key) return std::nullopt;
    return ids_[std::size_t(found - cells_.begin())];
  }

 private:
  static std::uint64_t key_of(const Imported::Cell& cell) { return position_key(cell.row, cell.col); }

  std::span<const Imported::Cell> cells_;
  std::span<const cell::CellId> ids_;
  bool ordered_ = true;
  FlatMap<std::uint64_t, cell::CellId> table_;
};

template <class T>
std::string json_text(const T& value, std::string_view fault) {
  auto text = json::to_json_text(value);
  if (!text) fatal(std::string(fault));
  return std::move(*text);
}

// The positions of the lines that carry a flag, as a JSON array.
template <class Line>
void write_flag_list(ydoc::WriteTxn& txn, ydoc::MapRef meta, std::string_view key, const std::vector<Line>& lines,
                     bool Line::*flag, std::uint32_t Line::*position) {
  std::vector<std::uint32_t> flagged;
  for (const Line& line : lines)
    if (line.*flag) flagged.push_back(line.*position);
  if (!flagged.empty()) txn.set(meta, key, json_text(flagged, "vec serialization"));
}

class Hydration {
 public:
  Hydration(ydoc::WriteTxn& txn, const Imported& sheet, std::span<const domain::ImportedCellStyle> styles)
      : txn_(txn), sheet_(sheet), styles_(styles) {}

  HydratedSheet run(ydoc::MapRef sheets, ydoc::ArrayRef sheet_order, doc::IdentityGenerator& generator) {
    HydratedSheet result{cell::SheetId(generator.draw()), {}};
    const doc::IdHex sheet_key = doc::id_hex(result.sheet.value);
    txn_.push(sheet_order, {std::string(sheet_key.view())});
    map_ = txn_.insert_map(sheets, sheet_key);
    write_meta_basics();
    cells_ = txn_.insert_map(map_, doc::key::cells);
    const ydoc::MapRef grid_index = txn_.insert_map(map_, "gridIndex");
    txn_.insert_map(grid_index, "posToId");
    txn_.insert_map(grid_index, "idToPos");
    rows_ = draw_lines(doc::key::row_order, sheet_.rowCount, generator);
    cols_ = draw_lines(doc::key::col_order, sheet_.colCount, generator);
    for (std::string_view key : {"rows", "cols", "rowIndex", "colIndex"}) txn_.insert_map(map_, key);
    result.cells = write_cells(generator);
    const PositionIndex positions(sheet_.cells, result.cells);
    for (std::size_t i = 0; i < std::size(kFeatureMaps); ++i) features_[i] = txn_.insert_map(map_, kFeatureMaps[i]);
    write_sizes();
    write_hidden_lines();
    write_line_formats(sheet_.rowStyles, rows_, "rowFormats");
    write_line_formats(sheet_.colStyles, cols_, "colFormats");
    write_cell_properties(positions);
    return result;
  }

 private:
  void write_meta_basics() {
    meta_ = txn_.insert_map(map_, doc::key::meta,
                            {{"name", sheet_.name}, {"rows", double(sheet_.rowCount)}, {"cols", double(sheet_.colCount)}});
    if (sheet_.visibility != Imported::Visibility::visible) txn_.set(meta_, "hidden", true);
    if (sheet_.visibility == Imported::Visibility::veryHidden) txn_.set(meta_, "veryHidden", true);
    if (sheet_.originalSheetId) txn_.set(meta_, "originalSheetId", double(*sheet_.originalSheetId));
    if (sheet_.sheetUid) txn_.set(meta_, "sheetUid", *sheet_.sheetUid);
  }

  std::vector<doc::IdHex> draw_lines(std::string_view key, std::uint32_t count, doc::IdentityGenerator& generator) {
    const ydoc::ArrayRef order = txn_.insert_array(map_, key);
    std::vector<doc::IdHex> ids;
    ids.reserve(count);
    std::vector<ydoc::Any> texts;
    texts.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      ids.push_back(doc::id_hex(generator.draw()));
      texts.emplace_back(std::string(ids.back().view()));
    }
    if (!texts.empty()) txn_.insert(order, 0, std::move(texts));
    return ids;
  }

  std::vector<cell::CellId> write_cells(doc::IdentityGenerator& generator) {
    std::vector<cell::CellId> ids;
    ids.reserve(sheet_.cells.size());
    txn_.reserve(cells_, sheet_.cells.size());
    for (const Imported::Cell& cell : sheet_.cells) {
      const cell::CellId id(generator.draw());
      ids.push_back(id);
      const std::optional<std::string_view> formula =
          cell.formula ? std::optional<std::string_view>(*cell.formula) : std::nullopt;
      txn_.insert_map(cells_, doc::id_hex(id.value), write_cell_entry(cell.value, formula));
    }
    return ids;
  }

  ydoc::MapRef feature(std::string_view key) const {
    return features_[std::size_t(std::find(std::begin(kFeatureMaps), std::end(kFeatureMaps), key) - std::begin(kFeatureMaps))];
  }

  void write_sizes() {
    const double row_default = sheet_.defaultRowHeight.value_or(kDefaultRowHeight);
    const double col_default = sheet_.defaultColWidth.value_or(kDefaultColWidth);
    const ydoc::MapRef heights = feature("rowHeights");
    for (const Imported::Row& row : sheet_.rows) {
      if (!row.customHeight && !row.hidden && !(row.height > 0)) continue;
      if (!row.customHeight && !differs(row.height, row_default)) continue;
      if (row.row >= rows_.size()) continue;
      txn_.set(heights, rows_[row.row], row.height);
    }
    const ydoc::MapRef widths = feature("colWidths");
    for (const Imported::Column& col : sheet_.columns) {
      if ((col.customWidth || differs(col.width, col_default)) && col.col < cols_.size())
        txn_.set(widths, cols_[col.col], col.width);
    }
    if (differs(row_default, kDefaultRowHeight)) txn_.set(meta_, "defaultRowHeight", row_default);
    if (sheet_.defaultColWidth) txn_.set(meta_, "defaultColWidth", *sheet_.defaultColWidth);
    if (sheet_.baseColWidth) txn_.set(meta_, "baseColWidth", double(*sheet_.baseColWidth));
    if (sheet_.defaultRowDescent) txn_.set(meta_, "defaultRowDescent", *sheet_.defaultRowDescent);
    if (sheet_.customHeight) txn_.set(meta_, "customHeight", true);
    if (sheet_.outlineLevelRow) txn_.set(meta_, "outlineLevelRow", double(*sheet_.outlineLevelRow));
    if (sheet_.outlineLevelCol) txn_.set(meta_, "outlineLevelCol", double(*sheet_.outlineLevelCol));
    using C = Imported::Column;
    write_flag_list(txn_, meta_, "colBestFit", sheet_.columns, &C::bestFit, &C::col);
    write_flag_list(txn_, meta_, "colCustomWidth", sheet_.columns, &C::customWidth, &C::col);
    write_flag_list(txn_, meta_, "colCollapsed", sheet_.columns, &C::collapsed, &C::col);
    if (!sheet_.trailingColRanges.empty())
      txn_.set(meta_, "trailingColRanges", json_text(sheet_.trailingColRanges, "vec serialization"));
    using R = Imported::Row;
    write_flag_list(txn_, meta_, "rowCustomHeight", sheet_.rows, &R::customHeight, &R::row);
    write_flag_list(txn_, meta_, "rowCustomFormat", sheet_.rows, &R::customFormat, &R::row);
    std::vector<std::pair<std::uint32_t, double>> descents;
    for (const R& row : sheet_.rows)
      if (row.descent) descents.emplace_back(row.row, *row.descent);
    if (!descents.empty()) txn_.set(meta_, "rowDescents", json_text(descents, "vec serialization"));
  }

  void write_hidden_lines() {
    const ydoc::MapRef hidden_rows = feature("hiddenRows");
    for (const Imported::Row& row : sheet_.rows)
      if (row.hidden) txn_.set(hidden_rows, fmt::format("{}", row.row), true);
    const ydoc::MapRef hidden_cols = feature("hiddenCols");
    for (const Imported::Column& col : sheet_.columns)
      if (col.hidden) txn_.set(hidden_cols, fmt::format("{}", col.col), true);
  }

  void write_line_formats(const std::vector<Imported::LineStyle>& styled, const std::vector<doc::IdHex>& lines,
                          std::string_view key) {
    const ydoc::MapRef formats = feature(key);
    for (const Imported::LineStyle& line : styled) {
      if (line.style >= styles_.size() || line.position >= lines.size()) continue;
      DocEntries entries = domain::cell_format_to_doc_map(imported_style_to_cell_format(styles_[line.style]));
      entries.emplace_back("xi", double(line.style));
      txn_.insert_map(formats, lines[line.position], std::move(entries));
    }
  }

  void write_cell_properties(const PositionIndex& positions) {
    if (sheet_.cells.empty()) return;
    const ydoc::MapRef properties = feature("properties");
    FlatMap<std::uint32_t, std::string> style_only;  // {"s":n}, made once per style
    for (const Imported::Cell& cell : sheet_.cells) {
      if (!cell.style && !cell.valueMetadata && !cell.cellMetadata && !cell.formulaResultType) continue;
      const std::optional<cell::CellId> bound = positions.at(cell.row, cell.col);
      if (!bound) continue;
      const bool alone = cell.style && !cell.valueMetadata && !cell.cellMetadata && !cell.formulaResultType &&
                         !cell.sharedStringIndex && !cell.originalValue;
      std::string text;
      if (alone) {
        auto [shared, fresh] = style_only.try_emplace(*cell.style);
        if (fresh) shared->value = fmt::format("{{\"s\":{}}}", *cell.style);
        text = shared->value;
      } else {
        text = property_text(cell);
      }
      txn_.set(properties, doc::id_hex(bound->value), std::move(text));
    }
  }

  static std::string property_text(const Imported::Cell& cell) {
    std::string text = "{";
    const auto add = [&](std::string_view key, const auto& value) {
      fmt::format_to(std::back_inserter(text), "{}\"{}\":{}", text.size() > 1 ? "," : "", key, value);
    };
    if (cell.style) add("s", *cell.style);
    if (cell.cellMetadata) add("cm", "true");
    if (cell.valueMetadata) add("vm", *cell.valueMetadata);
    if (cell.formulaResultType) add("formulaResultType", unsigned(*cell.formulaResultType));
    if (cell.sharedStringIndex) add("sstIndex", *cell.sharedStringIndex);
    if (cell.originalValue) {
      std::string quoted;
      if (!json::append_json(quoted, *cell.originalValue)) fatal("compact props serialization should not fail");
      add("originalValue", quoted);
    }
    return text + "}";
  }

  ydoc::WriteTxn& txn_;
  const Imported& sheet_;
  std::span<const domain::ImportedCellStyle> styles_;
  ydoc::MapRef map_{};
  ydoc::MapRef meta_{};
  ydoc::MapRef cells_{};
  std::vector<doc::IdHex> rows_;
  std::vector<doc::IdHex> cols_;
  std::array<ydoc::MapRef, std::size(kFeatureMaps)> features_{};
};

}  // namespace

HydratedSheet hydrate_sheet(ydoc::WriteTxn& txn, ydoc::MapRef sheets, ydoc::ArrayRef sheet_order,
                            const domain::ImportedSheet& sheet, std::span<const domain::ImportedCellStyle> styles,
                            doc::IdentityGenerator& generator) {
  return Hydration(txn, sheet, styles).run(sheets, sheet_order, generator);
}

}  // namespace zem::core::store
