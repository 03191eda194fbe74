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
