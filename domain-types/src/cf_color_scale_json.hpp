#pragma once

#include "domain-types/src/cf_color_scale.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::CFValueType);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFColorPoint);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFColorScale);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFColorPointWire);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFColorScaleWire);
