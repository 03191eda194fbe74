#pragma once

// Per-thread cache of the array results of stable function calls, keyed by
// the call's structure, so that a call many formulas share is computed once
// per thread between clearings.

#include <cstdint>
#include <optional>

#include "compute/core/src/eval/src/context/traits.hpp"

namespace zem::core::eval {

// Equal for structurally equal subtrees wherever they occur.
std::uint64_t structural_hash(const ASTNode& node);

// The stored array of a structurally equal call, if any.
std::optional<CellValue> subexpr_lookup(std::uint64_t key, const ASTNode& node);
// Whether the calling thread's cache holds nothing, so that no lookup can hit.
bool subexpr_cache_empty();
// Keeps a copy of the call with its array result, replacing the key's entry.
void subexpr_store(std::uint64_t key, const ASTNode& node, const CellValue& array);
// Empties the calling thread's cache, keeping its room.
void clear_subexpr_cache();
// Retires the entries of every thread, each emptying its cache before its
// next use: every change of the values evaluation sees must be followed by
// this, since pool threads keep caches of their own.
void retire_subexpr_cache();

}  // namespace zem::core::eval
