#include "compute/core/src/storage/src/formats/displayed_format.hpp"

#include <fmt/format.h>

namespace zem::core::store {
namespace {

std::string underline_text(domain::UnderlineType type) {
  switch (type) {
    case domain::UnderlineType::none: return "none";
    case domain::UnderlineType::single: return "single";
    case domain::UnderlineType::double_: return "double";
    case domain::UnderlineType::singleAccounting: return "singleAccounting";
    case domain::UnderlineType::doubleAccounting: return "doubleAccounting";
  }
  return "none";
}

template <class T>
void set_when(std::optional<T>& field, const std::optional<T>& value) {
  if (value) field = *value;
}

}  // namespace

std::string computed_color_text(value::Rgba color) {
  if (color.alpha == 255) return fmt::format("#{:02x}{:02x}{:02x}", color.red, color.green, color.blue);
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.red, color.green, color.blue, color.alpha);
}

void resolve_displayed_format(domain::CellFormat& format, const CfCellResult& result) {
  if (result.color_scale) {
    format.backgroundColor = computed_color_text(*result.color_scale);
  } else if (result.style && result.style->backgroundColor) {
    format.backgroundColor = computed_color_text(*result.style->backgroundColor);
  }
  if (!result.style) return;
  const domain::CfRenderStyle& style = *result.style;
  if (style.fontColor) format.fontColor = computed_color_text(*style.fontColor);
  set_when(format.bold, style.bold);
  set_when(format.italic, style.italic);
  if (style.underlineType) format.underlineType = underline_text(*style.underlineType);
  set_when(format.strikethrough, style.strikethrough);
  set_when(format.numberFormat, style.numberFormat);
}

}  // namespace zem::core::store
