#pragma once

// Helpers shared by the document tests: hex, a canonical dump that the Yjs
// oracle script prints the same way, and running that script.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/ydoc/src/doc.hpp"

namespace zem::ydoc {

std::string hex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> unhex(const std::string& text);

// Decodes and applies an update in its own write transaction, failing the test on error.
void apply_hex(Doc& doc, const std::string& update_hex);
void apply_hex(WriteTxn& txn, const std::string& update_hex);

// Canonical text of a value / of the named root maps, as the oracle prints it.
std::string canonical(const Txn& txn, const Value& value);
std::string dump_roots(const Txn& txn, const std::vector<std::string>& roots);

// Runs the oracle script with arguments; returns its "key value" output lines
// as a multimap in order. Fails the test when node fails.
std::vector<std::pair<std::string, std::string>> run_oracle(const std::vector<std::string>& args);
std::string oracle_value(const std::vector<std::pair<std::string, std::string>>& out, const std::string& key);
std::vector<std::string> oracle_values(const std::vector<std::pair<std::string, std::string>>& out, const std::string& key);

}  // namespace zem::ydoc
