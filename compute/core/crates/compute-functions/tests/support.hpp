#pragma once

#include <gtest/gtest.h>

#include <cmath>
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

struct Case {
  std::string_view name;
  std::vector<CellValue> args;
  CellValue expected;
};

// Each call gives its expected value; numbers compare exactly and a zero
// result must not be negative.
inline void expect_calls(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const CellValue got = call(c.name, c.args);
    const std::string shown = c.args.empty() ? "" : value::debug_text(c.args.front());
    const double* x = got.as_number();
    if (x && c.expected.as_number()) {
      EXPECT_EQ(*x, *c.expected.as_number()) << c.name << " " << shown;
      if (*x == 0) {
        EXPECT_FALSE(std::signbit(*x)) << c.name << " gave negative zero";
      }
    } else {
      EXPECT_EQ(got, c.expected) << c.name << " " << shown << " gave " << value::debug_text(got);
    }
  }
}

}  // namespace zem::fn::testing
