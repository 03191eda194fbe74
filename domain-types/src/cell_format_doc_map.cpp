#include "domain-types/src/cell_format_doc_map.hpp"

#include "domain-types/src/cell_format_json.hpp"
#include "domain-types/src/doc_map_fields.hpp"

namespace zem::domain {

namespace {

using namespace docmap;
using F = CellFormat;

const DocMap<F>& format_map() {
  static const auto map = doc_map<F>(
      field<&F::fontFamily>("ff"), field<&F::fontSize>("fs"), field<&F::fontColor>("fc"),
      field<&F::fontColorTint>("fct"), field<&F::bold>("bo"), field<&F::italic>("it"),
      field<&F::underlineType>("ul"), field<&F::strikethrough>("st"), field<&F::horizontalAlign>("ha"),
      field<&F::verticalAlign>("va"), field<&F::wrapText>("wt"), field<&F::numberFormat>("nf"),
      field<&F::backgroundColor>("bg"), field<&F::backgroundColorTint>("bct"), field<&F::locked>("lk"),
      field<&F::hidden>("hd"), field<&F::indent>("in"), field<&F::textRotation>("ro"),
      field<&F::superscript>("ss"), field<&F::subscript>("sb"), field<&F::fontOutline>("fo"),
      field<&F::fontShadow>("fw"), field<&F::fontTheme>("ft"), field<&F::fontCharset>("cs"),
      field<&F::fontFamilyType>("fy"), field<&F::shrinkToFit>("sf"), field<&F::readingOrder>("rd"),
      field<&F::autoIndent>("ai"), field<&F::patternType>("pt"), field<&F::patternForegroundColor>("pf"),
      field<&F::patternForegroundColorTint>("pfct"), field<&F::quotePrefix>("qp"));
  return map;
}

// Borders and gradient exist only in a cell's own entry, after the compact keys.
const DocMap<F>& cell_only_map() {
  static const auto map = doc_map<F>(field<&F::borders>("bd"), field<&F::gradientFill>("gf"));
  return map;
}

using P = CellPropertiesEntry;

const DocMap<P>& annotations_map() {
  static const auto map = doc_map<P>(field<&P::provenance>("pv"), field<&P::validation>("vl"),
                                     field<&P::connection_id>("ci"), field<&P::extras>("ex", omit_empty));
  return map;
}

}  // namespace

DocEntries cell_format_to_doc_map(const CellFormat& format) { return format_map().write(format); }

CellFormat cell_format_from_doc_map(const DocEntries& entries) { return format_map().read(entries); }

DocEntries cell_properties_to_doc_map(const CellPropertiesEntry& entry) {
  DocEntries out;
  out.reserve(32);
  if (entry.format) {
    format_map().append(*entry.format, out);
    cell_only_map().append(*entry.format, out);
  }
  annotations_map().append(entry, out);
  return out;
}

CellPropertiesEntry cell_properties_from_doc_map(const DocEntries& entries) {
  CellPropertiesEntry entry;
  CellFormat format = cell_format_from_doc_map(entries);
  cell_only_map().read(entries, format);
  if (!(format == CellFormat{})) entry.format = std::move(format);
  annotations_map().read(entries, entry);
  return entry;
}

}  // namespace zem::domain
