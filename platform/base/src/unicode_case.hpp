#pragma once

#include <string>
#include <string_view>

namespace zem::unicode {

// Canonical composition (NFC) of UTF-8 text, then the full lower-case mapping
// of the root locale (final sigma included). Ill-formed UTF-8 sequences are
// read as U+FFFD.
std::string nfc_lower(std::string_view utf8);

// The full lower-case and upper-case mappings of the root locale, applied to
// the whole text (one character may become several; final sigma included).
// Ill-formed UTF-8 sequences are read as U+FFFD; ASCII text takes a byte loop.
std::string lower(std::string_view utf8);
std::string upper(std::string_view utf8);

// The lower-case mapping of one character taken on its own (one to three
// characters), appended to `out`.
void append_char_lower(std::u32string& out, char32_t c);

// The upper-case mapping of one character taken on its own, appended to `out`.
void append_char_upper(std::u32string& out, char32_t c);

// The Alphabetic property.
bool is_alphabetic(char32_t c);

// The characters of UTF-8 text; ill-formed sequences read as U+FFFD.
std::u32string code_points(std::string_view utf8);

inline bool is_ascii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace zem::unicode
