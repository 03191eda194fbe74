#include "domain-types/src/floating_object_json.hpp"

#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_ENUM(d::AnchorMode, "AnchorMode", {d::AnchorMode::oneCell, "oneCell"},
                   {d::AnchorMode::twoCell, "twoCell"}, {d::AnchorMode::absolute, "absolute"});

using d::FloatingObjectType;
ZEM_JSON_UNIT_ENUM(FloatingObjectType, "FloatingObjectType", {FloatingObjectType::shape, "shape"},
                   {FloatingObjectType::connector, "connector"}, {FloatingObjectType::picture, "picture"},
                   {FloatingObjectType::textbox, "textbox"}, {FloatingObjectType::chart, "chart"},
                   {FloatingObjectType::camera, "camera"}, {FloatingObjectType::equation, "equation"},
                   {FloatingObjectType::smartart, "smartart"}, {FloatingObjectType::drawing, "drawing"},
                   {FloatingObjectType::oleObject, "oleObject"}, {FloatingObjectType::formControl, "formControl"},
                   {FloatingObjectType::slicer, "slicer"});
