#include "compute/core/crates/compute-functions/src/function_table.hpp"

#include <algorithm>
#include <array>
#include <ranges>
#include <unordered_map>

namespace zem::fn {
namespace {

using Kind = ScalarPositions::Kind;

constexpr std::uint32_t kVariadic = ~std::uint32_t(0);
constexpr ScalarPositions kAll{Kind::All, 0};
constexpr ScalarPositions kNone{Kind::None, 0};
constexpr ScalarPositions kLeading1{Kind::Leading, 1};
constexpr ScalarPositions kLeading2{Kind::Leading, 2};
constexpr ScalarPositions kLeading3{Kind::Leading, 3};

// Functions sharing argument bounds and single-valued positions; names
// separated by blanks.
struct Row {
  std::uint32_t min_args;
  std::uint32_t max_args;
  ScalarPositions scalar;
  std::string_view names;
};

constexpr Row kRows[] = {
    {0, 0, kNone, "FALSE NA PI RAND TRUE"},
    {0, 1, kNone, "SHEET SHEETS"},
    {0, 5, kNone, "RANDARRAY"},
    {1, 1, kAll, "ABS ACOS ACOSH ACOT ACOTH ARABIC ASC ASIN ASINH ATAN ATANH BIN2DEC CHAR CODE COS COSH COT COTH CSC "
     "CSCH DATEVALUE DAY DBCS DEGREES ERF.PRECISE ERFC ERFC.PRECISE ERROR.TYPE EVEN EXP FACT FACTDOUBLE "
     "FISHER FISHERINV GAMMA GAMMALN GAMMALN.PRECISE GAUSS HEX2DEC HOUR IMABS IMAGINARY IMARGUMENT "
     "IMCONJUGATE IMCOS IMCOSH IMCOT IMCSC IMCSCH IMEXP IMLN IMLOG10 IMLOG2 IMREAL IMSEC IMSECH IMSIN "
     "IMSINH IMSQRT IMTAN INT ISEVEN ISODD ISOWEEKNUM ISREF JIS LEN LENB LN LOG10 MINUTE MONTH N "
     "NORM.S.INV NORMSDIST NORMSINV OCT2DEC ODD PHI PHONETIC RADIANS SEC SECH SECOND SIGN SIN SINH SQRT "
     "SQRTPI T TAN TANH TIMEVALUE TYPE UNICHAR UNICODE VALUE YEAR"},
    {1, 1, kNone, "AREAS CLEAN COUNTBLANK FORMULATEXT INFO ISBLANK ISERR ISERROR ISLOGICAL ISNA ISNONTEXT ISNUMBER "
     "ISTEXT LOWER MDETERM MINVERSE MUNIT PROPER TRANSPOSE TRIM UPPER"},
    {1, 2, kAll, "BIN2HEX BIN2OCT CEILING.PRECISE DEC2BIN DEC2HEX DEC2OCT DELTA DOLLAR ERF FLOOR.PRECISE GESTEP "
     "HEX2BIN HEX2OCT ISO.CEILING LEFT LEFTB LOG OCT2BIN OCT2HEX RIGHT RIGHTB ROMAN ROUND ROUNDDOWN "
     "ROUNDUP TRUNC WEEKDAY WEEKNUM"},
    {1, 2, kNone, "ARRAYTOTEXT CELL HYPERLINK IRR VALUETOTEXT"},
    {1, 3, kAll, "CEILING.MATH FIXED FLOOR.MATH NUMBERVALUE"},
    {1, 3, kNone, "TOCOL TOROW UNIQUE"},
    {1, 4, kNone, "GROWTH LINEST LOGEST SEQUENCE SORT TREND"},
    {1, kVariadic, kAll, "CONCATENATE"},
    {1, kVariadic, kNone, "AVEDEV AVERAGEA CONCAT DEVSQ GCD GEOMEAN HARMEAN HSTACK IMPRODUCT IMSUM KURT LCM MAXA MEDIAN MINA "
     "MODE MODE.MULT MODE.SNGL MULTINOMIAL PRODUCT SKEW SKEW.P STDEV STDEV.P STDEV.S STDEVA STDEVP STDEVPA "
     "SUMSQ VAR VAR.P VAR.S VARA VARP VARPA VSTACK XOR"},
    {2, 2, kAll, "ATAN2 BESSELI BESSELJ BESSELK BESSELY BITAND BITLSHIFT BITOR BITRSHIFT BITXOR CEILING CHIDIST CHIINV "
     "CHISQ.DIST.RT CHISQ.INV CHISQ.INV.RT COMBIN COMBINA DAYS DECIMAL DOLLARDE DOLLARFR EDATE EFFECT "
     "EOMONTH EXACT FLOOR IMDIV IMPOWER IMSUB MOD MROUND NOMINAL NORM.S.DIST PERMUT PERMUTATIONA POWER "
     "QUOTIENT REPT T.DIST.2T T.DIST.RT T.INV T.INV.2T TEXT TINV"},
    {2, 2, kNone, "CHISQ.TEST CHITEST CORREL COVAR COVARIANCE.P COVARIANCE.S F.TEST FREQUENCY FTEST FVSCHEDULE "
     "INTERCEPT LARGE MMULT PEARSON PERCENTILE PERCENTILE.EXC PERCENTILE.INC QUARTILE QUARTILE.EXC "
     "QUARTILE.INC RANDBETWEEN RSQ SLOPE SMALL STEYX SUMX2MY2 SUMX2PY2 SUMXMY2 TRIMMEAN"},
    {2, 3, kAll, "BASE COMPLEX DAYS360 FIND FINDB SEARCH SEARCHB YEARFRAC"},
    {2, 3, kNone, "DROP FILTER LOOKUP PERCENTRANK PERCENTRANK.EXC PERCENTRANK.INC RANK RANK.AVG RANK.EQ TAKE WRAPCOLS "
     "WRAPROWS XIRR Z.TEST ZTEST"},
    {2, 3, kLeading2, "NETWORKDAYS"},
    {2, 3, kLeading2, "WORKDAY"},
    {2, 4, kNone, "EXPAND FORECAST.ETS.SEASONALITY XMATCH"},
    {2, 4, kLeading3, "NETWORKDAYS.INTL"},
    {2, 4, kLeading3, "WORKDAY.INTL"},
    {2, 5, kAll, "ADDRESS"},
    {2, 6, kAll, "TEXTAFTER TEXTBEFORE TEXTSPLIT"},
    {2, kVariadic, kNone, "CHOOSE CHOOSECOLS CHOOSEROWS NPV SORTBY"},
    {3, 3, kAll, "BINOM.INV CHISQ.DIST CONFIDENCE CONFIDENCE.NORM CONFIDENCE.T CONVERT CRITBINOM DATE DATEDIF "
     "EXPON.DIST EXPONDIST F.DIST.RT F.INV F.INV.RT FDIST FINV GAMMA.INV GAMMAINV LOGINV LOGNORM.INV "
     "LOGNORMDIST MID MIDB NEGBINOMDIST NORM.INV NORMINV PDURATION POISSON POISSON.DIST RRI SLN "
     "STANDARDIZE T.DIST TBILLEQ TBILLPRICE TBILLYIELD TDIST TIME"},
    {3, 3, kNone, "DAVERAGE DCOUNT DCOUNTA DGET DMAX DMIN DPRODUCT DSTDEV DSTDEVP DSUM DVAR DVARP FORECAST "
     "FORECAST.LINEAR MIRR XNPV"},
    {3, 4, kAll, "BINOM.DIST.RANGE COUPDAYBS COUPDAYS COUPDAYSNC COUPNCD COUPNUM COUPPCD SUBSTITUTE"},
    {3, 4, kNone, "PROB"},
    {3, 5, kAll, "BETA.INV BETADIST BETAINV EUROCONVERT FV NPER PMT PV"},
    {3, 6, kAll, "RATE"},
    {3, 6, kNone, "FORECAST.ETS FORECAST.ETS.STAT XLOOKUP"},
    {3, 7, kNone, "FORECAST.ETS.CONFINT"},
    {3, kVariadic, kNone, "TEXTJOIN"},
    {3, kVariadic, kLeading1, "SWITCH"},
    {4, 4, kAll, "BINOM.DIST BINOMDIST F.DIST GAMMA.DIST GAMMADIST HYPGEOMDIST ISPMT LOGNORM.DIST NEGBINOM.DIST "
     "NORM.DIST NORMDIST REPLACE REPLACEB SYD WEIBULL WEIBULL.DIST"},
    {4, 4, kNone, "SERIESSUM T.TEST TTEST"},
    {4, 5, kAll, "ACCRINTM DB DDB DISC INTRATE PRICEDISC RECEIVED YIELDDISC"},
    {4, 6, kAll, "BETA.DIST IPMT PPMT"},
    {5, 5, kAll, "HYPGEOM.DIST"},
    {5, 6, kAll, "DURATION MDURATION PRICEMAT YIELDMAT"},
    {5, 7, kAll, "VDB"},
    {6, 6, kAll, "CUMIPMT CUMPRINC"},
    {6, 7, kAll, "AMORDEGRC AMORLINC PRICE YIELD"},
    {6, 8, kAll, "ACCRINT"},
};

constexpr std::string_view kVolatile = "RAND RANDBETWEEN RANDARRAY";
constexpr std::string_view kReturnsArray =
    "CHOOSECOLS CHOOSEROWS DROP EXPAND FILTER FREQUENCY GROWTH HSTACK LINEST LOGEST MINVERSE MMULT MODE.MULT MUNIT "
    "RANDARRAY SEQUENCE SORT SORTBY TAKE TEXTSPLIT TOCOL TOROW TRANSPOSE TREND UNIQUE VSTACK WRAPCOLS WRAPROWS";

constexpr DefaultValue number(double x) { return {DefaultValue::Kind::Number, x}; }
constexpr DefaultValue kFalse{DefaultValue::Kind::Boolean, 0, false};
constexpr DefaultValue kNa{DefaultValue::Kind::Error, 0, false, value::CellErrorKind::Na};

constexpr ArgDefault kLogDefaults[] = {{1, number(10)}};
constexpr ArgDefault kSecondIsOne[] = {{1, number(1)}};
constexpr ArgDefault kSortDefaults[] = {{1, number(1)}, {2, number(1)}, {3, kFalse}};
constexpr ArgDefault kSortByDefaults[] = {{2, number(1), true}};
constexpr ArgDefault kXlookupDefaults[] = {{3, kNa}, {4, number(0)}, {5, number(1)}};
constexpr ArgDefault kPercentRankDefaults[] = {{2, number(3)}};
constexpr ArgDefault kBetaDistDefaults[] = {{4, number(0)}, {5, number(1)}};
constexpr ArgDefault kBetaInvDefaults[] = {{3, number(0)}, {4, number(1)}};
constexpr ArgDefault kRateDefaults[] = {{5, number(0.1)}};
constexpr ArgDefault kDbDefaults[] = {{4, number(12)}};
constexpr ArgDefault kDdbDefaults[] = {{4, number(2)}};
constexpr ArgDefault kVdbDefaults[] = {{5, number(2)}, {6, kFalse}};

struct Defaults {
  std::string_view names;
  std::span<const ArgDefault> defaults;
};

constexpr Defaults kDefaults[] = {
    {"LOG", kLogDefaults},
    {"LEFT RIGHT WEEKDAY WEEKNUM", kSecondIsOne},
    {"SORT", kSortDefaults},
    {"SORTBY", kSortByDefaults},
    {"XLOOKUP", kXlookupDefaults},
    {"PERCENTRANK.INC PERCENTRANK.EXC", kPercentRankDefaults},
    {"BETA.DIST", kBetaDistDefaults},
    {"BETADIST BETA.INV BETAINV", kBetaInvDefaults},
    {"RATE", kRateDefaults},
    {"DB", kDbDefaults},
    {"DDB", kDdbDefaults},
    {"VDB", kVdbDefaults},
};

constexpr CriteriaArgKind kRangeCriteria[] = {CriteriaArgKind::Range, CriteriaArgKind::Criteria};
constexpr CriteriaArgSpec kSumIfArgs[] = {
    {"range", CriteriaArgKind::Range}, {"criteria", CriteriaArgKind::Criteria}, {"sum_range", CriteriaArgKind::Range, true}};
constexpr CriteriaArgSpec kCountIfArgs[] = {{"range", CriteriaArgKind::Range}, {"criteria", CriteriaArgKind::Criteria}};
constexpr CriteriaArgSpec kAverageIfArgs[] = {{"range", CriteriaArgKind::Range},
                                              {"criteria", CriteriaArgKind::Criteria},
                                              {"average_range", CriteriaArgKind::Range, true}};
constexpr CriteriaArgSpec kSumIfsArgs[] = {{"sum_range", CriteriaArgKind::Range}};
constexpr CriteriaArgSpec kAverageIfsArgs[] = {{"average_range", CriteriaArgKind::Range}};
constexpr CriteriaArgSpec kMaxIfsArgs[] = {{"max_range", CriteriaArgKind::Range}};
constexpr CriteriaArgSpec kMinIfsArgs[] = {{"min_range", CriteriaArgKind::Range}};

struct CriteriaRow {
  std::string_view name;
  CriteriaSignature signature;
};

const CriteriaRow kCriteriaRows[] = {
    {"SUMIF", {3, kSumIfArgs, {}, 2}},
    {"COUNTIF", {2, kCountIfArgs, {}, 2}},
    {"AVERAGEIF", {3, kAverageIfArgs, {}, 2}},
    {"SUMIFS", {std::nullopt, kSumIfsArgs, kRangeCriteria, 3}},
    {"COUNTIFS", {std::nullopt, {}, kRangeCriteria, 2}},
    {"AVERAGEIFS", {std::nullopt, kAverageIfsArgs, kRangeCriteria, 3}},
    {"MAXIFS", {std::nullopt, kMaxIfsArgs, kRangeCriteria, 3}},
    {"MINIFS", {std::nullopt, kMinIfsArgs, kRangeCriteria, 3}},
};

// The blank-separated words of a list.
auto words(std::string_view list) {
  return list | std::views::split(' ') | std::views::transform([](auto w) { return std::string_view(w); }) |
         std::views::filter([](std::string_view w) { return !w.empty(); });
}

bool listed(std::string_view list, std::string_view name) {
  return std::ranges::any_of(words(list), [&](std::string_view w) { return w == name; });
}

}  // namespace

void register_all_functions(FunctionRegistry& registry) {
  std::unordered_map<std::string_view, Evaluate> bodies;
  for (auto family : {arithmetic_bodies(), moment_bodies(), criteria_bodies(), rounding_bodies(),
                      text_conversion_bodies(), text_search_bodies(), text_extraction_bodies(),
                      text_joining_bodies(), text_formatting_bodies(), date_construction_bodies(),
                      date_interval_bodies()}) {
    for (const FunctionBody& body : family) bodies.emplace(body.name, body.evaluate);
  }
  std::unordered_map<std::string_view, std::span<const ArgDefault>> defaults;
  for (const Defaults& d : kDefaults) {
    for (std::string_view name : words(d.names)) defaults.emplace(name, d.defaults);
  }
  for (const Row& row : kRows) {
    for (std::string_view name : words(row.names)) {
      SpreadsheetFunction::Metadata meta;
      meta.name = name;
      meta.min_args = row.min_args;
      if (row.max_args != kVariadic) meta.max_args = row.max_args;
      meta.is_volatile = listed(kVolatile, name);
      meta.returns_array = listed(kReturnsArray, name);
      meta.scalar = row.scalar;
      if (auto it = defaults.find(name); it != defaults.end()) meta.defaults = it->second;
      if (auto it = bodies.find(name); it != bodies.end()) meta.evaluate = it->second;
      registry.register_spreadsheet_function(meta);
    }
  }
  for (const CriteriaRow& row : kCriteriaRows) {
    auto it = bodies.find(row.name);
    registry.register_criteria_function(row.name, row.signature, it != bodies.end() ? it->second : nullptr);
  }
}

}  // namespace zem::fn
