#include "domain-types/src/snapshot_records_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

ZEM_JSON_UNIT_ENUM(zem::domain::CalcMode, "CalcMode", {zem::domain::CalcMode::Auto, "auto"},
                   {zem::domain::CalcMode::AutoNoTable, "autoNoTable"}, {zem::domain::CalcMode::Manual, "manual"});

ZEM_JSON_RECORD(zem::domain::CalculationSettings, "CalculationSettings",
                field<&Self::enableIterativeCalculation>("enableIterativeCalculation", dflt),
                field<&Self::maxIterations>("maxIterations", dflt), field<&Self::maxChange>("maxChange", dflt),
                field<&Self::calcMode>("calcMode", dflt), field<&Self::fullPrecision>("fullPrecision", dflt),
                field<&Self::r1c1Mode>("r1c1Mode", dflt), field<&Self::fullCalcOnLoad>("fullCalcOnLoad", dflt));
