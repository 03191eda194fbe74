#pragma once

#include "domain-types/src/sheet_view_options.hpp"
#include "platform/json/src/codec.hpp"

// A direction reads from its name or from an object whose one key is the name
// and whose value is null.
ZEM_JSON_CODEC(zem::domain::SplitDirection);
ZEM_JSON_OBJECT_CODEC(zem::domain::SplitViewConfig);
