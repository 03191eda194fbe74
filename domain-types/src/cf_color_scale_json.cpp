#include "domain-types/src/cf_color_scale_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using zem::domain::CFValueType;
ZEM_JSON_UNIT_ENUM(CFValueType, "CFValueType", {CFValueType::min, "min"}, {CFValueType::max, "max"},
                   {CFValueType::percent, "percent"}, {CFValueType::percentile, "percentile"},
                   {CFValueType::number, "number"}, {CFValueType::formula, "formula"});

// The optional members may be left off the array form, the value among them.
ZEM_JSON_RECORD(zem::domain::CFColorPoint, "CFColorPoint", field<&Self::type>("type"),
                field<&Self::value>("value", dflt), field<&Self::color>("color"),
                field<&Self::colorTheme>("colorTheme", dflt), field<&Self::colorTint>("colorTint", dflt),
                field<&Self::colorIndexed>("colorIndexed", dflt), field<&Self::colorAuto>("colorAuto", dflt));

ZEM_JSON_RECORD(zem::domain::CFColorScale, "CFColorScale", field<&Self::minPoint>("minPoint"),
                field<&Self::midPoint>("midPoint", dflt), field<&Self::maxPoint>("maxPoint"));

ZEM_JSON_RECORD(zem::domain::CFColorPointWire, "CFColorPointWire", field<&Self::type>("type"),
                field<&Self::value>("value"), field<&Self::color>("color"));

ZEM_JSON_RECORD(zem::domain::CFColorScaleWire, "CFColorScaleWire", field<&Self::minPoint>("minPoint"),
                field<&Self::midPoint>("midPoint"), field<&Self::maxPoint>("maxPoint"));
