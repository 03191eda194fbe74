#include "domain-types/src/binding_requests_json.hpp"

#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(CreateBindingInput, "CreateBindingInput", field<&Self::connectionId>("connectionId"),
                field<&Self::columnMappings>("columnMappings", dflt),
                field<&Self::autoGenerateRows>("autoGenerateRows"), field<&Self::headerRow>("headerRow"),
                field<&Self::dataStartRow>("dataStartRow"),
                field<&Self::preserveHeaderFormatting>("preserveHeaderFormatting"));
ZEM_JSON_RECORD(UpdateBindingFields, "UpdateBindingFields", field<&Self::connectionId>("connectionId"),
                field<&Self::columnMappings>("columnMappings"), field<&Self::autoGenerateRows>("autoGenerateRows"),
                field<&Self::headerRow>("headerRow"), field<&Self::dataStartRow>("dataStartRow"),
                field<&Self::preserveHeaderFormatting>("preserveHeaderFormatting"));
ZEM_JSON_RECORD(BridgeSortOptions, "BridgeSortOptions", field<&Self::criteria>("criteria"),
                field<&Self::hasHeaders>("hasHeaders"));
ZEM_JSON_RECORD(BridgeAutoFillRequest, "BridgeAutoFillRequest", field<&Self::sourceRange>("sourceRange"),
                field<&Self::targetRange>("targetRange"), field<&Self::direction>("direction"),
                field<&Self::mode>("mode"), field<&Self::includeFormulas>("includeFormulas"),
                field<&Self::includeValues>("includeValues"), field<&Self::includeFormats>("includeFormats"),
                field<&Self::stepValue>("stepValue", dflt));
