#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"

#include <cmath>

#include "compute/core/crates/types/value-types/src/date_serial.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/number_parse.hpp"
#include "platform/base/src/number_text.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;

std::optional<double> number_from_text(std::string_view text) {
  const std::string_view trimmed = value::trim_unicode_space(text);
  if (trimmed.empty()) return std::nullopt;
  if (auto x = num::parse_finite(trimmed)) return x;
  if (trimmed.find_first_of(" ,-/:") == std::string_view::npos) return std::nullopt;
  return value::parse_date_time_text(trimmed);
}

std::expected<double, CellValue> coerce_number_arg(Args args, std::size_t i) {
  if (i >= args.size()) return 0.0;
  const CellValue& v = args[i];
  switch (v.kind()) {
    case CellValue::Kind::Number: return *v.as_number();
    case CellValue::Kind::Boolean: return *v.as_boolean() ? 1.0 : 0.0;
    case CellValue::Kind::Null: return 0.0;
    case CellValue::Kind::Error: return std::unexpected(v);
    case CellValue::Kind::Text:
      if (auto x = number_from_text(**v.as_text())) return *x;
      break;
    case CellValue::Kind::Array: break;
  }
  return std::unexpected(CellValue::error(CellErrorKind::Value));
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
