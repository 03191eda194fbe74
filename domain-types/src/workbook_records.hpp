#pragma once

// Workbook-level records kept in the workbook map: the protection of its
// structure, its defined names and its document properties.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zem::domain {

enum class HashAlgorithm : unsigned char {
  MD2,
  MD4,
  MD5,
  SHA1,
  SHA256,
  SHA384,
  SHA512,
  RIPEMD128,
  RIPEMD160,
  WHIRLPOOL,
};

// Hashes, salts, spin counts and legacy passwords pass through as given.
struct WorkbookProtection {
  bool lockStructure = false;
  bool lockWindows = false;
  bool lockRevision = false;
  std::optional<HashAlgorithm> workbookAlgorithmName;
  std::optional<std::string> workbookHashValue;
  std::optional<std::string> workbookSaltValue;
  std::optional<std::uint32_t> workbookSpinCount;
  std::optional<HashAlgorithm> revisionsAlgorithmName;
  std::optional<std::string> revisionsHashValue;
  std::optional<std::string> revisionsSaltValue;
  std::optional<std::uint32_t> revisionsSpinCount;
  std::optional<std::string> workbookPassword;
  std::optional<std::string> workbookPasswordCharacterSet;
  std::optional<std::string> revisionsPassword;
  std::optional<std::string> revisionsPasswordCharacterSet;

  friend bool operator==(const WorkbookProtection&, const WorkbookProtection&) = default;
};

struct DefinedName {
  std::string id;
  std::string name;
  std::string refersTo;
  std::optional<std::string> scope;  // the owning sheet; absent for a workbook-wide name
  std::optional<std::string> comment;
  bool visible = true;
  std::optional<std::uint32_t> order;
  bool xlm = false;
  bool function = false;
  bool xmlSpacePreserve = false;

  friend bool operator==(const DefinedName&, const DefinedName&) = default;
};

struct DocumentProperties {
  std::optional<std::string> title;
  std::optional<std::string> subject;
  std::optional<std::string> creator;
  std::optional<std::string> keywords;
  std::optional<std::string> description;
  std::optional<std::string> lastModifiedBy;
  std::optional<std::string> category;
  std::optional<std::string> created;
  std::optional<std::string> modified;
  std::vector<std::pair<std::string, std::string>> custom;  // name, value

  friend bool operator==(const DocumentProperties&, const DocumentProperties&) = default;
};

}  // namespace zem::domain
