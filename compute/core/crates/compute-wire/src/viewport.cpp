#include "compute/core/crates/compute-wire/src/viewport.hpp"

#include <algorithm>
#include <cassert>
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

void put_axis(ByteCursor& w, std::span<const ViewportAxisEntry> entries) {
  for (const auto& e : entries) {
    w.put(e.index);
    w.put(e.size);
    w.put<std::uint32_t>(e.hidden);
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

StringInterner::StringInterner(std::size_t cells) : refs_(cells) { pool_.reserve(12 * cells); }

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

  StringInterner interner(data.cells.size());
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
  const std::size_t start = out.size();
  out.resize(start + total);
  ByteCursor w(out.data() + start);

  w.put(data.first_row);
  w.put(data.first_column);
  w.put(std::uint32_t(data.cells.size()));
  w.put(std::uint32_t(palette.size()));
  w.put(std::uint32_t(pool.size()));
  w.put(std::uint16_t(std::min<std::uint32_t>(data.row_span, kU16Max)));
  w.put(std::uint16_t(std::min<std::uint32_t>(data.column_span, kU16Max)));
  w.put(std::uint16_t(data.merges.size()));
  w.put(std::uint16_t(data.rows.size()));
  w.put(std::uint16_t(data.columns.size()));
  w.put(std::uint8_t(kFullResponse | (is_delta ? 1 : 0)));
  w.put(std::uint8_t(0));
  w.put(std::uint16_t(bar_cells.size()));
  w.put(std::uint16_t(icon_cells.size()));

  for (std::size_t i = 0; i < data.cells.size(); ++i) {
    const auto& cell = data.cells[i];
    w.put(cell.value);
    w.put(refs[i].display.offset);
    w.put(refs[i].error.offset);
    w.put(std::uint16_t(cell.flags | (cell.has_visual ? cell_flag::kCfVisual : 0)));
    w.put(cell.style_index);
    w.put(refs[i].display.length);
    w.put(refs[i].error.length);
    w.put(cell.cf_colors[0]);
    w.put(cell.cf_colors[1]);
  }
  w.bytes(pool);
  for (const auto& m : data.merges) {
    w.put(m.first_row);
    w.put(m.first_column);
    w.put(m.last_row);
    w.put(m.last_column);
  }
  put_axis(w, data.rows);
  put_axis(w, data.columns);
  w.bytes(palette);
  for (std::uint32_t i : bar_cells) {
    const auto& bar = *data.cells[i].data_bar;
    w.put(i);
    w.put(bar.fill_percent);
    w.put(bar.color);
    w.put<std::uint32_t>((bar.gradient ? 1 : 0) | (bar.negative ? 2 : 0) | (bar.show_value ? 4 : 0) |
                                (bar.show_axis ? 8 : 0));
    w.put(bar.axis_position);
    w.put(bar.negative_color);
  }
  for (std::uint32_t i : icon_cells) {
    const auto& icon = *data.cells[i].icon;
    w.put(i);
    w.put(icon.icon_set);
    w.put(icon.icon_index);
    w.put<std::uint8_t>(icon.hide_value);
    w.put(std::uint8_t(0));
  }
  w.put_all<double>(data.row_positions);
  w.put_all<double>(data.column_positions);
  assert(w.at() == out.data() + out.size());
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
