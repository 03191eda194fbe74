#include "domain-types/src/cf_render_style_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using zem::domain::UnderlineType;
ZEM_JSON_UNIT_ENUM(UnderlineType, "UnderlineType", {UnderlineType::none, "none"}, {UnderlineType::single, "single"},
                   {UnderlineType::double_, "double"}, {UnderlineType::singleAccounting, "singleAccounting"},
                   {UnderlineType::doubleAccounting, "doubleAccounting"});

ZEM_JSON_RECORD(zem::domain::CfRenderStyle, "CfRenderStyle", field<&Self::backgroundColor>("backgroundColor"),
                field<&Self::fontColor>("fontColor"), field<&Self::bold>("bold"), field<&Self::italic>("italic"),
                field<&Self::underlineType>("underlineType"), field<&Self::strikethrough>("strikethrough"),
                field<&Self::borderColor>("borderColor"), field<&Self::borderStyle>("borderStyle"),
                field<&Self::borderTopColor>("borderTopColor"), field<&Self::borderTopStyle>("borderTopStyle"),
                field<&Self::borderBottomColor>("borderBottomColor"),
                field<&Self::borderBottomStyle>("borderBottomStyle"), field<&Self::borderLeftColor>("borderLeftColor"),
                field<&Self::borderLeftStyle>("borderLeftStyle"), field<&Self::borderRightColor>("borderRightColor"),
                field<&Self::borderRightStyle>("borderRightStyle"), field<&Self::numberFormat>("numberFormat"));
