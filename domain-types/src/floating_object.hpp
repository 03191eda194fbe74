#pragma once

// What every drawing object of a sheet has, whatever its kind: identity,
// anchor, size, flags and times.

#include <cstdint>
#include <optional>
#include <string>

namespace zem::domain {

enum class AnchorMode : unsigned char { oneCell, twoCell, absolute };

// Offsets, extents and sizes in the units the object was given.
struct FloatingObjectAnchor {
  std::uint32_t anchorRow = 0;
  std::uint32_t anchorCol = 0;
  std::int64_t anchorRowOffset = 0;
  std::int64_t anchorColOffset = 0;
  AnchorMode anchorMode = AnchorMode::oneCell;
  std::optional<std::uint32_t> endRow;
  std::optional<std::uint32_t> endCol;
  std::optional<std::int64_t> endRowOffset;
  std::optional<std::int64_t> endColOffset;
  std::optional<std::int64_t> extentCx;
  std::optional<std::int64_t> extentCy;

  friend bool operator==(const FloatingObjectAnchor&, const FloatingObjectAnchor&) = default;
};

struct FloatingObjectCommon {
  std::string id;
  std::string sheetId;
  FloatingObjectAnchor anchor;
  double width = 0;
  double height = 0;
  std::int32_t zIndex = 0;
  double rotation = 0;
  bool flipH = false;
  bool flipV = false;
  bool locked = false;
  bool visible = true;
  bool printable = true;
  double opacity = 1;
  std::string name;
  std::int64_t createdAt = 0;
  std::int64_t updatedAt = 0;
  std::optional<std::string> groupId;
  std::optional<std::string> anchorCellId;
  std::optional<std::string> toAnchorCellId;
  std::optional<bool> lockAspectRatio;
  std::optional<std::string> altTextTitle;
  std::optional<std::string> displayName;

  friend bool operator==(const FloatingObjectCommon&, const FloatingObjectCommon&) = default;
};

enum class FloatingObjectType {
  shape,
  connector,
  picture,
  textbox,
  chart,
  camera,
  equation,
  smartart,
  drawing,
  oleObject,
  formControl,
  slicer,
};

}  // namespace zem::domain
