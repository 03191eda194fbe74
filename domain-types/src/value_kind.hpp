#pragma once

namespace zem::domain {

// The data types of column schemas and of schema validation.
enum class ValueKind {
  String,
  Number,
  Boolean,
  Date,
  Null,
  Currency,
  Percentage,
  Integer,
  Email,
  Url,
  Phone,
  Time,
  Company,
  Person,
  Stock,
  Location,
  Distribution,
  Any,
};

}  // namespace zem::domain
