#include <gtest/gtest.h>

#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;
using K = CellErrorKind;

CellValue value_err(std::string_view message) { return err(K::Value, message); }
CellValue grid(std::vector<CellValue> values, std::size_t cols) { return CellValue::array(std::move(values), cols); }

TEST(TextConversion, CharactersCodesAndNumbers) {
  expect_calls({
      {"CHAR", {num(65.9)}, txt("A")},
      {"CHAR", {num(128)}, txt("Ä")},
      {"CHAR", {num(219)}, txt("€")},
      {"CHAR", {num(0xA5)}, txt("\u2022")},
      {"CHAR", {txt("65")}, txt("A")},
      {"CHAR", {num(-3)}, value_err("CHAR: code 0 out of range, must be 1-255")},
      {"CHAR", {num(256)}, value_err("CHAR: code 256 out of range, must be 1-255")},
      {"CHAR", {num(1e10)}, value_err("CHAR: code 4294967295 out of range, must be 1-255")},
      {"CHAR", {txt("  ")}, err(K::Value)},
      {"UNICHAR", {num(128512)}, txt("😀")},
      {"UNICHAR", {num(55296)}, value_err("UNICHAR: code 55296 is in surrogate pair range (U+D800-U+DFFF)")},
      {"UNICHAR", {num(1114112)}, value_err("UNICHAR: code 1114112 out of range, must be 1-1114111")},
      {"CODE", {txt("€uro")}, num(8364)},
      {"CODE", {boolean(true)}, num(84)},
      {"CODE", {num(12)}, num(49)},
      {"CODE", {empty()}, value_err("CODE: text must not be empty")},
      {"UNICODE", {txt("😀")}, num(128512)},
      {"UNICODE", {err(K::Na, "m")}, err(K::Na, "m")},
      {"VALUE", {txt("$1,234.50")}, num(1234.5)},
      {"VALUE", {txt("12%")}, num(0.12)},
      {"VALUE", {txt("(5)")}, num(-5)},
      {"VALUE", {txt("( 5% )")}, num(-0.05)},
      {"VALUE", {txt(" 1e3 ")}, num(1000)},
      {"VALUE", {txt("1,2,3")}, num(123)},
      {"VALUE", {txt("inf")}, err(K::Num)},
      {"VALUE", {txt("1e400")}, err(K::Num)},
      {"VALUE", {txt("abc")}, value_err("VALUE: cannot convert 'abc' to a number")},
      {"VALUE", {txt("   ")}, value_err("VALUE: cannot convert empty string to a number")},
      {"VALUE", {boolean(true)}, num(1)},
      {"VALUE", {empty()}, value_err("VALUE: argument must be text")},
      {"VALUE", {txt("12:30")}, num(0.5208333333333334)},
      {"VALUE", {txt("2024-03-05")}, num(45356)},
      {"PHONETIC", {num(12.5)}, txt("12.5")},
      {"PHONETIC", {empty()}, txt("")},
      {"LEN", {num(0.1 + 0.2)}, num(3)},
      {"LEN", {num(1.0 / 3)}, num(17)},
      {"CONCATENATE", {num(0.00001), num(-0.0)}, txt("1E-50")},
  });
}

TEST(TextSearch, PositionsCountCharacters) {
  expect_calls({
      {"FIND", {txt(""), txt("abc")}, num(1)},
      {"FIND", {txt(""), txt("abc"), num(10)}, num(10)},
      {"FIND", {txt("x"), txt("abc"), num(10)}, value_err("FIND: 'x' not found in 'abc'")},
      {"FIND", {txt("b"), txt("abc"), num(2.9)}, num(2)},
      {"FIND", {txt("b"), txt("abc"), boolean(false)}, value_err("FIND: start_num must be >= 1, got 0")},
      {"FIND", {txt("b"), txt("abc"), num(0.5)}, value_err("FIND: start_num must be >= 1, got 0.5")},
      {"FIND", {txt("b"), txt("abc"), empty()}, value_err("FIND: start_num must be >= 1, got 0")},
      {"FINDB", {txt("b"), txt("abc"), num(-1)}, value_err("FIND: start_num must be >= 1, got -1")},
      {"FIND", {txt("é"), txt("café")}, num(4)},
      {"FIND", {txt("😀b"), txt("a😀b")}, num(2)},
      {"FIND", {txt("RU"), boolean(true)}, num(2)},
      {"FIND", {txt("."), num(2.5)}, num(2)},
      {"FIND", {txt("B"), txt("abc")}, value_err("FIND: 'B' not found in 'abc'")},
      {"FIND", {err(K::Ref, "r"), err(K::Na)}, err(K::Ref, "r")},
      {"SEARCH", {txt("B"), txt("abc")}, num(2)},
      {"SEARCH", {txt("a?c"), txt("xxABC")}, num(3)},
      {"SEARCH", {txt("b*"), txt("abc")}, num(2)},
      {"SEARCH", {txt("*"), txt("abc")}, num(1)},
      {"SEARCH", {txt("~*"), txt("a*b")}, num(2)},
      {"SEARCH", {txt("~"), txt("a~b")}, num(2)},
      {"SEARCH", {txt("b?~"), txt("abc~d")}, num(2)},
      {"SEARCH", {txt("c?"), txt("abc")}, value_err("SEARCH: 'c?' not found in 'abc'")},
      {"SEARCH", {txt("ß"), txt("STRAßE"), num(4)}, num(5)},
      {"SEARCHB", {txt("ABC"), txt("XYZ")}, value_err("SEARCH: 'abc' not found in 'XYZ'")},
      {"REPLACE", {txt("abcdef"), num(3), num(2), txt("X")}, txt("abXef")},
      {"REPLACE", {txt("abcdef"), num(10), num(1), txt("X")}, txt("abcdefX")},
      {"REPLACE", {txt("abcdef"), num(2), num(1e20), txt("X")}, txt("aX")},
      {"REPLACE", {txt("héllo"), num(2), num(1), txt("e")}, txt("hello")},
      {"REPLACEB", {txt("abc"), num(0), num(1), txt("X")}, value_err("REPLACE: start_num must be >= 1, got 0")},
      {"REPLACE", {txt("abc"), num(1), num(-1), txt("X")}, value_err("REPLACE: num_chars must be >= 0, got -1")},
      {"REPLACE", {err(K::Na), err(K::Div0), num(1), txt("")}, err(K::Na)},
      {"SUBSTITUTE", {txt("aaaa"), txt("aa"), txt("b")}, txt("bb")},
      {"SUBSTITUTE", {txt("aaaa"), txt("aa"), txt("b"), num(2)}, txt("aab")},
      {"SUBSTITUTE", {txt("abc"), txt("b"), txt("x"), num(5)}, txt("abc")},
      {"SUBSTITUTE", {txt("abc"), txt(""), txt("x"), num(0)}, txt("abc")},
      {"SUBSTITUTE", {txt("abc"), txt("b"), txt("x"), num(0)}, value_err("SUBSTITUTE: instance_num must be >= 1, got 0")},
      {"SUBSTITUTE", {txt("abc"), txt("b"), txt("x"), txt("two")}, err(K::Value)},
  });
}

TEST(TextSearch, WildcardsOverLongTextsStayLinear) {
  const std::string as(32766, 'a');
  const std::string message = "SEARCH: 'a*b' not found in '" + as + "'";
  expect_calls({
      {"SEARCH", {txt("a*b"), txt(as)}, value_err(message)},
      {"SEARCH", {txt("a*b"), txt(as + "b")}, num(1)},
      {"SEARCH", {txt("a?b"), txt(as + "b")}, num(32765)},
      {"SEARCH", {txt("b*a"), txt(as + "b")}, value_err("SEARCH: 'b*a' not found in '" + as + "b'")},
  });
}

TEST(TextExtraction, SlicesCountsAndCase) {
  expect_calls({
      {"LEFT", {txt("abc")}, txt("a")},
      {"LEFT", {txt("abc"), num(0)}, txt("")},
      {"LEFT", {txt("abc"), empty()}, txt("")},
      {"LEFT", {txt("abc"), num(5)}, txt("abc")},
      {"LEFT", {txt("abc"), num(1.9)}, txt("a")},
      {"LEFT", {txt("abc"), num(-1)}, value_err("LEFT: num_chars must be >= 0, got -1")},
      {"LEFTB", {txt("abc"), num(-0.5)}, value_err("LEFT: num_chars must be >= 0, got -0.5")},
      {"LEFT", {txt("abc"), txt("")}, err(K::Value)},
      {"LEFT", {txt("abc"), txt(" 2 ")}, txt("ab")},
      {"LEFT", {err(K::Na, "t"), num(-1)}, err(K::Na, "t")},
      {"RIGHT", {txt("héllo"), num(4)}, txt("éllo")},
      {"RIGHTB", {txt("日本語"), num(2)}, txt("本語")},
      {"RIGHT", {txt("abc"), num(-2)}, value_err("RIGHT: num_chars must be >= 0, got -2")},
      {"MID", {txt("abcdef"), num(3), num(2)}, txt("cd")},
      {"MID", {txt("abcdef"), num(7), num(2)}, txt("")},
      {"MID", {txt("abcdef"), num(2), num(1e20)}, txt("bcdef")},
      {"MID", {txt("abcdef"), num(1e300), num(1e300)}, txt("")},
      {"MID", {txt("abcdef"), num(0), num(-1)}, value_err("MID: start_num must be >= 1, got 0")},
      {"MIDB", {txt("abcdef"), num(-5), num(1)}, value_err("MID: start_num must be >= 1, got -5")},
      {"MID", {txt("abcdef"), num(1), num(-1)}, value_err("MID: num_chars must be >= 0, got -1")},
      {"MID", {txt("😀a😀b"), num(2), num(2)}, txt("a😀")},
      {"LEN", {num(1.5)}, num(3)},
      {"LEN", {boolean(true)}, num(4)},
      {"LENB", {empty()}, num(0)},
      {"LEN", {txt("日本")}, num(2)},
      {"EXACT", {txt("a"), txt("A")}, boolean(false)},
      {"EXACT", {num(1), txt("1")}, boolean(true)},
      {"EXACT", {empty(), empty()}, boolean(true)},
      {"T", {num(5)}, txt("")},
      {"T", {txt("x")}, txt("x")},
      {"T", {err(K::Na)}, err(K::Na)},
      {"TRIM", {txt("  a   b  ")}, txt("a b")},
      {"TRIM", {txt("   ")}, txt("")},
      {"TRIM", {txt("\ta\u00A0 ")}, txt("\ta\u00A0")},
      {"CLEAN", {txt("a\nb\tc\x7F")}, txt("abc\x7F")},
      {"UPPER", {txt("straße")}, txt("STRASSE")},
      {"LOWER", {boolean(true)}, txt("true")},
      {"LOWER", {txt("ΟΔΟΣ")}, txt("οδος")},
      {"PROPER", {txt("hello wORLD")}, txt("Hello World")},
      {"PROPER", {txt("o'neil")}, txt("O'Neil")},
      {"PROPER", {txt("2nd place")}, txt("2Nd Place")},
      {"PROPER", {txt("ß")}, txt("SS")},
      {"PROPER", {txt("élan ÉCOLE")}, txt("Élan École")},
      {"UPPER", {grid({txt("a"), err(K::Div0, "d"), num(1), empty(), boolean(false), txt("b")}, 3)},
       grid({txt("A"), err(K::Div0, "d"), txt("1"), txt(""), txt("FALSE"), txt("B")}, 3)},
  });
}

TEST(TextFormatting, FormatCodesRoundingAndGrouping) {
  expect_calls({
      {"TEXT", {num(1234.567), txt("#,##0.00")}, txt("1,234.57")},
      {"TEXT", {boolean(true), txt("0")}, txt("1")},
      {"TEXT", {empty(), txt("0.0")}, txt("0.0")},
      {"TEXT", {txt("12.5"), txt("0.00")}, txt("12.50")},
      {"TEXT", {txt(" 2024-03-05 "), txt("yyyy/mm/dd")}, txt("2024/03/05")},
      {"TEXT", {txt("abc"), txt("@")}, txt("abc")},
      {"TEXT", {num(12), txt("@")}, txt("12")},
      {"TEXT", {num(-1), txt("yyyy-mm-dd")},
       value_err("TEXT: negative number -1 cannot be formatted with date/time format code")},
      {"TEXT", {num(-1), txt("0")}, txt("-1")},
      {"TEXT", {num(45356), txt("d mmm yyyy")}, txt("5 Mar 2024")},
      {"TEXT", {err(K::Na, "v"), err(K::Ref, "f")}, err(K::Na, "v")},
      {"FIXED", {num(1234.567)}, txt("1,234.57")},
      {"FIXED", {num(1234.567), num(1), boolean(true)}, txt("1234.6")},
      {"FIXED", {num(-1234.567), num(2)}, txt("-1,234.57")},
      {"FIXED", {num(1234.5), num(-2)}, txt("1,200")},
      {"FIXED", {num(2.675), num(2)}, txt("2.68")},
      {"FIXED", {num(0.5), num(0)}, txt("1")},
      {"FIXED", {num(-0.5), num(0)}, txt("-1")},
      {"FIXED", {num(-0.001), num(2)}, txt("-0.00")},
      {"FIXED", {num(1), num(3), txt("x")}, err(K::Value)},
      {"FIXED", {num(0.1), num(20)}, txt("0.10000000000000000555")},
      {"FIXED", {num(1), num(800), boolean(true)}, txt("1." + std::string(800, '0'))},
      {"DOLLAR", {num(-0.001)}, txt("$0.00")},
      {"DOLLAR", {num(1234.567)}, txt("$1,234.57")},
      {"DOLLAR", {num(-1234.567)}, txt("($1,234.57)")},
      {"DOLLAR", {num(1234.567), num(0)}, txt("$1,235")},
      {"DOLLAR", {num(999.999), num(2)}, txt("$1,000.00")},
      {"DOLLAR", {num(5), num(-1)}, txt("$10")},
  });
  const CellValue wide = call("FIXED", {num(1), num(1e9), boolean(true)});
  ASSERT_TRUE(wide.as_text());
  EXPECT_EQ((*wide.as_text())->size(), 2u + 65535u);
}

TEST(TextJoining, LimitsCountCharacters) {
  const std::string limit_a(32767, 'a');
  std::string ab_16383;
  for (int i = 0; i < 16383; ++i) ab_16383 += "ab";
  expect_calls({
      {"REPT", {txt("ab"), num(3)}, txt("ababab")},
      {"REPT", {txt("ab"), num(2.9)}, txt("abab")},
      {"REPT", {txt("ab"), num(0)}, txt("")},
      {"REPT", {txt("ab"), num(-1)}, value_err("REPT: number_times must be >= 0, got -1")},
      {"REPT", {txt("ab"), num(16383)}, txt(ab_16383)},
      {"REPT", {txt("ab"), num(16384)}, value_err("REPT: result would exceed 32767 character limit (2 x 16384)")},
      {"REPT", {txt("a"), num(32767)}, txt(limit_a)},
      {"REPT", {txt("é"), num(32768)}, value_err("REPT: result would exceed 32767 character limit (1 x 32768)")},
      {"REPT", {txt("ab"), num(1e19)},
       value_err("REPT: result would exceed 32767 character limit (2 x 10000000000000000000)")},
      {"REPT", {txt("ab"), num(1e300)},
       value_err("REPT: result would exceed 32767 character limit (2 x 18446744073709551615)")},
      {"REPT", {txt(""), num(1e300)}, txt("")},
      {"REPT", {err(K::Na, "m"), num(-1)}, err(K::Na, "m")},
      {"CONCAT", {grid({txt("a"), empty(), num(1.5), boolean(true)}, 2)}, txt("a1.5TRUE")},
      {"CONCAT", {txt("x"), err(K::Na, "m")}, err(K::Na)},
      {"CONCAT", {txt(limit_a)}, txt(limit_a)},
      {"CONCAT", {txt(limit_a), txt("é")}, value_err("CONCAT: result exceeds 32767 character limit")},
      {"CONCATENATE", {txt("a"), empty(), num(2)}, txt("a2")},
      {"CONCATENATE", {txt("a"), err(K::Ref, "r")}, err(K::Ref, "r")},
      {"CONCATENATE", {txt(limit_a), txt("b")}, txt(limit_a + "b")},
  });
}

}  // namespace
}  // namespace zem::fn
