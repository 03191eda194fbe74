#include "domain-types/src/floating_object_json.hpp"

#include "platform/json/src/unions.hpp"

namespace d = zem::domain;

ZEM_JSON_UNIT_ENUM(d::AnchorMode, "AnchorMode", {d::AnchorMode::oneCell, "oneCell"},
                   {d::AnchorMode::twoCell, "twoCell"}, {d::AnchorMode::absolute, "absolute"});

using d::FloatingObjectKind;
ZEM_JSON_UNIT_ENUM(FloatingObjectKind, "FloatingObjectKind", {FloatingObjectKind::shape, "shape"},
                   {FloatingObjectKind::connector, "connector"}, {FloatingObjectKind::picture, "picture"},
                   {FloatingObjectKind::textbox, "textbox"}, {FloatingObjectKind::chart, "chart"},
                   {FloatingObjectKind::camera, "camera"}, {FloatingObjectKind::equation, "equation"},
                   {FloatingObjectKind::smartart, "smartart"}, {FloatingObjectKind::drawing, "drawing"},
                   {FloatingObjectKind::oleObject, "oleObject"}, {FloatingObjectKind::formControl, "formControl"},
                   {FloatingObjectKind::slicer, "slicer"});
