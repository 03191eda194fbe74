#pragma once

#include "domain-types/src/what_if_records.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::GoalSeekParams);
ZEM_JSON_OBJECT_CODEC(zem::domain::SolverParams);
ZEM_JSON_OBJECT_CODEC(zem::domain::ScenarioCreateInput);
ZEM_JSON_OBJECT_CODEC(zem::domain::ScenarioUpdateInput);
