#include "domain-types/src/recalc_result_json.hpp"

#include "platform/json/src/unions.hpp"

using zem::domain::ValidationCode;

ZEM_JSON_UNIT_ENUM(ValidationCode, "ValidationCode", {ValidationCode::TypeMismatch, "TYPE_MISMATCH"},
                   {ValidationCode::InvalidFormat, "INVALID_FORMAT"}, {ValidationCode::Required, "REQUIRED"},
                   {ValidationCode::MinValue, "MIN_VALUE"}, {ValidationCode::MaxValue, "MAX_VALUE"},
                   {ValidationCode::MinLength, "MIN_LENGTH"}, {ValidationCode::MaxLength, "MAX_LENGTH"},
                   {ValidationCode::Pattern, "PATTERN"}, {ValidationCode::Enum, "ENUM"},
                   {ValidationCode::Unique, "UNIQUE"}, {ValidationCode::Formula, "FORMULA"},
                   {ValidationCode::InvalidEmail, "INVALID_EMAIL"}, {ValidationCode::InvalidUrl, "INVALID_URL"},
                   {ValidationCode::InvalidPhone, "INVALID_PHONE"},
                   {ValidationCode::InvalidCurrency, "INVALID_CURRENCY"},
                   {ValidationCode::InvalidPercentage, "INVALID_PERCENTAGE"},
                   {ValidationCode::InvalidInteger, "INVALID_INTEGER"}, {ValidationCode::InvalidDate, "INVALID_DATE"});
