#include "compute/core/crates/types/value-types/src/cell_array.hpp"

#include <fmt/format.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::value {

std::string CellArrayError::debug_text() const {
  if (kind == Kind::ZeroCols) return "ZeroCols";
  return fmt::format("ShapeMismatch {{ data_len: {}, cols: {} }}", data_len, cols);
}

std::optional<CellArrayError> check_array_shape(std::size_t data_len, std::size_t cols) {
  if (data_len == 0) return std::nullopt;
  if (cols == 0) return CellArrayError{CellArrayError::Kind::ZeroCols, data_len, cols};
  if (data_len % cols != 0) return CellArrayError{CellArrayError::Kind::ShapeMismatch, data_len, cols};
  return std::nullopt;
}

CellArray::CellArray(std::vector<CellValue> data, std::size_t cols) : data_(std::move(data)), cols_(cols) {
  if (auto error = check_array_shape(data_.size(), cols_)) {
    fatal("CellArray::new: invalid shape: " + error->debug_text());
  }
}

std::expected<CellArray, CellArrayError> cell_array_from_rows(std::vector<std::vector<CellValue>> rows) {
  const std::size_t cols = rows.empty() ? 0 : rows.front().size();
  std::size_t total = 0;
  for (const auto& row : rows) total += row.size();
  if (total == 0) return CellArray();
  if (auto error = check_array_shape(total, cols)) return std::unexpected(*error);
  std::vector<CellValue> data;
  data.reserve(total);
  for (auto& row : rows) {
    for (auto& value : row) data.push_back(std::move(value));
  }
  return CellArray(std::move(data), cols);
}

CellArray CellArray::from_rows(std::vector<std::vector<CellValue>> rows) {
  auto array = cell_array_from_rows(std::move(rows));
  if (!array) fatal("CellArray::from_rows: invalid shape: " + array.error().debug_text());
  return std::move(*array);
}

std::span<const CellValue> CellArray::row(std::size_t r) const {
  if (r >= rows()) fatal(fmt::format("CellArray::row({}) but only {} rows", r, rows()));
  return std::span<const CellValue>(data_).subspan(r * cols_, cols_);
}

ColumnView CellArray::col_iter(std::size_t c) const {
  if (c >= cols_) fatal(fmt::format("CellArray::col_iter({}) but only {} cols", c, cols_));
  return ColumnView(data_.data() + c, rows(), cols_);
}

}  // namespace zem::value
