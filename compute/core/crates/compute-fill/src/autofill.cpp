#include "compute/core/crates/compute-fill/src/autofill.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include <fmt/format.h>

#include "compute/core/crates/compute-fill/src/fill_series.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::fill {

namespace {

using value::CellValue;

constexpr std::uint32_t kLastRow = 1048575;
constexpr std::uint32_t kLastCol = 16383;

struct Switches {
  bool values;
  bool formulas;
  bool formats;
};

Switches switches_of(const FillInput& in) {
  switch (in.mode) {
    case FillMode::formats: return {false, false, true};
    case FillMode::values:
    case FillMode::withoutFormats: return {true, true, false};
    default: return {in.include_values, in.include_formulas, in.include_formats};
  }
}

FillPattern date_pattern(DateUnit unit) {
  FillPattern p;
  p.type = FillPatternType::date;
  p.step = 1.0;
  p.date_unit = unit;
  return p;
}

FillPattern line_pattern(const FillInput& in, const std::vector<CellValue>& values) {
  FillPattern p;
  auto detected = [&] { return detect_fill_pattern(values, in.custom_lists, in.names); };
  switch (in.mode) {
    case FillMode::copy: break;
    case FillMode::series:
      p = detected();
      if (p.type == FillPatternType::copy &&
          std::ranges::any_of(values, [](const CellValue& v) { return v.as_number() != nullptr; })) {
        p = FillPattern{};
        p.type = FillPatternType::linear;
        p.step = in.step_value;
      }
      break;
    case FillMode::days: p = date_pattern(DateUnit::day); break;
    case FillMode::weekdays: p = date_pattern(DateUnit::weekday); break;
    case FillMode::months: p = date_pattern(DateUnit::month); break;
    case FillMode::years: p = date_pattern(DateUnit::year); break;
    case FillMode::linearTrend:
      p.type = FillPatternType::linear;
      p.step = 1.0;
      break;
    case FillMode::growthTrend:
      p.type = FillPatternType::growth;
      p.ratio = 2.0;
      break;
    default: p = detected(); break;
  }
  if (p.type == FillPatternType::linear && in.step_value != 1.0) p.step = in.step_value;
  return p;
}

bool on_sheet(const FillRect& r) {
  return r.start_row <= kLastRow && r.end_row <= kLastRow && r.start_col <= kLastCol && r.end_col <= kLastCol;
}

std::uint64_t span_of(std::uint32_t start, std::uint32_t end) { return start <= end ? std::uint64_t(end) - start + 1 : 0; }

// Positions in [start, end] that are not hidden.
std::uint64_t visible_in(std::uint32_t start, std::uint32_t end, const std::set<std::uint32_t>& hidden) {
  if (start > end) return 0;
  const auto hidden_count = std::distance(hidden.lower_bound(start), hidden.upper_bound(end));
  return span_of(start, end) - std::uint64_t(hidden_count);
}

std::uint64_t mod(std::int64_t a, std::int64_t n) { return std::uint64_t(((a % n) + n) % n); }

struct Line {
  FillPattern pattern;
  std::vector<CellValue> generated;
  std::size_t taken = 0;
};

// The source cell a target cell repeats, by the tiling of the source block.
std::pair<std::int64_t, std::int64_t> source_position(const FillInput& in, std::int64_t r, std::int64_t c) {
  const std::int64_t sr = in.source.start_row, sc = in.source.start_col, er = in.source.end_row,
                     ec = in.source.end_col;
  const std::int64_t rows = er - sr + 1, cols = ec - sc + 1;
  switch (in.direction) {
    case FillDirection::down:
      if (c < sc) return {r, c};
      return {r > er ? sr + std::int64_t(mod(r - er - 1, rows)) : r, sc + std::int64_t(mod(c - sc, cols))};
    case FillDirection::up:
      if (c < sc) return {r, c};
      return {r < sr ? er - std::int64_t(mod(sr - r - 1, rows)) : r, sc + std::int64_t(mod(c - sc, cols))};
    case FillDirection::right:
      if (r < sr) return {r, c};
      return {sr + std::int64_t(mod(r - sr, rows)), c > ec ? sc + std::int64_t(mod(c - ec - 1, cols)) : c};
    case FillDirection::left:
      if (r < sr) return {r, c};
      return {sr + std::int64_t(mod(r - sr, rows)), c < sc ? ec - std::int64_t(mod(sc - c - 1, cols)) : c};
  }
  return {r, c};
}

bool intersects(const FillRect& m, const FillRect& t) {
  return m.end_row >= t.start_row && m.start_row <= t.end_row && m.end_col >= t.start_col && m.start_col <= t.end_col;
}

std::uint64_t position_key(std::int64_t r, std::int64_t c) { return (std::uint64_t(r) << 32) | std::uint64_t(c); }

// Per target row, which target columns a merge covers other than at its
// top-left cell. Merges do not overlap, so a sweep over the rows in walking
// order keeps the work proportional to the target.
class MergeCover {
 public:
  MergeCover(const FillInput& in, bool rows_descending) : target_(in.target), descending_(rows_descending) {
    for (const FillRect& m : in.merges)
      if (intersects(m, in.target)) merges_.push_back(m);
    std::ranges::sort(merges_, [&](const FillRect& a, const FillRect& b) {
      return descending_ ? a.end_row > b.end_row : a.start_row < b.start_row;
    });
    covered_.assign(span_of(target_.start_col, target_.end_col), 0);
  }

  void enter_row(std::uint32_t r) {
    while (next_ < merges_.size() && (descending_ ? merges_[next_].end_row >= r : merges_[next_].start_row <= r))
      active_.push_back(merges_[next_++]);
    std::erase_if(active_, [&](const FillRect& m) { return m.start_row > r || m.end_row < r; });
    std::ranges::fill(covered_, 0);
    for (const FillRect& m : active_) {
      const std::uint32_t from = std::max(m.start_col, target_.start_col), to = std::min(m.end_col, target_.end_col);
      for (std::uint32_t c = from; c <= to; ++c)
        if (!(r == m.start_row && c == m.start_col)) covered_[c - target_.start_col] = 1;
    }
  }

  bool covered(std::uint32_t c) const { return covered_[c - target_.start_col] != 0; }

 private:
  FillRect target_;
  bool descending_;
  std::vector<FillRect> merges_;
  std::size_t next_ = 0;
  std::vector<FillRect> active_;
  std::vector<char> covered_;
};

}  // namespace

FillMode fill_mode_from_word(std::string_view word) {
  static constexpr std::array<std::string_view, 12> words = {
      "",       "copy",   "series", "days",   "weekdays",       "months",
      "years",  "formats", "values", "withoutformats", "lineartrend", "growthtrend"};
  std::string lower(word);
  for (char& ch : lower) ch = text::ascii_lower(ch);
  for (std::size_t i = 1; i < words.size(); ++i)
    if (lower == words[i]) return FillMode(i);
  return FillMode::detect;
}

FillDirection fill_direction_from_word(std::string_view word) {
  if (text::equals_ignoring_ascii_case(word, "up")) return FillDirection::up;
  if (text::equals_ignoring_ascii_case(word, "right")) return FillDirection::right;
  if (text::equals_ignoring_ascii_case(word, "left")) return FillDirection::left;
  return FillDirection::down;
}

std::string_view warning_kind_word(FillWarningKind kind) {
  static constexpr std::array<std::string_view, 3> words = {"mergedCellsInTarget", "formulaRefOutOfBounds",
                                                            "sourceCellEmpty"};
  return words[std::size_t(kind)];
}

std::expected<FillResult, std::string> autofill(const FillInput& in) {
  for (const FillRect* r : {&in.source, &in.target})
    if (!on_sheet(*r))
      return std::unexpected(fmt::format("Fill range is off the sheet: rows {} to {}, columns {} to {}", r->start_row,
                                         r->end_row, r->start_col, r->end_col));
  const FillRect& t = in.target;
  const std::uint64_t target_cells = span_of(t.start_row, t.end_row) * span_of(t.start_col, t.end_col);
  if (target_cells > kMaxFillTargetCells)
    return std::unexpected(
        fmt::format("Fill target too large: {} cells, at most {}", target_cells, kMaxFillTargetCells));

  FillResult result;
  if (in.source_cells.empty()) return result;
  const Switches on = switches_of(in);
  const bool vertical = in.direction == FillDirection::down || in.direction == FillDirection::up;
  const int sign = in.direction == FillDirection::down || in.direction == FillDirection::right ? 1 : -1;
  const FillRect& s = in.source;

  // Lines of value cells, keyed by column (vertical) or row (horizontal).
  std::map<std::uint32_t, std::vector<CellValue>> source_lines;
  std::unordered_map<std::uint64_t, std::size_t> source_at;
  source_at.reserve(in.source_cells.size());
  for (std::size_t i = 0; i < in.source_cells.size(); ++i) {
    const FillSourceCell& cell = in.source_cells[i];
    source_at.try_emplace(position_key(cell.row, cell.col), i);
    if (!cell.formula) source_lines[vertical ? cell.col : cell.row].push_back(cell.value);
  }

  // How many values each line needs: its visible target cells, less those the
  // source already holds.
  const FillRect overlap{std::max(s.start_row, t.start_row), std::max(s.start_col, t.start_col),
                         std::min(s.end_row, t.end_row), std::min(s.end_col, t.end_col)};
  const bool overlap_counts = overlap.start_row <= overlap.end_row && overlap.start_col <= overlap.end_col;
  const auto& along_hidden = vertical ? in.hidden_rows : in.hidden_cols;
  const auto& key_hidden = vertical ? in.hidden_cols : in.hidden_rows;
  const std::uint64_t visible_along =
      vertical ? visible_in(t.start_row, t.end_row, along_hidden) : visible_in(t.start_col, t.end_col, along_hidden);
  const std::uint64_t visible_overlap = !overlap_counts ? 0
                                        : vertical      ? visible_in(overlap.start_row, overlap.end_row, along_hidden)
                                                        : visible_in(overlap.start_col, overlap.end_col, along_hidden);
  const std::uint32_t source_first = vertical ? s.start_col : s.start_row;
  const std::uint32_t source_last = vertical ? s.end_col : s.end_row;
  auto count_for = [&](std::uint32_t k) -> std::size_t {
    if (key_hidden.contains(k)) return 0;
    std::uint64_t count = visible_along;
    if (overlap_counts && k >= source_first && k <= source_last) count = count > visible_overlap ? count - visible_overlap : 0;
    return std::size_t(count);
  };

  std::map<std::uint32_t, Line> lines;
  for (const auto& [key, values] : source_lines) {
    Line line{line_pattern(in, values), {}, 0};
    if (line.pattern.type != FillPatternType::copy)
      line.generated = fill_series(line.pattern, values, count_for(key), sign, in.names, in.custom_lists);
    lines.emplace(key, std::move(line));
  }

  // Lines beyond the source repeat the source lines' patterns cyclically.
  const std::uint32_t target_first = vertical ? t.start_col : t.start_row;
  const std::uint32_t target_last = vertical ? t.end_col : t.end_row;
  if (source_first <= source_last) {
    const std::int64_t key_count = std::int64_t(source_last) - source_first + 1;
    for (std::int64_t k = std::max(source_first, target_first); k <= std::int64_t(target_last); ++k) {
      if (lines.contains(std::uint32_t(k))) continue;
      const std::uint32_t from = source_first + std::uint32_t(mod(k - source_first, key_count));
      auto found = lines.find(from);
      if (found == lines.end()) continue;
      Line line{found->second.pattern, {}, 0};
      line.generated =
          fill_series(line.pattern, source_lines[from], count_for(std::uint32_t(k)), sign, in.names, in.custom_lists);
      lines.emplace(std::uint32_t(k), std::move(line));
    }
  }
  if (!lines.empty()) result.pattern = lines.begin()->second.pattern;

  for (const FillRect& m : in.merges) {
    if (!intersects(m, t)) continue;
    result.warnings.push_back({FillWarningKind::mergedCellsInTarget, 0, t.start_row, t.start_col});
    break;
  }

  const bool rows_up = in.direction == FillDirection::up;
  const bool cols_left = in.direction == FillDirection::left;
  MergeCover merges(in, rows_up);
  auto inside_source = [&](std::uint32_t r, std::uint32_t c) {
    return r >= s.start_row && r <= s.end_row && c >= s.start_col && c <= s.end_col;
  };
  const std::uint64_t row_count = span_of(t.start_row, t.end_row), col_count = span_of(t.start_col, t.end_col);
  // At most one value or formula per target cell; formats may add as many again.
  result.writes.reserve(target_cells);
  for (std::uint64_t i = 0; i < row_count; ++i) {
    const std::uint32_t r = rows_up ? t.end_row - std::uint32_t(i) : t.start_row + std::uint32_t(i);
    if (in.hidden_rows.contains(r)) continue;
    merges.enter_row(r);
    for (std::uint64_t j = 0; j < col_count; ++j) {
      const std::uint32_t c = cols_left ? t.end_col - std::uint32_t(j) : t.start_col + std::uint32_t(j);
      if (in.hidden_cols.contains(c) || inside_source(r, c) || merges.covered(c)) continue;
      const auto [sr, sc] = source_position(in, r, c);
      auto at = source_at.find(position_key(sr, sc));
      if (at == source_at.end()) continue;
      const FillSourceCell& cell = in.source_cells[at->second];
      if (!cell.formula) {
        if (on.values) {
          auto line = lines.find(vertical ? c : r);
          if (line != lines.end() && line->second.taken < line->second.generated.size())
            result.writes.push_back({ValueWrite{line->second.generated[line->second.taken]}, r, c});
          else
            result.writes.push_back({ValueWrite{cell.value}, r, c});
          if (line != lines.end() && !line->second.generated.empty()) ++line->second.taken;
          ++result.filled_cell_count;
        }
      } else if (on.formulas) {
        FormulaWrite formula{cell.formula, parser::shift_formula_refs(cell.formula->refs, cell.row, cell.col, r, c,
                                                                    cell.ref_positions)};
        for (const parser::ShiftedRef& shifted : formula.shifted)
          if (shifted.invalid)
            result.warnings.push_back({FillWarningKind::formulaRefOutOfBounds, shifted.ref_index, r, c});
        result.writes.push_back({std::move(formula), r, c});
        ++result.filled_cell_count;
      }
      if (on.formats && cell.format) result.writes.push_back({FormatWrite{cell.format}, r, c});
    }
  }

  if (rows_up || cols_left)
    std::ranges::stable_sort(result.writes, [](const FillCellWrite& a, const FillCellWrite& b) {
      return std::pair{a.row, a.col} < std::pair{b.row, b.col};
    });
  return result;
}

}  // namespace zem::fill
