#pragma once

// Sparklines and sparkline groups as document maps in a sheet's "sparklines"
// map: their visual and axis settings flattened into "vis" and "axis" keys.

#include "domain-types/src/doc_map.hpp"
#include "domain-types/src/sparkline.hpp"

namespace zem::domain {

DocEntries sparkline_to_doc_map(const Sparkline& sparkline);
Sparkline sparkline_from_doc_map(const DocEntries& entries);

DocEntries sparkline_group_to_doc_map(const SparklineGroup& group);
SparklineGroup sparkline_group_from_doc_map(const DocEntries& entries);

}  // namespace zem::domain
