#pragma once

// How one line of autofill source values continues.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::fill {

enum class FillPatternType : std::uint8_t {
  copy,
  linear,
  growth,
  date,
  time,
  weekday,
  weekdayShort,
  month,
  monthShort,
  quarter,
  ordinal,
  textWithNumber,
  customList,
};

enum class DateUnit : std::uint8_t { day, weekday, month, year };
enum class TimeUnit : std::uint8_t { hour, minute };

struct FillPattern {
  std::optional<double> step;
  std::optional<double> ratio;
  std::optional<std::int64_t> start_index;
  bool zero_padding = false;
  std::uint32_t width = 0;
  std::optional<std::string> prefix;
  std::optional<std::string> list_name;
  std::optional<TimeUnit> time_unit;
  std::optional<DateUnit> date_unit;
  FillPatternType type = FillPatternType::copy;

  friend bool operator==(const FillPattern&, const FillPattern&) = default;
};

// The word under which a fill reports its pattern.
std::string_view pattern_type_word(FillPatternType type);

struct CustomList {
  std::string name;
  std::vector<std::string> items;
};

// Day names Sunday first, month names January first.
struct NameLists {
  std::array<std::string, 7> days;
  std::array<std::string, 7> short_days;
  std::array<std::string, 12> months;
  std::array<std::string, 12> short_months;

  static const NameLists& english();
};

// The first test that accepts the line decides; none gives the copy pattern.
FillPattern detect_fill_pattern(std::span<const value::CellValue> values, std::span<const CustomList> lists,
                                const NameLists& names);

}  // namespace zem::fill
