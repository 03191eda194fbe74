#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compute/core/crates/compute-parser/src/normalize.hpp"
#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"

namespace zem::parser {
namespace {

// Formulas as they occur in workbooks.
const char* const real_world[] = {
    "=SUM(A1:A10)",
    "=IF(B2>100,\"High\",\"Low\")",
    "=VLOOKUP($A2,Sheet2!$A:$D,4,FALSE)",
    "=IFERROR(INDEX(Data!B:B,MATCH(A2,Data!A:A,0)),\"\")",
    "=SUMIFS('Q1 Sales'!C:C,'Q1 Sales'!A:A,\">=\"&DATE(2024,1,1))",
    "=AVERAGE(B2:B100)*1.15",
    "=TEXT(NOW(),\"yyyy-mm-dd hh:mm\")",
    "=CONCATENATE(A1,\" \",B1)",
    "=A1&\" \"&B1",
    "=ROUND(C2*(1+$F$1),2)",
    "=COUNTIF(A:A,\"*x*\")",
    "=XLOOKUP(A2,Table1[Key],Table1[Value],\"n/a\")",
    "=SUM(Sales[Amount])/COUNT(Sales[@Qty])",
    "=Sales[[#Headers],[Amount]:[Tax]]",
    "=LET(x,A1*2,y,x+1,x*y)",
    "=(LAMBDA(a,b,a+b))(1,2)",
    "=MAP(A1:A3,LAMBDA(v,v*2))",
    "=SORT(UNIQUE(FILTER(A2:A100,B2:B100<>\"\")))",
    "=-B2^2+4*A2*C2",
    "=50%*A1",
    "={1,2,3;4,5,6}",
    "=SUM((A1:B2,D4:E5))",
    "=A1:B5 B2:C8",
    "=INDEX(A:A,1):B5",
    "=IF(AND(A1>0,OR(B1<5,C1=\"x\")),TRUE,FALSE)",
    "=#REF!+1",
    "=Sheet1!#REF!",
    "=SUM(1:1)+$3:$5",
    "=DATE(YEAR(A1),MONTH(A1)+1,0)",
    "=SUMPRODUCT((A2:A10=\"x\")*(B2:B10))",
    "=OFFSET(A1,1,1,3,3)",
    "=HYPERLINK(\"https://example.com\",\"link\")",
    "=NA()",
    "=IFNA(MATCH(1E-7,A:A,0),-1)",
    "=[1]Budget!C3*'[Book2.xlsx]Old Plan'!D4",
    "='It''s'!A1",
    "=my.name+_private*other",
    "=STDEV.S(A1:A9)",
    "=F(1,,2,)",
    "=0.30000000000000004+1.5E+20-.5",
};

// Random formulas over every operand and operator form the printer can give back.
class FormulaGenerator {
 public:
  explicit FormulaGenerator(unsigned trial) : rng_(trial) {}

  std::string formula() { return "=" + expression(0); }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  template <std::size_t N>
  const char* one_of(const char* const (&items)[N]) {
    return items[pick(int(N))];
  }

  std::string cell() {
    static const char* const cells[] = {"A1", "$B$2", "c$3", "$D4", "XFD1048576", "AA10", "a01"};
    return one_of(cells);
  }

  std::string reference() {
    static const char* const sheets[] = {"Sheet1!", "'My Sheet'!", "'It''s'!", "[1]Data!", "_x!", ""};
    static const char* const ranges[] = {"A:C", "$B:$B", "1:3", "$5:$5", "A1:C", "B2:A1"};
    const std::string sheet = pick(3) == 0 ? one_of(sheets) : "";
    switch (pick(3)) {
      case 0:
        return sheet + cell();
      case 1:
        return sheet + cell() + ":" + cell();
      default:
        return sheet + one_of(ranges);
    }
  }

  std::string literal() {
    static const char* const literals[] = {"1",     "0.5",   ".25",  "1e3", "1.5E-7", "123456789012345678",
                                           "TRUE",  "false", "#N/A", "#div/0!", "\"text\"", "\"a\"\"b\"",
                                           "\"\"",  "007",   "#REF!A1", "Sales[Amount]", "Sales[@Qty]",
                                           "T[#Totals]", "name", "my.name"};
    return one_of(literals);
  }

  std::string array() {
    static const char* const elements[] = {"1", "-2", "+3.5", "\"s\"", "TRUE", "#N/A"};
    std::string out = "{";
    const int rows = 1 + pick(3);
    const int cols = 1 + pick(3);
    for (int r = 0; r < rows; ++r) {
      if (r > 0) out += ";";
      for (int c = 0; c < cols; ++c) {
        if (c > 0) out += ",";
        out += one_of(elements);
      }
    }
    return out + "}";
  }

  std::string operand(int depth) {
    static const char* const functions[] = {"SUM", "if", "MyFunc", "INDEX", "error.type", "LAMBDA"};
    if (depth > 4) return pick(2) ? literal() : reference();
    switch (pick(9)) {
      case 0:
      case 1:
        return reference();
      case 2:
      case 3:
        return literal();
      case 4: {
        std::string call = std::string(one_of(functions)) + "(";
        const int args = pick(4);
        for (int i = 0; i < args; ++i) {
          if (i > 0) call += ",";
          if (pick(6) > 0) call += expression(depth + 1);
        }
        return call + ")";
      }
      case 5:
        return "(" + expression(depth + 1) + ")";
      case 6:
        return array();
      case 7:
        return "(" + reference() + "," + reference() + ")";
      default:
        return "(LAMBDA(x,x))(" + expression(depth + 1) + ")";
    }
  }

  std::string expression(int depth) {
    static const char* const infix[] = {"+", "-", "*", "/", "^", "&", "=", "<>", "<", ">", "<=", ">="};
    std::string out;
    if (pick(6) == 0) out += pick(2) ? "-" : "+";
    out += operand(depth);
    if (pick(8) == 0) out += "%";
    const int more = depth > 3 ? 0 : pick(3);
    for (int i = 0; i < more; ++i) {
      if (pick(8) == 0) {
        out += "+" + reference() + " " + cell();
      } else {
        out += pick(5) == 0 ? " " : "";
        out += one_of(infix);
        out += pick(5) == 0 ? " " : "";
        out += operand(depth + 1);
      }
    }
    return out;
  }

  std::mt19937 rng_;
};

std::vector<std::string> corpus() {
  std::vector<std::string> texts(std::begin(real_world), std::end(real_world));
  FormulaGenerator generator(20241217);
  for (int i = 0; i < 3000; ++i) texts.push_back(generator.formula());
  return texts;
}

TEST(RoundTrip, PrintedFormulasParseToTheSameTree) {
  for (const std::string& text : corpus()) {
    auto first = parse_formula(text);
    ASSERT_TRUE(first) << text << ": " << formula_parse_error_text(first.error().error);
    const std::string printed = formula_text(first->expr);
    auto second = parse_formula(printed);
    ASSERT_TRUE(second) << text << " printed as " << printed;
    EXPECT_TRUE(second->expr == first->expr) << text << " printed as " << printed;
    EXPECT_EQ(formula_text(second->expr), printed) << text;
  }
}

TEST(RoundTrip, NormalisingTwiceChangesNothing) {
  const std::vector<std::string> sheets{"Sheet1", "My Sheet", "It's", "Data", "Q1 2024"};
  for (std::string text : corpus()) {
    // Unclosed parentheses and unquoted sheet names are what normalising repairs.
    if (text.size() > 3 && text.back() == ')') text.pop_back();
    const std::string once = normalize_expression(text, sheets);
    EXPECT_EQ(normalize_expression(once, sheets), once) << text;
    const std::string repaired = repair_stored_formula(text);
    EXPECT_EQ(repair_stored_formula(repaired), repaired) << text;
  }
}

}  // namespace
}  // namespace zem::parser
