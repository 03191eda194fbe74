#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"

#include <cmath>

#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;

std::expected<double, CellValue> coerce_number_arg(Args args, std::size_t i) {
  if (i >= args.size()) return 0.0;
  if (args[i].as_error()) return std::unexpected(args[i]);
  auto x = value::to_number(args[i]);
  if (!x) return std::unexpected(CellValue::error(x.error()));
  return *x;
}

std::expected<std::string, CellValue> coerce_to_text(Args args, std::size_t i) {
  if (i >= args.size()) return std::string();
  if (args[i].as_error()) return std::unexpected(args[i]);
  auto text = value::to_text(args[i]);
  if (!text) return std::unexpected(CellValue::error(text.error()));
  return std::move(*text);
}

std::uint64_t to_count(double x) {
  if (!(x > 0)) return 0;
  if (x >= 18446744073709551616.0) return UINT64_MAX;
  return std::uint64_t(x);
}

std::int32_t to_int32(double x) {
  if (std::isnan(x)) return 0;
  if (x <= -2147483648.0) return INT32_MIN;
  if (x >= 2147483647.0) return INT32_MAX;
  return std::int32_t(x);
}

const CellValue* first_error(Args args) {
  for (const CellValue& v : args) {
    if (v.as_error()) return &v;
  }
  return nullptr;
}

CellValue finish_number(double x) {
  if (!std::isfinite(x)) return CellValue::error(CellErrorKind::Num);
  return CellValue::number(x == 0 ? 0.0 : x);
}

std::string message_number(double x) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string out;
  num::append_positional_double(out, x, false);
  return out;
}

}  // namespace zem::fn
