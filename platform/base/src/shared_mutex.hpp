#pragma once

// A reader-writer lock that lets a waiting writer in before readers that
// arrive after it. The standard library's lock here admits new readers while
// a writer waits, so a steady stream of overlapping reads keeps a write out
// for as long as the stream lasts. A thread must not take a read it already
// holds again: behind a waiting writer, the second read would wait forever.

#include <pthread.h>

namespace zem {

class SharedMutex {
 public:
  SharedMutex();
  SharedMutex(const SharedMutex&) = delete;
  SharedMutex& operator=(const SharedMutex&) = delete;
  ~SharedMutex();

  void lock();
  bool try_lock();
  void unlock();

  void lock_shared();
  bool try_lock_shared();
  void unlock_shared();

 private:
  pthread_rwlock_t rw_;
};

}  // namespace zem
