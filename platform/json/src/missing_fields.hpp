#pragma once

#include <string>
#include <string_view>

namespace zem::json {

// Completes a reader's message about a JSON argument: when it contains
// "missing field" and the argument text is an object, appends the keys that
// were given ("{}. Provided fields: [a, b]", "{}. No fields were provided").
std::string describe_missing_fields(std::string message, std::string_view argument_text);

}  // namespace zem::json
