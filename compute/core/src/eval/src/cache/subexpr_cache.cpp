#include "compute/core/src/eval/src/cache/subexpr_cache.hpp"

#include <atomic>
#include <bit>
#include <string_view>

namespace zem::core::eval {

namespace {

class WordHasher {
 public:
  void word(std::uint64_t w) { h_ = (h_ + w) * 0xf1357aea2e62a9c5ull; }
  void bytes(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); i += 8) {
      std::uint64_t w = 0;
      for (std::size_t k = 0; k < 8 && i + k < s.size(); ++k) w |= std::uint64_t(std::uint8_t(s[i + k])) << (8 * k);
      word(w);
    }
    word(0xFF);
  }
  template <class Tag>
  void id(cell::Id128<Tag> v) {
    word(v.low());
    word(v.high());
  }
  void target(const RefTarget& t) {
    word(t.index());
    if (const auto* p = std::get_if<parser::Positional>(&t)) {
      id(p->sheet);
      word(p->row);
      word(p->col);
    } else {
      id(std::get<parser::Resolved>(t).id);
    }
  }
  std::uint64_t finish() const { return std::rotl(h_, 26); }

 private:
  std::uint64_t h_ = 0;
};

void hash_fields(const ASTNode& node, WordHasher& h) {
  using namespace parser::node;
  h.word(std::uint64_t(node.kind()));
  if (const auto* n = node.as<Number>()) h.word(std::bit_cast<std::uint64_t>(n->value));
  if (const auto* t = node.as<Text>()) h.bytes(t->value);
  if (const auto* b = node.as<Boolean>()) h.word(b->value);
  if (const auto* e = node.as<Error>()) h.word(std::uint64_t(e->kind));
  if (const auto* c = node.as<parser::CellRefNode>()) {
    h.target(c->reference);
    h.word(c->abs_row), h.word(c->abs_col);
  }
  if (const auto* r = node.as<parser::RangeRef>()) {
    h.target(r->start), h.target(r->end);
    h.word(r->abs_start.row), h.word(r->abs_start.col), h.word(r->abs_end.row), h.word(r->abs_end.col);
    h.word(std::uint64_t(r->range_type));
  }
  if (const auto* s = node.as<SheetRef>()) h.id(s->sheet);
  if (const auto* s = node.as<UnresolvedSheetRef>()) h.bytes(s->sheet_name);
  if (const auto* s = node.as<parser::StructuredRef>()) {
    h.bytes(s->table_name);
    h.word(s->specifiers.size());
    for (const parser::StructuredSpecifier& item : s->specifiers) {
      h.word(item.index());
      if (const auto* c = std::get_if<parser::table_part::Column>(&item)) h.bytes(c->name);
      if (const auto* c = std::get_if<parser::table_part::ColumnRange>(&item)) h.bytes(c->start), h.bytes(c->end);
      if (const auto* c = std::get_if<parser::SpecialItem>(&item)) h.word(std::uint64_t(*c));
    }
  }
  if (const auto* b = node.as<BinaryOp>()) h.word(std::uint64_t(b->op));
  if (const auto* u = node.as<UnaryOp>()) h.word(std::uint64_t(u->op));
  if (const auto* f = node.as<Function>()) h.bytes(f->name.text()), h.word(f->args.size());
  if (const auto* i = node.as<Identifier>()) h.bytes(i->name);
  if (const auto* a = node.as<Array>()) {
    h.word(a->rows.size());
    for (const parser::NodeList& row : a->rows) h.word(row.size());
  }
  if (const auto* c = node.as<CallExpression>()) h.word(c->args.size());
  if (const auto* u = node.as<Union>()) h.word(u->ranges.size());
}

struct Entry {
  ASTNode node;
  CellValue value;
};

std::atomic<std::uint64_t> retirements{0};

// Entries are optional only because the table makes values before filling them.
FlatMap<std::uint64_t, std::optional<Entry>>& cache() {
  thread_local FlatMap<std::uint64_t, std::optional<Entry>> entries;
  thread_local std::uint64_t seen = 0;
  const std::uint64_t now = retirements.load(std::memory_order_acquire);
  if (seen != now) {
    entries.clear();
    seen = now;
  }
  return entries;
}

}  // namespace

std::uint64_t structural_hash(const ASTNode& root) {
  WordHasher h;
  // Kept per thread: every stable call is hashed, so a walk allocates nothing.
  thread_local std::vector<const ASTNode*> stack;
  thread_local std::vector<const ASTNode*> children;
  stack.assign(1, &root);
  while (!stack.empty()) {
    const ASTNode* n = stack.back();
    stack.pop_back();
    hash_fields(*n, h);
    children.clear();
    collect_children(*n, children);
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }
  return h.finish();
}

std::optional<CellValue> subexpr_lookup(std::uint64_t key, const ASTNode& node) {
  const auto* entry = cache().find(key);
  if (entry == nullptr || !entry->value || !(entry->value->node == node)) return std::nullopt;
  return entry->value->value;
}

void subexpr_store(std::uint64_t key, const ASTNode& node, const CellValue& array) {
  cache()[key].emplace(Entry{node, array});
}

bool subexpr_cache_empty() { return cache().empty(); }

void clear_subexpr_cache() { cache().clear(); }

void retire_subexpr_cache() { retirements.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace zem::core::eval
