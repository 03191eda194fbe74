#pragma once

#include <string>
#include <string_view>

namespace zem::unicode {

// Canonical composition (NFC) of UTF-8 text, then the full lower-case mapping
// of the root locale (final sigma included). Ill-formed UTF-8 sequences are
// read as U+FFFD.
std::string nfc_lower(std::string_view utf8);

// The full upper-case mapping of the root locale ("straße" gives "STRASSE"),
// with a fast road for ASCII text. Ill-formed sequences are read as U+FFFD.
std::string upper(std::string_view utf8);

}  // namespace zem::unicode
