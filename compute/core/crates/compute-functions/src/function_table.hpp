#pragma once

#include <span>
#include <string_view>

#include "compute/core/crates/compute-functions/src/registry.hpp"

namespace zem::fn {

// A built function body under its registered name.
struct FunctionBody {
  std::string_view name;
  Evaluate evaluate;
};

// The bodies each family provides; the metadata table joins them by name.
std::span<const FunctionBody> arithmetic_bodies();
std::span<const FunctionBody> moment_bodies();
std::span<const FunctionBody> rounding_bodies();
std::span<const FunctionBody> text_conversion_bodies();
std::span<const FunctionBody> text_search_bodies();
std::span<const FunctionBody> text_extraction_bodies();
std::span<const FunctionBody> text_joining_bodies();
std::span<const FunctionBody> text_formatting_bodies();
std::span<const FunctionBody> date_construction_bodies();
std::span<const FunctionBody> date_interval_bodies();
std::span<const FunctionBody> criteria_bodies();

}  // namespace zem::fn
