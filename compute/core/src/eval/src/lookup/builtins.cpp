#include "compute/core/src/eval/src/engine/builtins.hpp"
#include "compute/core/src/eval/src/lookup/index_function.hpp"
#include "compute/core/src/eval/src/lookup/indirect.hpp"
#include "compute/core/src/eval/src/lookup/match.hpp"
#include "compute/core/src/eval/src/lookup/offset.hpp"
#include "compute/core/src/eval/src/lookup/table_lookup.hpp"

namespace zem::core::eval {

std::span<const BuiltinBodyEntry> lookup_builtin_bodies() {
  static constexpr BuiltinBodyEntry kBodies[] = {
      {"INDEX", eval_index},     {"MATCH", eval_match},       {"VLOOKUP", eval_vlookup},
      {"HLOOKUP", eval_hlookup}, {"OFFSET", eval_offset},     {"INDIRECT", eval_indirect},
  };
  return kBodies;
}

}  // namespace zem::core::eval
