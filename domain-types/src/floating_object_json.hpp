#pragma once

#include "domain-types/src/floating_object.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::AnchorMode);
ZEM_JSON_CODEC(zem::domain::FloatingObjectType);
