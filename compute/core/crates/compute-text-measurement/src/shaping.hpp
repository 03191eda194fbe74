#pragma once

// One font file parsed for shaping; parsed again for every measurement.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <hb-cplusplus.hh>
#include <hb-ot.h>
#include <hb.h>

namespace zem::text {

class ParsedFace {
 public:
  // Nothing when the bytes hold no usable face.
  static std::optional<ParsedFace> parse(std::span<const std::uint8_t> bytes, std::uint32_t face_index);

  unsigned upem() const { return hb_face_get_upem(face_.get()); }
  // Ascender, descender and line gap in font units, as the font asks for them.
  std::int16_t ascender() const { return metric(HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER); }
  std::int16_t descender() const { return metric(HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER); }
  std::int16_t line_gap() const { return metric(HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP); }
  hb_font_t* font() const { return font_.get(); }

 private:
  ParsedFace() = default;
  std::int16_t metric(hb_ot_metrics_tag_t tag) const;

  hb::unique_ptr<hb_face_t> face_;
  hb::unique_ptr<hb_font_t> font_;
};

// The advance width of the text shaped as one run, in pixels at `px`.
float shape_width(const ParsedFace& face, std::string_view text, float px);
// The height of one line in pixels at `px`.
float line_height(const ParsedFace& face, float px);

}  // namespace zem::text
