#include "domain-types/src/cell_comment_doc_map.hpp"

#include "domain-types/src/cell_comment_json.hpp"
#include "domain-types/src/doc_map_fields.hpp"

namespace zem::domain {

namespace {

using namespace docmap;
using C = CellComment;

// "resolved" is the one key written as null when absent.
const DocMap<C>& comment_map() {
  static const auto map = doc_map<C>(
      field<&C::id>("id"), field<&C::cellRef>("cellRef"), field<&C::author>("author"),
      field<&C::authorId>("authorId"), field<&C::authorEmail>("authorEmail"), field<&C::createdAt>("createdAt"),
      field<&C::modifiedAt>("modifiedAt"), field<&C::runs>("runs", omit_empty), field<&C::content>("content"),
      field<&C::threadId>("threadId"), field<&C::parentId>("parentId"), field<&C::resolved>("resolved", null_absent),
      field<&C::personId>("personId"), field<&C::timestamp>("timestamp"), field<&C::xrUid>("xrUid"),
      field<&C::shapeId>("shapeId"), field<&C::extLstXml>("extLstXml"), field<&C::contentType>("contentType"),
      field<&C::mentions>("mentions", omit_empty), field<&C::commentType>("commentType"),
      field<&C::visible>("visible"), field<&C::noteHeight>("noteHeight"), field<&C::noteWidth>("noteWidth"));
  return map;
}

}  // namespace

DocEntries comment_to_doc_map(const CellComment& comment) { return comment_map().write(comment); }
CellComment comment_from_doc_map(const DocEntries& entries) { return comment_map().read(entries); }

}  // namespace zem::domain
