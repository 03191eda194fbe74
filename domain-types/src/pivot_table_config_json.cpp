#include "domain-types/src/pivot_table_config_json.hpp"

#include "platform/json/src/record.hpp"

namespace d = zem::domain;

ZEM_JSON_RECORD(d::PivotTableConfig, "PivotTableConfig", field<&Self::id>("id"), field<&Self::name>("name"),
                field<&Self::sourceSheetName>("sourceSheetName"), field<&Self::sourceRange>("sourceRange"),
                field<&Self::outputSheetName>("outputSheetName"), field<&Self::outputLocation>("outputLocation"),
                field<&Self::fields>("fields"), field<&Self::placements>("placements"),
                field<&Self::filters>("filters", dflt), field<&Self::layout>("layout", dflt),
                field<&Self::style>("style", dflt), field<&Self::dataOptions>("dataOptions", dflt),
                field<&Self::createdAt>("createdAt", dflt), field<&Self::updatedAt>("updatedAt", dflt),
                field<&Self::calculatedFields>("calculatedFields", dflt));
