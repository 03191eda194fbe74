#include "domain-types/src/cf_data_bar_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

ZEM_JSON_RECORD(zem::domain::CFDataBar, "CFDataBar", field<&Self::minPoint>("minPoint"),
                field<&Self::maxPoint>("maxPoint"), field<&Self::positiveColor>("positiveColor"),
                field<&Self::negativeColor>("negativeColor", dflt), field<&Self::borderColor>("borderColor", dflt),
                field<&Self::showBorder>("showBorder", dflt), field<&Self::gradient>("gradient", dflt),
                field<&Self::direction>("direction", dflt), field<&Self::axisPosition>("axisPosition", dflt),
                field<&Self::axisColor>("axisColor", dflt), field<&Self::showValue>("showValue", dflt),
                field<&Self::matchPositiveFillColor>("matchPositiveFillColor", dflt),
                field<&Self::matchPositiveBorderColor>("matchPositiveBorderColor", dflt),
                field<&Self::extId>("extId", dflt));

using zem::domain::CFDataBarAxisPosition;
using zem::domain::CFDataBarDirection;
ZEM_JSON_UNIT_ENUM(CFDataBarDirection, "CFDataBarDirection", {CFDataBarDirection::leftToRight, "leftToRight"},
                   {CFDataBarDirection::rightToLeft, "rightToLeft"}, {CFDataBarDirection::context, "context"});
ZEM_JSON_UNIT_ENUM(CFDataBarAxisPosition, "CFDataBarAxisPosition",
                   {CFDataBarAxisPosition::automatic, "automatic"}, {CFDataBarAxisPosition::midpoint, "midpoint"},
                   {CFDataBarAxisPosition::none, "none"});

// The colours before the switches and the axis colour must stand in the array form.
ZEM_JSON_RECORD(zem::domain::CFDataBarWire, "CFDataBarWire", field<&Self::minPoint>("minPoint"),
                field<&Self::maxPoint>("maxPoint"), field<&Self::positiveColor>("positiveColor"),
                field<&Self::negativeColor>("negativeColor"), field<&Self::borderColor>("borderColor"),
                field<&Self::negativeBorderColor>("negativeBorderColor"),
                field<&Self::showBorder>("showBorder", dflt), field<&Self::gradient>("gradient", dflt),
                field<&Self::direction>("direction", dflt), field<&Self::axisPosition>("axisPosition", dflt),
                field<&Self::axisColor>("axisColor"), field<&Self::showValue>("showValue", dflt),
                field<&Self::minLength>("minLength", dflt), field<&Self::maxLength>("maxLength", dflt),
                field<&Self::matchPositiveFillColor>("matchPositiveFillColor", dflt),
                field<&Self::matchPositiveBorderColor>("matchPositiveBorderColor", dflt));
