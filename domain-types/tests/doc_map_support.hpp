#pragma once

#include <string>

#include "domain-types/src/doc_map.hpp"
#include "platform/ydoc/src/doc.hpp"

namespace zem::domain {

// The entries as a replica reads them back: inserted as a nested map of a
// document, then read out of it.
inline DocEntries through_document(DocEntries entries) {
  ydoc::Doc doc;
  auto txn = doc.write();
  const ydoc::MapRef root = txn.root_map("root");
  const ydoc::MapRef map = txn.insert_map(root, "record", std::move(entries));
  return doc_map_entries(txn, map);
}

// The entries as "key=value" lines in list order, values as compact text.
inline std::string entries_text(const DocEntries& entries) {
  std::string out;
  for (const auto& [key, value] : entries) {
    out += key + "=";
    if (std::holds_alternative<ydoc::Null>(value.value)) {
      out += "null";
    } else if (const bool* flag = std::get_if<bool>(&value.value)) {
      out += *flag ? "true" : "false";
    } else if (const double* number = std::get_if<double>(&value.value)) {
      std::string text = std::to_string(*number);
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
      out += text;
    } else if (const std::string* text = std::get_if<std::string>(&value.value)) {
      out += "'" + *text + "'";
    } else {
      out += "?";
    }
    out += "\n";
  }
  return out;
}

}  // namespace zem::domain
