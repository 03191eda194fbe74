#include "platform/json/tests/sample_records.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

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
