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

namespace {

template <class Map>
void append_char_mapped(std::u32string& out, char32_t c, Map map) {
  icu::UnicodeString text{static_cast<UChar32>(c)};
  map(text);
  for (std::int32_t i = 0; i < text.length();) {
    const UChar32 mapped = text.char32At(i);
    out.push_back(char32_t(mapped));
    i += U16_LENGTH(mapped);
  }
}

}  // namespace

void append_char_lower(std::u32string& out, char32_t c) {
  append_char_mapped(out, c, [](icu::UnicodeString& t) { t.toLower(icu::Locale::getRoot()); });
}

void append_char_upper(std::u32string& out, char32_t c) {
  append_char_mapped(out, c, [](icu::UnicodeString& t) { t.toUpper(icu::Locale::getRoot()); });
}

bool is_alphabetic(char32_t c) { return u_hasBinaryProperty(UChar32(c), UCHAR_ALPHABETIC) != 0; }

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

namespace {

// ASCII text takes a byte loop; any other goes through the full mapping.
template <char From, char To, class Map>
std::string map_case(std::string_view utf8, Map map) {
  std::string out(utf8);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      icu::UnicodeString text = from_utf8(utf8);
      map(text);
      return to_utf8(text);
    }
    if (c >= From && c <= From + 25) c = char(c - From + To);
  }
  return out;
}

}  // namespace

std::string lower(std::string_view utf8) {
  return map_case<'A', 'a'>(utf8, [](icu::UnicodeString& t) { t.toLower(icu::Locale::getRoot()); });
}

std::string upper(std::string_view utf8) {
  return map_case<'a', 'A'>(utf8, [](icu::UnicodeString& t) { t.toUpper(icu::Locale::getRoot()); });
}

}  // namespace zem::unicode
