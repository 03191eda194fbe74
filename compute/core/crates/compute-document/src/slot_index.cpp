#include "compute/core/crates/compute-document/src/slot_index.hpp"

#include <algorithm>
#include <bit>

namespace zem::doc {

void SlotIndex::reset_for(std::size_t count) {
  const std::size_t capacity = std::max<std::size_t>(16, std::bit_ceil(count + count / 3 + 1));
  slots_.assign(capacity, kEmpty);
  shift_ = 32 - unsigned(std::countr_zero(capacity));
}

void SlotIndex::clear() { std::fill(slots_.begin(), slots_.end(), kEmpty); }

void SlotIndex::erase(std::size_t hole) {
  for (std::size_t j = (hole + 1) & mask();; j = (j + 1) & mask()) {
    const Entry entry = slots_[j];
    if (entry == kEmpty) break;
    // The entry at j may fill the hole unless its home lies between them.
    if (((j - home(entry)) & mask()) >= ((j - hole) & mask())) {
      slots_[hole] = entry;
      hole = j;
    }
  }
  slots_[hole] = kEmpty;
}

}  // namespace zem::doc
