#include "domain-types/src/sheet_range_json.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/json/src/record.hpp"

namespace {

// The range as written, corners in any order.
struct SheetRangeRaw {
  std::uint32_t startRow = 0;
  std::uint32_t startCol = 0;
  std::uint32_t endRow = 0;
  std::uint32_t endCol = 0;
};

SheetRangeRaw raw_of(const zem::domain::SheetRange& range) {
  return {range.startRow, range.startCol, range.endRow, range.endCol};
}

}  // namespace

ZEM_JSON_OBJECT_CODEC(SheetRangeRaw);
ZEM_JSON_RECORD(SheetRangeRaw, "SheetRangeRaw", field<&Self::startRow>("startRow"),
                field<&Self::startCol>("startCol"), field<&Self::endRow>("endRow"), field<&Self::endCol>("endCol"));

namespace {

template <class In>
bool read_range(In& in, zem::domain::SheetRange& range) {
  SheetRangeRaw raw;
  if (!zem::json::Codec<SheetRangeRaw>::read(in, raw)) return false;
  range = {std::min(raw.startRow, raw.endRow), std::min(raw.startCol, raw.endCol), std::max(raw.startRow, raw.endRow),
           std::max(raw.startCol, raw.endCol)};
  return true;
}

}  // namespace

bool zem::json::Codec<zem::domain::SheetRange>::read(TextIn& in, domain::SheetRange& value) {
  return read_range(in, value);
}
bool zem::json::Codec<zem::domain::SheetRange>::read(const TreeIn& in, domain::SheetRange& value) {
  return read_range(in, value);
}
bool zem::json::Codec<zem::domain::SheetRange>::write(const TextOut& out, const domain::SheetRange& value) {
  return Codec<SheetRangeRaw>::write(out, raw_of(value));
}
bool zem::json::Codec<zem::domain::SheetRange>::write(const ValueOut& out, const domain::SheetRange& value) {
  return Codec<SheetRangeRaw>::write(out, raw_of(value));
}
