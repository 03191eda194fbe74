#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zem::formats {

// Gathers a rendered text in a stack buffer and hands it to the caller's string
// in few appends: most displays are short and made of many small pieces.
class TextSink {
 public:
  explicit TextSink(std::string& out) : out_(out) {}
  ~TextSink() { flush(); }
  TextSink(const TextSink&) = delete;
  TextSink& operator=(const TextSink&) = delete;

  void put(char c) {
    if (size_ == capacity) [[unlikely]] flush();
    buffer_[size_++] = c;
  }
  void put(std::string_view text) {
    if (text.size() > capacity - size_) [[unlikely]] return put_long(text);
    // Most pieces are a few characters: no call for them.
    char* at = buffer_ + size_;
    switch (text.size()) {
      case 4: at[3] = text[3]; [[fallthrough]];
      case 3: at[2] = text[2]; [[fallthrough]];
      case 2: at[1] = text[1]; [[fallthrough]];
      case 1: at[0] = text[0]; [[fallthrough]];
      case 0: break;
      default: std::memcpy(at, text.data(), text.size());
    }
    size_ += text.size();
  }
  void put(std::size_t count, char c) {
    if (count > capacity - size_) [[unlikely]] return put_long(count, c);
    std::memset(buffer_ + size_, c, count);
    size_ += count;
  }
  // Room for `count` characters written straight after what is gathered;
  // `count` must be at most `max_reserve`.
  static constexpr std::size_t max_reserve = 64;
  char* reserve(std::size_t count) {
    if (count > capacity - size_) [[unlikely]] flush();
    char* at = buffer_ + size_;
    size_ += count;
    return at;
  }
  // The caller's string with everything gathered so far, for writers that append to it.
  std::string& flushed() {
    flush();
    return out_;
  }

 private:
  void flush() {
    out_.append(buffer_, size_);
    size_ = 0;
  }
  [[gnu::noinline]] void put_long(std::string_view text) {
    flush();
    out_.append(text);
  }
  [[gnu::noinline]] void put_long(std::size_t count, char c) {
    flush();
    out_.append(count, c);
  }

  static constexpr std::size_t capacity = 240;
  std::string& out_;
  std::size_t size_ = 0;
  char buffer_[capacity];
};

}  // namespace zem::formats
