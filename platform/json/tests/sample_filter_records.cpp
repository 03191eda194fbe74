#include "platform/json/tests/sample_records.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace sample;

ZEM_JSON_RECORD(ValuesFilter, "ColumnFilter::Values", struct_variant,
                field<&Self::values>("values"),
                field<&Self::include_blanks>("include_blanks", dflt));
ZEM_JSON_RECORD(DynamicFilter, "ColumnFilter::Dynamic", struct_variant,
                field<&Self::dynamic_type>("dynamic_type"));
ZEM_JSON_RECORD(TopFilter, "ColumnFilter::Top10", struct_variant,
                field<&Self::top>("top"),
                field<&Self::count>("count"));
ZEM_JSON_INTERNAL_UNION(ColumnFilter, "ColumnFilter", "type", fields("values"), fields("dynamic"), fields("top10"),
                        unit("clear"));

ZEM_JSON_RECORD(PlacementBase, "PlacementBase",
                field<&Self::field_id>("fieldId"),
                field<&Self::position>("position"));
ZEM_JSON_RECORD(AxisPlacement, "AxisPlacement",
                field<&Self::axis>("axis"),
                flattened<&Self::base>());
ZEM_JSON_RECORD(ValuePlacement, "ValuePlacement",
                field<&Self::summarize>("summarize", dflt),
                flattened<&Self::base>());
ZEM_JSON_INTERNAL_UNION(FieldPlacement, "PivotFieldPlacement", "area", newtype("rows"), newtype("values"));
