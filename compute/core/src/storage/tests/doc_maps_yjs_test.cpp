// Records written as document maps read the same in the Yjs package.

#include <gtest/gtest.h>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/src/storage/src/features/grouping_store.hpp"
#include "compute/core/src/storage/src/features/merge_store.hpp"
#include "compute/core/src/storage/src/features/range_schema_store.hpp"
#include "compute/core/src/storage/tests/node_oracle.hpp"
#include "domain-types/src/cell_format_doc_map.hpp"
#include "domain-types/src/conditional_format_doc_map.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {
namespace {

TEST(DocMapsYjs, FormatAndConditionalFormatMapsReadInYjs) {
  ydoc::Doc doc;
  {
    auto txn = doc.write();
    const ydoc::MapRef sheets = txn.root_map("sheets");
    const ydoc::MapRef sheet = txn.insert_map(sheets, "s");

    domain::CellPropertiesEntry props;
    props.format.emplace();
    props.format->fontSize = 10500;
    props.format->bold = false;
    props.format->textRotation = -45;
    props.provenance = "p";
    const ydoc::MapRef properties = txn.insert_map(sheet, "properties");
    txn.insert_map(properties, "c1", domain::cell_properties_to_doc_map(props));

    domain::ConditionalFormat format;
    format.id = "cf-1";
    format.sheetId = "s";
    format.ranges = {{0, 0, 4, 1}};
    format.rules = {domain::CFTop10Rule{{"r1", 2, std::nullopt}, {}, 10, std::nullopt, false},
                    domain::CFCellValueRule{{"r2", 3, true}, {}, "greaterThan", json::JsonValue(2.5), std::nullopt,
                                            std::nullopt}};
    const ydoc::MapRef formats = txn.insert_map(sheet, "conditionalFormat");
    const ydoc::MapRef stored = txn.insert_map(formats, format.id, domain::conditional_format_to_doc_map(format));
    const ydoc::ArrayRef rules = txn.insert_array(stored, "rules");
    for (const auto& rule : format.rules) txn.push_map(rules, domain::cf_rule_to_doc_map(rule));
  }
  const auto lines = run_node_oracle("doc_maps_oracle.js", to_hex(doc.read().encode_state()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            R"({"s":{"conditionalFormat":{"cf-1":{"id":"cf-1","ranges":"[{\"startRow\":0,\"startCol\":0,)"
            R"(\"endRow\":4,\"endCol\":1}]","rules":[{"bottom":false,"id":"r1","percent":null,"priority":2,)"
            R"("rank":10,"stopIfTrue":null,"style":"{}","type":"top10"},{"id":"r2","operator":"greaterThan",)"
            R"("priority":3,"stopIfTrue":true,"style":"{}","type":"cellValue","value1":2.5}],"sheetId":"s"}},)"
            R"("properties":{"c1":{"bo":false,"fs":10500,"pv":"p","ro":-45}}}})");
}

TEST(DocMapsYjs, MergeGroupingAndRangeSchemaMapsReadInYjs) {
  ydoc::Doc doc;
  const cell::SheetId sheet(0x5);
  const doc::IdHex key = doc::id_hex(sheet.value);
  ydoc::MapRef sheets;
  {
    auto txn = doc.write();
    sheets = txn.root_map("sheets");
    const ydoc::MapRef map = txn.insert_map(sheets, key);
    for (std::string_view child : {"grouping", "rangeSchemas"}) txn.insert_map(map, child);
    const ydoc::MapRef merges = txn.insert_map(map, "merges");
    txn.insert_map(merges, "a", write_stored_merge({"a", "b", 2, 0, 0, 1, 1}));
  }
  domain::SheetGroupingConfig grouping;
  grouping.rowGroups = {{"group-1", "s", domain::OutlineAxis::row, 1, 3, 1, true, std::nullopt, true}};
  grouping.summaryRowsBelow = false;
  write_grouping(doc, sheets, sheet, grouping);
  domain::RangeSchema schema;
  schema.id = "r";
  schema.createdAt = 7;
  schema.ranges = {{"a", "b", std::nullopt}};
  schema.enforcement = domain::SchemaEnforcement::warning;
  ASSERT_TRUE(write_range_schema(doc, sheets, sheet, schema).has_value());
  const auto lines = run_node_oracle("doc_maps_oracle.js", to_hex(doc.read().encode_state()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            R"({"00000000000000000000000000000005":{"grouping":{"columnGroups":{},"rowGroups":{"0":{"axis":"row",)"
            R"("collapsed":true,"end":3,"hidden":true,"id":"group-1","level":1,"sheetId":"s","start":1}},)"
            R"("showOutlineLevelButtons":true,"showOutlineSymbols":true,"summaryColumnsRight":true,)"
            R"("summaryRowsBelow":false},"merges":{"a":{"br":"b","ec":1,"er":1,"ord":2,"sc":0,"sr":0,"tl":"a"}},)"
            R"("rangeSchemas":{"r":{"createdAt":7,"enforcement":"warning","id":"r",)"
            R"("ranges":"[{\"startId\":\"a\",\"endId\":\"b\"}]","schema":"{}"}}}})");
}

}  // namespace
}  // namespace zem::core::store
