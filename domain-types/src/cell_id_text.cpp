#include "domain-types/src/cell_id_text.hpp"

#include <cstring>
#include <ostream>
#include <utility>

namespace zem::domain {

CellIdText::CellIdText(CellIdText&& other) noexcept : tag_(std::exchange(other.tag_, 0)) {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
}

CellIdText& CellIdText::operator=(const CellIdText& other) {
  if (this != &other) {
    release();
    assign(other.view());
  }
  return *this;
}

CellIdText& CellIdText::operator=(CellIdText&& other) noexcept {
  if (this != &other) {
    release();
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    tag_ = std::exchange(other.tag_, 0);
  }
  return *this;
}

void CellIdText::assign(std::string_view text) {
  if (text.size() <= inline_capacity) {
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    tag_ = std::uint8_t(text.size());
    return;
  }
  const HeapText block{new char[text.size()], text.size()};
  std::memcpy(block.data, text.data(), text.size());
  std::memcpy(bytes_, &block, sizeof block);
  tag_ = kOnHeap;
}

void CellIdText::release() {
  if (tag_ == kOnHeap) delete[] heap().data;
  tag_ = 0;
}

std::ostream& operator<<(std::ostream& out, const CellIdText& text) { return out << text.view(); }

}  // namespace zem::domain
