#include <gtest/gtest.h>

#include "compute/core/src/storage/src/features/range_schema_store.hpp"
#include "compute/core/src/storage/tests/feature_doc.hpp"
#include "domain-types/src/range_schema_json.hpp"
#include "platform/json/src/json_io.hpp"

namespace zem::core::store {
namespace {

using domain::DocEntries;
using domain::RangeSchema;

struct SchemaDoc : FeatureDoc {
  SchemaDoc() : FeatureDoc(1, 1) {}
  std::vector<RangeSchema> all() { return read_range_schemas(doc(), sheets(), sheet); }
};

RangeSchema read_one(DocEntries extra) {
  SchemaDoc d;
  DocEntries entries{{"id", "s1"}};
  for (auto& e : extra) entries.push_back(std::move(e));
  d.put_map("rangeSchemas", "s1", std::move(entries));
  auto all = d.all();
  EXPECT_EQ(all.size(), 1u);
  return all.empty() ? RangeSchema{} : all[0];
}

TEST(RangeSchemaStore, EntriesReadLeniently) {
  struct Case {
    DocEntries stored;
    std::function<bool(const RangeSchema&)> holds;
  };
  const Case cases[] = {
      {{{"ranges", "[]"}}, [](const RangeSchema& s) { return s.ranges.empty(); }},
      {{{"ranges", 4.0}}, [](const RangeSchema& s) { return s.ranges.empty(); }},
      {{{"ranges", R"([{"startId":"a","endId":"b"},{"startId":"c"}])"}},
       [](const RangeSchema& s) { return s.ranges.empty(); }},
      {{{"ranges", R"( [{"startId":"a","endId":"b","sheetId":"s"}] )"}},
       [](const RangeSchema& s) { return s.ranges.size() == 1 && s.ranges[0].sheetId == "s"; }},
      {{{"enforcement", "Strict"}}, [](const RangeSchema& s) { return !s.enforcement; }},
      {{{"enforcement", "strict"}},
       [](const RangeSchema& s) { return s.enforcement == domain::SchemaEnforcement::strict; }},
      {{{"createdAt", "5"}}, [](const RangeSchema& s) { return s.createdAt == 0; }},
      {{{"createdAt", -7.9}}, [](const RangeSchema& s) { return s.createdAt == -7; }},
      {{{"schema", R"({"type":"money"})"}}, [](const RangeSchema& s) { return s.schema == domain::RangeSchemaDefinition{}; }},
      {{{"schema", R"({"type":"currency","constraints":{"min":1,"enum":["a"]}})"}},
       [](const RangeSchema& s) {
         return s.schema.type == domain::ValueKind::Currency && s.schema.constraints->min == 1.0 &&
                s.schema.constraints->enumValues == std::vector<std::string>{"a"};
       }},
      {{{"ui", "{"}}, [](const RangeSchema& s) { return !s.ui; }},
      {{{"ui", R"({"errorMessage":{"message":"x"}})"}},
       [](const RangeSchema& s) { return s.ui && s.ui->errorMessage->message == "x" && !s.ui->showDropdown; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.holds(read_one(c.stored)));
}

TEST(RangeSchemaStore, EntriesWithoutTextIdAreSkipped) {
  SchemaDoc d;
  d.put_map("rangeSchemas", "a", {{"id", 3.0}});
  d.put("rangeSchemas", "b", "text");
  d.put_map("rangeSchemas", "c", {{"id", "c"}});
  ASSERT_EQ(d.all().size(), 1u);
  EXPECT_EQ(d.all()[0].id, "c");
  EXPECT_TRUE(read_range_schemas(d.doc(), d.sheets(), cell::SheetId(0x99)).empty());
}

TEST(RangeSchemaStore, WritesReplaceDeletesRemove) {
  SchemaDoc d;
  auto schema = json::from_json_str<RangeSchema>(
      R"({"id":"s","createdAt":17,"ranges":[{"startId":"a","endId":"b"}],
          "schema":{"type":"number","constraints":{"required":true,"max":9,"enumSource":{"startId":"x","endId":"y"}}},
          "enforcement":"warning","ui":{"showDropdown":true,"inputMessage":{"title":"t"}}})");
  ASSERT_TRUE(schema.has_value()) << schema.error().message;
  ASSERT_TRUE(write_range_schema(d.doc(), d.sheets(), d.sheet, *schema).has_value());
  EXPECT_EQ(d.all(), std::vector<RangeSchema>{*schema});
  schema->createdAt = 18;
  schema->ui.reset();
  ASSERT_TRUE(write_range_schema(d.doc(), d.sheets(), d.sheet, *schema).has_value());
  EXPECT_EQ(d.all(), std::vector<RangeSchema>{*schema});
  EXPECT_TRUE(d.entry("rangeSchemas", "s").map().has_value());

  const auto before = d.doc().read().encode_state_vector();
  delete_range_schema(d.doc(), d.sheets(), d.sheet, "other");
  delete_range_schema(d.doc(), d.sheets(), cell::SheetId(0x99), "s");
  EXPECT_EQ(d.doc().read().encode_state_vector(), before);
  auto missing = write_range_schema(d.doc(), d.sheets(), cell::SheetId(0x99), *schema);
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(display(missing.error()), "Sheet not found: " + id_text(0x99));
  EXPECT_EQ(d.doc().read().encode_state_vector(), before);
  delete_range_schema(d.doc(), d.sheets(), d.sheet, "s");
  EXPECT_TRUE(d.all().empty());
}

}  // namespace
}  // namespace zem::core::store
