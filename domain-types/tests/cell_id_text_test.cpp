#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "domain-types/src/cell_id_text.hpp"

namespace zem::domain {
namespace {

// Lengths on both sides of the inline room, and the UUID forms.
std::vector<std::string> sample_texts() {
  return {"",
          "c1",
          "0123456789abcdef0123456789abcdef",
          "01234567-89ab-cdef-0123-456789abcdef",
          "{01234567-89AB-CDEF-0123-456789ABCDEF}",
          "urn:uuid:01234567-89ab-cdef-0123-456789abcdef",
          std::string(CellIdText::inline_capacity, 'x'),
          std::string(CellIdText::inline_capacity + 1, 'y'),
          std::string(300, 'z') + "\"\\\x01"};
}

TEST(CellIdText, KeepsEveryTextAsGiven) {
  for (const std::string& text : sample_texts()) {
    const CellIdText id(text);
    EXPECT_EQ(id.view(), text);
    EXPECT_EQ(id.size(), text.size());
    EXPECT_EQ(id.empty(), text.empty());
    EXPECT_EQ(fmt::format("<{}>", id), "<" + text + ">");
    std::ostringstream out;
    out << id;
    EXPECT_EQ(out.str(), text);
  }
}

TEST(CellIdText, CopiesMovesAndAssignmentsKeepTheText) {
  for (const std::string& from : sample_texts()) {
    for (const std::string& onto : sample_texts()) {
      CellIdText source(from);
      CellIdText copy(source);
      EXPECT_EQ(copy, source);
      CellIdText target(onto);
      target = copy;
      EXPECT_EQ(target.view(), from);
      CellIdText moved(std::move(copy));
      EXPECT_EQ(moved.view(), from);
      EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from text is empty
      CellIdText overwritten(onto);
      overwritten = std::move(moved);
      EXPECT_EQ(overwritten.view(), from);
      EXPECT_TRUE(moved.empty());  // NOLINT
      overwritten = overwritten;
      EXPECT_EQ(overwritten.view(), from);
      EXPECT_EQ(CellIdText(from) == CellIdText(onto), from == onto) << from << " / " << onto;
    }
  }
}

TEST(CellIdText, ComparesWithEveryKindOfText) {
  const std::string long_text(60, 'q');
  const CellIdText short_id("c1");
  const CellIdText long_id(long_text);
  EXPECT_TRUE(short_id == "c1");
  EXPECT_TRUE("c1" == short_id);
  EXPECT_TRUE(short_id == std::string("c1"));
  EXPECT_TRUE(std::string_view("c1") == short_id);
  EXPECT_TRUE(long_id == long_text);
  EXPECT_FALSE(short_id == "c2");
  EXPECT_FALSE(long_text.substr(1) == long_id);
  EXPECT_FALSE(short_id == long_id);
}

}  // namespace
}  // namespace zem::domain
