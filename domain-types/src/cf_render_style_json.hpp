#pragma once

#include "domain-types/src/cell_borders_json.hpp"
#include "domain-types/src/cf_render_style.hpp"
#include "domain-types/src/hex_color_json.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::UnderlineType);
ZEM_JSON_OBJECT_CODEC(zem::domain::CfRenderStyle);
