#include "compute/core/src/storage/src/formats/compact_format.hpp"

#include <array>
#include <cstdint>
#include <variant>

#include "compute/core/src/storage/src/infra/doc_numbers.hpp"

namespace zem::core::store {
namespace {

template <class T>
using Member = std::optional<T> CellFormat::*;
using FieldRef = std::variant<Member<std::string>, Member<bool>, Member<std::uint32_t>, Member<std::int32_t>,
                              Member<double>>;

struct CompactKey {
  std::string_view key;
  FieldRef field;
};

// The keys in the order they are written and read.
const std::array<CompactKey, 32> kCompactKeys = {{
    {"ff", &CellFormat::fontFamily},
    {"fs", &CellFormat::fontSize},
    {"fc", &CellFormat::fontColor},
    {"fct", &CellFormat::fontColorTint},
    {"bo", &CellFormat::bold},
    {"it", &CellFormat::italic},
    {"ul", &CellFormat::underlineType},
    {"st", &CellFormat::strikethrough},
    {"ha", &CellFormat::horizontalAlign},
    {"va", &CellFormat::verticalAlign},
    {"wt", &CellFormat::wrapText},
    {"nf", &CellFormat::numberFormat},
    {"bg", &CellFormat::backgroundColor},
    {"bct", &CellFormat::backgroundColorTint},
    {"lk", &CellFormat::locked},
    {"hd", &CellFormat::hidden},
    {"in", &CellFormat::indent},
    {"ro", &CellFormat::textRotation},
    {"ss", &CellFormat::superscript},
    {"sb", &CellFormat::subscript},
    {"fo", &CellFormat::fontOutline},
    {"fw", &CellFormat::fontShadow},
    {"ft", &CellFormat::fontTheme},
    {"cs", &CellFormat::fontCharset},
    {"fy", &CellFormat::fontFamilyType},
    {"sf", &CellFormat::shrinkToFit},
    {"rd", &CellFormat::readingOrder},
    {"ai", &CellFormat::autoIndent},
    {"pt", &CellFormat::patternType},
    {"pf", &CellFormat::patternForegroundColor},
    {"pfct", &CellFormat::patternForegroundColorTint},
    {"qp", &CellFormat::quotePrefix},
}};

ydoc::Any to_doc(const std::string& text) { return text; }
ydoc::Any to_doc(bool flag) { return flag; }
template <class Number>
ydoc::Any to_doc(Number number) {
  return double(number);
}

void read_into(const ydoc::Value& stored, std::optional<std::string>& field) {
  if (const std::string* text = stored.text()) field = *text;
}
void read_into(const ydoc::Value& stored, std::optional<bool>& field) { field = stored.boolean(); }
void read_into(const ydoc::Value& stored, std::optional<double>& field) { field = stored.number(); }
template <class Int>
void read_into(const ydoc::Value& stored, std::optional<Int>& field) {
  if (auto number = stored.number()) field = saturating_from_number<Int>(*number);
}

}  // namespace

DocEntries cell_format_to_doc_map(const CellFormat& format) {
  DocEntries entries;
  entries.reserve(kCompactKeys.size());
  for (const CompactKey& key : kCompactKeys) {
    std::visit(
        [&](auto member) {
          if (const auto& value = format.*member) entries.emplace_back(std::string(key.key), to_doc(*value));
        },
        key.field);
  }
  return entries;
}

std::optional<CellFormat> decode_compact_format(const ydoc::Txn& txn, ydoc::MapRef map) {
  CellFormat format;
  for (const CompactKey& key : kCompactKeys) {
    const ydoc::Value stored = txn.get(map, key.key);
    if (stored.absent()) continue;
    std::visit([&](auto member) { read_into(stored, format.*member); }, key.field);
  }
  if (format == CellFormat{}) return std::nullopt;
  return format;
}

std::optional<std::string> read_map_string(const ydoc::Txn& txn, ydoc::MapRef map, std::string_view key) {
  const ydoc::Value stored = txn.get(map, key);  // the text lives in it
  if (const std::string* text = stored.text()) return *text;
  return std::nullopt;
}

CellFormat default_cell_format() {
  CellFormat format;
  format.fontFamily = "Calibri";
  format.fontSize = 11000;
  format.fontColor = "#000000";
  format.bold = false;
  format.italic = false;
  format.underlineType = "none";
  format.strikethrough = false;
  format.horizontalAlign = "general";
  format.verticalAlign = "bottom";
  format.wrapText = false;
  format.locked = true;
  format.hidden = false;
  return format;
}

CellFormat merge_cell_format(const CellFormat& base, const CellFormat& upper) {
  CellFormat merged = base;
  for (const CompactKey& key : kCompactKeys) {
    std::visit(
        [&](auto member) {
          if (upper.*member) merged.*member = upper.*member;
        },
        key.field);
  }
  if (upper.borders) merged.borders = upper.borders;
  if (upper.gradientFill) merged.gradientFill = upper.gradientFill;
  return merged;
}

}  // namespace zem::core::store
