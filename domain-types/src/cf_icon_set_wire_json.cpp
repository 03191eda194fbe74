#include "domain-types/src/cf_icon_set_wire_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using zem::domain::CFIconSetName;
ZEM_JSON_UNIT_ENUM(CFIconSetName, "CFIconSetName", {CFIconSetName::arrows3, "3Arrows"},
                   {CFIconSetName::arrowsGray3, "3ArrowsGray"}, {CFIconSetName::flags3, "3Flags"},
                   {CFIconSetName::trafficLights3_1, "3TrafficLights1"},
                   {CFIconSetName::trafficLights3_2, "3TrafficLights2"}, {CFIconSetName::signs3, "3Signs"},
                   {CFIconSetName::symbols3, "3Symbols"}, {CFIconSetName::symbols3_2, "3Symbols2"},
                   {CFIconSetName::stars3, "3Stars"}, {CFIconSetName::triangles3, "3Triangles"},
                   {CFIconSetName::arrows4, "4Arrows"}, {CFIconSetName::arrowsGray4, "4ArrowsGray"},
                   {CFIconSetName::redToBlack4, "4RedToBlack"}, {CFIconSetName::rating4, "4Rating"},
                   {CFIconSetName::trafficLights4, "4TrafficLights"}, {CFIconSetName::symbols4, "4Symbols"},
                   {CFIconSetName::symbols4_2, "4Symbols2"}, {CFIconSetName::arrows5, "5Arrows"},
                   {CFIconSetName::arrowsGray5, "5ArrowsGray"}, {CFIconSetName::rating5, "5Rating"},
                   {CFIconSetName::quarters5, "5Quarters"}, {CFIconSetName::boxes5, "5Boxes"},
                   {CFIconSetName::noIcons, "NoIcons"}, {CFIconSetName::custom, "Custom"});

using zem::domain::CFThresholdOperator;
ZEM_JSON_UNIT_ENUM(CFThresholdOperator, "CFThresholdOperator",
                   {CFThresholdOperator::greaterThanOrEqual, "greaterThanOrEqual"},
                   {CFThresholdOperator::greaterThan, "greaterThan"});

ZEM_JSON_RECORD(zem::domain::CustomIcon, "CustomIcon", field<&Self::iconSet>("iconSet"),
                field<&Self::iconIndex>("iconIndex"));

ZEM_JSON_RECORD(zem::domain::CFIconThresholdWire, "CFIconThresholdWire", field<&Self::type>("type"),
                field<&Self::value>("value"), field<&Self::op>("operator"), field<&Self::customIcon>("customIcon"));

ZEM_JSON_RECORD(zem::domain::CFIconSetWire, "CFIconSetWire", field<&Self::iconSetName>("iconSetName"),
                field<&Self::thresholds>("thresholds"), field<&Self::reverseOrder>("reverseOrder", dflt),
                field<&Self::showIconOnly>("showIconOnly", dflt));
