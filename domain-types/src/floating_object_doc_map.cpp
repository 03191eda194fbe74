#include "domain-types/src/floating_object_doc_map.hpp"

#include "domain-types/src/doc_map_fields.hpp"
#include "domain-types/src/floating_object_json.hpp"

namespace zem::domain {

namespace {

using namespace docmap;
using O = FloatingObjectCommon;
using A = FloatingObjectAnchor;

const DocMap<O>& common_map() {
  static const auto map = doc_map<O>(
      field<&O::anchor, &A::anchorRow>("anchorRow"), field<&O::anchor, &A::anchorCol>("anchorCol"),
      field<&O::anchor, &A::anchorRowOffset>("anchorRowOffset"),
      field<&O::anchor, &A::anchorColOffset>("anchorColOffset"), field<&O::anchor, &A::anchorMode>("anchorMode"),
      field<&O::width>("width"), field<&O::height>("height"), field<&O::zIndex>("zIndex"),
      field<&O::rotation>("rotation"), field<&O::flipH>("flipH"), field<&O::flipV>("flipV"),
      field<&O::locked>("locked"), field<&O::visible>("visible"), field<&O::printable>("printable"),
      field<&O::opacity>("opacity"), field<&O::name>("name"), field<&O::createdAt>("createdAt"),
      field<&O::updatedAt>("updatedAt"), field<&O::anchor, &A::endRow>("endRow"),
      field<&O::anchor, &A::endCol>("endCol"), field<&O::anchor, &A::endRowOffset>("endRowOffset"),
      field<&O::anchor, &A::endColOffset>("endColOffset"), field<&O::anchor, &A::extentCx>("extentCx"),
      field<&O::anchor, &A::extentCy>("extentCy"), field<&O::groupId>("groupId"),
      field<&O::anchorCellId>("anchorCellId"), field<&O::toAnchorCellId>("toAnchorCellId"),
      field<&O::lockAspectRatio>("lockAspectRatio"), field<&O::altTextTitle>("altTextTitle"),
      field<&O::displayName>("displayName"));
  return map;
}

// Identity and kind come first.
struct Head {
  std::string id;
  std::string sheetId;
  std::optional<FloatingObjectType> type;
};

const DocMap<Head>& head_map() {
  static const auto map =
      doc_map<Head>(field<&Head::id>("id"), field<&Head::sheetId>("sheetId"), field<&Head::type>("type"));
  return map;
}

}  // namespace

DocEntries floating_object_common_to_doc_map(const FloatingObjectCommon& object, FloatingObjectType kind) {
  DocEntries out = head_map().write(Head{object.id, object.sheetId, kind});
  out.reserve(40);
  common_map().append(object, out);
  return out;
}

std::pair<FloatingObjectCommon, std::optional<FloatingObjectType>> floating_object_common_from_doc_map(
    const DocEntries& entries) {
  const Head head = head_map().read(entries);
  FloatingObjectCommon object = common_map().read(entries);
  object.id = head.id;
  object.sheetId = head.sheetId;
  return {std::move(object), head.type};
}

}  // namespace zem::domain
