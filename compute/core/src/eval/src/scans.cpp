#include "compute/core/src/eval/src/scans.hpp"

#include <algorithm>
#include <array>

#include "compute/core/src/eval/src/engine/names.hpp"
#include "platform/base/src/ascii.hpp"

namespace zem::core::eval {

namespace {

constexpr std::array<std::string_view, 6> kVolatile = {"NOW", "RAND", "TODAY", "OFFSET", "INDIRECT", "RANDBETWEEN"};

// Names in any letter case; compared in place, as every call of every formula asks.
bool is_volatile_name(std::string_view name) {
  return std::ranges::any_of(kVolatile, [&](std::string_view v) { return text::equals_ignoring_ascii_case(name, v); });
}

// Whether `test` holds for every node of the subtree, visited in pre-order
// up to the first that fails.
template <class Test>
bool all_nodes(const ASTNode& root, Test&& test) {
  // Every call of a formula's functions walks its subtree: the lists are kept
  // per thread so that a walk allocates nothing. No test walks again.
  thread_local std::vector<const ASTNode*> stack;
  thread_local std::vector<const ASTNode*> children;
  stack.assign(1, &root);
  while (!stack.empty()) {
    const ASTNode* n = stack.back();
    stack.pop_back();
    if (!test(*n)) return false;
    children.clear();
    collect_children(*n, children);
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }
  return true;
}

}  // namespace

bool is_stable_call(const ASTNode& node) {
  switch (node.kind()) {
    case ASTNode::Kind::Number:
    case ASTNode::Kind::Text:
    case ASTNode::Kind::Boolean:
    case ASTNode::Kind::Error:
    case ASTNode::Kind::CellReference:
    case ASTNode::Kind::Range:
    case ASTNode::Kind::StructuredRef:
    case ASTNode::Kind::Omitted:
      return false;
    default:
      break;
  }
  return all_nodes(node, [](const ASTNode& n) {
    if (n.kind() == ASTNode::Kind::Identifier || n.kind() == ASTNode::Kind::UnresolvedSheetRef) return false;
    if (const auto* f = n.as<parser::node::Function>()) {
      std::string_view name = f->name.text();
      if (is_volatile_name(name)) return false;
      const bool position = text::equals_ignoring_ascii_case(name, "ROW") || text::equals_ignoring_ascii_case(name, "COLUMN");
      if (position && f->args.empty()) return false;
    }
    return true;
  });
}

bool is_invariant_subtree(const ASTNode& node, std::span<const std::string> params) {
  return all_nodes(node, [&](const ASTNode& n) {
    if (n.kind() == ASTNode::Kind::Identifier) return false;
    if (const auto* c = n.as<parser::CellRefNode>()) {
      std::string name = reference_binding_name(c->reference);
      return std::ranges::none_of(params, [&](const std::string& p) { return text::equals_ignoring_ascii_case(p, name); });
    }
    if (const auto* f = n.as<parser::node::Function>()) return !is_volatile_name(f->name.text());
    return true;
  });
}

void collect_invariant_nodes(const ASTNode& body, std::span<const std::string> params,
                             FlatSet<const ASTNode*>& out) {
  std::vector<const ASTNode*> stack{&body};
  std::vector<const ASTNode*> children;
  while (!stack.empty()) {
    const ASTNode* n = stack.back();
    stack.pop_back();
    if (is_invariant_subtree(*n, params)) {
      out.insert(n);
      continue;
    }
    children.clear();
    collect_children(*n, children);
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.push_back(*c);
  }
}

}  // namespace zem::core::eval
