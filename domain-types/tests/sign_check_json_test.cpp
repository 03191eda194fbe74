#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "domain-types/src/sign_check_json.hpp"
#include "domain-types/tests/json_support.hpp"

namespace zem::domain {
namespace {

TEST(SignCheckJson, OptionsReadFromObjectOrArray) {
  struct Case {
    const char* text;
    SignCheckOptions options;
  };
  const std::vector<Case> cases = {
      {"{}", {}},
      {R"({"axis":null,"window":null})", {}},
      {R"({"axis":"both","window":0,"other":[1]})", {"both", 0u}},
      {R"({"axis":"Row","window":4294967295})", {"Row", 4294967295u}},
      {R"(["row",2])", {"row", 2u}},
      {R"(["row"])", {"row", std::nullopt}},
      {"[]", {}},
  };
  for (const Case& c : cases) {
    auto read = read_sign_check_options(c.text);
    ASSERT_TRUE(read.has_value()) << c.text << ": " << read.error().display();
    EXPECT_EQ(*read, c.options) << c.text;
  }
}

TEST(SignCheckJson, OptionsRefuseBadTexts) {
  for (const char* text : {R"({"window":-1})", R"({"window":4294967296})", R"({"window":1.5})", R"({"axis":3})",
                           R"({"axis":"row","axis":"both"})", "not json", ""}) {
    EXPECT_FALSE(read_sign_check_options(text).has_value()) << text;
  }
  EXPECT_NE(error_of<SignCheckOptions>(R"({"axis":"row","axis":"both"})").find("duplicate field `axis`"),
            std::string::npos);
}

TEST(SignCheckJson, ReportWritesKeysInOrderWithWholeNumbersKeepingAFraction) {
  EXPECT_EQ(serialize_sign_check_report({}), R"({"cellsChecked":0,"anomalies":[]})");
  SignCheckReport report{5, {{2, 0, "A3", -11, 1.0, {{"A2", 12}, {"A4", 9.5}}}}};
  report.anomalies.push_back({0, 27, "AB1", std::numeric_limits<double>::infinity(), 0.75, {}});
  EXPECT_EQ(serialize_sign_check_report(report),
            R"({"cellsChecked":5,"anomalies":[{"row":2,"col":0,"cell":"A3","value":-11.0,"disagreement":1.0,)"
            R"("neighbors":[{"cell":"A2","value":12.0},{"cell":"A4","value":9.5}]},)"
            R"({"row":0,"col":27,"cell":"AB1","value":null,"disagreement":0.75,"neighbors":[]}]})");
}

}  // namespace
}  // namespace zem::domain
