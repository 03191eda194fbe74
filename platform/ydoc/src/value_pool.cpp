#include "platform/ydoc/src/value_pool.hpp"

#include <cstring>
#include <string>
#include <utility>
#include <variant>

namespace zem::ydoc::detail {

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
          slot.payload = text_.store(v);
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
    case Tag::String: return std::string(text_.at(slot.payload, slot.length));
    case Tag::Other: return others_[slot.payload];
  }
  return Undefined{};
}

}  // namespace zem::ydoc::detail
