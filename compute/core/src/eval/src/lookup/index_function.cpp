#include "compute/core/src/eval/src/lookup/index_function.hpp"

#include <fmt/format.h>

#include "compute/core/crates/types/value-types/src/coerce.hpp"
#include "compute/core/src/eval/src/engine/evaluator.hpp"

namespace zem::core::eval {

namespace {

const CellValue kRefError = CellValue::error(CellErrorKind::Ref);

ComputeError eval_error(std::string message) { return ComputeError{ComputeError::Kind::Eval, std::move(message)}; }

bool col_given(NodeArgs args) { return args.size() == 3 && args[2]->kind() != ASTNode::Kind::Omitted; }

// A row or column number as an index: 0 or more, saturating.
std::expected<std::uint64_t, CellErrorKind> index_number(const CellValue& v) {
  std::expected<double, CellErrorKind> x = value::to_number(v);
  if (!x) return std::unexpected(x.error());
  return whole_u64(*x);
}

struct Position {
  std::uint64_t row = 0;
  std::uint64_t col = 0;
};

// Without a column number: a one-row block takes the number as its column,
// a one-column block as its row, any other block selects the whole row.
Position without_column(std::uint64_t n, std::uint64_t height, std::uint64_t width) {
  if (height == 1) return {1, n};
  if (width == 1) return {n, 1};
  return {n, 0};
}

// Element-by-element INDEX over an array of row numbers (and maybe one of
// column numbers): `at` gives one element's result.
template <class At>
CellValue lifted(const CellArray& rows, const CellArray* cols, At at) {
  const std::size_t n = cols ? std::min(rows.data().size(), cols->data().size()) : rows.data().size();
  std::vector<CellValue> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::expected<std::uint64_t, CellErrorKind> r = index_number(rows.data()[i]);
    if (!r) {
      out.push_back(CellValue::error(r.error()));
      continue;
    }
    std::optional<std::uint64_t> c;
    if (cols) {
      std::expected<std::uint64_t, CellErrorKind> ci = index_number(cols->data()[i]);
      if (!ci) {
        out.push_back(CellValue::error(ci.error()));
        continue;
      }
      c = *ci;
    }
    out.push_back(at(*r, c));
  }
  // Arrays of two lengths pair up to the shorter, shaped as that one.
  const CellArray& shape = cols && cols->data().size() < rows.data().size() ? *cols : rows;
  if (out.empty() || shape.cols() == 0) return CellValue::array({}, 0);
  return CellValue::array(std::move(out), shape.cols());
}

CellValue error_kind_of(const CellValue& v) { return CellValue::error(v.as_error()->kind); }

// INDEX over a reference area, reading only the cells it returns.
ValueResult index_of_area(EvalContext& ctx, const ReferenceArea& area, NodeArgs args) {
  const std::uint64_t height = rect_rows(area), width = rect_cols(area);
  CellValue rv = ZEM_TRY(evaluate_argument(ctx, *args[1]));
  std::optional<CellValue> cv;
  if (col_given(args)) {
    cv = ZEM_TRY(evaluate_argument(ctx, *args[2]));
    if (cv->as_error()) return error_kind_of(*cv);
  }
  if (rv.as_error()) return error_kind_of(rv);
  auto cell = [&](std::uint64_t r, std::uint64_t c) {
    return read_cell(ctx, area.sheet, std::uint32_t(area.r1 + r - 1), std::uint32_t(area.c1 + c - 1));
  };
  if (const SharedArray* rows = rv.as_array()) {
    const CellArray* cols = cv && cv->as_array() ? cv->as_array()->get() : nullptr;
    std::optional<std::uint64_t> fixed_col;
    if (cv && !cols) {
      std::expected<std::uint64_t, CellErrorKind> c = index_number(*cv);
      if (!c) return CellValue::error(c.error());
      fixed_col = *c;
    }
    return lifted(**rows, cols, [&](std::uint64_t r, std::optional<std::uint64_t> c) {
      Position p = c ? Position{r, *c} : fixed_col ? Position{r, *fixed_col} : without_column(r, height, width);
      if (p.row < 1 || p.row > height || p.col < 1 || p.col > width) return kRefError;
      return cell(p.row, p.col);
    });
  }
  std::expected<std::uint64_t, CellErrorKind> r = index_number(rv);
  if (!r) return CellValue::error(r.error());
  Position p;
  if (cv) {
    std::expected<std::uint64_t, CellErrorKind> c = index_number(*cv);
    if (!c) return CellValue::error(c.error());
    p = {*r, *c};
  } else {
    p = without_column(*r, height, width);
  }
  if (p.row > height || p.col > width) return kRefError;
  ReferenceArea part = area;
  if (p.row >= 1) part.r1 = part.r2 = std::uint32_t(area.r1 + p.row - 1);
  if (p.col >= 1) part.c1 = part.c2 = std::uint32_t(area.c1 + p.col - 1);
  if (p.row >= 1 && p.col >= 1) return cell(p.row, p.col);
  return read_area(ctx, part);
}

ValueResult index_of_value(EvalContext& ctx, NodeArgs args) {
  CellValue v = ZEM_TRY(evaluate_argument(ctx, *args[0]));
  CellValue rv = ZEM_TRY(evaluate_argument(ctx, *args[1]));
  if (rv.as_error()) return error_kind_of(rv);
  const bool given = col_given(args);
  if (const SharedArray* rows = rv.as_array()) {
    if (v.as_error()) return error_kind_of(v);
    const SharedArray* array = v.as_array();
    if (array == nullptr) return kRefError;
    std::optional<CellValue> cv;
    std::optional<std::uint64_t> fixed_col;
    if (given) {
      cv = ZEM_TRY(evaluate_argument(ctx, *args[2]));
      if (cv->as_error()) return error_kind_of(*cv);
      if (!cv->as_array()) {
        std::expected<std::uint64_t, CellErrorKind> c = index_number(*cv);
        if (!c) return CellValue::error(c.error());
        fixed_col = *c;
      }
    }
    const CellArray* cols = cv && cv->as_array() ? cv->as_array()->get() : nullptr;
    return lifted(**rows, cols, [&](std::uint64_t r, std::optional<std::uint64_t> c) {
      return index_cell_array(**array, r, c.value_or(fixed_col.value_or(0)), given);
    });
  }
  std::expected<std::uint64_t, CellErrorKind> r = index_number(rv);
  if (!r) return CellValue::error(r.error());
  std::uint64_t c = 0;
  if (given) {
    CellValue cv = ZEM_TRY(evaluate_argument(ctx, *args[2]));
    if (cv.as_error()) return error_kind_of(cv);
    std::expected<std::uint64_t, CellErrorKind> ci = index_number(cv);
    if (!ci) return CellValue::error(ci.error());
    c = *ci;
  }
  if (v.as_error()) return error_kind_of(v);
  if (const SharedArray* array = v.as_array()) return index_cell_array(**array, *r, c, given);
  if (*r <= 1 && c <= 1) return v;
  return kRefError;
}

// One numeric argument of the reference form as a signed whole number.
std::expected<std::int64_t, ComputeError> reference_number(EvalContext& ctx, const ASTNode& node, const char* arg) {
  CellValue v = ZEM_TRY(evaluate_argument(ctx, node));
  if (v.as_error()) return std::unexpected(eval_error(fmt::format("INDEX: error in {}", arg)));
  std::expected<double, CellErrorKind> x = value::to_number(v);
  if (!x) return std::unexpected(eval_error(fmt::format("INDEX: {} not numeric", arg)));
  return whole_i64(*x);
}

// The position n (1-based) along [first, last]; none outside it, a negative
// number included.
std::optional<std::uint32_t> along(std::uint32_t first, std::uint32_t last, std::int64_t n) {
  const __int128 at = __int128(first) + n - 1;
  if (at < first || at > last) return std::nullopt;
  return std::uint32_t(at);
}

}  // namespace

CellValue index_cell_array(const CellArray& a, std::uint64_t r, std::uint64_t c, bool col_given) {
  const std::size_t w = a.cols();
  const std::size_t h = w == 0 ? 0 : a.data().size() / w;
  auto element = [&](std::uint64_t row, std::uint64_t col) { return a.data()[(row - 1) * w + (col - 1)]; };
  auto whole_row = [&](std::uint64_t row) {
    return CellValue::array({a.data().begin() + (row - 1) * w, a.data().begin() + row * w}, w);
  };
  auto whole_col = [&](std::uint64_t col) {
    std::vector<CellValue> out;
    out.reserve(h);
    for (std::size_t i = 0; i < h; ++i) out.push_back(col <= w ? a.data()[i * w + (col - 1)] : kRefError);
    return CellValue::column(std::move(out));
  };
  const CellValue whole = CellValue::array(a.data(), w);
  if (w == 0) {
    if (r == 0 && (c == 0 || col_given)) return whole;
    return kRefError;
  }
  if (col_given) {
    if (r >= 1 && c >= 1) return r <= h && c <= w ? element(r, c) : kRefError;
    if (r >= 1) return r <= h ? whole_row(r) : kRefError;
    if (c >= 1) return whole_col(c);
    return whole;
  }
  if (r == 0) return whole;
  if (h == 1) return r <= w ? element(1, r) : kRefError;
  if (w == 1) return r <= h ? element(r, 1) : kRefError;
  return r <= h ? whole_row(r) : kRefError;
}

ValueResult eval_index(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 2 && args.size() != 3) return CellValue::error(CellErrorKind::Value);
  // A first argument that is no reference takes the value form.
  if (std::expected<ReferenceArea, ComputeError> area = resolve_reference(ctx, *args[0])) {
    return index_of_area(ctx, *area, args);
  }
  return index_of_value(ctx, args);
}

std::expected<ReferenceArea, ComputeError> index_reference(EvalContext& ctx, NodeArgs args) {
  if (args.size() != 2 && args.size() != 3) return std::unexpected(eval_error("INDEX: expected 2-3 arguments"));
  const ReferenceArea area = ZEM_TRY(resolve_reference(ctx, *args[0]));
  const std::int64_t row = ZEM_TRY(reference_number(ctx, *args[1], "row_num"));
  std::optional<std::int64_t> col;
  if (col_given(args)) col = ZEM_TRY(reference_number(ctx, *args[2], "col_num"));
  ReferenceArea out = area;
  auto pick_row = [&]() -> std::expected<void, ComputeError> {
    std::optional<std::uint32_t> r = along(area.r1, area.r2, row);
    if (!r) return std::unexpected(eval_error("INDEX: row out of bounds"));
    out.r1 = out.r2 = *r;
    return {};
  };
  auto pick_col = [&](std::int64_t n) -> std::expected<void, ComputeError> {
    std::optional<std::uint32_t> c = along(area.c1, area.c2, n);
    if (!c) return std::unexpected(eval_error("INDEX: column out of bounds"));
    out.c1 = out.c2 = *c;
    return {};
  };
  if (!col) {
    if (row == 0) return out;
    if (area.r1 == area.r2) ZEM_TRY(pick_col(row));
    else ZEM_TRY(pick_row());
    return out;
  }
  if (*col != 0 && row != 0) {
    std::optional<std::uint32_t> r = along(area.r1, area.r2, row), c = along(area.c1, area.c2, *col);
    if (!r || !c) return std::unexpected(eval_error("INDEX: position out of bounds"));
    return ReferenceArea{area.sheet, *r, *c, *r, *c};
  }
  if (*col != 0) ZEM_TRY(pick_col(*col));
  if (row != 0) ZEM_TRY(pick_row());
  return out;
}

}  // namespace zem::core::eval
