// Number-format codes of any bytes: parsing, rendering of awkward values under
// several cultures, texts and classification never crash, and a code parsed
// once renders as it does parsed for each value.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "compute/core/crates/compute-formats/src/classify.hpp"
#include "compute/core/crates/compute-formats/src/value_display.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zem::formats;
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  static constexpr double values[] = {0,    -0.0,  1,       -1.5,    0.5,    1234567.891, -0.001, 45000.75, 60,
                                      1e15, 1e20,  1.5e-10, 5e-324,  1e308,  -1e300,      2.99,   1.0 / 3,
                                      std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  const ParsedFormat format = parse_format_code(code);
  std::string out;
  for (const char* culture : {"en-US", "fr-FR", "ja-JP"}) {
    const LocaleInfo& info = locale_date_names(culture);
    for (double value : values) {
      out.clear();
      append_number(out, value, format, info);
      if (render_number_format(value, code, info).text != out) std::abort();
    }
  }
  // Two or three sections never touch a text.
  const std::size_t sections = format.sections.size();
  if ((sections == 2 || sections == 3) && format_text_value("text", code) != "text") std::abort();
  format_category_name(detect_format_category(code));
  is_date_time_format(code);
  return 0;
}
