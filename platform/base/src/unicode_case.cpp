#include "platform/base/src/unicode_case.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "platform/base/src/fatal_fault.hpp"

namespace zem::unicode {
namespace {

icu::UnicodeString from_utf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), std::int32_t(utf8.size())));
}

std::string to_utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string nfc_lower(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) fatal("Unicode composition data unavailable");
  icu::UnicodeString composed = nfc->normalize(from_utf8(utf8), status);
  if (U_FAILURE(status)) fatal("Unicode composition failed");
  composed.toLower(icu::Locale::getRoot());
  return to_utf8(composed);
}

std::string upper(std::string_view utf8) {
  icu::UnicodeString text = from_utf8(utf8);
  text.toUpper(icu::Locale::getRoot());
  return to_utf8(text);
}

void append_char_lower(std::u32string& out, char32_t c) {
  icu::UnicodeString text{static_cast<UChar32>(c)};
  text.toLower(icu::Locale::getRoot());
  for (std::int32_t i = 0; i < text.length();) {
    const UChar32 mapped = text.char32At(i);
    out.push_back(char32_t(mapped));
    i += U16_LENGTH(mapped);
  }
}

std::u32string code_points(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const std::int32_t length = std::int32_t(utf8.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    out.push_back(c < 0 ? char32_t(0xFFFD) : char32_t(c));
  }
  return out;
}

std::string lower(std::string_view utf8) {
  std::string out(utf8);
  bool ascii = true;
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  if (ascii) return out;
  icu::UnicodeString text = from_utf8(utf8);
  text.toLower(icu::Locale::getRoot());
  return to_utf8(text);
}

}  // namespace zem::unicode
