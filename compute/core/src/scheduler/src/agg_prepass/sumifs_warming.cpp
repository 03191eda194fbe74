#include "compute/core/src/scheduler/src/agg_prepass/sumifs_warming.hpp"

#include "platform/base/src/ascii.hpp"

namespace zem::core::scheduler {

namespace {

using parser::ASTNode;
namespace node = parser::node;

bool named(const node::Function& f, std::string_view name) {
  return text::equals_ignoring_ascii_case(f.name.text(), name);
}

std::optional<SumifsSignature> signature_of(const node::Function& f, AddressResolver& resolver) {
  const std::size_t n = f.args.size();
  auto range = [&](std::size_t i) -> std::optional<ColumnSlice> {
    return f.args[i] != nullptr ? resolve_range_arg(*f.args[i], resolver) : std::nullopt;
  };
  SumifsSignature s;
  if (named(f, "SUMIF")) {
    auto criteria = range(0);
    auto sum = n == 3 ? range(2) : criteria;
    if (!criteria || !sum) return std::nullopt;
    return SumifsSignature{*sum, {*criteria}};
  }
  auto sum = range(0);
  if (!sum) return std::nullopt;
  s.sum = *sum;
  for (std::size_t i = 1; i < n; i += 2) {
    auto criteria = range(i);
    if (!criteria) return std::nullopt;
    s.criteria.push_back(*criteria);
  }
  return s;
}

const mirror::CellValue& read_column(const void* storage, std::uint64_t row) {
  return static_cast<const mirror::PagedColumn*>(storage)->at(std::uint32_t(row));
}

}  // namespace

void collect_sumifs_signatures(const ASTNode& root, AddressResolver& resolver, std::vector<SumifsSignature>& signatures) {
  std::vector<const ASTNode*> stack{&root};
  while (!stack.empty()) {
    const ASTNode* n = stack.back();
    stack.pop_back();
    if (const auto* b = n->as<node::BinaryOp>()) {
      stack.push_back(b->right.get());
      stack.push_back(b->left.get());
    } else if (const auto* p = n->as<node::Paren>()) {
      stack.push_back(p->inner.get());
    } else if (const auto* f = n->as<node::Function>()) {
      const std::size_t args = f->args.size();
      const bool sumif = named(*f, "SUMIF") && (args == 2 || args == 3);
      const bool sumifs = named(*f, "SUMIFS") && args >= 3 && args % 2 == 1;
      if (sumif || sumifs) {
        auto s = signature_of(*f, resolver);
        if (s && std::ranges::find(signatures, *s) == signatures.end()) signatures.push_back(std::move(*s));
      } else if (named(*f, "IF")) {
        for (auto it = f->args.rbegin(); it != f->args.rend(); ++it) {
          if (*it != nullptr) stack.push_back(it->get());
        }
      } else if ((named(*f, "IFNA") || named(*f, "IFERROR")) && args >= 1 && f->args[0] != nullptr) {
        stack.push_back(f->args[0].get());
      }
    }
  }
}

void warm_sumifs_cache(const std::vector<SumifsSignature>& signatures, const SweepInputs& in) {
  for (const SumifsSignature& sig : signatures) {
    std::vector<ColumnSlice> ranges = sig.criteria;
    ranges.push_back(sig.sum);
    bool usable = true;
    std::vector<const mirror::PagedColumn*> columns;
    for (ColumnSlice& r : ranges) {
      const mirror::SheetMirror* sheet = in.mirror.sheet(r.sheet);
      if (sheet == nullptr) {
        usable = false;
        break;
      }
      if (r.end_row == UINT32_MAX) r.end_row = sheet->used_rows;
      const mirror::PagedColumn* column = in.mirror.dense_column(r.sheet, r.col);
      usable = column != nullptr && !range_has_pending_formula(in, r.sheet, r.col, r.first_row, r.end_row);
      if (!usable) break;
      columns.push_back(column);
    }
    if (!usable) continue;
    const ColumnSlice& lead = sig.criteria.front();
    std::uint64_t end = 0;
    for (const mirror::PagedColumn* c : columns) end = std::max<std::uint64_t>(end, c->size());
    if (lead.end_row != UINT32_MAX) end = std::min<std::uint64_t>(end, lead.end_row);
    const std::uint64_t first = lead.first_row;
    if (first >= end) continue;
    std::vector<fn::ValueSlice> slices;
    for (const mirror::PagedColumn* c : columns) {
      const std::uint64_t stop = std::min<std::uint64_t>(end, c->size());
      slices.push_back({c, first, stop > first ? stop - first : 0, read_column});
    }
    const fn::ValueSlice sum = slices.back();
    slices.pop_back();
    const std::vector<fn::MatchKey> keys(slices.size(), fn::MatchKey{fn::MatchKey::Empty{}});
    fn::sumifs_cached(slices, sum, end - first, keys);
  }
}

}  // namespace zem::core::scheduler
