#pragma once

// Small compact-JSON writers shared by the query replies.

#include <cstdint>
#include <string>
#include <string_view>

#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::requests {

// {"type":...,"value":...}: numbers keep a fraction (3.0) and show null when
// not finite; errors show their literal; empty and array values have no "value".
void append_typed_value(std::string& out, const value::CellValue& value);

// A key with its colon, the key written without escapes (keys are fixed texts).
void append_key(std::string& out, std::string_view key);
void append_text(std::string& out, std::string_view text);
void append_uint(std::string& out, std::uint64_t n);
// "row":r,"col":c
void append_position(std::string& out, std::uint32_t row, std::uint32_t col);
// An identity as a JSON string of 32 lowercase hexadecimal digits.
void append_id(std::string& out, cell::u128 id);

}  // namespace zem::requests
