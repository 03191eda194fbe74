#pragma once

// Runs a node script of this folder against the Yjs package, for tests that
// exchange document states with it.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ydoc/src/doc.hpp"

namespace zem::core::store {

inline std::string to_hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  for (std::uint8_t b : bytes) out += fmt::format("{:02x}", b);
  return out;
}

inline std::vector<std::uint8_t> from_hex(std::string_view text) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    out.push_back(std::uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
  return out;
}

// The script's output lines; a failing run fails the test.
inline std::vector<std::string> run_node_oracle(std::string_view script, const std::string& args) {
  const char* node_path = std::getenv("NODE_PATH");
  const std::string command =
      fmt::format("NODE_PATH='{}' node {}/compute/core/src/storage/tests/{} {} 2>&1",
                  node_path ? node_path : ZEM_NODE_MODULES, ZEM_SOURCE_DIR, script, args);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run node";
    return {};
  }
  std::string text;
  std::array<char, 65536> buffer;
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
  EXPECT_EQ(pclose(pipe), 0) << text;
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The rest of the line that starts with `key` and a blank.
inline std::string value_after(const std::vector<std::string>& lines, std::string_view key) {
  for (const auto& line : lines)
    if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ' ') return line.substr(key.size() + 1);
  ADD_FAILURE() << "no line " << key;
  return {};
}

inline void apply_update(ydoc::Doc& doc, std::string_view update_hex) {
  auto update = ydoc::decode_update(from_hex(update_hex));
  ASSERT_TRUE(update.has_value()) << update.error();
  auto txn = doc.write();
  ASSERT_TRUE(txn.apply(std::move(*update)).has_value());
}

inline std::string state_hex(const ydoc::Doc& doc) { return to_hex(doc.read().encode_state()); }

}  // namespace zem::core::store
