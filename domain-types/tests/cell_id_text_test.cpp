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

}  // namespace
}  // namespace zem::domain
