#pragma once

#include "domain-types/src/gradient_fill.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::GradientCenter);
ZEM_JSON_OBJECT_CODEC(zem::domain::GradientStopFormat);
ZEM_JSON_OBJECT_CODEC(zem::domain::GradientFillFormat);
ZEM_JSON_CODEC(zem::domain::GradientKind);
ZEM_JSON_OBJECT_CODEC(zem::domain::GradientStop);
ZEM_JSON_OBJECT_CODEC(zem::domain::GradientFill);
