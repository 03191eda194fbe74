#pragma once

#include "domain-types/src/cf_color_scale_json.hpp"
#include "domain-types/src/cf_data_bar.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_OBJECT_CODEC(zem::domain::CFDataBar);
ZEM_JSON_CODEC(zem::domain::CFDataBarDirection);
ZEM_JSON_CODEC(zem::domain::CFDataBarAxisPosition);
ZEM_JSON_OBJECT_CODEC(zem::domain::CFDataBarWire);
