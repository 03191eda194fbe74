#include "platform/json/src/list_parts.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/src/worker_pool.hpp"

namespace zem::json {

namespace {

constexpr std::size_t kPiece = std::size_t(1) << 20;

// What a piece does to nesting, for each state at its start: outside a
// string (0) or inside one (1).
struct PieceSummary {
  bool flips = false;  // an odd number of quotes that end or start strings
  int delta[2] = {0, 0};
  int lowest[2] = {0, 0};  // the lowest nesting met, relative to the start
};

// Whether the quote at `p` is escaped: an odd run of backslashes before it.
bool escaped(const char* p, const char* floor) {
  std::size_t run = 0;
  while (p != floor && *--p == '\\') ++run;
  return run % 2 == 1;
}

PieceSummary summarize(const char* begin, const char* end, const char* floor) {
  PieceSummary s;
  int depth[2] = {0, 0};
  bool inside = false;  // relative to the start: flipped by each quote
  for (const char* p = begin; p != end; ++p) {
    const char c = *p;
    if (c == '"') {
      if (!escaped(p, floor)) inside = !inside;
      continue;
    }
    const int step = (c == '[' || c == '{') ? 1 : (c == ']' || c == '}') ? -1 : 0;
    if (step == 0) continue;
    // Outside a string for a start outside when not flipped, for a start inside when flipped.
    const int state = inside ? 1 : 0;
    depth[state] += step;
    s.lowest[state] = std::min(s.lowest[state], depth[state]);
  }
  s.flips = inside;
  s.delta[0] = depth[0];
  s.delta[1] = depth[1];
  return s;
}

struct PieceStart {
  bool inside = false;
  int depth = 0;  // relative to the array's elements: 1 at their level
};

// Counts the separating commas of the array in one piece, given its start, up
// to the array's close if it lies here; notes the first comma and the close.
struct PieceCommas {
  const char* first = nullptr;
  std::size_t count = 0;
  const char* close = nullptr;
};

PieceCommas find_commas(const char* begin, const char* end, const char* floor, PieceStart start) {
  PieceCommas found;
  bool inside = start.inside;
  int depth = start.depth;
  for (const char* p = begin; p != end; ++p) {
    if (inside) {
      // Inside a string only its closing quote matters.
      p = static_cast<const char*>(std::memchr(p, '"', std::size_t(end - p)));
      if (!p) break;
      inside = escaped(p, floor);
      continue;
    }
    const char c = *p;
    if (c == '"') {
      inside = !escaped(p, floor);
      continue;
    }
    if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      if (--depth == 0) {
        found.close = p;
        return found;
      }
    } else if (c == ',' && depth == 1) {
      if (!found.first) found.first = p;
      ++found.count;
    }
  }
  return found;
}

}  // namespace

std::optional<ListParts> cut_list(const char* comma, const char* end) {
  const std::size_t waves = std::max<std::size_t>(2, worker_count() * 2);
  std::vector<PieceStart> starts{PieceStart{false, 1}};
  const char* floor = comma;
  auto piece_begin = [&](std::size_t i) { return comma + std::min<std::size_t>(i * kPiece, std::size_t(end - comma)); };
  // Summaries wave by wave until a piece holds the close.
  std::size_t closing = 0;
  for (bool closed = false; !closed;) {
    const std::size_t first = starts.size() - 1;
    if (piece_begin(first) == end) return std::nullopt;
    const std::vector<PieceSummary> wave = parallel_map(waves, 1, [&](std::size_t k) {
      return summarize(piece_begin(first + k), piece_begin(first + k + 1), floor);
    });
    for (std::size_t k = 0; k < wave.size() && !closed; ++k) {
      const PieceStart at = starts.back();
      const int state = at.inside ? 1 : 0;
      if (at.depth + wave[k].lowest[state] <= 0) {
        closed = true;
        closing = first + k;
      } else {
        starts.push_back({at.inside != wave[k].flips, at.depth + wave[k].delta[state]});
      }
    }
  }
  if (closing < 2) return std::nullopt;  // too short to be worth cutting
  const std::vector<PieceCommas> commas = parallel_map(closing + 1, 1, [&](std::size_t i) {
    return find_commas(piece_begin(i), piece_begin(i + 1), floor, starts[i]);
  });
  ListParts cut{{}, commas[closing].close};
  if (!cut.close) return std::nullopt;
  for (const PieceCommas& piece : commas) {
    if (piece.first) cut.parts.push_back({piece.first + 1, piece.count});
  }
  return cut;
}

}  // namespace zem::json
