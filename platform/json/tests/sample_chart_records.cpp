#include "platform/json/tests/sample_records.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace sample;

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

ZEM_JSON_UNIT_ENUM(BoundWord, "BoundWord", {BoundWord::automatic, "auto"}, {BoundWord::same, "same"});
ZEM_JSON_UNTAGGED_UNION(AxisBound, "AxisBound");

ZEM_JSON_TEXT_ENUM(ChartKind, "ChartType", ChartKind::other, {ChartKind::bar, "bar"}, {ChartKind::line, "line"},
                   {ChartKind::pie, "pie"});

ZEM_JSON_UNIT_STRUCT(GrayscaleEffect, "GrayscaleEffect");
