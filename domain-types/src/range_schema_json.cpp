#include "domain-types/src/range_schema_json.hpp"

#include "domain-types/src/doc_map_fields.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(IdentityRangeSchemaRef, "IdentityRangeSchemaRef", field<&Self::startId>("startId"),
                field<&Self::endId>("endId"), field<&Self::sheetId>("sheetId"));
ZEM_JSON_RECORD(SchemaConstraints, "SchemaConstraints", field<&Self::required>("required", dflt, omit_false),
                field<&Self::allowBlank>("allowBlank"), field<&Self::min>("min"), field<&Self::max>("max"),
                field<&Self::exclusiveMin>("exclusiveMin"), field<&Self::exclusiveMax>("exclusiveMax"),
                field<&Self::equal>("equal"), field<&Self::notEqual>("notEqual"),
                field<&Self::notBetweenMin>("notBetweenMin"), field<&Self::notBetweenMax>("notBetweenMax"),
                field<&Self::minLength>("minLength"), field<&Self::maxLength>("maxLength"),
                field<&Self::pattern>("pattern"), field<&Self::enumValues>("enum"),
                field<&Self::enumSource>("enumSource"), field<&Self::enumSourceFormula>("enumSourceFormula"),
                field<&Self::unique>("unique"), field<&Self::formula>("formula"));
ZEM_JSON_RECORD(RangeSchemaDefinition, "RangeSchemaDefinition", field<&Self::type>("type"),
                field<&Self::constraints>("constraints"));
ZEM_JSON_RECORD(SchemaMessage, "SchemaMessage", field<&Self::title>("title"), field<&Self::message>("message"));
ZEM_JSON_RECORD(RangeSchemaUi, "RangeSchemaUi", field<&Self::showDropdown>("showDropdown"),
                field<&Self::errorMessage>("errorMessage"), field<&Self::inputMessage>("inputMessage"));
ZEM_JSON_UNIT_ENUM(SchemaEnforcement, "SchemaEnforcement", {SchemaEnforcement::none, "none"},
                   {SchemaEnforcement::info, "info"}, {SchemaEnforcement::warning, "warning"},
                   {SchemaEnforcement::strict, "strict"});
ZEM_JSON_RECORD(RangeSchema, "RangeSchema", field<&Self::id>("id"), field<&Self::createdAt>("createdAt"),
                field<&Self::ranges>("ranges"), field<&Self::schema>("schema"),
                field<&Self::enforcement>("enforcement"), field<&Self::ui>("ui"));

namespace zem::domain {
namespace {

const docmap::DocMap<RangeSchema>& schema_map() {
  using S = RangeSchema;
  using namespace docmap;
  static const auto map = doc_map<S>(field<&S::id>("id"), field<&S::createdAt>("createdAt"),
                                     field<&S::ranges>("ranges"), field<&S::schema>("schema"),
                                     field<&S::enforcement>("enforcement"), field<&S::ui>("ui"));
  return map;
}

}  // namespace

DocEntries range_schema_to_doc_map(const RangeSchema& schema) { return schema_map().write(schema); }
RangeSchema range_schema_from_doc_map(const DocEntries& entries) { return schema_map().read(entries); }

}  // namespace zem::domain
