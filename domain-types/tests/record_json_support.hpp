#pragma once

// Shared steps of the record tests: write, read back, compare; read texts and
// compare the reader's messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/src/json_io.hpp"

namespace zem::domain::testing {

template <class T>
void expect_round_trip(const T& value, const std::string& text) {
  auto written = json::to_json_text(value);
  ASSERT_TRUE(written.has_value()) << written.error().display();
  EXPECT_EQ(*written, text);
  auto read = json::from_json_str<T>(*written);
  ASSERT_TRUE(read.has_value()) << read.error().display();
  EXPECT_TRUE(*read == value) << text;
}

struct ReadCase {
  std::string text;
  std::string message;  // empty when the text reads
};

template <class T>
void expect_reads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    auto read = json::from_json_str<T>(c.text);
    if (c.message.empty()) {
      EXPECT_TRUE(read.has_value()) << c.text << ": " << read.error().display();
    } else {
      ASSERT_FALSE(read.has_value()) << c.text;
      EXPECT_EQ(read.error().display(), c.message) << c.text;
    }
  }
}

}  // namespace zem::domain::testing
