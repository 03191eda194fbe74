#include "compute/core/crates/compute-formats/src/culture.hpp"

namespace zem::formats {
namespace {

using Months = std::array<std::string_view, 12>;
using Days = std::array<std::string_view, 7>;

constexpr Months english_months{"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
constexpr Months english_short_months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr Days english_days{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr Days english_short_days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr Days english_shortest_days{"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};

// The number symbols every record shares.
constexpr std::string_view minus = "-";
constexpr std::string_view plus = "+";
constexpr std::string_view percent = "%";
constexpr std::string_view per_mille = "\u2030";
constexpr std::string_view colon = ":";

constexpr LocaleInfo en_us{
    "en-US", "English (United States)", "English (United States)", "en", ".", ",", minus, plus, percent,
    per_mille, "$", "USD", "/", colon, "M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "AM", "PM",
    english_months, english_short_months, english_days, english_short_days, english_shortest_days, "TRUE",
    "FALSE", ",", 1, 3, 1, 1, 0, 0, 2, 0};

constexpr LocaleInfo en_gb{
    "en-GB", "English (United Kingdom)", "English (United Kingdom)", "en", ".", ",", minus, plus, percent,
    per_mille, "\u00a3", "GBP", "/", colon, "dd/MM/yyyy", "dddd, d MMMM yyyy", "HH:mm", "HH:mm:ss", "AM", "PM",
    english_months, english_short_months, english_days, english_short_days, english_shortest_days, "TRUE",
    "FALSE", ",", 1, 3, 1, 1, 0, 1, 2, 1};

constexpr Days german_short_days{"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
constexpr LocaleInfo de_de{
    "de-DE", "German (Germany)", "Deutsch (Deutschland)", "de", ",", ".", minus, plus, percent, per_mille,
    "\u20ac", "EUR", ".", colon, "dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", "", "",
    Months{"Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
           "November", "Dezember"},
    Months{"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    Days{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}, german_short_days,
    german_short_days, "WAHR", "FALSCH", ";", 1, 3, 0, 0, 3, 8, 2, 1};

constexpr LocaleInfo fr_fr{
    "fr-FR", "French (France)", "fran\u00e7ais (France)", "fr", ",", "\u00a0", minus, plus, percent, per_mille,
    "\u20ac", "EUR", "/", colon, "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "", "",
    Months{"janvier", "f\u00e9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00fbt", "septembre",
           "octobre", "novembre", "d\u00e9cembre"},
    Months{"janv.", "f\u00e9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00fbt", "sept.", "oct.", "nov.",
           "d\u00e9c."},
    Days{"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
    Days{"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."}, Days{"di", "lu", "ma", "me", "je", "ve", "sa"},
    "VRAI", "FAUX", ";", 1, 3, 0, 0, 3, 8, 2, 1};

constexpr LocaleInfo es_es{
    "es-ES", "Spanish (Spain)", "espa\u00f1ol (Espa\u00f1a)", "es", ",", ".", minus, plus, percent, per_mille,
    "\u20ac", "EUR", "/", colon, "d/M/yyyy", "dddd, d' de 'MMMM' de 'yyyy", "H:mm", "H:mm:ss", "", "",
    Months{"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
           "noviembre", "diciembre"},
    Months{"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sep.", "oct.", "nov.", "dic."},
    Days{"domingo", "lunes", "martes", "mi\u00e9rcoles", "jueves", "viernes", "s\u00e1bado"},
    Days{"dom.", "lun.", "mar.", "mi\u00e9.", "jue.", "vie.", "s\u00e1b."}, Days{"D", "L", "M", "X", "J", "V", "S"},
    "VERDADERO", "FALSO", ";", 1, 3, 0, 0, 3, 8, 2, 1};

constexpr LocaleInfo it_it{
    "it-IT", "Italian (Italy)", "italiano (Italia)", "it", ",", ".", minus, plus, percent, per_mille, "\u20ac",
    "EUR", "/", colon, "dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "", "",
    Months{"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre",
           "ottobre", "novembre", "dicembre"},
    Months{"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
    Days{"domenica", "luned\u00ec", "marted\u00ec", "mercoled\u00ec", "gioved\u00ec", "venerd\u00ec", "sabato"},
    Days{"dom", "lun", "mar", "mer", "gio", "ven", "sab"}, Days{"do", "lu", "ma", "me", "gi", "ve", "sa"}, "VERO",
    "FALSO", ";", 1, 3, 0, 0, 3, 8, 2, 1};

constexpr LocaleInfo pt_br{
    "pt-BR", "Portuguese (Brazil)", "portugu\u00eas (Brasil)", "pt", ",", ".", minus, plus, percent, per_mille,
    "R$", "BRL", "/", colon, "dd/MM/yyyy", "dddd, d' de 'MMMM' de 'yyyy", "HH:mm", "HH:mm:ss", "", "",
    Months{"janeiro", "fevereiro", "mar\u00e7o", "abril", "maio", "junho", "julho", "agosto", "setembro",
           "outubro", "novembro", "dezembro"},
    Months{"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"},
    Days{"domingo", "segunda-feira", "ter\u00e7a-feira", "quarta-feira", "quinta-feira", "sexta-feira",
         "s\u00e1bado"},
    Days{"dom", "seg", "ter", "qua", "qui", "sex", "s\u00e1b"}, Days{"D", "S", "T", "Q", "Q", "S", "S"},
    "VERDADEIRO", "FALSO", ";", 1, 3, 1, 1, 2, 9, 2, 0};

// "1月" to "12月" serve Japanese and Chinese month lists alike.
constexpr Months numbered_months_cjk{"1\u6708", "2\u6708", "3\u6708",  "4\u6708",  "5\u6708",  "6\u6708",
                                     "7\u6708", "8\u6708", "9\u6708", "10\u6708", "11\u6708", "12\u6708"};
constexpr Days japanese_short_days{"\u65e5", "\u6708", "\u706b", "\u6c34", "\u6728", "\u91d1", "\u571f"};
constexpr LocaleInfo ja_jp{
    "ja-JP", "Japanese (Japan)", "\u65e5\u672c\u8a9e (\u65e5\u672c)", "ja", ".", ",", minus, plus, percent,
    per_mille, "\u00a5", "JPY", "/", colon, "yyyy/MM/dd", "yyyy\u5e74M\u6708d\u65e5", "H:mm", "H:mm:ss",
    "\u5348\u524d", "\u5348\u5f8c", numbered_months_cjk, numbered_months_cjk,
    Days{"\u65e5\u66dc\u65e5", "\u6708\u66dc\u65e5", "\u706b\u66dc\u65e5", "\u6c34\u66dc\u65e5",
         "\u6728\u66dc\u65e5", "\u91d1\u66dc\u65e5", "\u571f\u66dc\u65e5"},
    japanese_short_days, japanese_short_days, "TRUE", "FALSE", ",", 1, 3, 1, 1, 0, 1, 0, 0};

constexpr LocaleInfo zh_cn{
    "zh-CN", "Chinese (Simplified, China)", "\u4e2d\u6587(\u4e2d\u56fd)", "zh", ".", ",", minus, plus, percent,
    per_mille, "\u00a5", "CNY", "/", colon, "yyyy/M/d", "yyyy\u5e74M\u6708d\u65e5", "H:mm", "H:mm:ss",
    "\u4e0a\u5348", "\u4e0b\u5348",
    Months{"\u4e00\u6708", "\u4e8c\u6708", "\u4e09\u6708", "\u56db\u6708", "\u4e94\u6708", "\u516d\u6708",
           "\u4e03\u6708", "\u516b\u6708", "\u4e5d\u6708", "\u5341\u6708", "\u5341\u4e00\u6708",
           "\u5341\u4e8c\u6708"},
    numbered_months_cjk,
    Days{"\u661f\u671f\u65e5", "\u661f\u671f\u4e00", "\u661f\u671f\u4e8c", "\u661f\u671f\u4e09",
         "\u661f\u671f\u56db", "\u661f\u671f\u4e94", "\u661f\u671f\u516d"},
    Days{"\u5468\u65e5", "\u5468\u4e00", "\u5468\u4e8c", "\u5468\u4e09", "\u5468\u56db", "\u5468\u4e94",
         "\u5468\u516d"},
    Days{"\u65e5", "\u4e00", "\u4e8c", "\u4e09", "\u56db", "\u4e94", "\u516d"}, "TRUE", "FALSE", ",", 1, 3, 1, 1,
    0, 2, 2, 0};

constexpr Days korean_short_days{"\uc77c", "\uc6d4", "\ud654", "\uc218", "\ubaa9", "\uae08", "\ud1a0"};
constexpr Months korean_months{"1\uc6d4", "2\uc6d4", "3\uc6d4",  "4\uc6d4",  "5\uc6d4",  "6\uc6d4",
                               "7\uc6d4", "8\uc6d4", "9\uc6d4", "10\uc6d4", "11\uc6d4", "12\uc6d4"};
constexpr LocaleInfo ko_kr{
    "ko-KR", "Korean (Korea)", "\ud55c\uad6d\uc5b4(\ub300\ud55c\ubbfc\uad6d)", "ko", ".", ",", minus, plus,
    percent, per_mille, "\u20a9", "KRW", "-", colon, "yyyy-MM-dd", "yyyy\ub144 M\uc6d4 d\uc77c dddd",
    "tt h:mm", "tt h:mm:ss", "\uc624\uc804", "\uc624\ud6c4", korean_months, korean_months,
    Days{"\uc77c\uc694\uc77c", "\uc6d4\uc694\uc77c", "\ud654\uc694\uc77c", "\uc218\uc694\uc77c",
         "\ubaa9\uc694\uc77c", "\uae08\uc694\uc77c", "\ud1a0\uc694\uc77c"},
    korean_short_days, korean_short_days, "TRUE", "FALSE", ",", 1, 3, 1, 1, 0, 1, 0, 0};

// The order in which codes are compared; "en-US" is the fallback, not a candidate.
constexpr const LocaleInfo* candidates[] = {&en_gb, &de_de, &fr_fr, &es_es, &it_it, &pt_br, &ja_jp, &zh_cn, &ko_kr};

}  // namespace

const LocaleInfo& locale_date_names(std::string_view code) {
  if (code.size() != 5) return en_us;
  for (const LocaleInfo* info : candidates) {
    if (info->name == code) return *info;
  }
  return en_us;
}

const LocaleInfo& english_date_names() { return en_us; }

}  // namespace zem::formats
