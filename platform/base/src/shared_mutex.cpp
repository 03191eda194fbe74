#include "platform/base/src/shared_mutex.hpp"

#include <system_error>

namespace zem {

namespace {

void check(int code) {
  if (code != 0) throw std::system_error(code, std::generic_category());
}

}  // namespace

SharedMutex::SharedMutex() {
  pthread_rwlockattr_t attr;
  check(pthread_rwlockattr_init(&attr));
  check(pthread_rwlockattr_setkind_np(&attr, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP));
  check(pthread_rwlock_init(&rw_, &attr));
  pthread_rwlockattr_destroy(&attr);
}

SharedMutex::~SharedMutex() { pthread_rwlock_destroy(&rw_); }

void SharedMutex::lock() { check(pthread_rwlock_wrlock(&rw_)); }
bool SharedMutex::try_lock() { return pthread_rwlock_trywrlock(&rw_) == 0; }
void SharedMutex::unlock() { pthread_rwlock_unlock(&rw_); }

void SharedMutex::lock_shared() { check(pthread_rwlock_rdlock(&rw_)); }
bool SharedMutex::try_lock_shared() { return pthread_rwlock_tryrdlock(&rw_) == 0; }
void SharedMutex::unlock_shared() { pthread_rwlock_unlock(&rw_); }

}  // namespace zem
