#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace zem::parser {

// A function name in upper case: either an entry of the built-in table of
// common names (shared, never allocated) or an owned copy.
class InternedName {
 public:
  InternedName() = default;
  std::string_view text() const;
  bool is_shared() const { return std::holds_alternative<std::string_view>(name_); }

  friend bool operator==(const InternedName& a, const InternedName& b) { return a.text() == b.text(); }

 private:
  friend InternedName intern_name(std::string_view name);
  explicit InternedName(std::variant<std::string_view, std::string> name) : name_(std::move(name)) {}
  std::variant<std::string_view, std::string> name_;
};

// "sum", "Sum" and "SUM" all give the table's "SUM"; other names are copied in
// upper case by the full Unicode mapping ("straße" gives "STRASSE").
InternedName intern_name(std::string_view name);

}  // namespace zem::parser
