#include "compute/core/crates/compute-wire/src/cell_patch.hpp"

#include <fmt/format.h>

#include "compute/core/crates/compute-wire/src/cell_flags.hpp"

namespace zem::wire {
namespace {

constexpr std::uint32_t kNoText = 0xFFFFFFFF;
constexpr std::uint32_t kUnknown = 0xFFFFFFFF;
constexpr std::string_view kArrayText = "{...}";

// Patch texts are appended each time they occur, unshared.
class PatchWriter {
 public:
  PatchWriter(const ViewportRect& rect, const CfColorMap* colors, std::size_t changed)
      : rect_(rect), colors_(colors) {
    pool_.reserve(12 * changed);
  }

  bool inside(std::uint32_t row, std::uint32_t column) const {
    return row != kUnknown && column != kUnknown && row >= rect_.first_row && row <= rect_.last_row &&
           column >= rect_.first_column && column <= rect_.last_column;
  }

  void record(std::string& block, std::uint32_t row, std::uint32_t column, const value::CellValue& value,
              std::optional<std::string_view> display, std::uint16_t flags, std::uint16_t style) {
    const TextRef shown = display ? append(*display) : TextRef{kNoText, 0};
    const auto* error = value.as_error();
    const TextRef error_text = error ? append(value::error_kind_literal(error->kind)) : TextRef{kNoText, 0};
    CfColors cf{};
    if (colors_) {
      if (const auto* entry = colors_->find(cf_color_key(row, column))) cf = entry->value;
    }
    put(block, row);
    put(block, column);
    put(block, wire_number(value));
    put(block, shown.offset);
    put(block, error_text.offset);
    put(block, flags);
    put(block, style);
    put(block, shown.length);
    put(block, error_text.length);
    put(block, cf[0]);
    put(block, cf[1]);
  }

  const std::string& pool() const { return pool_; }

 private:
  TextRef append(std::string_view text) {
    const std::string_view cut = cut_text(text);
    const TextRef ref{std::uint32_t(pool_.size()), std::uint16_t(cut.size())};
    pool_ += cut;
    return ref;
  }

  ViewportRect rect_;
  const CfColorMap* colors_;
  std::string pool_;
};

// A spilled cell shows its literal; an array shows a placeholder.
std::optional<std::string> projected_text(const value::CellValue& value) {
  if (value.is_null()) return std::nullopt;
  if (value.as_array()) return std::string(kArrayText);
  return value::cell_literal(value);
}

}  // namespace

std::expected<void, WireLimitError> encode_viewport_cells(std::string& out, const domain::RecalcResult& recalc,
                                                          std::string_view sheet_id, const ViewportRect& rect,
                                                          const std::optional<TrailingBlock>& trailing,
                                                          const CfColorMap* colors) {
  if (sheet_id.size() > 0xFFFF) {
    return std::unexpected(WireLimitError{fmt::format("{} sheet id bytes exceed the limit of 65535", sheet_id.size())});
  }
  PatchWriter writer(rect, colors, recalc.changedCells.size());
  std::string changed;
  std::uint32_t changed_count = 0;
  for (const auto& cell : recalc.changedCells) {
    if (cell.sheetId != sheet_id || !writer.inside(cell.row, cell.col)) continue;
    const auto flags = std::uint16_t(value_kind_flag(cell.value) | cell.extraFlags);
    writer.record(changed, cell.row, cell.col, cell.value, cell.displayText, flags, cell.formatIdx.value_or(0));
    ++changed_count;
  }
  std::string projected;
  std::uint32_t projected_count = 0;
  for (const auto& change : recalc.projectionChanges) {
    if (change.sheetId != sheet_id) continue;
    for (const auto& cell : change.projectionCells) {
      if (!writer.inside(cell.row, cell.col)) continue;
      const auto text = projected_text(cell.value);
      const auto flags = std::uint16_t(cell_flag::kProjected | value_kind_flag(cell.value));
      writer.record(projected, cell.row, cell.col, cell.value, text, flags, 0);
      ++projected_count;
    }
  }
  const std::string& pool = writer.pool();
  if (pool.size() >= kNoText) {
    return std::unexpected(WireLimitError{fmt::format("{} string pool bytes exceed the limit of {}", pool.size(), kNoText - 1)});
  }

  const bool has_projected = projected_count > 0;
  out.reserve(out.size() + 16 + sheet_id.size() + changed.size() + pool.size() + (has_projected ? 4 + projected.size() : 0) +
              (trailing ? 6 + trailing->bytes.size() : 0));
  put(out, changed_count);
  put(out, std::uint32_t(pool.size()));
  put(out, std::uint16_t(sheet_id.size()));
  put(out, std::uint8_t((has_projected ? 1 : 0) | (recalc.errors.empty() ? 0 : 2) | (trailing ? 4 : 0)));
  put(out, std::uint8_t(0));
  put(out, std::uint32_t(0));
  out += sheet_id;
  out += changed;
  out += pool;
  if (has_projected) {
    put(out, projected_count);
    out += projected;
  }
  if (trailing) {
    put(out, trailing->tag);
    put(out, std::uint32_t(trailing->bytes.size()));
    out += trailing->bytes;
  }
  return {};
}

}  // namespace zem::wire
