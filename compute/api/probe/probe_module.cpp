// The test-only module _bridge_probe: an engine class whose methods exercise
// both families, every argument and result kind, and faults on either side.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "compute/api/dispatch/src/engine_class.hpp"
#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/uuid_text.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

// Records and an enumeration for the JSON argument kinds.
namespace zem::probe {

struct ProbeCell {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
};

struct ProbeSpan {
  ProbeCell start;
  ProbeCell end;
};

enum class ProbeAxis { row, col };

}  // namespace zem::probe

ZEM_JSON_OBJECT_CODEC(zem::probe::ProbeCell);
ZEM_JSON_OBJECT_CODEC(zem::probe::ProbeSpan);
ZEM_JSON_CODEC(zem::probe::ProbeAxis);

ZEM_JSON_RECORD(zem::probe::ProbeCell, "ProbeCell", field<&Self::row>("row"), field<&Self::col>("col"));
ZEM_JSON_RECORD(zem::probe::ProbeSpan, "ProbeSpan", field<&Self::start>("start"), field<&Self::end>("end"));
ZEM_JSON_UNIT_ENUM(zem::probe::ProbeAxis, "ProbeAxis", {zem::probe::ProbeAxis::row, "Row"},
                   {zem::probe::ProbeAxis::col, "Col"});

namespace zem::probe {
namespace {

struct ProbeState {
  std::string label;
};

using Handle = EngineHandle<ProbeState>;

std::expected<Handle, BridgeError> open(std::string label) {
  return start_engine(ProbeState{label}, fmt::format("{{\"started\":\"{}\"}}", label));
}

template <class T>
T echo(ProbeState&, T value) {
  return value;
}

std::expected<std::string, ComputeError> record(ProbeState& state, std::uint32_t row, std::int32_t year,
                                                std::int64_t stamp, double ratio, bool flag, std::string name,
                                                std::vector<std::uint8_t> data) {
  return fmt::format("{} row={} year={} stamp={} ratio={} flag={} name={} data={}", state.label, row, year, stamp,
                     ratio, flag, name, data.size());
}

py::CellPositions diagonal(ProbeState&, std::uint32_t count) {
  py::CellPositions positions;
  for (std::uint32_t i = 0; i < count; ++i) positions.items.push_back({i, 2 * i});
  return positions;
}

std::monostate nothing(ProbeState&) { return {}; }

std::optional<std::string> label_if(ProbeState& state, bool present) {
  if (!present) return std::nullopt;
  return state.label;
}

std::string sheet_hex(ProbeState&, cell::SheetId sheet) { return uuid::to_hex(uuid::from_u128(sheet.value)); }

py::CellPositions span_corners(ProbeState&, ProbeSpan span) {
  return py::CellPositions{{{span.start.row, span.start.col}, {span.end.row, span.end.col}}};
}

std::string json_kinds(ProbeState&, std::vector<std::uint32_t> rows, std::vector<std::string> names,
                       std::optional<std::uint32_t> limit, ProbeAxis axis, json::JsonValue any) {
  auto any_text = json::to_json_text(any);
  return fmt::format("rows={} names={} limit={} axis={} any={}", rows.size(), fmt::join(names, "|"),
                     limit ? fmt::to_string(*limit) : "none", axis == ProbeAxis::row ? "row" : "col",
                     any_text ? *any_text : "?");
}

ProbeSpan span_of(ProbeState&, std::uint32_t row) { return ProbeSpan{{row, 0}, {row, 9}}; }

json::JsonValue any_of(ProbeState&, json::JsonValue value) { return value; }

std::uint32_t span_then_row(ProbeState&, ProbeSpan, std::uint32_t row) { return row; }

std::expected<std::string, RequestError> refuse(ProbeState&, std::string how) {
  ComputeError missing{ComputeError::Kind::SheetNotFound, "S"};
  if (how == "engine") return std::unexpected<RequestError>(missing);
  return std::unexpected<RequestError>(BridgeError{BridgeError::Compute{missing}});
}

std::uint32_t fault_query(ProbeState&) { fatal("probe fault in a query"); }

std::expected<std::string, ComputeError> fault_change(ProbeState&) { fatal("probe fault in a change"); }

std::monostate fault_here(Handle&) { fatal("probe fault on the calling thread"); }

std::monostate exhaust_memory(Handle&) { throw std::bad_alloc(); }

using py::Access;

using ProbeEngine = py::EngineClass<"ProbeEngine", ProbeState>;

// Two families, to exercise assembling a class from several tables.
std::span<const PyMethodDef> echo_methods() {
  return ProbeEngine::family<
      py::Method<"echo_u32", Access::shared, &echo<std::uint32_t>, py::u32<"value">>,
      py::Method<"echo_i32", Access::shared, &echo<std::int32_t>, py::i32<"value">>,
      py::Method<"echo_i64", Access::shared, &echo<std::int64_t>, py::i64<"value">>,
      py::Method<"echo_f64", Access::shared, &echo<double>, py::f64<"value">>,
      py::Method<"echo_flag", Access::shared, &echo<bool>, py::flag<"value">>,
      py::Method<"echo_text", Access::shared, &echo<std::string>, py::text<"value">>,
      py::Method<"echo_bytes", Access::shared, &echo<std::vector<std::uint8_t>>, py::bytes<"value">>>();
}

std::span<const PyMethodDef> other_methods() {
  return ProbeEngine::family<
      py::StaticMethod<"open", &open, py::text<"label">>,
      py::Method<"take_lifecycle_result", Access::exclusive, &take_lifecycle_result<ProbeState>>,
      py::Method<"record", Access::exclusive, &record, py::u32<"row">, py::i32<"year">, py::i64<"stamp">,
                 py::f64<"ratio">, py::flag<"flag">, py::text<"name">, py::bytes<"data">>,
      py::Method<"diagonal", Access::shared, &diagonal, py::u32<"count">>,
      py::Method<"nothing", Access::shared, &nothing>,
      py::Method<"label_if", Access::shared, &label_if, py::flag<"present">>,
      py::Method<"refuse", Access::exclusive, &refuse, py::text<"how">>,
      py::Method<"sheet_hex", Access::shared, &sheet_hex, py::sheet_id<"sheet_id">>,
      py::Method<"span_corners", Access::shared, &span_corners, py::json_text<ProbeSpan, "span">>,
      py::Method<"json_kinds", Access::shared, &json_kinds, py::json_text<std::vector<std::uint32_t>, "rows">,
                 py::json_text<std::vector<std::string>, "names">, py::json_text<std::optional<std::uint32_t>, "limit">,
                 py::json_text<ProbeAxis, "axis">, py::json_text<json::JsonValue, "any">>,
      py::Method<"span_of", Access::shared, &span_of, py::u32<"row">>,
      py::Method<"any_of", Access::shared, &any_of, py::json_text<json::JsonValue, "value">>,
      py::Method<"span_then_row", Access::shared, &span_then_row, py::json_text<ProbeSpan, "span">, py::u32<"row">>,
      py::Method<"fault_query", Access::shared, &fault_query>,
      py::Method<"fault_change", Access::exclusive, &fault_change>,
      py::Method<"fault_here", Access::exclusive, &fault_here>,
      py::Method<"exhaust_memory", Access::exclusive, &exhaust_memory>>();
}

int execute(PyObject* module) noexcept {
  using Constructor = py::Constructor<&open, py::text<"label">>;
  return ProbeEngine::add_to_module<Constructor>(module, {other_methods(), echo_methods()});
}

PyModuleDef_Slot probe_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(&execute)},
    {0, nullptr},
};

PyModuleDef probe_module = {
    PyModuleDef_HEAD_INIT, "_bridge_probe", "", 0, nullptr, probe_slots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace zem::probe

extern "C" __attribute__((visibility("default"))) PyObject* PyInit__bridge_probe() {
  return PyModuleDef_Init(&zem::probe::probe_module);
}
