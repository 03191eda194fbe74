#pragma once

#include "domain-types/src/workbook_records.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::HashAlgorithm);
