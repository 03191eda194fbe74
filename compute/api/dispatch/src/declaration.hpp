#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <string_view>
#include <type_traits>

#include "compute/api/bridge/src/engine_thread.hpp"
#include "compute/api/dispatch/src/arguments.hpp"
#include "compute/core/crates/types/cell-types/src/ids.hpp"
#include "platform/json/src/uuid_codec.hpp"

// Declaring a method of an engine class costs one line: its name, how it
// takes the object, its operation, and its parameters with their kinds:
//
//   py::Method<"compute_set_row_height", py::Access::exclusive, &set_row_height,
//              py::u32<"row">, py::f64<"height_px">>
//
// where `set_row_height(EngineState&, std::uint32_t, double)` runs on the
// engine thread. An operation whose first parameter is the object's
// `EngineHandle<State>&` runs on the calling thread instead. Returning
// `std::expected<T, E>` (E being ComputeError, BridgeError or RequestError)
// puts the method in the change family; returning a plain T in the query
// family. T chooses the Python result (results.hpp). The text signature,
// keyword table and method entry follow from the declaration.

namespace zem::py {

// A string usable as a template argument: method and parameter names.
template <std::size_t N>
struct FixedString {
  char text[N]{};
  constexpr FixedString(const char (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// How a method takes its object: alone, or beside other shared calls.
enum class Access { exclusive, shared };

template <class Kind, FixedString Name>
struct Param {
  using kind = Kind;
  static constexpr std::string_view name = Name.view();
};

// Parameter kinds, by the names the declarations use.
template <FixedString N>
using u32 = Param<U32Kind, N>;
template <FixedString N>
using i32 = Param<I32Kind, N>;
template <FixedString N>
using i64 = Param<I64Kind, N>;
template <FixedString N>
using f64 = Param<F64Kind, N>;
template <FixedString N>
using flag = Param<FlagKind, N>;
template <FixedString N>
using text = Param<TextKind, N>;
template <FixedString N>
using bytes = Param<BytesKind, N>;
// JSON text holding a T: a typed record, a list, an optional number, an
// enumeration or (with json::JsonValue) any JSON value.
template <class T, FixedString N>
using json_text = Param<JsonKind<T>, N>;
// A JSON string holding a UUID in any standard form.
template <FixedString N>
using sheet_id = Param<JsonKind<cell::SheetId, json::UuidCodec<cell::SheetId>>, N>;
template <FixedString N>
using cell_id = Param<JsonKind<cell::CellId, json::UuidCodec<cell::CellId>>, N>;

// The family follows from what the operation returns: a reply that can carry
// an error belongs to the change family, a plain value to the query family.
template <class R>
struct ReplyTraits {
  static constexpr bool change = false;
};
template <class T, class E>
struct ReplyTraits<std::expected<T, E>> {
  static constexpr bool change = true;
};

template <class T>
struct IsEngineHandle : std::false_type {};
template <class State>
struct IsEngineHandle<EngineHandle<State>> : std::true_type {
  using state = State;
};

// What an operation's first parameter says: `State&` runs on the engine
// thread; `EngineHandle<State>&` runs on the caller's thread with the object's
// handle (no engine thread involved).
template <class F>
struct OperationTraits;
template <class R, class Receiver, class... Args>
struct OperationTraits<R (*)(Receiver&, Args...)> {
  using result = R;
  static constexpr bool on_handle = IsEngineHandle<Receiver>::value;
};

// What a constructing operation returns: the new engine's handle, or an error.
template <class F>
struct ConstructorTraits;
template <class State, class E, class... Args>
struct ConstructorTraits<std::expected<EngineHandle<State>, E> (*)(Args...)> {
  using state = State;
};

// "name($self, a, b)\n--\n\n": the text signature Python reads from the doc.
template <FixedString Name, bool WithSelf, class... Params>
struct TextSignature {
  // Hands the pieces in order to put(); measured once, then written.
  template <class Put>
  static constexpr void write(Put&& put) {
    put(Name.view());
    put("(");
    bool first = !WithSelf;
    if (WithSelf) put("$self");
    ((put(first ? "" : ", "), put(Params::name), first = false), ...);
    put(")\n--\n\n");
  }
  static constexpr std::size_t size = [] {
    std::size_t total = 0;
    write([&total](std::string_view piece) { total += piece.size(); });
    return total;
  }();
  static constexpr std::array<char, size + 1> text = [] {
    std::array<char, size + 1> out{};
    std::size_t at = 0;
    write([&](std::string_view piece) {
      for (char c : piece) out[at++] = c;
    });
    return out;
  }();
};

template <class... Params>
struct ParameterList {
  static constexpr std::size_t arity = sizeof...(Params);
  static constexpr std::array<std::string_view, arity> names{Params::name...};

  static auto convert(PyObject* const* bound) {
    return convert_arguments<Params...>(bound, std::index_sequence_for<Params...>{});
  }
};

// One declaration per method: name, access mode, parameters (names and
// kinds) and the operation. Everything else follows from it.
template <FixedString Name, Access Mode, auto Operation, class... Params>
struct Method : ParameterList<Params...> {
  static constexpr std::string_view name = Name.view();
  static constexpr Access access = Mode;
  static constexpr auto operation = Operation;
  static constexpr bool is_static = false;
  static constexpr const char* doc = TextSignature<Name, true, Params...>::text.data();
};

// A static method that builds a new engine object.
template <FixedString Name, auto Operation, class... Params>
struct StaticMethod : ParameterList<Params...> {
  static constexpr std::string_view name = Name.view();
  static constexpr auto operation = Operation;
  static constexpr bool is_static = true;
  static constexpr const char* doc = TextSignature<Name, false, Params...>::text.data();
};

// The class's constructor; its text signature is the class's documentation.
template <auto Operation, class... Params>
struct Constructor : ParameterList<Params...> {
  using state = typename ConstructorTraits<decltype(Operation)>::state;
  static constexpr auto operation = Operation;
  template <FixedString ClassName>
  static constexpr const char* doc = TextSignature<ClassName, false, Params...>::text.data();
};

}  // namespace zem::py
