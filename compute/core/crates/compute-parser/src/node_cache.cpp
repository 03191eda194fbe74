#include <cstddef>
#include <new>

#include "compute/core/crates/compute-parser/src/ast.hpp"

namespace zem::parser {
namespace {

// Freed nodes of this thread, linked through their own storage. Each is a
// block of the general heap, so a node may be freed on any thread. Under the
// address sanitizer nothing is kept, so that every freed node is checked.
struct FreeNodes {
  struct Link {
    Link* next;
  };
#if defined(__SANITIZE_ADDRESS__)
  static constexpr std::size_t kLimit = 0;
#else
  static constexpr std::size_t kLimit = 4096;
#endif
  Link* head = nullptr;
  std::size_t count = 0;
  // Set once the thread has let go of its nodes; later ones go straight back.
  bool closed = false;
};

// Trivially destructible, so still usable while other thread-local objects
// holding trees are destroyed at thread exit.
thread_local FreeNodes free_nodes;

struct ReleaseAtThreadExit {
  ~ReleaseAtThreadExit() {
    free_nodes.closed = true;
    while (free_nodes.head != nullptr) {
      FreeNodes::Link* node = free_nodes.head;
      free_nodes.head = node->next;
      ::operator delete(node);
    }
    free_nodes.count = 0;
  }
};
thread_local ReleaseAtThreadExit release_at_thread_exit;

}  // namespace

void* ASTNode::operator new(std::size_t size) {
  FreeNodes& cache = free_nodes;
  if (cache.head == nullptr || size != sizeof(ASTNode)) return ::operator new(size);
  FreeNodes::Link* node = cache.head;
  cache.head = node->next;
  --cache.count;
  return node;
}

void ASTNode::operator delete(void* node) noexcept {
  if (node == nullptr) return;
  FreeNodes& cache = free_nodes;
  if (cache.closed || cache.count >= FreeNodes::kLimit) {
    ::operator delete(node);
    return;
  }
  // The first node kept makes sure the thread lets go of them at its exit.
  if (cache.head == nullptr) static_cast<void>(&release_at_thread_exit);
  cache.head = new (node) FreeNodes::Link{cache.head};
  ++cache.count;
}

}  // namespace zem::parser
