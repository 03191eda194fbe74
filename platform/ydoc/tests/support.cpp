#include "platform/ydoc/tests/support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace zem::ydoc {

std::string hex(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::vector<uint8_t> unhex(const std::string& text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < text.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

void apply_hex(WriteTxn& txn, const std::string& update_hex) {
  auto update = decode_update(unhex(update_hex));
  ASSERT_TRUE(update.has_value()) << update.error() << " in " << update_hex;
  auto applied = txn.apply(std::move(*update));
  ASSERT_TRUE(applied.has_value()) << applied.error();
}

void apply_hex(Doc& doc, const std::string& update_hex) {
  auto txn = doc.write();
  apply_hex(txn, update_hex);
}

namespace {

std::string hex_of(const std::string& s) { return hex(std::vector<uint8_t>(s.begin(), s.end())); }

std::string canonical_any(const Any& any) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Undefined>) return "undefined";
        else if constexpr (std::is_same_v<T, Null>) return "null";
        else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<T, double>) {
          uint64_t bits = std::bit_cast<uint64_t>(v);
          if (v != v) bits = 0x7ff8000000000000ULL;
          std::vector<uint8_t> b(8);
          for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
          return "f:" + hex(b);
        } else if constexpr (std::is_same_v<T, BigInt>) return std::to_string(v.value) + "n";
        else if constexpr (std::is_same_v<T, std::string>) return "s:" + hex_of(v);
        else if constexpr (std::is_same_v<T, Bytes>) return "b:" + hex_of(v.data);
        else if constexpr (std::is_same_v<T, AnyArray>) {
          std::string out = "[";
          for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + canonical_any(v[i]);
          return out + "]";
        } else {
          std::vector<std::string> parts;
          for (const auto& [k, x] : v) parts.push_back(k + ":" + canonical_any(x));
          std::sort(parts.begin(), parts.end());
          std::string out = "{";
          for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
          return out + "}";
        }
      },
      any.value);
}

}  // namespace

std::string canonical(const Txn& txn, const Value& value) {
  if (value.absent()) return "undefined";
  if (auto* p = value.plain()) return canonical_any(*p);
  if (auto m = value.map()) {
    std::vector<std::string> parts;
    for (const auto& [k, v] : txn.entries(*m)) parts.push_back(k + ":" + canonical(txn, v));
    std::sort(parts.begin(), parts.end());
    std::string out = "M{";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out + "}";
  }
  if (auto a = value.array()) {
    std::string out = "A[";
    auto values = txn.values(*a);
    for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + canonical(txn, values[i]);
    return out + "]";
  }
  return "other";
}

std::string dump_roots(const Txn& txn, const std::vector<std::string>& roots) {
  std::string out;
  for (const auto& name : roots) {
    auto root = txn.find_root(name);
    out += name + "=" + (root ? canonical(txn, Value{*root}) : std::string("M{}")) + ";";
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> run_oracle(const std::vector<std::string>& args) {
  const char* node_path = std::getenv("NODE_PATH");
  std::string command = std::string("NODE_PATH='") + (node_path ? node_path : ZEM_NODE_MODULES) +
                        "' node " ZEM_SOURCE_DIR "/platform/ydoc/tests/oracle.js";
  for (const auto& a : args) command += " '" + a + "'";
  command += " 2>&1";
  std::vector<std::pair<std::string, std::string>> out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run node";
    return out;
  }
  std::string text;
  std::array<char, 65536> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
  int status = pclose(pipe);
  EXPECT_EQ(status, 0) << text;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    auto space = line.find(' ');
    out.emplace_back(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
  }
  return out;
}

std::string oracle_value(const std::vector<std::pair<std::string, std::string>>& out, const std::string& key) {
  auto values = oracle_values(out, key);
  EXPECT_EQ(values.size(), 1u) << key;
  return values.empty() ? "" : values.front();
}

std::vector<std::string> oracle_values(const std::vector<std::pair<std::string, std::string>>& out, const std::string& key) {
  std::vector<std::string> values;
  for (const auto& [k, v] : out)
    if (k == key) values.push_back(v);
  return values;
}

}  // namespace zem::ydoc
