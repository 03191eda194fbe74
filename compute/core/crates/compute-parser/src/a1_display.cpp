#include "compute/core/crates/compute-parser/src/a1_display.hpp"
#include "platform/base/src/ascii.hpp"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "compute/core/crates/compute-parser/src/parser.hpp"
#include "compute/core/crates/compute-parser/src/printer.hpp"
#include "compute/core/crates/types/cell-types/src/position.hpp"

namespace zem::parser {
namespace {

using Kind = ASTNode::Kind;
using ErrorKind = FormulaParseError::Kind;

constexpr std::array<std::string_view, 12> dynamic_array_functions{
    "MAP", "SORT", "SCAN", "BYROW", "BYCOL", "SORTBY", "FILTER", "UNIQUE", "SEQUENCE", "RANDARRAY", "MAKEARRAY",
    "ANCHORARRAY"};
constexpr std::array<std::string_view, 6> volatile_functions{"NOW", "RAND", "TODAY", "OFFSET", "INDIRECT",
                                                             "RANDBETWEEN"};

template <std::size_t N>
bool listed(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view n : names) {
    if (text::equals_ignoring_ascii_case(name, n)) return true;
  }
  return false;
}

// The printer's text, with references as numbered placeholders.
class TemplateSyntax : public A1Syntax {
 public:
  TemplateSyntax(std::string& out, const IdentityLookup& lookup, SheetId sheet,
                 std::vector<IdentityFormulaRef>& refs)
      : A1Syntax(out), lookup_(lookup), refs_(refs), sheets_{sheet} {}

  bool open(const ASTNode& node) {
    switch (node.kind()) {
      case Kind::CellReference: {
        const auto& cell = *node.as<CellRefNode>();
        add(identity_ref::Cell{cell_id(cell.reference), cell.abs_row, cell.abs_col});
        return false;
      }
      case Kind::Range:
        add_range(*node.as<RangeRef>());
        return false;
      case Kind::SheetRef: {
        const auto& ref = *node.as<node::SheetRef>();
        return enter_sheet(ref.sheet, *ref.inner);
      }
      case Kind::UnresolvedSheetRef: {
        const auto& ref = *node.as<node::UnresolvedSheetRef>();
        const auto sheet = lookup_.sheet_id_by_name(ref.sheet_name);
        if (!sheet) {
          out_ += "#REF!";
          return false;
        }
        return enter_sheet(*sheet, *ref.inner);
      }
      default:
        return A1Syntax::open(node);
    }
  }

  void close(const ASTNode& node) {
    if (node.kind() == Kind::SheetRef || node.kind() == Kind::UnresolvedSheetRef) {
      sheets_.pop_back();
      return;
    }
    A1Syntax::close(node);
  }

  bool stopped() const { return error_.has_value(); }
  const std::optional<FormulaParseError>& error() const { return error_; }
  // Where the placeholders written start, in order.
  const std::vector<std::size_t>& placeholders() const { return placeholders_; }

 private:
  void add(IdentityFormulaRef ref) {
    placeholders_.push_back(out_.size());
    fmt::format_to(std::back_inserter(out_), "{{{}}}", refs_.size());
    refs_.push_back(std::move(ref));
  }

  // References find their sheet through their identities; a name has none,
  // so it keeps its sheet as text, as the name itself is kept.
  bool enter_sheet(SheetId sheet, const ASTNode& inner) {
    if (inner.kind() == Kind::Identifier) {
      const auto name = lookup_.sheet_name(sheet);
      if (!name) {
        out_ += "#REF!";
        return false;
      }
      write_quoted_sheet_prefix(out_, *name);
    }
    sheets_.push_back(sheet);
    return true;
  }

  // The sheet a whole row or column entry names: none for the formula's own.
  std::optional<SheetId> line_sheet(const Positional& p) const {
    const SheetId sheet = sheet_of(p);
    return sheet == sheets_.front() ? std::nullopt : std::optional<SheetId>(sheet);
  }

  SheetId sheet_of(const Positional& p) const { return p.sheet == SheetId() ? sheets_.back() : p.sheet; }

  CellId cell_id(const RefTarget& target) const {
    if (const auto* resolved = std::get_if<Resolved>(&target)) return resolved->id;
    const auto& p = std::get<Positional>(target);
    return lookup_.cell_identity(sheet_of(p), p.row, p.col);
  }

  void fail(ErrorKind kind, std::uint64_t number = 0) { error_ = FormulaParseError{kind, number, {}}; }

  void add_range(const RangeRef& range) {
    if (range.range_type == RangeType::CellRange) {
      add(identity_ref::Range{cell_id(range.start), cell_id(range.end), range.abs_start.row, range.abs_start.col,
                              range.abs_end.row, range.abs_end.col});
      return;
    }
    const auto* start = std::get_if<Positional>(&range.start);
    const auto* end = std::get_if<Positional>(&range.end);
    if (!start || !end) return fail(ErrorKind::InvalidReference);
    const std::optional<SheetId> sheet = line_sheet(*start);
    if (range.range_type == RangeType::ColumnRange) {
      const auto first = lookup_.column_identity(sheet_of(*start), start->col);
      if (!first) return fail(ErrorKind::ColumnOutOfRange, start->col);
      const auto last = lookup_.column_identity(sheet_of(*end), end->col);
      if (!last) return fail(ErrorKind::ColumnOutOfRange, end->col);
      if (start->col == end->col) return add(identity_ref::FullCol{*first, range.abs_start.col, sheet});
      return add(identity_ref::ColRange{*first, *last, range.abs_start.col, range.abs_end.col, sheet});
    }
    const auto first = lookup_.row_identity(sheet_of(*start), start->row);
    if (!first) return fail(ErrorKind::RowOutOfRange, start->row);
    const auto last = lookup_.row_identity(sheet_of(*end), end->row);
    if (!last) return fail(ErrorKind::RowOutOfRange, end->row);
    if (start->row == end->row) return add(identity_ref::FullRow{*first, range.abs_start.row, sheet});
    add(identity_ref::RowRange{*first, *last, range.abs_start.row, range.abs_end.row, sheet});
  }

  const IdentityLookup& lookup_;
  std::vector<IdentityFormulaRef>& refs_;
  std::vector<SheetId> sheets_;  // the formula's own sheet first
  std::vector<std::size_t> placeholders_;
  std::optional<FormulaParseError> error_;
};

// Renders one stored reference in A1 terms.
class RefRenderer {
 public:
  RefRenderer(std::string& out, const PositionLookup& lookup, bool always_prefix)
      : out_(out), lookup_(lookup), home_(lookup.current_sheet()), always_prefix_(always_prefix) {}

  void operator()(const identity_ref::Cell& ref) {
    const auto at = lookup_.cell_address(ref.id);
    if (!at) return missing();
    prefix(at->sheet);
    corner(*at, ref.row_absolute, ref.col_absolute);
  }
  void operator()(const identity_ref::Range& ref) {
    const auto start = lookup_.cell_address(ref.start_id);
    const auto end = lookup_.cell_address(ref.end_id);
    if (!start || !end) return missing();
    prefix(start->sheet);
    corner(*start, ref.start_row_absolute, ref.start_col_absolute);
    out_ += ':';
    corner(*end, ref.end_row_absolute, ref.end_col_absolute);
  }
  void operator()(const identity_ref::FullRow& ref) {
    rows(ref.sheet_id, ref.row_id, ref.row_id, ref.absolute, ref.absolute);
  }
  void operator()(const identity_ref::RowRange& ref) {
    rows(ref.sheet_id, ref.start_row_id, ref.end_row_id, ref.start_absolute, ref.end_absolute);
  }
  void operator()(const identity_ref::FullCol& ref) {
    columns(ref.sheet_id, ref.col_id, ref.col_id, ref.absolute, ref.absolute);
  }
  void operator()(const identity_ref::ColRange& ref) {
    columns(ref.sheet_id, ref.start_col_id, ref.end_col_id, ref.start_absolute, ref.end_absolute);
  }

  void missing() { out_ += "#REF!"; }

 private:
  void prefix(SheetId sheet) {
    if (always_prefix_ || sheet != home_) write_sheet_prefix(out_, lookup_, sheet);
  }
  void corner(const CellAddress& at, bool row_absolute, bool col_absolute) {
    if (col_absolute) out_ += '$';
    cell::col_to_letter(at.col, out_);
    if (row_absolute) out_ += '$';
    fmt::format_to(std::back_inserter(out_), "{}", std::uint64_t(at.row) + 1);
  }
  // The prefix of a whole row or column on another sheet; false when that sheet is gone.
  bool line_prefix(const std::optional<SheetId>& sheet) {
    if (!sheet) return true;
    const auto name = lookup_.sheet_name(*sheet);
    if (!name) return false;
    if (always_prefix_ || *sheet != home_) write_quoted_sheet_prefix(out_, *name);
    return true;
  }
  void rows(const std::optional<SheetId>& sheet, LineId first, LineId last, bool first_absolute, bool last_absolute) {
    const auto start = lookup_.row_index(first);
    const auto end = lookup_.row_index(last);
    if (!start || !end || !line_prefix(sheet)) return missing();
    fmt::format_to(std::back_inserter(out_), "{}{}:{}{}", first_absolute ? "$" : "", std::uint64_t(*start) + 1,
                   last_absolute ? "$" : "", std::uint64_t(*end) + 1);
  }
  void columns(const std::optional<SheetId>& sheet, LineId first, LineId last, bool first_absolute,
               bool last_absolute) {
    const auto start = lookup_.column_index(first);
    const auto end = lookup_.column_index(last);
    if (!start || !end || !line_prefix(sheet)) return missing();
    if (first_absolute) out_ += '$';
    cell::col_to_letter(*start, out_);
    out_ += ':';
    if (last_absolute) out_ += '$';
    cell::col_to_letter(*end, out_);
  }

  std::string& out_;
  const PositionLookup& lookup_;
  SheetId home_;
  bool always_prefix_;
};

// The index of a "{digits}" placeholder at `at`, and where it ends.
std::optional<std::pair<std::uint64_t, std::size_t>> placeholder_at(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '{') return std::nullopt;
  const std::size_t close = text.find_first_not_of("0123456789", at + 1);
  if (close == at + 1 || close == std::string_view::npos || text[close] != '}') return std::nullopt;
  std::uint64_t index = 0;
  const auto [end, ec] = std::from_chars(text.data() + at + 1, text.data() + close, index);
  if (ec != std::errc()) return std::nullopt;
  return std::pair{index, close + 1};
}

// Doubles the "{" of the formula's own text wherever, from `from` on, it
// reads as a placeholder; `placeholders` are where the real ones start.
void escape_literal_placeholders(std::string& text, std::size_t from, const std::vector<std::size_t>& placeholders) {
  std::string escaped;
  std::size_t copied = from;
  bool any = false;
  auto next = placeholders.begin();
  for (std::size_t i = text.find('{', from); i != std::string::npos; i = text.find('{', i + 1)) {
    if (next != placeholders.end() && *next == i) {
      ++next;
      continue;
    }
    if (!placeholder_at(text, i)) continue;
    escaped.append(text, copied, i - copied);
    escaped += '{';
    copied = i;
    any = true;
  }
  if (!any) return;
  escaped.append(text, copied);
  text.replace(from, std::string::npos, escaped);
}

}  // namespace

std::expected<void, FormulaParseFailure> write_identity_template(const ASTNode& tree, const IdentityLookup& lookup,
                                                                 SheetId sheet, std::string& template_text,
                                                                 std::vector<IdentityFormulaRef>& refs) {
  const std::size_t from = template_text.size();
  TemplateSyntax syntax(template_text, lookup, sheet, refs);
  walk_text(tree, syntax);
  if (syntax.error()) return std::unexpected(FormulaParseFailure{*syntax.error(), Span{0, 0}});
  escape_literal_placeholders(template_text, from, syntax.placeholders());
  return {};
}

FormulaFlags scan_formula_flags(const ASTNode& tree) {
  FormulaFlags flags;
  std::vector<const ASTNode*> pending{&tree};
  while (!pending.empty()) {
    const ASTNode* node = pending.back();
    pending.pop_back();
    if (const auto* function = node->as<node::Function>()) {
      flags.is_dynamic_array = flags.is_dynamic_array || listed(function->name.text(), dynamic_array_functions);
      flags.is_volatile = flags.is_volatile || listed(function->name.text(), volatile_functions);
    }
    collect_children(*node, pending);
  }
  return flags;
}

void write_sheet_prefix(std::string& out, const PositionLookup& lookup, SheetId sheet) {
  if (const auto name = lookup.sheet_name(sheet)) write_quoted_sheet_prefix(out, *name);
}

std::string format_ref_a1(const IdentityFormula& formula, const PositionLookup& lookup, bool always_prefix) {
  const std::string_view text = formula.template_text;
  std::string out = "=";
  out.reserve(text.size() + 8);
  RefRenderer render(out, lookup, always_prefix);
  std::size_t i = 0;
  while (i < text.size()) {
    const auto placeholder = placeholder_at(text, i);
    if (!placeholder) {
      // "{{N}" is the formula's own text "{N}".
      if (const auto literal = text[i] == '{' ? placeholder_at(text, i + 1) : std::nullopt) {
        out.append(text, i + 1, literal->second - (i + 1));
        i = literal->second;
        continue;
      }
      out += text[i++];
      continue;
    }
    const auto [index, end] = *placeholder;
    if (index < formula.refs.size()) {
      std::visit(render, formula.refs[index]);
    } else {
      render.missing();
    }
    i = end;
  }
  return out;
}

std::expected<IdentityFormula, FormulaParseFailure> parse_formula_normalized(std::string_view text,
                                                                            const IdentityLookup& lookup,
                                                                            SheetId sheet) {
  auto parsed = parse_formula(text);
  if (!parsed) return std::unexpected(std::move(parsed.error()));
  IdentityFormula formula;
  auto written = write_identity_template(parsed->expr, lookup, sheet, formula.template_text, formula.refs);
  if (!written) return std::unexpected(std::move(written.error()));
  const FormulaFlags flags = scan_formula_flags(parsed->expr);
  formula.is_dynamic_array = flags.is_dynamic_array;
  formula.is_volatile = flags.is_volatile;
  return formula;
}

}  // namespace zem::parser
