#include "domain-types/src/what_if_records_json.hpp"

#include "compute/core/crates/types/value-types/src/cell_value_json.hpp"
#include "domain-types/src/enum_vocabularies_json.hpp"
#include "domain-types/src/sort_fill_records_json.hpp"
#include "platform/json/src/codecs.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/uuid_codec.hpp"

namespace d = zem::domain;

ZEM_JSON_RECORD(d::GoalSeekParams, "GoalSeekParams", field<&Self::formula_cell>("formula_cell"),
                field<&Self::target>("target"), field<&Self::input_cell>("input_cell"),
                field<&Self::initial_guess>("initial_guess"), field<&Self::max_iterations>("max_iterations"),
                field<&Self::precision>("precision"), field<&Self::max_change>("max_change"));

ZEM_JSON_RECORD(d::SolverParams, "SolverParams",
                field<&Self::objective_cell, zem::json::UuidCodec<zem::cell::CellId>>("objective_cell"),
                field<&Self::objective>("objective"), field<&Self::variables>("variables"),
                field<&Self::constraints>("constraints"), field<&Self::method>("method"),
                field<&Self::precision>("precision"), field<&Self::max_iterations>("max_iterations"),
                field<&Self::max_time_ms>("max_time_ms"));

ZEM_JSON_RECORD(d::ScenarioCreateInput, "ScenarioCreateInput", field<&Self::name>("name"),
                field<&Self::changingCells>("changingCells"), field<&Self::values>("values"),
                field<&Self::comment>("comment"), field<&Self::createdBy>("createdBy"));

ZEM_JSON_RECORD(d::ScenarioUpdateInput, "ScenarioUpdateInput", field<&Self::name>("name"),
                field<&Self::changingCells>("changingCells"), field<&Self::values>("values"),
                field<&Self::comment>("comment"));
