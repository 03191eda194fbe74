#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <fmt/format.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <tuple>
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

// The Python class of an engine, built from its declarations: the
// constructor, then the methods. Its type is made on first use.
template <FixedString ClassName, class Ctor, class... Methods>
class EngineClass {
 public:
  using State = typename Ctor::state;

  struct Object {
    PyObject_HEAD
    std::int64_t access_flag;
    std::optional<EngineHandle<State>> handle;
  };

  static PyTypeObject* type() {
    static PyObject* made = nullptr;
    if (!made) made = PyType_FromSpec(&type_spec);
    return reinterpret_cast<PyTypeObject*>(made);
  }

  // The module's execution step: the class joins the module and its __all__.
  static int add_to_module(PyObject* module) noexcept {
    return guard_boundary(-1, [module] {
      PyTypeObject* engine_type = type();
      if (!engine_type) return -1;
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
      return PyModule_AddObjectRef(module, ClassName.text, reinterpret_cast<PyObject*>(engine_type));
    });
  }

 private:
  static constexpr auto qualified_name = [] {
    constexpr std::string_view prefix = "builtins.";
    std::array<char, prefix.size() + ClassName.view().size() + 1> out{};
    std::size_t at = 0;
    for (char c : prefix) out[at++] = c;
    for (char c : ClassName.view()) out[at++] = c;
    return out;
  }();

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

  static inline PyMethodDef methods[] = {method_def<Methods>()..., PyMethodDef{}};

  static inline PyType_Slot slots[] = {
      {Py_tp_new, reinterpret_cast<void*>(&construct)},
      {Py_tp_dealloc, reinterpret_cast<void*>(&dealloc)},
      {Py_tp_doc, const_cast<char*>(Ctor::template doc<ClassName>)},
      {Py_tp_methods, methods},
      {0, nullptr},
  };

  static inline PyType_Spec type_spec = {
      qualified_name.data(), sizeof(Object), 0, Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE, slots,
  };
};

// The execution step of a module that holds one engine class.
template <class Class>
int execute_module(PyObject* module) noexcept {
  return Class::add_to_module(module);
}

}  // namespace zem::py
