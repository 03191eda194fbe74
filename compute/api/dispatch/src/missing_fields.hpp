#pragma once

#include <string>
#include <string_view>

namespace zem::py {

// Completes a reader's "missing field" message with the keys the argument's
// text did give: "{}. Provided fields: [a, b]" (top-level keys in text
// order) or "{}. No fields were provided". Any other message, or a text that
// is no JSON object, stays as it is.
std::string describe_missing_fields(std::string message, std::string_view text);

}  // namespace zem::py
