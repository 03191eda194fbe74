#pragma once

// A sheet's row or column identities in position order. Identities come in
// runs of consecutive numbers (a snapshot numbers its lines, the generator
// draws them in sequence), so the list holds runs: a full-size sheet costs a
// few runs, not a million entries.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "compute/core/crates/types/cell-types/src/ids.hpp"

namespace zem::doc {

using LineId = cell::u128;

class LineList {
 public:
  std::uint32_t size() const { return size_; }
  std::optional<LineId> id_at(std::uint32_t position) const;
  std::optional<std::uint32_t> position_of(LineId id) const;
  // Appends first, first + 1, ... (count of them). A repeated identity takes
  // its new position.
  void append_run(LineId first, std::uint32_t count);
  void append(LineId id) { append_run(id, 1); }
  // Appends the identities at positions [from, to) of `source`, run by run.
  void append_slice(const LineList& source, std::uint32_t from, std::uint32_t to);

 private:
  struct Run {
    LineId first = 0;
    std::uint32_t position = 0;
    std::uint32_t count = 0;
    LineId end() const { return first + count; }
  };
  void add_position_range(Run run);
  // Takes [first, first + count) out of the identity index.
  void forget_ids(LineId first, std::uint32_t count);

  std::vector<Run> runs_;  // by position
  // Disjoint identity ranges keyed by their first identity.
  std::map<LineId, Run> by_id_;
  std::uint32_t size_ = 0;
};

}  // namespace zem::doc
