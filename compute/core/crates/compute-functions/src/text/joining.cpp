// REPT, CONCAT and CONCATENATE.

#include "compute/core/crates/compute-functions/src/function_table.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/compute-functions/src/helpers/values.hpp"
#include "compute/core/crates/compute-functions/src/text/chars.hpp"
#include "compute/core/crates/types/value-types/src/coerce.hpp"

namespace zem::fn {
namespace {

using value::CellErrorKind;
using value::CellValue;

// The longest text REPT and CONCAT build, in characters.
constexpr std::uint64_t kTextLimit = 32767;

CellValue rept_body(Args args) {
  if (const CellValue* e = first_error(args)) return *e;
  auto text = coerce_to_text(args, 0);
  if (!text) return text.error();
  auto times = coerce_number_arg(args, 1);
  if (!times) return times.error();
  if (*times < 0) {
    return error_message(CellErrorKind::Value, "REPT: number_times must be >= 0, got {}", message_number(*times));
  }
  const std::uint64_t count = to_count(*times);
  const std::uint64_t chars = char_count(*text);
  if (chars != 0 && count > kTextLimit / chars) {
    return error_message(CellErrorKind::Value, "REPT: result would exceed 32767 character limit ({} x {})", chars,
                         count);
  }
  std::string out;
  if (chars != 0) {
    out.reserve(text->size() * count);
    for (std::uint64_t i = 0; i < count; ++i) out += *text;
  }
  return CellValue::text(out);
}

CellValue concat_body(Args args) {
  std::string out;
  std::uint64_t chars = 0;
  for (const CellValue& arg : args) {
    for (const CellValue& v : array_element_refs(arg)) {
      if (const auto* e = v.as_error()) return CellValue::error(e->kind);
      auto chunk = value::to_text(v);
      if (!chunk) return CellValue::error(chunk.error());
      chars += char_count(*chunk);
      if (chars > kTextLimit) {
        return error_message(CellErrorKind::Value, "CONCAT: result exceeds 32767 character limit");
      }
      out += *chunk;
    }
  }
  return CellValue::text(out);
}

CellValue concatenate_body(Args args) {
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    auto chunk = coerce_to_text(args, i);
    if (!chunk) return chunk.error();
    out += *chunk;
  }
  return CellValue::text(out);
}

constexpr FunctionBody kBodies[] = {
    {"REPT", rept_body},
    {"CONCAT", concat_body},
    {"CONCATENATE", concatenate_body},
};

}  // namespace

std::span<const FunctionBody> text_joining_bodies() { return kBodies; }

}  // namespace zem::fn
