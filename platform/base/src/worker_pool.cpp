#include "platform/base/src/worker_pool.hpp"

#include <oneapi/tbb/global_control.h>

namespace zem {

void prepare_worker_pool() {
  // Never destroyed: detached engine threads may run parallel steps while the
  // process ends.
  static auto* control = new tbb::global_control(tbb::global_control::thread_stack_size, worker_stack_size);
  (void)control;
}

}  // namespace zem
