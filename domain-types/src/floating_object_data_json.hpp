#pragma once

// The names of the drawing-object payload enumerations.

#include "domain-types/src/floating_object_data.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::PictureColorType);
ZEM_JSON_CODEC(zem::domain::SmartArtDiagramType);
ZEM_JSON_CODEC(zem::domain::SeriesOrientation);
ZEM_JSON_CODEC(zem::domain::ChartType);
ZEM_JSON_CODEC(zem::domain::ChartSubType);
