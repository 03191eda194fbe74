#pragma once

// Keeps the document observers away from the engine's own writes for as
// long as it lives.

#include <memory>

#include "compute/core/crates/compute-document/src/observe.hpp"

namespace zem::core::store {

class OwnWrites {
 public:
  explicit OwnWrites(std::shared_ptr<doc::ObserverMute> mute) : mute_(std::move(mute)) { mute_->fetch_add(1); }
  ~OwnWrites() { mute_->fetch_sub(1); }
  OwnWrites(const OwnWrites&) = delete;
  OwnWrites& operator=(const OwnWrites&) = delete;

 private:
  std::shared_ptr<doc::ObserverMute> mute_;
};

}  // namespace zem::core::store
