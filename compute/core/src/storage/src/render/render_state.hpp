#pragma once

// What rendering keeps between requests beside the engine's cells: each
// sheet's palette of resolved styles, the kept conditional-format outcomes,
// and what display texts are computed with (theme colours, culture).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "compute/core/crates/compute-formats/src/culture.hpp"
#include "compute/core/crates/compute-wire/src/palette.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/hex_color.hpp"
#include "domain-types/src/cf_render_style.hpp"
#include "domain-types/src/theme.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::core::store {

struct CfDataBarOutcome {
  double fill_percent = 0;
  double axis_position = 0;
  value::Rgba color;
  std::uint8_t direction = 0;
  std::optional<value::Rgba> negative_color;
  std::optional<value::Rgba> border_color;
  std::optional<value::Rgba> negative_border_color;
  std::optional<value::Rgba> axis_color;
  bool gradient = false;
  bool is_negative = false;
  bool show_value = true;
  bool show_axis = false;
  bool show_border = false;
  friend bool operator==(const CfDataBarOutcome&, const CfDataBarOutcome&) = default;
};

struct CfIconOutcome {
  std::uint8_t set_name = 0;  // wire::icon_set_id
  std::uint8_t icon_index = 0;
  bool show_value = true;
  friend bool operator==(const CfIconOutcome&, const CfIconOutcome&) = default;
};

// What the conditional formats of a sheet do to one cell.
struct CfCellResult {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::optional<domain::CfRenderStyle> style;
  std::optional<CfDataBarOutcome> data_bar;
  std::optional<value::Rgba> color_scale;
  std::optional<CfIconOutcome> icon;
  friend bool operator==(const CfCellResult&, const CfCellResult&) = default;
};

constexpr std::uint64_t cell_position_key(std::uint32_t row, std::uint32_t col) { return std::uint64_t(row) << 32 | col; }

// A sheet's outcomes by cell_position_key; a sheet without evaluable rules has no entry.
using SheetCfResults = FlatMap<std::uint64_t, CfCellResult>;
using CfResults = std::unordered_map<cell::SheetId, SheetCfResults>;

struct RenderState {
  std::unordered_map<cell::SheetId, wire::StylePalette> palettes;
  CfResults cf_results;
  domain::ThemeColorMap theme;
  const formats::LocaleInfo* culture = &formats::english_date_names();
};

inline const SheetCfResults* sheet_cf_results(const RenderState& render, cell::SheetId sheet) {
  auto it = render.cf_results.find(sheet);
  return it == render.cf_results.end() ? nullptr : &it->second;
}

}  // namespace zem::core::store
