#pragma once

// Defined names in recalculation: a name's node stands where a cell would,
// with its formula's references as precedents and its tree and text in the
// scheduler's tables. Nothing here reports an error: a name the mirror does
// not know, an empty formula and one that does not parse are passed over.

#include <optional>
#include <string>
#include <string_view>

#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/scheduler/src/recalc_state.hpp"
#include "domain-types/src/named_range_def.hpp"

namespace zem::core::scheduler {

// Enters the definition in the mirror, then registers its formula.
void register_named_range(RecalcState& state, mirror::DocMirror& mirror, std::string name,
                          const domain::NamedRangeDef& definition);

// Replaces the precedents, volatility, tree and text of the name's node;
// references without a sheet resolve against the scope's sheet, or the
// all-zero sheet for a workbook name. A stop leaves an earlier registration.
void register_defined_name_formula(RecalcState& state, const mirror::DocMirror& mirror,
                                   const domain::NamedRangeScope& scope, std::string_view name,
                                   const std::optional<std::string>& formula);

// Takes the name out of every scope: graph, tables and mirror. No recalculation.
void unregister_defined_name(RecalcState& state, mirror::DocMirror& mirror, std::string_view name);

}  // namespace zem::core::scheduler
