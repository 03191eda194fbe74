#include "domain-types/src/gradient_fill_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

ZEM_JSON_RECORD(zem::domain::GradientCenter, "GradientCenter", field<&Self::left>("left"), field<&Self::top>("top"));

ZEM_JSON_RECORD(zem::domain::GradientStopFormat, "GradientStopFormat", field<&Self::position>("position"),
                field<&Self::color>("color"));

ZEM_JSON_RECORD(zem::domain::GradientFillFormat, "GradientFillFormat", field<&Self::gradientType>("gradientType"),
                field<&Self::degree>("degree"), field<&Self::center>("center"), field<&Self::stops>("stops"));

ZEM_JSON_UNIT_ENUM(zem::domain::GradientKind, "GradientKind", {zem::domain::GradientKind::linear, "linear"},
                   {zem::domain::GradientKind::radial, "radial"});

ZEM_JSON_RECORD(zem::domain::GradientStop, "GradientStop", field<&Self::offset>("offset"),
                field<&Self::color>("color"));

ZEM_JSON_RECORD(zem::domain::GradientFill, "GradientFill", field<&Self::type>("type", dflt),
                field<&Self::stops>("stops", dflt), field<&Self::angle>("angle", dflt));
