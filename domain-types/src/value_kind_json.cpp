#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/unions.hpp"

using zem::domain::ValueKind;

ZEM_JSON_UNIT_ENUM(ValueKind, "ValueKind", {ValueKind::String, "string"}, {ValueKind::Number, "number"},
                   {ValueKind::Boolean, "boolean"}, {ValueKind::Date, "date"}, {ValueKind::Null, "null"},
                   {ValueKind::Currency, "currency"}, {ValueKind::Percentage, "percentage"},
                   {ValueKind::Integer, "integer"}, {ValueKind::Email, "email"}, {ValueKind::Url, "url"},
                   {ValueKind::Phone, "phone"}, {ValueKind::Time, "time"}, {ValueKind::Company, "company"},
                   {ValueKind::Person, "person"}, {ValueKind::Stock, "stock"}, {ValueKind::Location, "location"},
                   {ValueKind::Distribution, "distribution"}, {ValueKind::Any, "any"});
