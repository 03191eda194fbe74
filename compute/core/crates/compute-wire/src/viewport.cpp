#include "compute/core/crates/compute-wire/src/viewport.hpp"

#include <algorithm>
#include <fmt/format.h>

#include "compute/core/crates/compute-wire/src/cell_flags.hpp"
#include "compute/core/crates/compute-wire/src/palette.hpp"

namespace zem::wire {
namespace {

constexpr std::uint32_t kNoText = 0xFFFFFFFF;
constexpr std::size_t kU16Max = 0xFFFF;
constexpr std::size_t kU32Max = 0xFFFFFFFF;
constexpr std::uint8_t kFullResponse = 0x20;

std::expected<void, WireLimitError> within(std::size_t count, std::size_t limit, std::string_view what) {
  if (count <= limit) return {};
  return std::unexpected(WireLimitError{fmt::format("{} {} exceed the limit of {}", count, what, limit)});
}

struct CellRefs {
  TextRef display{kNoText, 0};
  TextRef error{kNoText, 0};
};

void put_axis(std::string& out, std::span<const ViewportAxisEntry> entries) {
  for (const auto& e : entries) {
    put(out, e.index);
    put(out, e.size);
    put<std::uint32_t>(out, e.hidden);
  }
}

}  // namespace

std::uint8_t icon_set_id(domain::CFIconSetName name) {
  // The set names are declared in the order of their ids.
  static_assert(std::uint8_t(domain::CFIconSetName::arrows3) == 0);
  static_assert(std::uint8_t(domain::CFIconSetName::stars3) == 8);
  static_assert(std::uint8_t(domain::CFIconSetName::symbols4_2) == 16);
  static_assert(std::uint8_t(domain::CFIconSetName::custom) == 23);
  return std::uint8_t(name);
}

TextRef StringInterner::intern_string(std::string_view text) {
  auto [entry, added] = refs_.try_emplace(text);
  if (added) {
    const std::string_view cut = cut_text(text);
    entry->value = {std::uint32_t(pool_.size()), std::uint16_t(cut.size())};
    pool_ += cut;
  }
  return entry->value;
}

std::expected<void, WireLimitError> encode_viewport_response(std::string& out, const ViewportRenderData& data,
                                                             bool is_delta, std::uint16_t palette_base) {
  for (auto check : {within(data.cells.size(), kU32Max, "cell records"),
                     within(data.styles.size(), kMaxPaletteStyles, "palette styles"),
                     within(data.merges.size(), kU16Max, "merged ranges"),
                     within(data.rows.size(), kU16Max, "row records"),
                     within(data.columns.size(), kU16Max, "column records")}) {
    if (!check) return check;
  }

  StringInterner interner(12 * data.cells.size());
  std::vector<CellRefs> refs(data.cells.size());
  std::vector<std::uint32_t> bar_cells;
  std::vector<std::uint32_t> icon_cells;
  for (std::size_t i = 0; i < data.cells.size(); ++i) {
    const auto& cell = data.cells[i];
    if (cell.has_visual) {
      if (cell.data_bar) bar_cells.push_back(std::uint32_t(i));
      if (cell.icon) icon_cells.push_back(std::uint32_t(i));
    }
    if (cell.display_text) refs[i].display = interner.intern_string(*cell.display_text);
    if (cell.error_text) refs[i].error = interner.intern_string(*cell.error_text);
  }
  const std::string& pool = interner.pool();
  for (auto check : {within(bar_cells.size(), kU16Max, "data bars"), within(icon_cells.size(), kU16Max, "icons"),
                     within(pool.size(), kU32Max - 1, "string pool bytes")}) {
    if (!check) return check;
  }

  std::string palette;
  write_style_palette(palette, data.styles, palette_base);

  const std::size_t total = 36 + 32 * data.cells.size() + pool.size() + 16 * data.merges.size() +
                            12 * (data.rows.size() + data.columns.size()) + palette.size() + 24 * bar_cells.size() +
                            8 * icon_cells.size() + 8 * (data.row_positions.size() + data.column_positions.size());
  out.reserve(out.size() + total);

  put(out, data.first_row);
  put(out, data.first_column);
  put(out, std::uint32_t(data.cells.size()));
  put(out, std::uint32_t(palette.size()));
  put(out, std::uint32_t(pool.size()));
  put(out, std::uint16_t(std::min<std::uint32_t>(data.row_span, kU16Max)));
  put(out, std::uint16_t(std::min<std::uint32_t>(data.column_span, kU16Max)));
  put(out, std::uint16_t(data.merges.size()));
  put(out, std::uint16_t(data.rows.size()));
  put(out, std::uint16_t(data.columns.size()));
  put(out, std::uint8_t(kFullResponse | (is_delta ? 1 : 0)));
  put(out, std::uint8_t(0));
  put(out, std::uint16_t(bar_cells.size()));
  put(out, std::uint16_t(icon_cells.size()));

  for (std::size_t i = 0; i < data.cells.size(); ++i) {
    const auto& cell = data.cells[i];
    put(out, cell.value);
    put(out, refs[i].display.offset);
    put(out, refs[i].error.offset);
    put(out, std::uint16_t(cell.flags | (cell.has_visual ? cell_flag::kCfVisual : 0)));
    put(out, cell.style_index);
    put(out, refs[i].display.length);
    put(out, refs[i].error.length);
    put(out, cell.cf_colors[0]);
    put(out, cell.cf_colors[1]);
  }
  out += pool;
  for (const auto& m : data.merges) {
    put(out, m.first_row);
    put(out, m.first_column);
    put(out, m.last_row);
    put(out, m.last_column);
  }
  put_axis(out, data.rows);
  put_axis(out, data.columns);
  out += palette;
  for (std::uint32_t i : bar_cells) {
    const auto& bar = *data.cells[i].data_bar;
    put(out, i);
    put(out, bar.fill_percent);
    put(out, bar.color);
    put<std::uint32_t>(out, (bar.gradient ? 1 : 0) | (bar.negative ? 2 : 0) | (bar.show_value ? 4 : 0) |
                                (bar.show_axis ? 8 : 0));
    put(out, bar.axis_position);
    put(out, bar.negative_color);
  }
  for (std::uint32_t i : icon_cells) {
    const auto& icon = *data.cells[i].icon;
    put(out, i);
    put(out, icon.icon_set);
    put(out, icon.icon_index);
    put<std::uint8_t>(out, icon.hide_value);
    put(out, std::uint8_t(0));
  }
  put_all<double>(out, data.row_positions);
  put_all<double>(out, data.column_positions);
  return {};
}

std::expected<std::string, WireLimitError> encode_string_pairs(
    std::span<const std::pair<std::string, std::string>> pairs) {
  if (auto check = within(pairs.size(), kU16Max, "payloads"); !check) return std::unexpected(check.error());
  std::size_t total = 2;
  for (const auto& [id, payload] : pairs) {
    if (auto check = within(id.size(), 0xFF, "identifier bytes"); !check) return std::unexpected(check.error());
    if (auto check = within(payload.size(), kU32Max, "payload bytes"); !check) return std::unexpected(check.error());
    total += 5 + id.size() + payload.size();
  }
  std::string out;
  out.reserve(total);
  put(out, std::uint16_t(pairs.size()));
  for (const auto& [id, payload] : pairs) {
    put(out, std::uint8_t(id.size()));
    out += id;
    put(out, std::uint32_t(payload.size()));
    out += payload;
  }
  return out;
}

}  // namespace zem::wire
