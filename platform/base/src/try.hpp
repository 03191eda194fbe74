#pragma once

#include <expected>
#include <utility>

// ZEM_TRY(expr): evaluates an expression yielding std::expected; returns its
// error from the enclosing function, or yields its value.
#define ZEM_TRY(...)                                                        \
  ({                                                                        \
    auto&& zem_try_result_ = (__VA_ARGS__);                                 \
    if (!zem_try_result_) return std::unexpected(std::move(zem_try_result_).error()); \
    std::move(zem_try_result_).value();                                     \
  })
