#include "platform/ydoc/src/value_pool.hpp"

#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace zem::ydoc::detail {

uint64_t ValuePool::store_text(std::string_view text) {
  if (text.empty()) return 0;
  char* at;
  uint64_t position;
  if (text.size() > kBlockBytes / 4) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(text.size()));
    at = blocks_.back().get();
    position = uint64_t(blocks_.size() - 1) << kOffsetBits;
  } else {
    if (current_used_ + text.size() > kBlockBytes) {
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
      current_ = blocks_.size() - 1;
      current_used_ = 0;
    }
    at = blocks_[current_].get() + current_used_;
    position = uint64_t(current_) << kOffsetBits | current_used_;
    current_used_ += text.size();
  }
  std::memcpy(at, text.data(), text.size());
  return position;
}

std::string_view ValuePool::text_at(uint64_t position, uint32_t length) const {
  if (length == 0) return {};
  return {blocks_[position >> kOffsetBits].get() + (position & ((uint64_t(1) << kOffsetBits) - 1)), length};
}

void ValuePool::push_back(Any value) {
  Slot slot;
  auto keep_whole = [&] {
    slot.tag = Tag::Other;
    slot.payload = others_.size();
    others_.push_back(std::move(value));
  };
  std::visit(
      [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Undefined>) {
          slot.tag = Tag::Undefined;
        } else if constexpr (std::is_same_v<T, Null>) {
          slot.tag = Tag::Null;
        } else if constexpr (std::is_same_v<T, bool>) {
          slot.tag = v ? Tag::True : Tag::False;
        } else if constexpr (std::is_same_v<T, double>) {
          slot.tag = Tag::Number;
          std::memcpy(&slot.payload, &v, sizeof v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          if (v.size() > UINT32_MAX) return keep_whole();
          slot.tag = Tag::String;
          slot.length = static_cast<uint32_t>(v.size());
          slot.payload = store_text(v);
        } else {
          keep_whole();
        }
      },
      value.value);
  slots_.push_back(slot);
}

Any ValuePool::operator[](size_t i) const {
  const Slot& slot = slots_[i];
  switch (slot.tag) {
    case Tag::Undefined: return Undefined{};
    case Tag::Null: return Null{};
    case Tag::False: return false;
    case Tag::True: return true;
    case Tag::Number: {
      double number;
      std::memcpy(&number, &slot.payload, sizeof number);
      return number;
    }
    case Tag::String: return std::string(text_at(slot.payload, slot.length));
    case Tag::Other: return others_[slot.payload];
  }
  return Undefined{};
}

}  // namespace zem::ydoc::detail
