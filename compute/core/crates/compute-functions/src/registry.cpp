#include "compute/core/crates/compute-functions/src/registry.hpp"

#include <fmt/format.h>

#include "platform/base/src/unicode_case.hpp"

namespace zem::fn {

using value::CellValue;

namespace {

CellValue not_built(std::string_view name) {
  return CellValue::error(value::CellErrorKind::Calc, fmt::format("{}: not implemented", name));
}

}  // namespace

CellValue DefaultValue::to_value() const {
  switch (kind) {
    case Kind::Number: return CellValue::number(number);
    case Kind::Boolean: return CellValue::boolean(boolean);
    case Kind::Error: return CellValue::error(error);
  }
  return CellValue::null();
}

CellValue SpreadsheetFunction::evaluate(Args args) const {
  return meta_.evaluate ? meta_.evaluate(args) : not_built(meta_.name);
}

std::optional<CellValue> SpreadsheetFunction::default_arg(std::uint32_t position) const {
  for (const ArgDefault& d : meta_.defaults) {
    const bool hit = d.every_second_after ? position >= d.position && (position - d.position) % 2 == 0
                                          : position == d.position;
    if (hit) return d.value.to_value();
  }
  return std::nullopt;
}

bool SpreadsheetFunction::arg_is_scalar(std::uint32_t position) const {
  switch (meta_.scalar.kind) {
    case ScalarPositions::Kind::All: return true;
    case ScalarPositions::Kind::None: return false;
    case ScalarPositions::Kind::Leading: return position < meta_.scalar.leading;
  }
  return false;
}

std::optional<CriteriaArgKind> CriteriaSignature::kind_at(std::uint32_t position) const {
  if (position < fixed_args.size()) return fixed_args[position].kind;
  if (repeating_kinds.empty()) return std::nullopt;
  return repeating_kinds[(position - fixed_args.size()) % repeating_kinds.size()];
}

CellValue CriteriaFunction::evaluate(Args args) const { return evaluate_ ? evaluate_(args) : not_built(name_); }

std::string_view RegisteredFunction::name() const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->name() : criteria_->name();
}

std::uint32_t RegisteredFunction::min_args() const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->min_args() : criteria_->signature().min_args;
}

std::optional<std::uint32_t> RegisteredFunction::max_args() const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->max_args() : criteria_->signature().max_args;
}

bool RegisteredFunction::is_volatile() const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->is_volatile() : criteria_->is_volatile();
}

bool RegisteredFunction::returns_array() const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->returns_array() : criteria_->returns_array();
}

std::optional<CellValue> RegisteredFunction::default_arg(std::uint32_t position) const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->default_arg(position) : criteria_->default_arg(position);
}

bool RegisteredFunction::takes_single_value(std::uint32_t position) const {
  if (kind_ == Kind::Spreadsheet) return spreadsheet_->arg_is_scalar(position);
  const std::optional<CriteriaArgKind> kind = criteria_->signature().kind_at(position);
  return !kind || *kind == CriteriaArgKind::Scalar;
}

CellValue RegisteredFunction::evaluate(Args args) const {
  return kind_ == Kind::Spreadsheet ? spreadsheet_->evaluate(args) : criteria_->evaluate(args);
}

FunctionRegistry::FunctionRegistry() {
  // Room for every registration, so building never moves the list.
  entries_.reserve(600);
}

void FunctionRegistry::add(RegisteredFunction entry, std::string_view name) {
  index_.insert_or_assign(unicode::upper(name), std::uint16_t(entries_.size()));
  entries_.push_back(entry);
}

void FunctionRegistry::register_spreadsheet_function(const SpreadsheetFunction::Metadata& meta) {
  add(RegisteredFunction(spreadsheet_functions_.emplace_back(meta)), meta.name);
}

void FunctionRegistry::register_criteria_function(std::string_view name, const CriteriaSignature& signature,
                                                  Evaluate evaluate) {
  add(RegisteredFunction(criteria_functions_.emplace_back(name, signature, evaluate)), name);
}

const RegisteredFunction* FunctionRegistry::probe(std::string_view key) const {
  auto it = index_.find(key);
  if (it == index_.end() || it->second >= entries_.size()) return nullptr;
  return &entries_[it->second];
}

const RegisteredFunction* FunctionRegistry::lookup_function(std::string_view name) const {
  if (index_.empty()) return nullptr;
  if (const RegisteredFunction* hit = probe(name)) return hit;
  return probe(unicode::upper(name));
}

std::unique_ptr<FunctionRegistry> build_function_registry() {
  auto registry = std::make_unique<FunctionRegistry>();
  register_all_functions(*registry);
  return registry;
}

const FunctionRegistry& function_registry() {
  // Never destroyed: detached engine threads may outlive static destruction.
  static const FunctionRegistry* const registry = build_function_registry().release();
  return *registry;
}

}  // namespace zem::fn
