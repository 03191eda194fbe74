#include <array>
#include <variant>

#include "compute/core/crates/compute-parser/src/shift_refs.hpp"

namespace zem::parser {

namespace {

namespace ref = identity_ref;

constexpr std::int64_t last_row = 1048575;
constexpr std::int64_t last_col = 16383;

enum class Axis : std::uint8_t { row, col };
enum class Slot : std::uint8_t { row, col, end_row, end_col };

// One position of a reference: which resolved value, along which axis, its
// "$" flag, and where it goes in the output.
struct RefPart {
  std::uint8_t value;
  Axis axis;
  bool absolute;
  Slot slot;
};

struct RefParts {
  std::uint32_t kind;
  std::array<RefPart, 4> parts;
  std::size_t count;
};

RefParts parts_of(const IdentityFormulaRef& reference) {
  return std::visit(
      [](const auto& r) -> RefParts {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, ref::Cell>)
          return {0, {{{0, Axis::row, r.row_absolute, Slot::row}, {1, Axis::col, r.col_absolute, Slot::col}}}, 2};
        else if constexpr (std::is_same_v<R, ref::Range>)
          return {1,
                  {{{0, Axis::row, r.start_row_absolute, Slot::row},
                    {1, Axis::col, r.start_col_absolute, Slot::col},
                    {2, Axis::row, r.end_row_absolute, Slot::end_row},
                    {3, Axis::col, r.end_col_absolute, Slot::end_col}}},
                  4};
        else if constexpr (std::is_same_v<R, ref::FullRow>)
          return {2, {{{0, Axis::row, r.absolute, Slot::row}}}, 1};
        else if constexpr (std::is_same_v<R, ref::RowRange>)
          return {3, {{{0, Axis::row, r.start_absolute, Slot::row}, {1, Axis::row, r.end_absolute, Slot::end_row}}}, 2};
        else if constexpr (std::is_same_v<R, ref::FullCol>)
          return {4, {{{0, Axis::col, r.absolute, Slot::col}}}, 1};
        else
          return {5, {{{0, Axis::col, r.start_absolute, Slot::col}, {1, Axis::col, r.end_absolute, Slot::end_col}}}, 2};
      },
      reference);
}

}  // namespace

std::vector<ShiftedRef> shift_formula_refs(std::span<const IdentityFormulaRef> refs, std::uint32_t source_row,
                                           std::uint32_t source_col, std::uint32_t dest_row, std::uint32_t dest_col,
                                           std::span<const ResolvedRef> resolved) {
  const std::int64_t row_offset = std::int64_t(dest_row) - std::int64_t(source_row);
  const std::int64_t col_offset = std::int64_t(dest_col) - std::int64_t(source_col);
  const std::size_t count = std::min(refs.size(), resolved.size());
  std::vector<ShiftedRef> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    ShiftedRef& shifted = out.emplace_back();
    shifted.ref_index = i;
    const RefParts parts = parts_of(refs[i]);
    if (parts.kind != resolved[i].kind) {
      shifted.invalid = true;
      continue;
    }
    for (std::size_t p = 0; p < parts.count; ++p) {
      const RefPart& part = parts.parts[p];
      std::uint32_t value = resolved[i].values[part.value];
      if (!part.absolute) {
        const bool row = part.axis == Axis::row;
        const std::int64_t moved = std::int64_t(value) + (row ? row_offset : col_offset);
        if (moved < 0 || moved > (row ? last_row : last_col)) shifted.invalid = true;
        else value = std::uint32_t(moved);
      }
      switch (part.slot) {
        case Slot::row: shifted.row = value; break;
        case Slot::col: shifted.col = value; break;
        case Slot::end_row: shifted.end_row = value, shifted.has_end_row = 1; break;
        case Slot::end_col: shifted.end_col = value, shifted.has_end_col = 1; break;
      }
    }
  }
  return out;
}

}  // namespace zem::parser
