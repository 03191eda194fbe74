#pragma once

// A sheet's stored conditional formats turned into the rule form the
// evaluator takes, evaluated, and kept by position for rendering.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/core/crates/compute-cf/src/cf_eval_rule.hpp"
#include "compute/core/src/error/src/compute_error.hpp"
#include "compute/core/src/mirror/src/doc_mirror.hpp"
#include "compute/core/src/storage/src/engine/engine_state.hpp"
#include "compute/core/src/storage/src/render/render_state.hpp"
#include "domain-types/src/conditional_format.hpp"
#include "platform/json/src/json_value.hpp"

namespace zem::core::store {

// Runs a sheet's rules over its cells: one outcome per affected cell.
using CfRulesEvaluator = std::function<std::expected<std::vector<CfCellResult>, ComputeError>(
    const EngineState&, cell::SheetId, std::span<const cf::CfEvalRule>)>;

// The scheduler's evaluation over the values the mirror holds now; a rule of
// a kind it cannot evaluate yet fails the sheet with that kind's message.
std::expected<std::vector<CfCellResult>, ComputeError> evaluate_cf_rules_now(const EngineState& state,
                                                                            cell::SheetId sheet,
                                                                            std::span<const cf::CfEvalRule> rules);

// Replaces the sheet's kept outcomes; a sheet without an evaluable rule keeps
// none. When the evaluator fails, the sheet keeps none and the error is returned.
std::expected<void, ComputeError> evaluate_sheet_conditional_formats(const EngineState& state, RenderState& render,
                                                                     cell::SheetId sheet,
                                                                     const CfRulesEvaluator& evaluate);

// One rule per stored rule that converts, formats in order, rules in order.
std::vector<cf::CfEvalRule> build_cf_eval_rules(std::span<const domain::ConditionalFormat> formats,
                                                const mirror::DocMirror& mirror, cell::SheetId sheet);

// The position the mirror holds for the cell on the sheet; none when either
// text is no identity or the mirror does not place the cell there.
std::optional<std::pair<std::uint32_t, std::uint32_t>> resolve_cell_position(const mirror::DocMirror& mirror,
                                                                             std::string_view sheet_text,
                                                                             std::string_view cell_text);
domain::CfRenderStyle convert_cf_style(const domain::CFStyle& style);
domain::CFColorPointWire convert_cf_point(const domain::CFColorPoint& point);
// Null as "", booleans as "true" and "false", numbers as JSON, texts as they are.
std::string cf_value_text(const json::JsonValue& value);

}  // namespace zem::core::store
