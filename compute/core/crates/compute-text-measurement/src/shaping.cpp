#include "compute/core/crates/compute-text-measurement/src/shaping.hpp"

#include <algorithm>

namespace zem::text {
namespace {

// Texts are shaped in pieces of at most this many bytes, so a buffer's glyph
// records (about 40 bytes a character) stay small whatever the text's length.
constexpr std::size_t piece_bytes = std::size_t(1) << 20;
// A piece ends after the last blank in its final stretch when it has one, so
// that no kerning pair or ligature is cut.
constexpr std::size_t blank_search = std::size_t(1) << 16;

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t piece_end(std::string_view text) {
  if (text.size() <= piece_bytes) return text.size();
  // A character is at most four bytes; ill-formed runs are cut anywhere.
  std::size_t cut = piece_bytes;
  while (cut > piece_bytes - 3 && is_continuation(text[cut])) --cut;
  const std::string_view tail = text.substr(cut - blank_search, blank_search);
  const std::size_t blank = tail.find_last_of(" \n");
  return blank == std::string_view::npos ? cut : cut - blank_search + blank + 1;
}

std::int64_t shaped_advance(hb_font_t* font, std::string_view piece) {
  hb::unique_ptr<hb_buffer_t> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), piece.data(), int(piece.size()), 0, int(piece.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  // The guess takes the language from the process locale; widths must not.
  hb_buffer_set_language(buffer.get(), HB_LANGUAGE_INVALID);
  hb_shape(font, buffer.get(), nullptr, 0);
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  std::int64_t sum = 0;
  for (unsigned i = 0; i < count; ++i) sum += positions[i].x_advance;
  return sum;
}

}  // namespace

std::optional<ParsedFace> ParsedFace::parse(std::span<const std::uint8_t> bytes, std::uint32_t face_index) {
  if (bytes.size() > std::size_t(UINT32_MAX)) return std::nullopt;
  hb::unique_ptr<hb_blob_t> blob(hb_blob_create(reinterpret_cast<const char*>(bytes.data()), unsigned(bytes.size()),
                                                HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  ParsedFace parsed;
  parsed.face_ = hb::unique_ptr<hb_face_t>(hb_face_create(blob.get(), face_index));
  // A face is made from any bytes; one without glyphs is no font.
  if (hb_face_get_glyph_count(parsed.face_.get()) == 0) return std::nullopt;
  parsed.font_ = hb::unique_ptr<hb_font_t>(hb_font_create(parsed.face_.get()));
  const int upem = int(parsed.upem());
  hb_font_set_scale(parsed.font_.get(), upem, upem);
  return parsed;
}

std::int16_t ParsedFace::metric(hb_ot_metrics_tag_t tag) const {
  hb_position_t value = 0;
  hb_ot_metrics_get_position(font_.get(), tag, &value);
  return std::int16_t(std::clamp<hb_position_t>(value, INT16_MIN, INT16_MAX));
}

float shape_width(const ParsedFace& face, std::string_view text, float px) {
  if (text.empty() || face.upem() == 0) return 0;
  // 64 bits: a long text's advances overflow 32.
  std::int64_t sum = 0;
  while (!text.empty()) {
    const std::size_t end = piece_end(text);
    sum += shaped_advance(face.font(), text.substr(0, end));
    text.remove_prefix(end);
  }
  return (px * float(sum)) / float(face.upem());
}

float line_height(const ParsedFace& face, float px) {
  if (face.upem() == 0) return px * 1.2f;
  const float ascender = face.ascender();
  const float descender = face.descender();
  const float gap = face.line_gap();
  return (px * (gap + (ascender - descender))) / float(face.upem());
}

}  // namespace zem::text
