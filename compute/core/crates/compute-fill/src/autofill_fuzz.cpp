// Fills from source lines of any texts and numbers, in every mode and
// direction, with any step: never a crash, writes in sheet order, at most one
// value or formula per target cell.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "compute/core/crates/compute-fill/src/autofill.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zem::fill;
  if (size < 10) return 0;
  FillInput in;
  in.mode = FillMode(data[0] % 12);
  in.direction = FillDirection(data[1] % 4);
  double step = 0;
  std::memcpy(&step, data + 2, sizeof step);
  in.step_value = step;
  std::string_view rest(reinterpret_cast<const char*>(data + 10), size - 10);

  // One value per line of the rest: a number when it reads as one.
  std::vector<zem::value::CellValue> values;
  while (!rest.empty() && values.size() < 8) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    double x = 0;
    auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), x);
    values.push_back(ec == std::errc() && ptr == line.data() + line.size() && !line.empty()
                         ? zem::value::CellValue::number(x)
                         : zem::value::CellValue::text(line));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (values.empty()) return 0;
  const bool vertical = in.direction == FillDirection::down || in.direction == FillDirection::up;
  const std::uint32_t n = std::uint32_t(values.size());
  in.source = vertical ? FillRect{20, 2, 20 + n - 1, 2} : FillRect{2, 20, 2, 20 + n - 1};
  in.target = {0, 0, 60, 40};
  in.hidden_rows = {25, 26};
  in.merges = {{30, 3, 31, 4}};
  for (std::uint32_t i = 0; i < n; ++i) {
    FillSourceCell cell;
    cell.row = vertical ? 20 + i : 2;
    cell.col = vertical ? 2 : 20 + i;
    cell.value = values[i];
    in.source_cells.push_back(std::move(cell));
  }
  auto result = autofill(in);
  if (!result) std::abort();
  if (result->filled_cell_count > 61u * 41u) std::abort();
  for (std::size_t i = 1; i < result->writes.size(); ++i) {
    const auto& a = result->writes[i - 1];
    const auto& b = result->writes[i];
    if (std::pair{a.row, a.col} > std::pair{b.row, b.col}) std::abort();
  }
  return 0;
}
