#include "platform/json/tests/sample_records.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

using namespace sample;

ZEM_JSON_RECORD(ObjectCommon, "FloatingObjectCommon",
                field<&Self::name>("name", dflt),
                field<&Self::visible>("visible", dflt),
                field<&Self::opacity>("opacity", dflt));
ZEM_JSON_RECORD(ShapePayload, "ShapeData", field<&Self::geometry>("geometry"));
ZEM_JSON_RECORD(SlicerPayload, "SlicerData", flattened<&Self::settings>());
ZEM_JSON_INTERNAL_UNION(ObjectData, "FloatingObjectData", "type", newtype("shape"), newtype("slicer"));
ZEM_JSON_RECORD(FloatingObject, "FloatingObject",
                flattened<&Self::data>(),
                flattened<&Self::common>());

ZEM_JSON_RECORD(Effect, "EffectContainer",
                field<&Self::grayscale>("grayscale", dflt),
                field<&Self::inner>("inner", omit_absent),
                field<&Self::fill>("fill", omit_absent));

ZEM_JSON_RECORD(Misc, "Misc",
                field<&Self::value1>("value1"),
                field<&Self::value2>("value2"),
                field<&Self::flags>("flags", dflt),
                field<&Self::adjustments>("adjustments", dflt, omit_empty),
                field<&Self::chart_type>("chartType", dflt),
                field<&Self::bound>("bound", dflt),
                field<&Self::fills>("fills", dflt),
                field<&Self::filters>("filters", dflt),
                field<&Self::effect>("effect", dflt),
                field<&Self::has_empty_ext_lst>("has_empty_ext_lst", dflt, omit_false),
                field<&Self::show_button>("showButton", dflt, only_false));

ZEM_JSON_RECORD(Shadowed, "Shadowed",
                field<&Self::first>("first", dflt, alias("second")),
                field<&Self::second>("second", dflt));

ZEM_JSON_RECORD(CellFormat, "CellFormat", absent_omitted,
                field<&Self::font_family>("fontFamily"),
                field<&Self::font_size>("fontSize"),
                field<&Self::bold>("bold"));

ZEM_JSON_RECORD(IdentityRef, "IdentityRef",
                field<&Self::sheet_id, zem::json::UuidCodec<Identity>>("sheet_id"),
                field<&Self::cell_id, zem::json::UuidCodec<std::optional<Identity>>>("cell_id", null_absent));
