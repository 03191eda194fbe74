#include "compute/core/src/eval/src/functions/dense_aggregate.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

#include "compute/core/src/eval/src/cache/range_store.hpp"
#include "compute/core/src/eval/src/engine/operators.hpp"

namespace zem::core::eval {

namespace {

bool flagged(const ColumnFlags* flags, std::size_t slot) {
  return flags != nullptr && slot < flags->bit_length && (flags->words[slot / 64] >> (slot % 64) & 1) != 0;
}

// What one column gives over its slots in the row span.
struct ColumnAnswer {
  std::optional<CellErrorKind> error;  // first error row in the span
  std::uint64_t slots = 0;
  std::uint64_t numbers = 0;           // not NaN
  std::uint64_t counted = 0;           // not NaN and not flagged
  CompensatedSum sum;                  // of counted numbers
  std::optional<double> min, max;      // of counted numbers
};

ColumnAnswer scan(const NumericColumn& column, const ColumnFlags* flags, std::uint32_t first_row,
                  std::uint32_t last_row, AggregateKind kind) {
  ColumnAnswer a;
  const std::uint64_t base = column.first_row;
  const std::uint64_t n = column.values.size();
  std::uint64_t begin = first_row > base ? first_row - base : 0;
  std::uint64_t end = last_row < base ? 0 : std::min<std::uint64_t>(std::uint64_t(last_row) - base + 1, n);
  if (begin >= end) return a;
  a.slots = end - begin;
  auto err = std::ranges::lower_bound(column.errors, first_row, {}, [](const auto& e) { return e.first; });
  if (err != column.errors.end() && err->first <= last_row) a.error = err->second;
  const double* v = column.values.data();
  const bool no_flags = flags == nullptr || begin >= flags->bit_length;
  if (no_flags && (kind == AggregateKind::Sum || kind == AggregateKind::Average || kind == AggregateKind::Count ||
                   kind == AggregateKind::CountA || kind == AggregateKind::CountBlank)) {
    a.numbers = a.counted = a.sum.add_numbers(v + begin, end - begin);
    return a;
  }
  const bool wants_sum = kind == AggregateKind::Sum || kind == AggregateKind::Average;
  const bool wants_extreme = kind == AggregateKind::Min || kind == AggregateKind::Max;
  for (std::uint64_t i = begin; i < end; ++i) {
    double x = v[i];
    if (std::isnan(x)) continue;
    ++a.numbers;
    if (flagged(flags, i)) continue;
    ++a.counted;
    if (wants_sum) a.sum.add(x);
    if (wants_extreme) {
      if (!a.min || x < *a.min) a.min = x;
      if (!a.max || x > *a.max) a.max = x;
    }
  }
  return a;
}

}  // namespace

std::optional<CellValue> dense_aggregate(AggregateKind kind, const NumericColumn* column, const ColumnFlags* flags,
                                         std::uint32_t first_row, std::uint32_t last_row) {
  if (column == nullptr) return std::nullopt;
  DenseColumn entry{column, flags};
  return dense_aggregate_multi(kind, std::span(&entry, 1), first_row, last_row);
}

std::optional<CellValue> dense_aggregate_multi(AggregateKind kind, std::span<const DenseColumn> columns,
                                               std::uint32_t first_row, std::uint32_t last_row) {
  CompensatedSum total;
  std::uint64_t counted = 0, numbers = 0, blanks = 0;
  std::optional<double> extreme;
  for (const DenseColumn& c : columns) {
    if (c.first == nullptr) return std::nullopt;
    ColumnAnswer a = scan(*c.first, c.second, first_row, last_row, kind);
    if (a.error) {
      if (kind == AggregateKind::CountA || kind == AggregateKind::CountBlank) return std::nullopt;
      if (kind != AggregateKind::Count) return CellValue::error(*a.error);
    }
    total.add(a.sum.value());
    counted += a.counted;
    numbers += a.numbers;
    blanks += a.slots - a.numbers;
    std::optional<double> e = kind == AggregateKind::Min ? a.min : a.max;
    if (e && (!extreme || (kind == AggregateKind::Min ? *e < *extreme : *e > *extreme))) extreme = e;
  }
  switch (kind) {
    case AggregateKind::Sum:
      return number_result(total.value());
    case AggregateKind::Average:
      if (counted == 0) return CellValue::error(CellErrorKind::Div0);
      return number_result(total.value() / double(counted));
    case AggregateKind::Count:
      return CellValue::number(double(counted));
    case AggregateKind::CountA:
      return CellValue::number(double(numbers));
    case AggregateKind::CountBlank:
      return CellValue::number(double(blanks));
    default:
      return extreme ? number_result(*extreme) : CellValue::number(0.0);
  }
}

DenseColumn dense_column_entry(const mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  const auto* values = mirror.column_value_cache.find(mirror::ColumnKey{sheet, col});
  const auto* mask = mirror.column_mask_cache.find(mirror::ColumnKey{sheet, col});
  return {values != nullptr ? &values->value : nullptr, mask != nullptr ? &mask->value : nullptr};
}

void build_numeric_column(mirror::DocMirror& mirror, SheetId sheet, std::uint32_t col) {
  mirror.forget_column_caches(sheet, col);
  std::optional<std::uint32_t> rows = mirror.used_rows(sheet);
  if (!rows) return;
  NumericColumn column;
  ColumnFlags flags;
  column.values.assign(*rows, std::nan(""));
  flags.words.assign((*rows + 63) / 64, 0);
  flags.bit_length = *rows;
  bool any_flag = false, usable = true;
  for_each_stored_run(mirror, sheet, col, 0, UINT32_MAX, [&](std::uint32_t first, std::span<const CellValue> values) {
    if (first + values.size() > column.values.size()) {
      column.values.resize(first + values.size(), std::nan(""));
      flags.words.resize((column.values.size() + 63) / 64, 0);
      flags.bit_length = column.values.size();
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      std::size_t row = first + i;
      const CellValue& v = values[i];
      auto flag = [&](double x) {
        column.values[row] = x;
        flags.words[row / 64] |= std::uint64_t(1) << (row % 64);
        any_flag = true;
      };
      switch (v.kind()) {
        case CellValue::Kind::Number:
          column.values[row] = *v.as_number();
          break;
        case CellValue::Kind::Boolean:
          flag(*v.as_boolean() ? 1.0 : 0.0);
          break;
        case CellValue::Kind::Text:
          if ((*v.as_text())->empty()) usable = false;
          flag(0.0);
          break;
        case CellValue::Kind::Array:
          flag(0.0);
          break;
        case CellValue::Kind::Error:
          column.errors.emplace_back(std::uint32_t(row), v.as_error()->kind);
          break;
        case CellValue::Kind::Null:
          break;
      }
    }
  });
  if (!usable) return;
  mirror.column_value_cache[mirror::ColumnKey{sheet, col}] = std::move(column);
  if (any_flag) mirror.column_mask_cache[mirror::ColumnKey{sheet, col}] = std::move(flags);
}

}  // namespace zem::core::eval
