#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "compute/core/crates/compute-parser/src/intern.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "compute/core/crates/types/value-types/src/cell_error_kind.hpp"

// The parsed form of a formula. It keeps the shape of the source: parentheses,
// omitted arguments and "$" markers stay, so printing gives an equivalent text.
namespace zem::parser {

using cell::CellId;
using cell::SheetId;
using value::CellErrorKind;

inline constexpr std::uint32_t sheet_rows = 1048576;
inline constexpr std::uint32_t sheet_cols = 16384;

struct ASTNode;
using NodePtr = std::unique_ptr<ASTNode>;
using NodeList = std::vector<NodePtr>;

// A cell known by identity when the formula was parsed.
struct Resolved {
  CellId id;
  friend bool operator==(const Resolved&, const Resolved&) = default;
};

// A zero-based position; without a resolver or a sheet prefix the sheet is zero.
struct Positional {
  SheetId sheet;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend bool operator==(const Positional&, const Positional&) = default;
};

using RefTarget = std::variant<Resolved, Positional>;

struct AbsFlags {
  bool row = false;
  bool col = false;
  friend bool operator==(const AbsFlags&, const AbsFlags&) = default;
};

enum class RangeType : std::uint8_t { CellRange, ColumnRange, RowRange };

struct CellRefNode {
  RefTarget reference;
  bool abs_row = false;
  bool abs_col = false;
  friend bool operator==(const CellRefNode&, const CellRefNode&) = default;
};

// Corners as written: "B2:A1" keeps B2 as start.
struct RangeRef {
  RefTarget start;
  RefTarget end;
  AbsFlags abs_start;
  AbsFlags abs_end;
  RangeType range_type = RangeType::CellRange;
  friend bool operator==(const RangeRef&, const RangeRef&) = default;
};

enum class SpecialItem : std::uint8_t { All, Data, Headers, Totals, ThisRow };

// What stands between a structured reference's brackets, beside the special items.
namespace structured_item {
struct Column {
  std::string name;
  friend bool operator==(const Column&, const Column&) = default;
};
struct ColumnRange {
  std::string start;
  std::string end;
  friend bool operator==(const ColumnRange&, const ColumnRange&) = default;
};
struct ThisRow {
  friend bool operator==(ThisRow, ThisRow) = default;
};
}  // namespace structured_item

using StructuredSpecifier =
    std::variant<structured_item::Column, structured_item::ColumnRange, structured_item::ThisRow, SpecialItem>;

struct StructuredRef {
  std::string table_name;
  std::vector<StructuredSpecifier> specifiers;
  friend bool operator==(const StructuredRef&, const StructuredRef&) = default;
};

enum class BinaryOperator : std::uint8_t { Add, Sub, Mul, Div, Pow, Concat, Eq, Neq, Lt, Gt, Lte, Gte, Intersect };
enum class UnaryOperator : std::uint8_t { Plus, Minus, Percent };

// The payloads of the node variants, in the variants' order.
namespace node {
struct Number {
  double value;
  friend bool operator==(const Number&, const Number&) = default;
};
struct Text {
  std::string value;
  friend bool operator==(const Text&, const Text&) = default;
};
struct Boolean {
  bool value;
  friend bool operator==(const Boolean&, const Boolean&) = default;
};
struct Error {
  CellErrorKind kind;
  friend bool operator==(const Error&, const Error&) = default;
};
struct SheetRef {
  SheetId sheet;
  NodePtr inner;
};
struct UnresolvedSheetRef {
  std::string sheet_name;
  NodePtr inner;
};
struct BinaryOp {
  BinaryOperator op;
  NodePtr left;
  NodePtr right;
};
struct UnaryOp {
  UnaryOperator op;
  NodePtr operand;
};
struct Function {
  InternedName name;
  NodeList args;
};
struct Paren {
  NodePtr inner;
};
struct Identifier {
  std::string name;
  friend bool operator==(const Identifier&, const Identifier&) = default;
};
struct Array {
  std::vector<NodeList> rows;
};
struct CallExpression {
  NodePtr callee;
  NodeList args;
};
struct Omitted {
  friend bool operator==(Omitted, Omitted) = default;
};
struct RangeOp {
  NodePtr start;
  NodePtr end;
};
struct Union {
  NodeList ranges;
};
}  // namespace node

// Children are owned one by one; copies are deep. Copying, comparing and
// dropping never recurse, so a tree of any depth is safe to handle.
struct ASTNode {
  enum class Kind : std::uint8_t {
    Number,
    Text,
    Boolean,
    Error,
    CellReference,
    Range,
    SheetRef,
    UnresolvedSheetRef,
    StructuredRef,
    BinaryOp,
    UnaryOp,
    Function,
    Paren,
    Identifier,
    Array,
    CallExpression,
    Omitted,
    RangeOp,
    Union,
  };
  using Variant = std::variant<node::Number, node::Text, node::Boolean, node::Error, CellRefNode, RangeRef,
                               node::SheetRef, node::UnresolvedSheetRef, StructuredRef, node::BinaryOp, node::UnaryOp,
                               node::Function, node::Paren, node::Identifier, node::Array, node::CallExpression,
                               node::Omitted, node::RangeOp, node::Union>;

  Variant v;

  template <class T>
    requires(!std::same_as<T, ASTNode> && std::constructible_from<Variant, T>)
  ASTNode(T payload) : v(std::move(payload)) {}
  ASTNode(const ASTNode& other);
  // Leaves `other` an omitted argument, which drops at no cost.
  ASTNode(ASTNode&& other) noexcept;
  ASTNode& operator=(const ASTNode& other);
  ASTNode& operator=(ASTNode&&) noexcept;
  // Leaves end here; a node that owns others drops them out of line.
  ~ASTNode() {
    if (has_children(kind())) drop_children();
  }

  // Formulas make and drop nodes by the million; each thread keeps freed
  // nodes for its next ones rather than going back to the general heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* node) noexcept;

  Kind kind() const { return Kind(v.index()); }
  template <class T>
  const T* as() const {
    return std::get_if<T>(&v);
  }
  template <class T>
  T* as() {
    return std::get_if<T>(&v);
  }

  // A reference, or an operation whose value is a reference (range, union, intersection).
  bool is_reference_valued() const;

  friend bool operator==(const ASTNode& a, const ASTNode& b);

 private:
  static constexpr bool has_children(Kind kind) {
    switch (kind) {
      case Kind::SheetRef:
      case Kind::UnresolvedSheetRef:
      case Kind::BinaryOp:
      case Kind::UnaryOp:
      case Kind::Function:
      case Kind::Paren:
      case Kind::Array:
      case Kind::CallExpression:
      case Kind::RangeOp:
      case Kind::Union:
        return true;
      default:
        return false;
    }
  }
  void drop_children() noexcept;
};

template <class T>
NodePtr make_node(T payload) {
  return std::make_unique<ASTNode>(std::move(payload));
}

// Appends the node's children, left to right (array elements row by row).
void collect_children(const ASTNode& node, std::vector<const ASTNode*>& out);

}  // namespace zem::parser
