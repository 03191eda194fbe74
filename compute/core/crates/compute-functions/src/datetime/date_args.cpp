#include "compute/core/crates/compute-functions/src/datetime/date_args.hpp"

#include <algorithm>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/date_serial.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t floor_mod(std::int64_t a, std::int64_t b) { return a - floor_div(a, b) * b; }

// Civil-from-days and back over 400-year eras.
std::int64_t days_from_civil(std::int64_t year, std::int32_t month, std::int32_t day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = floor_div(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int32_t day = std::int32_t(doy - (153 * mp + 2) / 5 + 1);
  const std::int32_t month = std::int32_t(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int32_t month_length(std::int64_t year, std::int32_t month) {
  static constexpr std::int32_t kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && value::is_leap_year(year) ? 29 : kLengths[month - 1];
}

namespace {
const std::int64_t kDay0 = days_from_civil(1899, 12, 31);
const std::int64_t kMarch1900 = days_from_civil(1900, 3, 1);
}  // namespace

bool before_march_1900(std::int64_t days) { return days < kMarch1900; }

std::int64_t serial_of_days(std::int64_t days) { return days - kDay0 + (before_march_1900(days) ? 0 : 1); }

CellValue lift_positions(Args args, Evaluate body) {
  std::size_t rows = 0;
  std::size_t cols = 0;
  for (const CellValue& v : args) {
    if (const auto* a = v.as_array()) {
      rows = std::max({rows, (*a)->rows(), std::size_t(1)});
      cols = std::max({cols, (*a)->cols(), std::size_t(1)});
    }
  }
  if (rows == 0) return body(args);
  std::vector<CellValue> out;
  out.reserve(rows * cols);
  std::vector<CellValue> scalars(args.begin(), args.end());
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      for (std::size_t i = 0; i < args.size(); ++i) {
        const auto* a = args[i].as_array();
        if (a == nullptr) continue;
        const bool inside = r < (*a)->rows() && c < (*a)->cols();
        scalars[i] = inside ? (*a)->data()[r * (*a)->cols() + c] : CellValue::error(CellErrorKind::Na);
      }
      out.push_back(body(scalars));
    }
  }
  return CellValue::array(std::move(out), cols);
}

}  // namespace zem::fn
