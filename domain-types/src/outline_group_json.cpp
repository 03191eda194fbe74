#include "domain-types/src/outline_group_json.hpp"

#include "domain-types/src/doc_map_fields.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_UNIT_ENUM(OutlineAxis, "OutlineAxis", {OutlineAxis::row, "row"}, {OutlineAxis::column, "column"});
ZEM_JSON_RECORD(OutlineGroup, "OutlineGroup", field<&Self::id>("id"), field<&Self::sheetId>("sheetId"),
                field<&Self::axis>("axis"), field<&Self::start>("start"), field<&Self::end>("end"),
                field<&Self::level>("level"), field<&Self::collapsed>("collapsed"), field<&Self::parentId>("parentId"),
                field<&Self::hidden>("hidden", dflt, omit_false),
                field<&Self::collapsedOnMember>("collapsedOnMember", dflt, omit_false));

namespace zem::domain {
namespace {

const docmap::DocMap<OutlineGroup>& group_map() {
  using G = OutlineGroup;
  using namespace docmap;
  static const auto map = doc_map<G>(field<&G::id>("id"), field<&G::sheetId>("sheetId"), field<&G::axis>("axis"),
                                     field<&G::start>("start"), field<&G::end>("end"), field<&G::level>("level"),
                                     field<&G::collapsed>("collapsed"), field<&G::parentId>("parentId"),
                                     field<&G::hidden>("hidden", only_true),
                                     field<&G::collapsedOnMember>("collapsedOnMember", only_true));
  return map;
}

}  // namespace

DocEntries outline_group_to_doc_map(const OutlineGroup& group) { return group_map().write(group); }
OutlineGroup outline_group_from_doc_map(const DocEntries& entries) { return group_map().read(entries); }

}  // namespace zem::domain
