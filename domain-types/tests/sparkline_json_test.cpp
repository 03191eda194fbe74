#include <gtest/gtest.h>

#include <string>

#include "domain-types/src/sparkline_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

constexpr const char* core =
    R"("id":"s1","sheetId":"sh","cell":{"sheetId":"sh","row":1,"col":2},)"
    R"("dataRange":{"startRow":5,"startCol":0,"endRow":1,"endCol":0})";

std::string sparkline(const std::string& more) { return std::string("{") + core + more + "}"; }

TEST(SparklineJson, ReadsWithDefaultsAndWritesBackInDeclarationOrder) {
  struct Case {
    std::string text;
    std::string result;
  } cases[] = {
      {sparkline(R"(,"type":"line")"),
       sparkline(R"(,"type":"line","dataInRows":false,"visual":{"color":""},)"
                 R"("axis":{"minValue":"auto","maxValue":"auto","displayEmptyCells":"gaps"})")},
      {sparkline(R"(,"type":{"winLoss":null},"groupId":"g","updatedAt":18446744073709551615,"extra":[1],)"
                 R"("axis":{"minValue":5,"maxValue":"same","displayEmptyCells":{"zero":null},"rightToLeft":true},)"
                 R"("visual":{"color":"#fff","lineWeight":0.75,"showMarkers":false})"),
       sparkline(R"(,"type":"winLoss","dataInRows":false,"groupId":"g","visual":{"color":"#fff","showMarkers":false,)"
                 R"("lineWeight":0.75},"axis":{"minValue":5.0,"maxValue":"same","displayEmptyCells":"zero",)"
                 R"("rightToLeft":true},"updatedAt":18446744073709551615)")},
      {sparkline(R"(,"type":"Line")"), "unknown variant `Line`, expected one of `line`, `column`, `winLoss`"},
      {sparkline(R"(,"type":null)"), "expected value"},
      {sparkline(R"(,"type":"line","visual":null)"), "invalid type: null, expected struct SparklineVisualSettings"},
      {sparkline(R"(,"type":"line","axis":null)"), "invalid type: null, expected struct SparklineAxisSettings"},
      {sparkline(R"(,"type":"line","dataInRows":null)"), "invalid type: null, expected a boolean"},
      {sparkline(R"(,"type":"line","axis":{"minValue":"5"})"),
       "data did not match any variant of untagged enum AxisBound"},
      {sparkline(R"(,"type":"line","axis":{"maxValue":null})"),
       "data did not match any variant of untagged enum AxisBound"},
      {sparkline(R"(,"type":"line","axis":{"maxValue":{"auto":null}})"),
       sparkline(R"(,"type":"line","dataInRows":false,"visual":{"color":""},)"
                 R"("axis":{"minValue":"auto","maxValue":"auto","displayEmptyCells":"gaps"})")},
      {sparkline(R"(,"type":"line","id":"again")"), "duplicate field `id`"},
      {sparkline(R"(,"type":"line","createdAt":1.0)"), "invalid type: floating point `1.0`, expected u64"},
      {R"({"id":"s1","sheetId":"sh","cell":{"sheetId":"sh","row":-1,"col":2}})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"id":"s1","sheetId":"sh","cell":{"sheetId":"sh","row":4294967296,"col":2}})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"id":"s1","sheetId":"sh","dataRange":[0,0,0,0],"cell":["sh",4294967295,0]})", "missing field `type`"},
      {R"(["s1","sh",["sh",0,0],[0,0,0,0],"column"])",
       "invalid length 6, expected struct Sparkline with 11 elements"},
      {R"(["s1","sh",["sh",0,0],[0,0,0,0],"column",false,null,{"color":""},{},null,null])",
       R"({"id":"s1","sheetId":"sh","cell":{"sheetId":"sh","row":0,"col":0},"dataRange":{"startRow":0,"startCol":0,)"
       R"("endRow":0,"endCol":0},"type":"column","dataInRows":false,"visual":{"color":""},)"
       R"("axis":{"minValue":"auto","maxValue":"auto","displayEmptyCells":"gaps"}})"},
      {R"({"id":"s1","sheetId":"sh","cell":["sh",0]})",
       "invalid length 2, expected struct SparklineCellAddress with 3 elements"},
  };
  for (const auto& c : cases) EXPECT_EQ(without_position(written_or_error<Sparkline>(c.text)), c.result) << c.text;
}

TEST(SparklineJson, GroupsAndUpdates) {
  struct Case {
    std::string text;
    std::string result;
  } groups[] = {
      {R"({"id":"g","sheetId":"sh","sparklineIds":["a","b"],"type":"column","createdAt":7})",
       R"({"id":"g","sheetId":"sh","sparklineIds":["a","b"],"type":"column","visual":{"color":""},)"
       R"("axis":{"minValue":"auto","maxValue":"auto","displayEmptyCells":"gaps"},"createdAt":7})"},
      {R"({"id":"g","sheetId":"sh","type":"column"})", "missing field `sparklineIds`"},
      {R"(["g","sh",[]])", "invalid length 3, expected struct SparklineGroup with 8 elements"},
  };
  for (const auto& c : groups) EXPECT_EQ(without_position(written_or_error<SparklineGroup>(c.text)), c.result);

  EXPECT_EQ(from_json_str<SparklineUpdate>("{}").value(), SparklineUpdate{});
  EXPECT_EQ(from_json_str<SparklineUpdate>(R"({"groupId":null,"type":null,"dataRange":null})").value(),
            SparklineUpdate{});
  auto update = from_json_str<SparklineUpdate>(R"({"visual":{"negativeColor":"red"},"type":"winLoss"})");
  ASSERT_TRUE(update.has_value());
  EXPECT_EQ(update->visual->color, "");
  EXPECT_EQ(update->type, SparklineType::winLoss);
  EXPECT_EQ(without_position(error_of<SparklineUpdate>(R"({"cell":{"sheetId":"sh","row":1}})")), "missing field `col`");
  EXPECT_EQ(without_position(error_of<SparklineUpdate>("[null,null]")),
            "invalid length 2, expected struct SparklineUpdate with 8 elements");
}

}  // namespace
}  // namespace zem::domain
