#include "platform/ydoc/src/any.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/base/src/try.hpp"
#include "platform/ydoc/src/wire.hpp"

namespace zem::ydoc {

namespace {

// Nesting deeper than this is refused so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 200;

bool same_number(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// A canonical array index as JavaScript orders object keys: 0 .. 2^32-2, no leading zeros.
std::optional<uint64_t> array_index(const std::string& key) {
  if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
  uint64_t n = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n >= 0xffffffffULL) return std::nullopt;
  return n;
}

void write_number(WireWriter& out, double d) {
  if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= 2147483647.0) {
    out.byte(125);
    out.var_int(d);
  } else if (std::isnan(d) || static_cast<double>(static_cast<float>(d)) != d) {
    out.byte(123);
    out.float64(d);
  } else {
    out.byte(124);
    out.float32(static_cast<float>(d));
  }
}

std::expected<Any, std::string> read_any_at(WireReader& in, int depth) {
  if (depth > kMaxDepth) return std::unexpected(std::string("value nested too deeply"));
  uint8_t tag = ZEM_TRY(in.byte());
  switch (tag) {
    case 127: return Any(Undefined{});
    case 126: return Any(Null{});
    case 125: return Any(ZEM_TRY(in.var_int()));
    case 124: return Any(static_cast<double>(ZEM_TRY(in.float32())));
    case 123: return Any(ZEM_TRY(in.float64()));
    case 122: return Any(BigInt{ZEM_TRY(in.int64())});
    case 121: return Any(false);
    case 120: return Any(true);
    case 119: return Any(ZEM_TRY(in.string()));
    case 118: {
      uint64_t n = ZEM_TRY(in.var_uint());
      std::vector<std::pair<std::string, Any>> entries;
      entries.reserve(in.reservable(n));
      for (uint64_t i = 0; i < n; ++i) {
        std::string key = ZEM_TRY(in.string());
        Any value = ZEM_TRY(read_any_at(in, depth + 1));
        entries.emplace_back(std::move(key), std::move(value));
      }
      return Any(make_any_map(std::move(entries)));
    }
    case 117: {
      uint64_t n = ZEM_TRY(in.var_uint());
      AnyArray items;
      items.reserve(in.reservable(n));
      for (uint64_t i = 0; i < n; ++i) items.push_back(ZEM_TRY(read_any_at(in, depth + 1)));
      return Any(std::move(items));
    }
    case 116: return Any(Bytes{ZEM_TRY(in.bytes())});
    default: return std::unexpected("unknown value tag " + std::to_string(tag));
  }
}

}  // namespace

bool Any::operator==(const Any& other) const {
  if (value.index() != other.value.index()) return false;
  if (auto* d = std::get_if<double>(&value)) return same_number(*d, std::get<double>(other.value));
  return value == other.value;
}

AnyMap make_any_map(std::vector<std::pair<std::string, Any>> entries) {
  AnyMap out;
  out.reserve(entries.size());
  std::unordered_map<std::string, size_t> position;
  for (auto& [key, value] : entries) {
    auto [at, fresh] = position.try_emplace(key, out.size());
    if (fresh) {
      out.emplace_back(std::move(key), std::move(value));
    } else {
      out[at->second].second = std::move(value);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    auto ia = array_index(a.first), ib = array_index(b.first);
    if (ia && ib) return *ia < *ib;
    return ia.has_value() && !ib.has_value();
  });
  return out;
}

void write_any(WireWriter& out, const Any& any) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Undefined>) {
          out.byte(127);
        } else if constexpr (std::is_same_v<T, Null>) {
          out.byte(126);
        } else if constexpr (std::is_same_v<T, bool>) {
          out.byte(v ? 120 : 121);
        } else if constexpr (std::is_same_v<T, double>) {
          write_number(out, v);
        } else if constexpr (std::is_same_v<T, BigInt>) {
          out.byte(122);
          out.int64(v.value);
        } else if constexpr (std::is_same_v<T, std::string>) {
          out.byte(119);
          out.string(v);
        } else if constexpr (std::is_same_v<T, Bytes>) {
          out.byte(116);
          out.string(v.data);
        } else if constexpr (std::is_same_v<T, AnyArray>) {
          out.byte(117);
          out.var_uint(v.size());
          for (const Any& item : v) write_any(out, item);
        } else {
          out.byte(118);
          out.var_uint(v.size());
          for (const auto& [key, item] : v) {
            out.string(key);
            write_any(out, item);
          }
        }
      },
      any.value);
}

std::expected<Any, std::string> read_any(WireReader& in) { return read_any_at(in, 0); }

}  // namespace zem::ydoc
