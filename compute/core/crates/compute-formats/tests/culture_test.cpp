#include <gtest/gtest.h>

#include "compute/core/crates/compute-formats/src/culture.hpp"

namespace zem::formats {
namespace {

TEST(Culture, CodesMatchExactlyOrFallBackToEnglish) {
  const struct {
    std::string_view code;
    std::string_view chosen;
  } cases[] = {{"", "en-US"},        {"en-US", "en-US"}, {"en-us", "en-US"}, {"de-DE ", "en-US"},
               {"de-DE", "de-DE"},   {"de-AT", "en-US"}, {"DE-DE", "en-US"}, {"de-de", "en-US"},
               {"en-GB", "en-GB"},   {"fr-FR", "fr-FR"}, {"es-ES", "es-ES"}, {"it-IT", "it-IT"},
               {"pt-BR", "pt-BR"},   {"ja-JP", "ja-JP"}, {"zh-CN", "zh-CN"}, {"ko-KR", "ko-KR"},
               {std::string_view("de-DE\0", 6), "en-US"}};
  for (const auto& c : cases) EXPECT_EQ(locale_date_names(c.code).name, c.chosen) << c.code;
  EXPECT_EQ(english_date_names().name, "en-US");
}

TEST(Culture, IdentitySymbolsAndPatterns) {
  const struct {
    const char* code;
    const char* english_name;
    const char* native_name;
    const char* decimal;
    const char* group;
    const char* currency;
    const char* currency_code;
    const char* date_separator;
    const char* short_date;
    const char* long_date;
    const char* short_time;
    const char* am;
    const char* pm;
    const char* true_name;
    const char* list_separator;
  } cases[] = {
      {"en-US", "English (United States)", "English (United States)", ".", ",", "$", "USD", "/", "M/d/yyyy",
       "dddd, MMMM d, yyyy", "h:mm tt", "AM", "PM", "TRUE", ","},
      {"en-GB", "English (United Kingdom)", "English (United Kingdom)", ".", ",", "£", "GBP", "/", "dd/MM/yyyy",
       "dddd, d MMMM yyyy", "HH:mm", "AM", "PM", "TRUE", ","},
      {"de-DE", "German (Germany)", "Deutsch (Deutschland)", ",", ".", "€", "EUR", ".", "dd.MM.yyyy",
       "dddd, d. MMMM yyyy", "HH:mm", "", "", "WAHR", ";"},
      {"fr-FR", "French (France)", "français (France)", ",", "\u00a0", "€", "EUR", "/", "dd/MM/yyyy",
       "dddd d MMMM yyyy", "HH:mm", "", "", "VRAI", ";"},
      {"es-ES", "Spanish (Spain)", "español (España)", ",", ".", "€", "EUR", "/", "d/M/yyyy",
       "dddd, d' de 'MMMM' de 'yyyy", "H:mm", "", "", "VERDADERO", ";"},
      {"it-IT", "Italian (Italy)", "italiano (Italia)", ",", ".", "€", "EUR", "/", "dd/MM/yyyy", "dddd d MMMM yyyy",
       "HH:mm", "", "", "VERO", ";"},
      {"pt-BR", "Portuguese (Brazil)", "português (Brasil)", ",", ".", "R$", "BRL", "/", "dd/MM/yyyy",
       "dddd, d' de 'MMMM' de 'yyyy", "HH:mm", "", "", "VERDADEIRO", ";"},
      {"ja-JP", "Japanese (Japan)", "日本語 (日本)", ".", ",", "¥", "JPY", "/", "yyyy/MM/dd", "yyyy年M月d日", "H:mm",
       "午前", "午後", "TRUE", ","},
      {"zh-CN", "Chinese (Simplified, China)", "中文(中国)", ".", ",", "¥", "CNY", "/", "yyyy/M/d", "yyyy年M月d日",
       "H:mm", "上午", "下午", "TRUE", ","},
      {"ko-KR", "Korean (Korea)", "한국어(대한민국)", ".", ",", "₩", "KRW", "-", "yyyy-MM-dd", "yyyy년 M월 d일 dddd",
       "tt h:mm", "오전", "오후", "TRUE", ","},
  };
  for (const auto& c : cases) {
    const LocaleInfo& info = locale_date_names(c.code);
    EXPECT_EQ(info.name, c.code);
    EXPECT_EQ(info.english_name, c.english_name) << c.code;
    EXPECT_EQ(info.native_name, c.native_name) << c.code;
    EXPECT_EQ(info.decimal_separator, c.decimal) << c.code;
    EXPECT_EQ(info.group_separator, c.group) << c.code;
    EXPECT_EQ(info.currency_symbol, c.currency) << c.code;
    EXPECT_EQ(info.currency_code, c.currency_code) << c.code;
    EXPECT_EQ(info.date_separator, c.date_separator) << c.code;
    EXPECT_EQ(info.short_date_pattern, c.short_date) << c.code;
    EXPECT_EQ(info.long_date_pattern, c.long_date) << c.code;
    EXPECT_EQ(info.short_time_pattern, c.short_time) << c.code;
    EXPECT_EQ(info.am_designator, c.am) << c.code;
    EXPECT_EQ(info.pm_designator, c.pm) << c.code;
    EXPECT_EQ(info.true_name, c.true_name) << c.code;
    EXPECT_EQ(info.list_separator, c.list_separator) << c.code;
    EXPECT_EQ(info.negative_sign, "-");
    EXPECT_EQ(info.percent_symbol, "%");
    EXPECT_EQ(info.per_mille_symbol, "‰");
    EXPECT_EQ(info.time_separator, ":");
  }
  EXPECT_EQ(locale_date_names("ko-KR").long_time_pattern, "tt h:mm:ss");
  EXPECT_EQ(locale_date_names("de-DE").false_name, "FALSCH");
}

TEST(Culture, OneByteSettings) {
  using Settings = std::array<std::uint8_t, 8>;
  const struct {
    const char* code;
    Settings settings;
  } cases[] = {{"en-US", {1, 3, 1, 1, 0, 0, 2, 0}}, {"en-GB", {1, 3, 1, 1, 0, 1, 2, 1}},
               {"de-DE", {1, 3, 0, 0, 3, 8, 2, 1}}, {"fr-FR", {1, 3, 0, 0, 3, 8, 2, 1}},
               {"es-ES", {1, 3, 0, 0, 3, 8, 2, 1}}, {"it-IT", {1, 3, 0, 0, 3, 8, 2, 1}},
               {"pt-BR", {1, 3, 1, 1, 2, 9, 2, 0}}, {"ja-JP", {1, 3, 1, 1, 0, 1, 0, 0}},
               {"ko-KR", {1, 3, 1, 1, 0, 1, 0, 0}}, {"zh-CN", {1, 3, 1, 1, 0, 2, 2, 0}}};
  for (const auto& c : cases) {
    const LocaleInfo& i = locale_date_names(c.code);
    const Settings got{i.number_negative_pattern,   i.number_group_size,         i.percent_positive_pattern,
                       i.percent_negative_pattern,  i.currency_positive_pattern, i.currency_negative_pattern,
                       i.currency_decimal_digits,   i.first_day_of_week};
    EXPECT_EQ(got, c.settings) << c.code;
  }
}

TEST(Culture, NameLists) {
  const struct {
    const char* code;
    const char* january;
    const char* december_short;
    const char* sunday;
    const char* wednesday_short;
    const char* saturday_shortest;
  } cases[] = {
      {"en-US", "January", "Dec", "Sunday", "Wed", "Sa"},     {"en-GB", "January", "Dec", "Sunday", "Wed", "Sa"},
      {"de-DE", "Januar", "Dez", "Sonntag", "Mi", "Sa"},      {"fr-FR", "janvier", "déc.", "dimanche", "mer.", "sa"},
      {"es-ES", "enero", "dic.", "domingo", "mié.", "S"},     {"it-IT", "gennaio", "dic", "domenica", "mer", "sa"},
      {"pt-BR", "janeiro", "dez", "domingo", "qua", "S"},     {"ja-JP", "1月", "12月", "日曜日", "水", "土"},
      {"zh-CN", "一月", "12月", "星期日", "周三", "六"},      {"ko-KR", "1월", "12월", "일요일", "수", "토"},
  };
  for (const auto& c : cases) {
    const LocaleInfo& i = locale_date_names(c.code);
    EXPECT_EQ(i.month_names[0], c.january) << c.code;
    EXPECT_EQ(i.abbreviated_month_names[11], c.december_short) << c.code;
    EXPECT_EQ(i.day_names[0], c.sunday) << c.code;
    EXPECT_EQ(i.abbreviated_day_names[3], c.wednesday_short) << c.code;
    EXPECT_EQ(i.shortest_day_names[6], c.saturday_shortest) << c.code;
  }
  const LocaleInfo& fr = locale_date_names("fr-FR");
  EXPECT_EQ(fr.abbreviated_month_names[1], "févr.");
  EXPECT_EQ(fr.month_names[7], "août");
  EXPECT_EQ(locale_date_names("de-DE").month_names[2], "März");
  EXPECT_EQ(locale_date_names("it-IT").day_names[1], "lunedì");
  EXPECT_EQ(locale_date_names("pt-BR").day_names[2], "terça-feira");
  EXPECT_EQ(locale_date_names("pt-BR").shortest_day_names[4], "Q");
  EXPECT_EQ(locale_date_names("zh-CN").month_names[10], "十一月");
  EXPECT_EQ(locale_date_names("ja-JP").day_names[5], "金曜日");
  EXPECT_EQ(locale_date_names("ko-KR").day_names[6], "토요일");
}

}  // namespace
}  // namespace zem::formats
