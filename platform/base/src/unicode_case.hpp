#pragma once

#include <string>
#include <string_view>

namespace zem::unicode {

// Canonical composition (NFC) of UTF-8 text, then the full lower-case mapping
// of the root locale (final sigma included). Ill-formed UTF-8 sequences are
// read as U+FFFD.
std::string nfc_lower(std::string_view utf8);

// The full lower-case mapping of the root locale (final sigma included),
// without normalisation; ASCII text takes a byte loop.
std::string lower(std::string_view utf8);

}  // namespace zem::unicode
