#include "domain-types/src/cell_borders_json.hpp"

#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

ZEM_JSON_RECORD(zem::domain::CellBorderSide, "CellBorderSide", field<&Self::style>("style"),
                field<&Self::color>("color"), field<&Self::colorTint>("colorTint"));

ZEM_JSON_RECORD(zem::domain::CellBorders, "CellBorders", field<&Self::top>("top"), field<&Self::right>("right"),
                field<&Self::bottom>("bottom"), field<&Self::left>("left"), field<&Self::diagonal>("diagonal"),
                field<&Self::diagonalUp>("diagonalUp"), field<&Self::diagonalDown>("diagonalDown"),
                field<&Self::vertical>("vertical"), field<&Self::horizontal>("horizontal"),
                field<&Self::outline>("outline"));

using zem::domain::BorderLineStyle;
ZEM_JSON_UNIT_ENUM(BorderLineStyle, "BorderLineStyle", {BorderLineStyle::none, "none"},
                   {BorderLineStyle::thin, "thin"}, {BorderLineStyle::medium, "medium"},
                   {BorderLineStyle::thick, "thick"}, {BorderLineStyle::dashed, "dashed"},
                   {BorderLineStyle::dotted, "dotted"}, {BorderLineStyle::double_, "double"},
                   {BorderLineStyle::hair, "hair"}, {BorderLineStyle::mediumDashed, "mediumDashed"},
                   {BorderLineStyle::dashDot, "dashDot"}, {BorderLineStyle::mediumDashDot, "mediumDashDot"},
                   {BorderLineStyle::dashDotDot, "dashDotDot"},
                   {BorderLineStyle::mediumDashDotDot, "mediumDashDotDot"},
                   {BorderLineStyle::slantDashDot, "slantDashDot"});
