#include "domain-types/src/cell_format_json.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/json/src/record.hpp"

namespace {

using zem::json::Codec;

// JSON carries points; the record keeps thousandths. Numbers of 1000 and more
// are taken as thousandths already.
struct FontSizeCodec {
  static std::uint32_t from_json(double number) {
    const double count = std::round(number < 1000 ? number * 1000 : number);
    if (!(count > 0)) return 0;
    if (count >= 4294967295.0) return 4294967295u;
    return std::uint32_t(count);
  }
  template <class In>
  static bool read(In& in, std::uint32_t& size) {
    double number = 0;
    if (!Codec<double>::read(in, number)) return false;
    size = from_json(number);
    return true;
  }
  // count / 1000 has at most ten significant digits, so its plain decimal
  // with trailing zeros cut is the shortest text of that double.
  static constexpr std::size_t kMaxText = 16;
  static char* put(char* at, std::uint32_t size) {
    at = std::to_chars(at, at + 10, size / 1000).ptr;
    *at++ = '.';
    unsigned fraction = size % 1000;
    if (fraction == 0) {
      *at++ = '0';
      return at;
    }
    for (unsigned unit = 100; fraction != 0; unit /= 10) {
      *at++ = char('0' + fraction / unit);
      fraction %= unit;
    }
    return at;
  }
  static bool write(const zem::json::TextOut& out, std::uint32_t size) {
    zem::json::append_in_place(*out.text, kMaxText, [&](char* at) { return put(at, size); });
    return true;
  }
  static bool write(const zem::json::ValueOut& out, std::uint32_t size) {
    return Codec<double>::write(out, size / 1000.0);
  }
};

// Nested records keep their compact form inside the full form of a format.
template <class T>
struct CompactCodec {
  using Inner = Codec<zem::HeapOptional<T>>;
  template <class In>
  static bool read(In& in, zem::HeapOptional<T>& value) {
    return Inner::read(in, value);
  }
  template <class Out>
  static bool write(const Out& out, const zem::HeapOptional<T>& value) {
    Out compact = out;
    compact.form = zem::json::Form::compact;
    return Inner::write(compact, value);
  }
};

using OptionalFontSize = zem::json::NullableCodec<std::optional<std::uint32_t>, std::uint32_t, FontSizeCodec>;

}  // namespace

ZEM_JSON_RECORD(zem::domain::CellFormat, "CellFormat", field<&Self::fontFamily>("fontFamily"),
                field<&Self::fontSize, OptionalFontSize>("fontSize"), field<&Self::fontColor>("fontColor"),
                field<&Self::fontColorTint>("fontColorTint"), field<&Self::bold>("bold"),
                field<&Self::italic>("italic"), field<&Self::underlineType>("underlineType"),
                field<&Self::strikethrough>("strikethrough"), field<&Self::superscript>("superscript"),
                field<&Self::subscript>("subscript"), field<&Self::fontOutline>("fontOutline"),
                field<&Self::fontShadow>("fontShadow"), field<&Self::fontTheme>("fontTheme"),
                field<&Self::fontCharset>("fontCharset"), field<&Self::fontFamilyType>("fontFamilyType"),
                field<&Self::horizontalAlign>("horizontalAlign"), field<&Self::verticalAlign>("verticalAlign"),
                field<&Self::wrapText>("wrapText"), field<&Self::indent>("indent"),
                field<&Self::textRotation>("textRotation"), field<&Self::shrinkToFit>("shrinkToFit"),
                field<&Self::readingOrder>("readingOrder"), field<&Self::autoIndent>("autoIndent"),
                field<&Self::numberFormat>("numberFormat"), field<&Self::backgroundColor>("backgroundColor"),
                field<&Self::backgroundColorTint>("backgroundColorTint"), field<&Self::patternType>("patternType"),
                field<&Self::patternForegroundColor>("patternForegroundColor"),
                field<&Self::patternForegroundColorTint>("patternForegroundColorTint"),
                field<&Self::gradientFill, CompactCodec<zem::domain::GradientFillFormat>>("gradientFill"),
                field<&Self::borders, CompactCodec<zem::domain::CellBorders>>("borders"),
                field<&Self::locked>("locked"), field<&Self::hidden>("hidden"),
                field<&Self::quotePrefix>("quotePrefix"));
