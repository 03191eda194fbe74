#pragma once

#include <cstdint>
#include <utility>

#include "compute/api/dispatch/src/declaration.hpp"
#include "compute/api/dispatch/src/python_error.hpp"

namespace zem::py {

// An object's access flag: 0 free, n > 0 shared by n calls, -1 exclusive.
// Only touched with the interpreter lock held. The guard gives it back on
// every path.
class Borrow {
 public:
  static Result<Borrow> take(std::int64_t& flag, Access access) {
    if (access == Access::exclusive) {
      if (flag != 0) return raise(PyExc_RuntimeError, "Already borrowed");
      flag = -1;
    } else {
      if (flag == -1) return raise(PyExc_RuntimeError, "Already mutably borrowed");
      ++flag;
    }
    return Borrow(flag, access);
  }

  Borrow(Borrow&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)), access_(other.access_) {}
  Borrow& operator=(Borrow&&) = delete;
  ~Borrow() {
    if (!flag_) return;
    if (access_ == Access::exclusive) {
      *flag_ = 0;
    } else {
      --*flag_;
    }
  }

 private:
  Borrow(std::int64_t& flag, Access access) : flag_(&flag), access_(access) {}

  std::int64_t* flag_;
  Access access_;
};

}  // namespace zem::py
