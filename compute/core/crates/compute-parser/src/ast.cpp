#include "compute/core/crates/compute-parser/src/ast.hpp"

#include <concepts>
#include <type_traits>
#include <utility>

namespace zem::parser {
namespace {

template <class P, class... Ts>
constexpr bool is_one_of = (std::is_same_v<P, Ts> || ...);

template <class P>
constexpr bool is_leaf = !is_one_of<P, node::SheetRef, node::UnresolvedSheetRef, node::BinaryOp, node::UnaryOp,
                                    node::Function, node::Paren, node::Array, node::CallExpression, node::RangeOp,
                                    node::Union>;

// Calls f on every child slot of the node, left to right.
template <class Node, class F>
void visit_slots(Node& n, F&& f) {
  std::visit(
      [&](auto& p) {
        using P = std::decay_t<decltype(p)>;
        if constexpr (is_one_of<P, node::SheetRef, node::UnresolvedSheetRef, node::Paren>) {
          f(p.inner);
        } else if constexpr (std::is_same_v<P, node::BinaryOp>) {
          f(p.left);
          f(p.right);
        } else if constexpr (std::is_same_v<P, node::UnaryOp>) {
          f(p.operand);
        } else if constexpr (std::is_same_v<P, node::Function>) {
          for (auto& arg : p.args) f(arg);
        } else if constexpr (std::is_same_v<P, node::Array>) {
          for (auto& row : p.rows) {
            for (auto& element : row) f(element);
          }
        } else if constexpr (std::is_same_v<P, node::CallExpression>) {
          f(p.callee);
          for (auto& arg : p.args) f(arg);
        } else if constexpr (std::is_same_v<P, node::RangeOp>) {
          f(p.start);
          f(p.end);
        } else if constexpr (std::is_same_v<P, node::Union>) {
          for (auto& range : p.ranges) f(range);
        }
      },
      n.v);
}

// The node's own fields, with empty child slots of the same shape.
ASTNode::Variant shallow_payload(const ASTNode& n) {
  return std::visit(
      [](const auto& p) -> ASTNode::Variant {
        using P = std::decay_t<decltype(p)>;
        if constexpr (is_leaf<P>) {
          return p;
        } else if constexpr (std::is_same_v<P, node::SheetRef>) {
          return node::SheetRef{p.sheet, nullptr};
        } else if constexpr (std::is_same_v<P, node::UnresolvedSheetRef>) {
          return node::UnresolvedSheetRef{p.sheet_name, nullptr};
        } else if constexpr (std::is_same_v<P, node::BinaryOp>) {
          return node::BinaryOp{p.op, nullptr, nullptr};
        } else if constexpr (std::is_same_v<P, node::UnaryOp>) {
          return node::UnaryOp{p.op, nullptr};
        } else if constexpr (std::is_same_v<P, node::Function>) {
          return node::Function{p.name, NodeList(p.args.size())};
        } else if constexpr (std::is_same_v<P, node::Paren>) {
          return node::Paren{nullptr};
        } else if constexpr (std::is_same_v<P, node::Array>) {
          node::Array array;
          array.rows.reserve(p.rows.size());
          for (const auto& row : p.rows) array.rows.emplace_back(row.size());
          return array;
        } else if constexpr (std::is_same_v<P, node::CallExpression>) {
          return node::CallExpression{nullptr, NodeList(p.args.size())};
        } else if constexpr (std::is_same_v<P, node::RangeOp>) {
          return node::RangeOp{nullptr, nullptr};
        } else {
          static_assert(std::is_same_v<P, node::Union>);
          return node::Union{NodeList(p.ranges.size())};
        }
      },
      n.v);
}

bool same_row_shapes(const node::Array& a, const node::Array& b) {
  if (a.rows.size() != b.rows.size()) return false;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    if (a.rows[i].size() != b.rows[i].size()) return false;
  }
  return true;
}

// Equal own fields and equal child shapes; the children are compared apart.
bool shallow_equal(const ASTNode& a, const ASTNode& b) {
  if (a.v.index() != b.v.index()) return false;
  return std::visit(
      [&](const auto& p) {
        using P = std::decay_t<decltype(p)>;
        const P& q = std::get<P>(b.v);
        if constexpr (is_leaf<P>) {
          return p == q;
        } else if constexpr (std::is_same_v<P, node::SheetRef>) {
          return p.sheet == q.sheet;
        } else if constexpr (std::is_same_v<P, node::UnresolvedSheetRef>) {
          return p.sheet_name == q.sheet_name;
        } else if constexpr (is_one_of<P, node::BinaryOp, node::UnaryOp>) {
          return p.op == q.op;
        } else if constexpr (std::is_same_v<P, node::Function>) {
          return p.name == q.name && p.args.size() == q.args.size();
        } else if constexpr (std::is_same_v<P, node::Array>) {
          return same_row_shapes(p, q);
        } else if constexpr (std::is_same_v<P, node::CallExpression>) {
          return p.args.size() == q.args.size();
        } else if constexpr (std::is_same_v<P, node::Union>) {
          return p.ranges.size() == q.ranges.size();
        } else {
          return true;
        }
      },
      a.v);
}

template <class Node, class Slot>
void collect_slots(Node& n, std::vector<Slot*>& out) {
  visit_slots(n, [&](auto& slot) { out.push_back(&slot); });
}

}  // namespace

void collect_children(const ASTNode& node, std::vector<const ASTNode*>& out) {
  visit_slots(node, [&](const NodePtr& child) {
    if (child) out.push_back(child.get());
  });
}

ASTNode::ASTNode(const ASTNode& other) : v(shallow_payload(other)) {
  std::vector<std::pair<const ASTNode*, ASTNode*>> pending{{&other, this}};
  std::vector<const NodePtr*> from;
  std::vector<NodePtr*> to;
  while (!pending.empty()) {
    auto [source, target] = pending.back();
    pending.pop_back();
    from.clear();
    to.clear();
    collect_slots(*source, from);
    collect_slots(*target, to);
    for (std::size_t i = 0; i < from.size(); ++i) {
      if (!*from[i]) continue;
      *to[i] = std::make_unique<ASTNode>(shallow_payload(**from[i]));
      pending.emplace_back(from[i]->get(), to[i]->get());
    }
  }
}

ASTNode::ASTNode(ASTNode&& other) noexcept : v(std::move(other.v)) { other.v.emplace<node::Omitted>(); }

ASTNode& ASTNode::operator=(const ASTNode& other) {
  if (this != &other) *this = ASTNode(other);
  return *this;
}

ASTNode& ASTNode::operator=(ASTNode&& other) noexcept {
  ASTNode old(std::move(*this));
  v = std::move(other.v);
  return *this;
}

namespace {

// Nodes waiting to be dropped, owned here: a few kept in place, more on the
// heap, so that dropping a typical formula allocates nothing.
class DropStack {
 public:
  DropStack() = default;
  DropStack(const DropStack&) = delete;
  DropStack& operator=(const DropStack&) = delete;
  ~DropStack() {
    while (!empty()) pop();
  }

  void push(NodePtr node) {
    if (inline_count_ < kInline) {
      inline_[inline_count_++] = node.release();
    } else {
      spilled_.push_back(node.get());
      static_cast<void>(node.release());
    }
  }
  bool empty() const { return inline_count_ == 0 && spilled_.empty(); }
  NodePtr pop() {
    if (!spilled_.empty()) {
      NodePtr node(spilled_.back());
      spilled_.pop_back();
      return node;
    }
    return NodePtr(inline_[--inline_count_]);
  }

 private:
  static constexpr std::size_t kInline = 16;
  ASTNode* inline_[kInline];
  std::size_t inline_count_ = 0;
  std::vector<ASTNode*> spilled_;
};

// Set while this thread drops a tree: the nodes it drops have had their inner
// children detached already, so their own destructors have nothing to do.
thread_local bool dropping_tree = false;

}  // namespace

void ASTNode::drop_children() noexcept {
  if (dropping_tree) return;
  // Children that have children of their own are detached and dropped one by
  // one, so that dropping a deep tree never recurses; the others drop here.
  dropping_tree = true;
  DropStack pending;
  const auto take = [&](NodePtr& child) {
    if (child && has_children(child->kind())) pending.push(std::move(child));
  };
  visit_slots(*this, take);
  while (!pending.empty()) {
    NodePtr next = pending.pop();
    visit_slots(*next, take);
  }
  dropping_tree = false;
}

bool operator==(const ASTNode& a, const ASTNode& b) {
  std::vector<std::pair<const ASTNode*, const ASTNode*>> pending{{&a, &b}};
  std::vector<const NodePtr*> left;
  std::vector<const NodePtr*> right;
  while (!pending.empty()) {
    auto [x, y] = pending.back();
    pending.pop_back();
    if (!shallow_equal(*x, *y)) return false;
    left.clear();
    right.clear();
    collect_slots(*x, left);
    collect_slots(*y, right);
    for (std::size_t i = 0; i < left.size(); ++i) {
      if (bool(*left[i]) != bool(*right[i])) return false;
      if (*left[i]) pending.emplace_back(left[i]->get(), right[i]->get());
    }
  }
  return true;
}

bool ASTNode::is_reference_valued() const {
  switch (kind()) {
    case Kind::CellReference:
    case Kind::Range:
    case Kind::SheetRef:
    case Kind::UnresolvedSheetRef:
    case Kind::RangeOp:
    case Kind::Union:
      return true;
    case Kind::BinaryOp:
      return std::get<node::BinaryOp>(v).op == BinaryOperator::Intersect;
    default:
      return false;
  }
}

}  // namespace zem::parser
