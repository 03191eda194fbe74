#include "domain-types/src/conditional_format_doc_map.hpp"

#include <array>
#include <utility>

#include "domain-types/src/conditional_format_json.hpp"
#include "domain-types/src/doc_map_fields.hpp"

namespace zem::domain {

namespace {

using namespace docmap;

const DocMap<ConditionalFormat>& format_map() {
  using C = ConditionalFormat;
  static const auto map =
      doc_map<C>(field<&C::id>("id"), field<&C::sheetId>("sheetId"), field<&C::ranges>("ranges"),
                 field<&C::pivot>("pivot"), field<&C::rangeIdentities>("rangeIdentities"));
  return map;
}

const DocMap<CFRuleHead>& head_map() {
  using H = CFRuleHead;
  static const auto map = doc_map<H>(field<&H::id>("id"), field<&H::priority>("priority"),
                                     field<&H::stop_if_true>("stopIfTrue", null_absent));
  return map;
}

// In the order of the rule's alternatives.
constexpr std::array<std::string_view, 12> kKindNames = {
    "cellValue",    "formula",         "colorScale",   "dataBar",        "iconSet",        "top10",
    "aboveAverage", "duplicateValues", "containsText", "containsBlanks", "containsErrors", "timePeriod"};
static_assert(kKindNames.size() == std::variant_size_v<CFRule::variant>);

// The entries after the header, by kind.
template <class K>
const DocMap<K>& kind_map();

#define ZEM_CF_KIND_MAP(K, ...)                         \
  template <>                                           \
  const DocMap<K>& kind_map<K>() {                      \
    using Self = K;                                     \
    static const auto map = doc_map<Self>(__VA_ARGS__); \
    return map;                                         \
  }

ZEM_CF_KIND_MAP(CFCellValueRule, field<&Self::op>("operator"), field<&Self::value1>("value1"),
                field<&Self::value2>("value2"), field<&Self::style>("style"), field<&Self::text>("text"))
ZEM_CF_KIND_MAP(CFFormulaRule, field<&Self::formula>("formula"), field<&Self::style>("style"),
                field<&Self::text>("text"))
ZEM_CF_KIND_MAP(CFColorScaleRule, field<&Self::color_scale>("colorScale"))
ZEM_CF_KIND_MAP(CFDataBarRule, field<&Self::data_bar>("dataBar"))
ZEM_CF_KIND_MAP(CFIconSetRule, field<&Self::icon_set>("iconSet"))
ZEM_CF_KIND_MAP(CFTop10Rule, field<&Self::rank>("rank"), field<&Self::percent>("percent", null_absent),
                field<&Self::bottom>("bottom", null_absent), field<&Self::style>("style"))
ZEM_CF_KIND_MAP(CFAboveAverageRule, field<&Self::above_average>("aboveAverage"),
                field<&Self::equal_average>("equalAverage", null_absent),
                field<&Self::std_dev>("stdDev", null_absent), field<&Self::style>("style"),
                field<&Self::formula>("formula", null_absent))
ZEM_CF_KIND_MAP(CFDuplicateValuesRule, field<&Self::unique>("unique", null_absent), field<&Self::style>("style"))
ZEM_CF_KIND_MAP(CFContainsTextRule, field<&Self::op>("operator"), field<&Self::text>("text"),
                field<&Self::style>("style"), field<&Self::formula>("formula", null_absent))
ZEM_CF_KIND_MAP(CFContainsBlanksRule, field<&Self::blanks>("blanks"), field<&Self::style>("style"),
                field<&Self::formula>("formula", null_absent))
ZEM_CF_KIND_MAP(CFContainsErrorsRule, field<&Self::errors>("errors"), field<&Self::style>("style"),
                field<&Self::formula>("formula", null_absent))
ZEM_CF_KIND_MAP(CFTimePeriodRule, field<&Self::time_period>("timePeriod"), field<&Self::style>("style"),
                field<&Self::formula>("formula", null_absent))

#undef ZEM_CF_KIND_MAP

template <std::size_t I>
CFRule read_kind(const DocEntries& entries) {
  using K = std::variant_alternative_t<I, CFRule::variant>;
  K rule = kind_map<K>().read(entries);
  head_map().read(entries, rule.head);
  return rule;
}

template <std::size_t... I>
constexpr auto kind_readers(std::index_sequence<I...>) {
  return std::array<CFRule (*)(const DocEntries&), sizeof...(I)>{&read_kind<I>...};
}

}  // namespace

DocEntries conditional_format_to_doc_map(const ConditionalFormat& format) { return format_map().write(format); }
ConditionalFormat conditional_format_from_doc_map(const DocEntries& entries) { return format_map().read(entries); }

DocEntries cf_rule_header_entries(std::string_view kind, const CFRuleHead& head) {
  DocEntries out;
  out.reserve(9);
  out.emplace_back("type", std::string(kind));
  head_map().append(head, out);
  return out;
}

DocEntries cf_rule_to_doc_map(const CFRule& rule) {
  return std::visit(
      [&](const auto& kind) {
        DocEntries out = cf_rule_header_entries(kKindNames[rule.index()], kind.head);
        kind_map<std::decay_t<decltype(kind)>>().append(kind, out);
        return out;
      },
      rule);
}

std::optional<CFRule> cf_rule_from_doc_map(const DocEntries& entries) {
  static constexpr auto readers = kind_readers(std::make_index_sequence<kKindNames.size()>());
  const DocValue* type = find_doc_entry(entries, "type");
  const std::string* name = type ? std::get_if<std::string>(&type->value) : nullptr;
  if (!name) return std::nullopt;
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (kKindNames[i] == *name) return readers[i](entries);
  }
  return std::nullopt;
}

DocValue cf_value_to_doc_value(const json::JsonValue& value) { return json_value_to_doc_value(value); }

DocValue cf_style_to_json(const CFStyle& style) { return encode(style).value_or(DocValue("{}")); }

}  // namespace zem::domain
