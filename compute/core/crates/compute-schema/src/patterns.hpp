#pragma once

// The column type a single value looks like, by fixed text patterns tried in a
// fixed order.

#include <string_view>

#include "compute/core/crates/types/value-types/src/cell_value.hpp"
#include "domain-types/src/value_kind.hpp"

namespace zem::schema {

// Each test trims Unicode white space first and then searches the text.
bool is_date_text(std::string_view text);
bool is_time_text(std::string_view text);
bool is_currency_text(std::string_view text);
bool is_percentage_text(std::string_view text);
bool is_integer_text(std::string_view text);
bool is_company_text(std::string_view text);
bool is_ticker_text(std::string_view text);
bool is_phone_text(std::string_view text);
bool is_url_text(std::string_view text);
bool is_email_text(std::string_view text);

domain::ValueKind infer_value_kind(const value::CellValue& value);

}  // namespace zem::schema
