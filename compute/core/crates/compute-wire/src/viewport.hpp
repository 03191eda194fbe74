#pragma once

// The binary viewport response: a rectangle of rendered cells with its string
// pool, merges, row and column sizes, style palette, conditional-format
// visuals and pixel positions; and the envelope that carries several payloads.

#include <array>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-wire/src/byte_writer.hpp"
#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/cf_icon_set_wire.hpp"
#include "platform/base/src/flat_hash.hpp"

namespace zem::wire {

// A count or length that does not fit its field: nothing is written.
struct WireLimitError {
  std::string message;
  friend bool operator==(const WireLimitError&, const WireLimitError&) = default;
};

// Colours are 0xRRGGBBAA; 0 is no colour.
struct ViewportDataBar {
  float fill_percent = 0;
  std::uint32_t color = 0;
  float axis_position = 0;
  std::uint32_t negative_color = 0;
  bool negative = false;
  bool gradient = false;
  bool show_value = false;
  bool show_axis = false;
};

struct ViewportIcon {
  std::uint8_t icon_set = 0;  // icon_set_id
  std::uint8_t icon_index = 0;
  bool hide_value = false;
};

std::uint8_t icon_set_id(domain::CFIconSetName name);

struct ViewportCellEntry {
  std::optional<std::string> display_text;
  std::optional<std::string> error_text;
  std::optional<ViewportDataBar> data_bar;
  std::optional<ViewportIcon> icon;
  bool has_visual = false;  // data_bar or icon present
  double value = std::numeric_limits<double>::quiet_NaN();
  std::array<std::uint32_t, 2> cf_colors{};  // fill, font
  std::uint16_t style_index = 0;
  std::uint16_t flags = 0;  // cell_flags.hpp
};

struct ViewportMerge {
  std::uint32_t first_row = 0;
  std::uint32_t first_column = 0;
  std::uint32_t last_row = 0;
  std::uint32_t last_column = 0;
};

// One row (height) or column (width), in pixels; 0 when hidden.
struct ViewportAxisEntry {
  std::uint32_t index = 0;
  float size = 0;
  bool hidden = false;
};

struct ViewportRenderData {
  std::vector<ViewportCellEntry> cells;  // row-major, every cell of the window
  std::vector<domain::CellFormat> styles;  // palette entries from the base on
  std::vector<ViewportMerge> merges;
  std::vector<ViewportAxisEntry> rows;
  std::vector<ViewportAxisEntry> columns;
  std::vector<double> row_positions;
  std::vector<double> column_positions;
  std::uint32_t row_span = 0;
  std::uint32_t column_span = 0;
  std::uint32_t first_row = 0;
  std::uint32_t first_column = 0;
};

// Each distinct text once in the pool; a text is keyed whole but stored cut.
class StringInterner {
 public:
  // Sized for the texts of `cells` cells.
  explicit StringInterner(std::size_t cells);
  // `text` must outlive the interner.
  TextRef intern_string(std::string_view text);
  const std::string& pool() const { return pool_; }

 private:
  std::string pool_;
  FlatMap<std::string_view, TextRef, FlatHash<std::string>> refs_;
};

// Full responses pass is_delta false and palette_base 0; a delta passes the
// first palette index the reader does not hold yet.
std::expected<void, WireLimitError> encode_viewport_response(std::string& out, const ViewportRenderData& data,
                                                             bool is_delta, std::uint16_t palette_base);

// Several payloads, each with its identifier (at most 255 bytes).
std::expected<std::string, WireLimitError> encode_string_pairs(
    std::span<const std::pair<std::string, std::string>> pairs);

}  // namespace zem::wire
