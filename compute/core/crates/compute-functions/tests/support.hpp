#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn::testing {

using value::CellErrorKind;
using value::CellValue;

inline CellValue num(double x) { return CellValue::number(x); }
inline CellValue txt(std::string_view s) { return CellValue::text(s); }
inline CellValue boolean(bool b) { return CellValue::boolean(b); }
inline CellValue err(CellErrorKind k) { return CellValue::error(k); }
inline CellValue err(CellErrorKind k, std::string_view message) { return CellValue::error(k, message); }
inline CellValue empty() { return CellValue::null(); }
inline CellValue row(std::vector<CellValue> values) {
  const std::size_t cols = values.size();
  return CellValue::array(std::move(values), cols);
}

// Calls a registered function with the argument values.
inline CellValue call(std::string_view name, std::vector<CellValue> args) {
  const RegisteredFunction* f = lookup_function(name);
  if (f == nullptr) {
    ADD_FAILURE() << "not registered: " << name;
    return {};
  }
  return f->evaluate(args);
}

}  // namespace zem::fn::testing
