#include "platform/json/tests/sample_records.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"
#include "platform/json/src/uuid_codec.hpp"

using namespace sample;

ZEM_JSON_UNIT_ENUM(BarShape, "BarShape", {BarShape::box, "Box"}, {BarShape::cone, "Cone"},
                   {BarShape::cone_to_max, "ConeToMax"}, {BarShape::cylinder, "Cylinder"},
                   {BarShape::pyramid, "Pyramid"}, {BarShape::pyramid_to_max, "PyramidToMax"});
ZEM_JSON_UNIT_ENUM(PaneState, "PaneState", {PaneState::split, "Split"}, {PaneState::frozen, "Frozen"},
                   {PaneState::frozen_split, "FrozenSplit"});
ZEM_JSON_UNIT_ENUM(ViewKind, "SheetViewType", {ViewKind::normal, "Normal"},
                   {ViewKind::page_break_preview, "PageBreakPreview"}, {ViewKind::page_layout, "PageLayout"});

ZEM_JSON_UNIT_ENUM(Only, "Only", {Only::one, "One"});

ZEM_JSON_RECORD(Pane, "Pane", absent_null,
                field<&Self::x_split>("x_split"),
                field<&Self::top_left_cell>("top_left_cell"),
                field<&Self::state>("state"));

ZEM_JSON_RECORD(Selection, "Selection", absent_null,
                field<&Self::active_cell>("active_cell"),
                field<&Self::ranges>("ranges", dflt, omit_empty));

ZEM_JSON_RECORD(SheetView, "SheetView", absent_null,
                field<&Self::window_protection>("window_protection", dflt, omit_default),
                field<&Self::top_left_cell>("top_left_cell"),
                field<&Self::color_id>("color_id", dflt, omit_default),
                field<&Self::view>("view", dflt, omit_default),
                field<&Self::pane>("pane", omit_absent),
                field<&Self::selections>("selections", dflt, omit_empty));

ZEM_JSON_RECORD(DataLabel, "DataLabelData",
                field<&Self::show>("show", dflt, always),
                field<&Self::position>("position"),
                field<&Self::show_category_name>("showCategoryName", dflt, alias("showCategory")),
                field<&Self::show_percentage>("showPercentage", dflt, alias("showPercent")),
                field<&Self::separator>("separator", dflt),
                field<&Self::font_size>("fontSize", dflt));

ZEM_JSON_RECORD(Numbers, "Numbers",
                field<&Self::u8>("u8", dflt), field<&Self::u16>("u16", dflt), field<&Self::u32>("u32", dflt),
                field<&Self::u64>("u64", dflt), field<&Self::i8>("i8", dflt), field<&Self::i32>("i32", dflt),
                field<&Self::i64>("i64", dflt), field<&Self::f64>("f64", dflt));

ZEM_JSON_RECORD(SolidFill, "SolidFill", field<&Self::color>("color"));
ZEM_JSON_RECORD(GradientFill, "Fill::Gradient", struct_variant,
                field<&Self::angle>("angle"),
                field<&Self::stops>("stops", dflt));
ZEM_JSON_EXTERNAL_UNION(Fill, "Fill", unit("NoFill"), newtype("Solid"), fields("Gradient"));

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

ZEM_JSON_UNIT_ENUM(BoundWord, "BoundWord", {BoundWord::automatic, "auto"}, {BoundWord::same, "same"});
ZEM_JSON_UNTAGGED_UNION(AxisBound, "AxisBound");

ZEM_JSON_TEXT_ENUM(ChartKind, "ChartType", ChartKind::other, {ChartKind::bar, "bar"}, {ChartKind::line, "line"},
                   {ChartKind::pie, "pie"});

ZEM_JSON_UNIT_STRUCT(GrayscaleEffect, "GrayscaleEffect");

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
