#pragma once

// The road from a call to a library function's body: the argument count
// checks and the element-by-element application over arrays at single-valued
// positions.

#include <optional>
#include <string_view>

#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn {

// The count check of a call with `count` arguments: none when it fits, else
// the #VALUE! error naming the function as `name` spells it.
std::optional<value::CellValue> check_arg_count(const RegisteredFunction& entry, std::string_view name,
                                                std::size_t count);

// Resolves the name, checks the count and calls the function.
value::CellValue call_function_by_name(std::string_view name, Args args);

// The count of `args` must already be within the function's bounds.
value::CellValue call_registered_function(const RegisteredFunction& entry, Args args);

}  // namespace zem::fn
