#include "domain-types/src/defined_name_json.hpp"

#include "platform/json/src/record.hpp"

using namespace zem::domain;

ZEM_JSON_RECORD(DefinedName, "DefinedName", field<&Self::id>("id"), field<&Self::name>("name"),
                field<&Self::refersTo>("refersTo"), field<&Self::visible>("visible", dflt),
                field<&Self::scope>("scope"), field<&Self::comment>("comment"), field<&Self::order>("order"),
                field<&Self::xlm>("xlm", dflt, omit_false), field<&Self::function>("function", dflt, omit_false),
                field<&Self::xmlSpacePreserve>("xmlSpacePreserve", dflt, omit_false));
