#include "compute/core/crates/compute-functions/src/criteria/aggregates.hpp"

#include <cmath>
#include <optional>

#include "compute/core/crates/compute-functions/src/criteria.hpp"
#include "compute/core/crates/compute-functions/src/criteria/column_index.hpp"
#include "compute/core/crates/compute-functions/src/helpers/arg_coercion.hpp"
#include "compute/core/crates/compute-functions/src/helpers/values.hpp"
#include "compute/core/crates/types/value-types/src/cell_array.hpp"
#include "compute/core/crates/types/value-types/src/unicode_space.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::fn {

using value::CellErrorKind;
using value::CellValue;

namespace {

constexpr std::string_view kNoNumbers = "AVERAGEIF/AVERAGEIFS: no numeric values in matching rows";
constexpr std::string_view kNoMatch = "AVERAGEIF: no matching values found";

// An array of fewer than two elements stands for its first (none: Empty).
const CellValue& scalar_criterion(const CellValue& c) {
  static const CellValue kEmpty;
  const CellValue* at = &c;
  while (const auto* a = at->as_array()) {
    if ((*a)->data().empty()) return kEmpty;
    at = &(*a)->data().front();
  }
  return *at;
}

bool is_criteria_array(const CellValue& c) {
  const auto* a = c.as_array();
  return a != nullptr && (*a)->data().size() >= 2;
}

std::optional<CellErrorKind> error_kind(const CellValue& v) {
  if (const auto* e = v.as_error()) return e->kind;
  return std::nullopt;
}

CellValue shaped(std::vector<CellValue> cells, std::size_t cols) {
  if (cells.size() == 1) return std::move(cells.front());
  return CellValue::array(std::move(cells), cols);
}

// A result element per criterion (one, or one per element of an array criterion).
template <class One>
CellValue per_criterion(const CellValue& criterion, One&& one) {
  if (!is_criteria_array(criterion)) return one(scalar_criterion(criterion), is_exact_match_criteria(criterion));
  const auto& array = **criterion.as_array();
  bool exact = std::ranges::all_of(array.data(), [](const CellValue& c) { return is_exact_match_criteria(c); });
  std::vector<CellValue> out;
  out.reserve(array.data().size());
  for (const CellValue& c : array.data()) out.push_back(one(scalar_criterion(c), exact));
  return CellValue::array(std::move(out), array.cols());
}

enum class Single { Sum, Count, Average };

CellValue single_criterion(Args args, Single what) {
  if (auto e = error_kind(args[0])) return CellValue::error(*e);
  const bool has_target = args.size() > 2 && what != Single::Count;
  if (has_target) {
    if (auto e = error_kind(args[2])) return CellValue::error(*e);
  }
  std::span<const CellValue> range = array_element_refs(args[0]);
  std::span<const CellValue> values = has_target ? array_element_refs(args[2]) : range;
  return per_criterion(args[1], [&](const CellValue& criterion, bool exact) -> CellValue {
    if (what == Single::Count) {
      if (exact) return CellValue::number(double(count_by_key_cached(range, criterion)));
      const CriteriaMatcher matcher = parse_criteria(criterion);
      std::uint64_t n = 0;
      for (const CellValue& v : range) n += matcher.matches(v) ? 1 : 0;
      return CellValue::number(double(n));
    }
    KeyedSum total;
    if (exact) {
      auto r = sum_by_key_cached(range, values, criterion);
      if (!r) return CellValue::error(r.error());
      total = *r;
    } else {
      const CriteriaMatcher matcher = parse_criteria(criterion);
      CompensatedSum sum;
      for (std::size_t i = 0; i < range.size() && i < values.size(); ++i) {
        if (!matcher.matches(range[i])) continue;
        if (auto e = error_kind(values[i])) return CellValue::error(*e);
        if (const double* x = values[i].as_number()) sum.add(*x), ++total.count;
      }
      total.sum = sum.sum;
    }
    if (what == Single::Sum) return finish_number(total.sum);
    if (total.count == 0) return CellValue::error(CellErrorKind::Div0, exact ? kNoMatch : kNoNumbers);
    return finish_number(total.sum / double(total.count));
  });
}

enum class Multi { Sum, Count, Average, Max, Min };

CellValue multi_criteria(Args args, Multi what, std::string_view name) {
  const std::size_t first = what == Multi::Count ? 0 : 1;
  if (args.size() < first || (args.size() - first) % 2 != 0) {
    return error_message(CellErrorKind::Value, "{}: criteria arguments must come in range/criteria pairs", name);
  }
  if (first == 1) {
    if (auto e = error_kind(args[0])) return CellValue::error(*e);
  }
  for (std::size_t i = first; i < args.size(); i += 2) {
    if (auto e = error_kind(args[i])) return CellValue::error(*e);
  }
  if (what == Multi::Count && args.size() == 2 && !is_criteria_array(args[1]) && is_exact_match_criteria(args[1])) {
    return CellValue::number(double(count_by_key_cached(array_element_refs(args[0]), scalar_criterion(args[1]))));
  }
  std::span<const CellValue> target = first == 1 ? array_element_refs(args[0]) : std::span<const CellValue>();
  CriteriaBitsets sets = evaluate_criteria_pairs(args, first);
  std::vector<CellValue> out;
  out.reserve(sets.cells.size());
  for (const RowBitset& bits : sets.cells) {
    if (what == Multi::Count) {
      out.push_back(CellValue::number(double(bits.count())));
      continue;
    }
    CompensatedSum sum;
    std::uint64_t count = 0;
    double extreme = 0;
    std::optional<CellErrorKind> failed;
    bits.for_each_set([&](std::uint32_t p) {
      if (failed || p >= target.size()) return;
      if (auto e = error_kind(target[p])) {
        failed = e;
        return;
      }
      const double* x = target[p].as_number();
      if (x == nullptr) return;
      if (what == Multi::Max || what == Multi::Min) {
        const bool better = what == Multi::Max ? *x > extreme : *x < extreme;
        if (count == 0 || better || extreme != extreme) extreme = *x;
      } else {
        sum.add(*x);
      }
      ++count;
    });
    if (failed) {
      out.push_back(CellValue::error(*failed));
    } else if (what == Multi::Sum) {
      out.push_back(finish_number(sum.sum));
    } else if (what == Multi::Average) {
      out.push_back(count == 0 ? CellValue::error(CellErrorKind::Div0, kNoNumbers) : finish_number(sum.sum / double(count)));
    } else {
      out.push_back(finish_number(count == 0 ? 0 : extreme));
    }
  }
  return shaped(std::move(out), sets.cols);
}

CellValue sumif(Args a) { return single_criterion(a, Single::Sum); }
CellValue countif(Args a) { return single_criterion(a, Single::Count); }
CellValue averageif(Args a) { return single_criterion(a, Single::Average); }
CellValue sumifs(Args a) { return multi_criteria(a, Multi::Sum, "SUMIFS"); }
CellValue countifs(Args a) { return multi_criteria(a, Multi::Count, "COUNTIFS"); }
CellValue averageifs(Args a) { return multi_criteria(a, Multi::Average, "AVERAGEIFS"); }
CellValue maxifs(Args a) { return multi_criteria(a, Multi::Max, "MAXIFS"); }
CellValue minifs(Args a) { return multi_criteria(a, Multi::Min, "MINIFS"); }

constexpr FunctionBody kBodies[] = {
    {"SUMIF", sumif},   {"COUNTIF", countif},   {"AVERAGEIF", averageif}, {"SUMIFS", sumifs},
    {"COUNTIFS", countifs}, {"AVERAGEIFS", averageifs}, {"MAXIFS", maxifs},   {"MINIFS", minifs},
};

}  // namespace

bool is_exact_match_criteria(const CellValue& criterion) {
  const CellValue& c = scalar_criterion(criterion);
  const auto* text = c.as_text();
  if (text == nullptr) return true;
  const std::string_view raw = **text;
  const std::string_view trimmed = value::trim_unicode_space(raw);
  if (trimmed.starts_with(">=") || trimmed.starts_with("<=") || trimmed.starts_with("<>")) return false;
  if (!trimmed.empty() && (trimmed[0] == '<' || trimmed[0] == '=' || trimmed[0] == '>')) return false;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '~') {
      ++i;
    } else if (raw[i] == '*' || raw[i] == '?') {
      return false;
    }
  }
  return !text::equals_ignoring_ascii_case(trimmed, "true") && !text::equals_ignoring_ascii_case(trimmed, "false");
}

CriteriaBitsets evaluate_criteria_pairs(Args args, std::size_t first) {
  CriteriaBitsets out;
  const std::size_t pairs = (args.size() - first) / 2;
  for (std::size_t k = 0; k < pairs; ++k) {
    const CellValue& c = args[first + 2 * k + 1];
    if (is_criteria_array(c)) {
      out.rows = (*c.as_array())->rows();
      out.cols = (*c.as_array())->cols();
      break;
    }
  }
  std::size_t n = first == 1 ? array_element_refs(args[0]).size() : 0;
  for (std::size_t k = 0; k < pairs; ++k) n = std::max(n, array_element_refs(args[first + 2 * k]).size());
  const std::size_t cells = out.rows * out.cols;
  static const CellValue kEmpty;
  auto criterion_for = [&](std::size_t k, std::size_t j) -> const CellValue& {
    const CellValue& c = args[first + 2 * k + 1];
    if (cells == 1 || !is_criteria_array(c)) return scalar_criterion(c);
    const auto& data = (*c.as_array())->data();
    return j < data.size() ? data[j] : kEmpty;
  };
  out.cells.reserve(cells);
  for (std::size_t j = 0; j < cells; ++j) {
    RowBitset acc = all_ones_bitset(std::uint32_t(n));
    for (std::size_t k = 0; k < pairs; ++k) {
      const CellValue& range = args[first + 2 * k];
      const CellValue& criterion = criterion_for(k, j);
      if (is_exact_match_criteria(criterion) && range.as_array() != nullptr) {
        acc.and_with(column_index_bitset(*column_index_for_array(range), criterion));
      } else {
        criteria_bitmask_cached(acc, range, criterion);
      }
    }
    out.cells.push_back(std::move(acc));
  }
  return out;
}

std::span<const FunctionBody> criteria_bodies() { return kBodies; }

}  // namespace zem::fn
