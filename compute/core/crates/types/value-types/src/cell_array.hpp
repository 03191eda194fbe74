#pragma once

#include <cstddef>
#include <expected>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::value {

// Why a block of values is not rectangular.
struct CellArrayError {
  enum class Kind { ShapeMismatch, ZeroCols } kind;
  std::size_t data_len = 0;
  std::size_t cols = 0;

  // "ShapeMismatch { data_len: 5, cols: 2 }" or "ZeroCols".
  std::string debug_text() const;
  friend bool operator==(const CellArrayError&, const CellArrayError&) = default;
};

// The shape check shared by the checked constructors; an empty block fits any cols.
std::optional<CellArrayError> check_array_shape(std::size_t data_len, std::size_t cols);

// One column of an array, top row first.
class ColumnView {
 public:
  class Iterator {
   public:
    using value_type = CellValue;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const CellValue* at, std::size_t stride) : at_(at), stride_(stride) {}
    const CellValue& operator*() const { return *at_; }
    const CellValue* operator->() const { return at_; }
    Iterator& operator++() {
      at_ += stride_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(Iterator a, Iterator b) { return a.at_ == b.at_; }

   private:
    const CellValue* at_ = nullptr;
    std::size_t stride_ = 0;
  };

  ColumnView(const CellValue* first, std::size_t rows, std::size_t stride)
      : first_(first), rows_(rows), stride_(stride) {}
  Iterator begin() const { return {first_, stride_}; }
  Iterator end() const { return {first_ + rows_ * stride_, stride_}; }
  std::size_t size() const { return rows_; }

 private:
  const CellValue* first_;
  std::size_t rows_;
  std::size_t stride_;
};

// A rectangular block of values, row by row: element (r, c) is data[r * cols + c].
class CellArray {
 public:
  CellArray() = default;
  // Checked: a shape error is a broken invariant and stops with
  // "CellArray::new: invalid shape: <error>".
  CellArray(std::vector<CellValue> data, std::size_t cols);
  // Column count from the first row; rows of unequal length are accepted when the
  // total is a multiple of it. Stops with "CellArray::from_rows: invalid shape: <error>".
  static CellArray from_rows(std::vector<std::vector<CellValue>> rows);

  const std::vector<CellValue>& data() const { return data_; }
  std::size_t cols() const { return cols_; }
  std::size_t rows() const { return cols_ == 0 ? 0 : data_.size() / cols_; }

  std::span<const CellValue> row(std::size_t r) const;
  ColumnView col_iter(std::size_t c) const;

  friend bool operator==(const CellArray&, const CellArray&) = default;

 private:
  std::vector<CellValue> data_;
  std::size_t cols_ = 0;
};

// Concatenates rows and checks the shape; shared by both from_rows operations.
std::expected<CellArray, CellArrayError> cell_array_from_rows(std::vector<std::vector<CellValue>> rows);

}  // namespace zem::value
