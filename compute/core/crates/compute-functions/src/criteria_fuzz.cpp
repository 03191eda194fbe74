// Any criterion text against any value text: it builds a matcher and answers,
// in bounded time, never more. The first line is the criterion, the rest the value.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compute/core/crates/compute-functions/src/criteria.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string_view criterion = input.substr(0, newline);
  const std::string_view text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  const zem::fn::CriteriaMatcher matcher = zem::fn::parse_criteria(zem::value::CellValue::text(criterion));
  (void)matcher.matches(zem::value::CellValue::text(text));
  (void)matcher.matches(zem::value::CellValue::number(double(text.size())));
  return 0;
}
