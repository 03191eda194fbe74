#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/src/codecs.hpp"
#include "platform/json/src/json_io.hpp"

namespace {

std::string number_list(std::size_t length) {
  std::string text = "[";
  for (std::size_t i = 0; i < length; ++i) text += (i ? "," : "") + std::to_string(i * 7);
  return text + "]";
}

// Long lists are gathered in blocks before they reach their vector; every
// length around the block edges must come back whole and in order.
TEST(JsonLists, ListsOfEveryLengthReadWholeAndInOrder) {
  for (std::size_t length : {0u, 1u, 4095u, 4096u, 4097u, 20480u, 20481u, 50000u}) {
    auto numbers = zem::json::from_json_str<std::vector<std::uint32_t>>(number_list(length));
    ASSERT_TRUE(numbers) << length << ": " << numbers.error().display();
    ASSERT_EQ(numbers->size(), length);
    for (std::size_t i = 0; i < length; ++i) ASSERT_EQ((*numbers)[i], i * 7) << length;
  }
  std::string text = "[";
  for (int i = 0; i < 3000; ++i) text += (i ? ",\"" : "\"") + std::string(std::size_t(i % 40), 'x') + std::to_string(i) + "\"";
  text += "]";
  auto texts = zem::json::from_json_str<std::vector<std::string>>(text);
  ASSERT_TRUE(texts) << texts.error().display();
  ASSERT_EQ(texts->size(), 3000u);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ((*texts)[std::size_t(i)], std::string(std::size_t(i % 40), 'x') + std::to_string(i));
}

TEST(JsonLists, ABadElementLateInALongListIsReportedWhereItStands) {
  std::string text = number_list(30000);
  text.insert(text.size() - 1, ",true");
  auto numbers = zem::json::from_json_str<std::vector<std::uint32_t>>(text);
  ASSERT_FALSE(numbers);
  EXPECT_EQ(numbers.error().display(),
            "invalid type: boolean `true`, expected u32 at line 1 column " + std::to_string(text.size() - 1));
}

}  // namespace
