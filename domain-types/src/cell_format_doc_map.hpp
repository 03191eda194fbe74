#pragma once

// Cell formats and cell properties as document maps: one compact key per
// format field that is set. Row and column formats carry the compact keys
// alone; a cell's properties add its borders, gradient and annotations.

#include "domain-types/src/cell_format.hpp"
#include "domain-types/src/cell_properties_entry.hpp"
#include "domain-types/src/doc_map.hpp"

namespace zem::domain {

DocEntries cell_format_to_doc_map(const CellFormat& format);
CellFormat cell_format_from_doc_map(const DocEntries& entries);

DocEntries cell_properties_to_doc_map(const CellPropertiesEntry& entry);
CellPropertiesEntry cell_properties_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
