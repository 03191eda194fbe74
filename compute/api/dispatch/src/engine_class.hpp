#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <fmt/format.h>

#include <cstdint>
#include <new>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "compute/api/bridge/src/engine_call.hpp"
#include "compute/api/bridge/src/engine_thread.hpp"
#include "compute/api/dispatch/src/access_flag.hpp"
#include "compute/api/dispatch/src/binder.hpp"
#include "compute/api/dispatch/src/declaration.hpp"
#include "compute/api/dispatch/src/fatal_fault_exception.hpp"
#include "compute/api/dispatch/src/python_error.hpp"
#include "compute/api/dispatch/src/replies.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::py {

// Room for a declaration's bound arguments (borrowed references).
template <class Declaration>
struct Bound {
  PyObject* values[Declaration::arity + 1] = {};

  Result<void> bind(std::string_view function, CallArguments arguments) {
    return bind_arguments(function, Declaration::names, arguments, std::span<PyObject*>(values, Declaration::arity));
  }
};

// Binds a call's arguments to a declaration's parameters and converts them.
template <class Declaration>
auto bind_and_convert(std::string_view function, CallArguments arguments)
    -> decltype(Declaration::convert(nullptr)) {
  Bound<Declaration> bound;
  if (!bound.bind(function, arguments)) return error_set();
  return Declaration::convert(bound.values);
}

// The Python class of an engine over `State`, assembled from its constructor
// and the tables of its method families. Each family's table is made by
// `family<Methods...>()` in that family's own file, so that a change to one
// family compiles that file alone; the module's execution step lists the
// families in `add_to_module`.
template <FixedString ClassName, class State>
class EngineClass {
 public:
  struct Object {
    PyObject_HEAD
    std::int64_t access_flag;
    std::optional<EngineHandle<State>> handle;
  };

  // The class once the module has made it.
  static PyTypeObject* type() { return made_; }

  // One family's method entries, in declaration order.
  template <class... Methods>
  static std::span<const PyMethodDef> family() {
    static const PyMethodDef table[] = {method_def<Methods>()...};
    return table;
  }

  // The module's execution step: makes the class (once per process) from its
  // constructor and families, then adds it to the module and its __all__.
  template <class Ctor>
  static int add_to_module(PyObject* module, std::initializer_list<std::span<const PyMethodDef>> families) noexcept {
    static_assert(std::is_same_v<typename Ctor::state, State>);
    return guard_boundary(-1, [module, families] {
      if (!made_) made_ = make_type<Ctor>(families);
      if (!made_) return -1;
      Owned all(PyObject_GetAttrString(module, "__all__"));
      if (!all) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return -1;
        PyErr_Clear();
        all.reset(PyList_New(0));
        if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return -1;
      }
      if (!PyList_Check(all.get())) {
        raise_not_instance(all.get(), "list");
        return -1;
      }
      Owned name(PyUnicode_FromString(ClassName.text));
      if (!name || PyList_Append(all.get(), name.get()) < 0) fatal("could not append __name__ to __all__");
      return PyModule_AddObjectRef(module, ClassName.text, reinterpret_cast<PyObject*>(made_));
    });
  }

 private:
  static inline PyTypeObject* made_ = nullptr;

  static constexpr auto qualified_name = [] {
    constexpr std::string_view prefix = "builtins.";
    std::array<char, prefix.size() + ClassName.view().size() + 1> out{};
    std::size_t at = 0;
    for (char c : prefix) out[at++] = c;
    for (char c : ClassName.view()) out[at++] = c;
    return out;
  }();

  // The type and the tables it points at live as long as the process:
  // method descriptors keep pointing into the method table.
  template <class Ctor>
  static PyTypeObject* make_type(std::initializer_list<std::span<const PyMethodDef>> families) {
    auto* methods = new std::vector<PyMethodDef>;
    for (std::span<const PyMethodDef> family : families) methods->insert(methods->end(), family.begin(), family.end());
    methods->push_back(PyMethodDef{});
    auto* slots = new PyType_Slot[]{
        {Py_tp_new, reinterpret_cast<void*>(&construct<Ctor>)},
        {Py_tp_dealloc, reinterpret_cast<void*>(&dealloc)},
        {Py_tp_doc, const_cast<char*>(Ctor::template doc<ClassName>)},
        {Py_tp_methods, methods->data()},
        {0, nullptr},
    };
    auto* spec = new PyType_Spec{
        qualified_name.data(), sizeof(Object), 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots,
    };
    return reinterpret_cast<PyTypeObject*>(PyType_FromSpec(spec));
  }

  template <class M>
  static const std::string& function_name() {
    static const std::string name = fmt::format("{}.{}()", ClassName.view(), M::name);
    return name;
  }

  static PyObject* make_object(PyTypeObject* engine_type, EngineHandle<State>&& handle) {
    // Should the allocation fail, the handle goes with this frame and stops the thread.
    PyObject* self = engine_type->tp_alloc(engine_type, 0);
    if (!self) return nullptr;
    auto* object = reinterpret_cast<Object*>(self);
    object->access_flag = 0;
    new (&object->handle) std::optional<EngineHandle<State>>(std::move(handle));
    return self;
  }

  template <class Declaration, class Values>
  static PyObject* construct_with(PyTypeObject* engine_type, Values&& values) {
    auto built = std::apply([](auto&&... v) { return Declaration::operation(std::move(v)...); }, std::move(values));
    if (!built) return raise_change_failure(RequestError(std::move(built.error())));
    return make_object(engine_type, std::move(*built));
  }

  template <class Ctor>
  static PyObject* construct(PyTypeObject* engine_type, PyObject* args, PyObject* kwargs) noexcept {
    return guard_boundary<PyObject*>(nullptr, [&]() -> PyObject* {
      static const std::string function = fmt::format("{}.__new__()", ClassName.view());
      // The constructor arrives as a tuple and a dict; lay them out as a vectorcall's.
      std::vector<PyObject*> values(&PyTuple_GET_ITEM(args, 0), &PyTuple_GET_ITEM(args, 0) + PyTuple_GET_SIZE(args));
      Owned keyword_names;
      if (kwargs && PyDict_GET_SIZE(kwargs) > 0) {
        keyword_names.reset(PyTuple_New(PyDict_GET_SIZE(kwargs)));
        if (!keyword_names) return nullptr;
        Py_ssize_t position = 0, k = 0;
        PyObject *key, *value;
        while (PyDict_Next(kwargs, &position, &key, &value)) {
          PyTuple_SET_ITEM(keyword_names.get(), k++, Py_NewRef(key));
          values.push_back(value);
        }
      }
      auto converted = bind_and_convert<Ctor>(function, {values.data(), PyTuple_GET_SIZE(args), keyword_names.get()});
      if (!converted) return nullptr;
      return construct_with<Ctor>(engine_type, std::move(*converted));
    });
  }

  static void dealloc(PyObject* self) noexcept {
    PyTypeObject* engine_type = Py_TYPE(self);
    // Dropping the handle sends the stop message; nobody waits for the thread.
    reinterpret_cast<Object*>(self)->handle.~optional();
    engine_type->tp_free(self);
    Py_DECREF(engine_type);
  }

  // The road of one method call.
  template <class M>
  static PyObject* call(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) noexcept {
    return guard_boundary<PyObject*>(nullptr, [&]() -> PyObject* {
      if constexpr (M::is_static) {
        auto converted = bind_and_convert<M>(function_name<M>(), {args, nargs, kwnames});
        if (!converted) return nullptr;
        return construct_with<M>(type(), std::move(*converted));
      } else {
        Bound<M> bound;
        if (!bound.bind(function_name<M>(), {args, nargs, kwnames})) return nullptr;
        if (!PyObject_TypeCheck(self, type())) {
          raise_not_instance(self, ClassName.text);
          return nullptr;
        }
        auto& object = *reinterpret_cast<Object*>(self);
        auto borrow = Borrow::take(object.access_flag, M::access);
        if (!borrow) return nullptr;
        auto values = M::convert(bound.values);
        if (!values) return nullptr;
        return run<M>(*object.handle, std::move(*values));
      }
    });
  }

  template <class M, class Values>
  static PyObject* run(EngineHandle<State>& handle, Values&& values) {
    using Operation = OperationTraits<std::remove_const_t<decltype(M::operation)>>;
    if constexpr (Operation::on_handle) {
      return reply_to_python(
          std::apply([&handle](auto&&... v) { return M::operation(handle, std::move(v)...); }, std::move(values)));
    } else {
      auto reply = call_engine(handle.requests, [values = std::move(values)](State& state) mutable {
        return std::apply([&state](auto&&... v) { return M::operation(state, std::move(v)...); }, std::move(values));
      });
      if (!reply) return engine_gone<typename Operation::result>();
      return reply_to_python(std::move(*reply));
    }
  }

  template <class M>
  static constexpr PyMethodDef method_def() {
    int flags = METH_FASTCALL | METH_KEYWORDS | (M::is_static ? METH_STATIC : 0);
    return PyMethodDef{M::name.data(), reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&call<M>)), flags,
                       M::doc};
  }
};

}  // namespace zem::py
