#pragma once

#include <cstdint>

namespace zem::domain {

enum class CalcMode { Auto, AutoNoTable, Manual };

// The workbook's calculation options.
struct CalculationSettings {
  bool enableIterativeCalculation = false;
  std::uint32_t maxIterations = 100;
  double maxChange = 0.001;
  CalcMode calcMode = CalcMode::Auto;
  bool fullPrecision = true;
  bool r1c1Mode = false;
  bool fullCalcOnLoad = false;

  friend bool operator==(const CalculationSettings&, const CalculationSettings&) = default;
};

}  // namespace zem::domain
