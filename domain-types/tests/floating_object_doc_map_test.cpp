#include <gtest/gtest.h>

#include "domain-types/src/floating_object_doc_map.hpp"
#include "domain-types/tests/doc_map_support.hpp"

namespace zem::domain {
namespace {

FloatingObjectCommon picture() {
  FloatingObjectCommon o;
  o.id = "obj-1";
  o.sheetId = "s1";
  o.anchor.anchorRow = 3;
  o.anchor.anchorCol = 2;
  o.anchor.anchorRowOffset = -9525;
  o.anchor.anchorMode = AnchorMode::twoCell;
  o.width = 320.5;
  o.height = 200;
  o.zIndex = -3;
  o.createdAt = 1700000000123;
  o.updatedAt = 1700000000456;
  return o;
}

TEST(FloatingObjectDocMap, CommonEntriesInOrder) {
  const DocEntries entries = floating_object_common_to_doc_map(picture(), FloatingObjectType::picture);
  EXPECT_EQ(entries_text(entries),
            "id='obj-1'\nsheetId='s1'\ntype='picture'\nanchorRow=3\nanchorCol=2\nanchorRowOffset=-9525\n"
            "anchorColOffset=0\nanchorMode='twoCell'\nwidth=320.5\nheight=200\nzIndex=-3\nrotation=0\n"
            "flipH=false\nflipV=false\nlocked=false\nvisible=true\nprintable=true\nopacity=1\nname=''\n"
            "createdAt=1700000000123\nupdatedAt=1700000000456\n");
  const auto [object, kind] = floating_object_common_from_doc_map(through_document(entries));
  EXPECT_EQ(object, picture());
  EXPECT_EQ(kind, FloatingObjectType::picture);
}

TEST(FloatingObjectDocMap, OptionalEntriesAndKindNames) {
  FloatingObjectCommon o = picture();
  o.anchor.endRow = 9;
  o.anchor.extentCy = 123456;
  o.lockAspectRatio = false;
  o.displayName = "Logo";
  const DocEntries entries = floating_object_common_to_doc_map(o, FloatingObjectType::formControl);
  std::string tail;
  for (std::size_t i = 21; i < entries.size(); ++i) tail += entries[i].first + " ";
  EXPECT_EQ(tail, "endRow extentCy lockAspectRatio displayName ");
  EXPECT_EQ(*find_doc_entry(entries, "lockAspectRatio"), DocValue(false));
  const auto [read, kind] = floating_object_common_from_doc_map(through_document(entries));
  EXPECT_EQ(read, o);
  EXPECT_EQ(kind, FloatingObjectType::formControl);

  const std::pair<FloatingObjectType, const char*> names[] = {
      {FloatingObjectType::shape, "shape"},         {FloatingObjectType::connector, "connector"},
      {FloatingObjectType::textbox, "textbox"},     {FloatingObjectType::chart, "chart"},
      {FloatingObjectType::camera, "camera"},       {FloatingObjectType::equation, "equation"},
      {FloatingObjectType::smartart, "smartart"},   {FloatingObjectType::drawing, "drawing"},
      {FloatingObjectType::oleObject, "oleObject"}, {FloatingObjectType::slicer, "slicer"}};
  for (const auto& [k, name] : names) {
    EXPECT_EQ(*find_doc_entry(floating_object_common_to_doc_map(o, k), "type"), DocValue(name));
  }
  EXPECT_EQ(floating_object_common_from_doc_map({{"type", DocValue("blob")}}).second, std::nullopt);
}

}  // namespace
}  // namespace zem::domain
