#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

enum class TotalsFunction { Average, Count, CountNums, Max, Min, StdDev, Sum, Var, Custom, None };

// One column of a table record.
struct TableColumn {
  std::string id;
  std::string name;
  std::uint32_t index = 0;
  std::optional<TotalsFunction> totalsFunction;
  std::optional<std::string> totalsLabel;
  std::optional<std::string> calculatedFormula;

  friend bool operator==(const TableColumn&, const TableColumn&) = default;
};

}  // namespace zem::domain
