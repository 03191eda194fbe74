#pragma once

// Evaluation over the workbook as the mirror stores it, with the caches a
// recalculation level shares between its workers.

#include "compute/core/src/eval/src/context/traits.hpp"
#include "compute/core/src/eval/src/lookup/index.hpp"
#include "platform/base/src/sharded_map.hpp"

namespace zem::core::eval {

// Rectangles materialised for one recalculation level: those its owner put
// in before the level, read without locks, and those its evaluations add.
class RangeCache {
 public:
  // Filled by the owner before evaluations start; only read while they run.
  FlatMap<RangeKey, SharedArray> prefilled;

  // The rectangle's array, materialised with no lock held when neither map
  // has it; two threads missing at once both build it and the last one stays.
  SharedArray get(const mirror::DocMirror& mirror, const RangeKey& key);
  // Drops the entries the evaluations added whose rectangle the predicate names.
  template <class Pred>
  void drop_added(Pred&& pred) {
    shared_.erase_if(pred);
  }

 private:
  ShardedMap<RangeKey, SharedArray, FlatHash<RangeKey>> shared_;
};

class MirrorContext final : public EvalDataAccess {
 public:
  MirrorContext(EvalHead head, LookupIndexCache* lookup_index = nullptr, RangeCache* ranges = nullptr)
      : EvalDataAccess(head), lookup_index_(lookup_index), ranges_(ranges) {}

  // A sheet or identity the mirror does not know reads as #REF!.
  CellValue get_cell_value(const RefTarget& target) override;
  const CellValue* peek_cell_value(const RefTarget& target) override;
  CellValue get_cell_value_by_id(CellId cell) override;
  // A spilled anchor's stored array, whole.
  std::optional<CellValue> get_anchor_value(CellId anchor) override;
  RangeResult get_range_values(const RefTarget& start, const RefTarget& end, RangeType type) override;
  LookupIndexCache* lookup_index_cache() override { return lookup_index_; }
  bool reads_stored_columns() const override { return true; }

 private:
  LookupIndexCache* lookup_index_;
  RangeCache* ranges_;
};

}  // namespace zem::core::eval
