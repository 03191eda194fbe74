#pragma once

// The process-wide table of library functions (those the evaluator does not
// implement itself): lookup by name, with the metadata that argument defaults,
// count checks, element-by-element application and dynamic-array
// registration act on.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"

namespace zem::fn {

using Args = std::span<const value::CellValue>;
// A function body: pure, stateless, callable from any thread.
using Evaluate = value::CellValue (*)(Args args);

// A constant substituted for an argument position written empty.
struct DefaultValue {
  enum class Kind : std::uint8_t { Number, Boolean, Error };
  Kind kind = Kind::Number;
  double number = 0;
  bool boolean = false;
  value::CellErrorKind error = value::CellErrorKind::Na;  // without message

  value::CellValue to_value() const;
};

struct ArgDefault {
  std::uint32_t position = 0;
  DefaultValue value;
  bool every_second_after = false;  // also position + 2, + 4, ...
};

// Which argument positions take one value (an array there is applied element
// by element): all, none, or the first `leading` ones.
struct ScalarPositions {
  enum class Kind : std::uint8_t { All, None, Leading };
  Kind kind = Kind::None;
  std::uint32_t leading = 0;
};

class SpreadsheetFunction {
 public:
  struct Metadata {
    std::string_view name;  // upper case, static storage
    std::uint32_t min_args = 0;
    std::optional<std::uint32_t> max_args;  // none: variadic
    bool is_volatile = false;
    bool returns_array = false;
    ScalarPositions scalar;
    std::span<const ArgDefault> defaults;  // static storage
    Evaluate evaluate = nullptr;           // none: the body is not built yet
  };

  explicit SpreadsheetFunction(const Metadata& meta) : meta_(meta) {}

  // A function whose body is not built yet answers #CALC! "{NAME}: not implemented".
  value::CellValue evaluate(Args args) const;
  std::string_view name() const { return meta_.name; }
  std::uint32_t min_args() const { return meta_.min_args; }
  std::optional<std::uint32_t> max_args() const { return meta_.max_args; }
  bool is_volatile() const { return meta_.is_volatile; }
  bool returns_array() const { return meta_.returns_array; }
  std::optional<value::CellValue> default_arg(std::uint32_t position) const;
  bool arg_is_scalar(std::uint32_t position) const;
  bool has_body() const { return meta_.evaluate != nullptr; }

 private:
  Metadata meta_;
};

enum class CriteriaArgKind : std::uint8_t { Range, Criteria, Scalar };

struct CriteriaArgSpec {
  std::string_view name;
  CriteriaArgKind kind = CriteriaArgKind::Range;
  bool optional = false;
};

struct CriteriaSignature {
  std::optional<std::uint32_t> max_args;  // none: variadic
  std::span<const CriteriaArgSpec> fixed_args;
  std::span<const CriteriaArgKind> repeating_kinds;  // cycled after the fixed ones
  std::uint32_t min_args = 0;

  // The kind of a position; none past the fixed arguments when nothing repeats.
  std::optional<CriteriaArgKind> kind_at(std::uint32_t position) const;
};

class CriteriaFunction {
 public:
  CriteriaFunction(std::string_view name, const CriteriaSignature& signature, Evaluate evaluate)
      : name_(name), signature_(signature), evaluate_(evaluate) {}

  value::CellValue evaluate(Args args) const;
  std::string_view name() const { return name_; }
  const CriteriaSignature& signature() const { return signature_; }
  bool is_volatile() const { return false; }
  bool returns_array() const { return false; }
  std::optional<value::CellValue> default_arg(std::uint32_t) const { return std::nullopt; }
  bool has_body() const { return evaluate_ != nullptr; }

 private:
  std::string_view name_;
  CriteriaSignature signature_;
  Evaluate evaluate_;
};

// One entry: the function behind one of the two interfaces.
class RegisteredFunction {
 public:
  enum class Kind : std::uint8_t { Spreadsheet, Criteria };

  explicit RegisteredFunction(const SpreadsheetFunction& f) : kind_(Kind::Spreadsheet), spreadsheet_(&f) {}
  explicit RegisteredFunction(const CriteriaFunction& f) : kind_(Kind::Criteria), criteria_(&f) {}

  Kind kind() const { return kind_; }
  const SpreadsheetFunction* spreadsheet() const { return kind_ == Kind::Spreadsheet ? spreadsheet_ : nullptr; }
  const CriteriaFunction* criteria() const { return kind_ == Kind::Criteria ? criteria_ : nullptr; }

  // The answers of either interface, the bounds of a criteria function from its signature.
  std::string_view name() const;
  std::uint32_t min_args() const;
  std::optional<std::uint32_t> max_args() const;
  bool is_volatile() const;
  bool returns_array() const;
  std::optional<value::CellValue> default_arg(std::uint32_t position) const;
  // Single-valued position: `arg_is_scalar`, or a criteria position of kind
  // Scalar (a position past the fixed ones counts when nothing repeats).
  bool takes_single_value(std::uint32_t position) const;
  value::CellValue evaluate(Args args) const;

 private:
  Kind kind_;
  union {
    const SpreadsheetFunction* spreadsheet_;
    const CriteriaFunction* criteria_;
  };
};

class FunctionRegistry {
 public:
  FunctionRegistry();
  FunctionRegistry(const FunctionRegistry&) = delete;
  FunctionRegistry& operator=(const FunctionRegistry&) = delete;

  // A later function of an existing name takes the name; the earlier stays listed.
  void register_spreadsheet_function(const SpreadsheetFunction::Metadata& meta);
  void register_criteria_function(std::string_view name, const CriteriaSignature& signature, Evaluate evaluate);

  // The name as written, then its Unicode upper-case form. The reference lives
  // as long as the registry.
  const RegisteredFunction* lookup_function(std::string_view name) const;

  std::span<const RegisteredFunction> entries() const { return entries_; }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void add(RegisteredFunction entry, std::string_view name);
  const RegisteredFunction* probe(std::string_view key) const;

  std::deque<SpreadsheetFunction> spreadsheet_functions_;
  std::deque<CriteriaFunction> criteria_functions_;
  std::vector<RegisteredFunction> entries_;
  std::unordered_map<std::string, std::uint16_t, NameHash, std::equal_to<>> index_;
};

// Built on first use (once, whichever thread comes first), read-only afterwards.
const FunctionRegistry& function_registry();
std::unique_ptr<FunctionRegistry> build_function_registry();
// Registers the 453 library functions in their fixed order.
void register_all_functions(FunctionRegistry& registry);

inline const RegisteredFunction* lookup_function(std::string_view name) {
  return function_registry().lookup_function(name);
}

}  // namespace zem::fn
