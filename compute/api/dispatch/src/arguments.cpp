#include "compute/api/dispatch/src/arguments.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace zem::py {

namespace {

constexpr const char* out_of_range = "out of range integral type conversion attempted";

// Any object with an integer conversion, as a signed 64-bit value; beyond
// that range the interpreter's own OverflowError stands.
Result<std::int64_t> to_i64(PyObject* value) {
  long long number;
  if (PyLong_Check(value)) {
    number = PyLong_AsLongLong(value);
  } else {
    Owned index(PyNumber_Index(value));
    if (!index) return error_set();
    number = PyLong_AsLongLong(index.get());
  }
  if (number == -1 && PyErr_Occurred()) return error_set();
  return number;
}

template <class T>
Result<T> to_bounded(PyObject* value) {
  auto number = to_i64(value);
  if (!number) return error_set();
  if (*number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max()) {
    return raise(PyExc_OverflowError, out_of_range);
  }
  return static_cast<T>(*number);
}

bool is_numpy_bool(PyTypeObject* type) {
  std::string_view name(type->tp_name);
  return name == "numpy.bool_" || name == "numpy.bool";
}

}  // namespace

Result<std::uint32_t> U32Kind::convert(PyObject* value) { return to_bounded<std::uint32_t>(value); }

Result<std::int32_t> I32Kind::convert(PyObject* value) { return to_bounded<std::int32_t>(value); }

Result<std::int64_t> I64Kind::convert(PyObject* value) { return to_i64(value); }

Result<double> F64Kind::convert(PyObject* value) {
  double number = PyFloat_AsDouble(value);
  if (number == -1.0 && PyErr_Occurred()) return error_set();
  return number;
}

Result<bool> FlagKind::convert(PyObject* value) {
  if (value == Py_True) return true;
  if (value == Py_False) return false;
  PyTypeObject* type = Py_TYPE(value);
  if (!is_numpy_bool(type)) return raise_not_instance(value, "bool");
  inquiry truth = type->tp_as_number ? type->tp_as_number->nb_bool : nullptr;
  if (!truth) {
    return raise(PyExc_TypeError, fmt::format("object of type '{}' does not define a '__bool__' conversion", type->tp_name));
  }
  int result = truth(value);
  if (result < 0) return error_set();
  return result != 0;
}

Result<std::string_view> TextKind::view(PyObject* value) {
  if (!PyUnicode_Check(value)) return raise_not_instance(value, "str");
  Py_ssize_t length = 0;
  const char* text = PyUnicode_AsUTF8AndSize(value, &length);
  if (!text) return error_set();
  return std::string_view(text, static_cast<std::size_t>(length));
}

Result<std::string> TextKind::convert(PyObject* value) {
  auto text = view(value);
  if (!text) return error_set();
  return std::string(*text);
}

Result<std::vector<std::uint8_t>> BytesKind::convert(PyObject* value) {
  auto copy = [](const char* data, Py_ssize_t size) {
    auto bytes = reinterpret_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(bytes, bytes + size);
  };
  if (PyBytes_Check(value)) return copy(PyBytes_AS_STRING(value), PyBytes_GET_SIZE(value));
  if (PyByteArray_Check(value)) return copy(PyByteArray_AS_STRING(value), PyByteArray_GET_SIZE(value));
  if (PyUnicode_Check(value)) return raise(PyExc_TypeError, "Can't extract `str` to `Vec`");
  if (!PySequence_Check(value)) return raise_not_instance(value, "Sequence");
  Py_ssize_t size = PySequence_Size(value);
  if (size < 0) return error_set();
  std::vector<std::uint8_t> bytes;
  // A sequence's claimed length is no promise of its items.
  bytes.reserve(std::min(static_cast<std::size_t>(size), std::size_t{1} << 20));
  for (Py_ssize_t i = 0; i < size; ++i) {
    Owned item(PySequence_GetItem(value, i));
    if (!item) return error_set();
    auto byte = to_bounded<std::uint8_t>(item.get());
    if (!byte) return error_set();
    bytes.push_back(*byte);
  }
  return bytes;
}

void prefix_type_error(std::string_view argument) {
  if (!PyErr_ExceptionMatches(PyExc_TypeError)) return;
  PyObject* original = PyErr_GetRaisedException();
  Owned text(PyObject_Str(original));
  const char* inner = text ? PyUnicode_AsUTF8(text.get()) : nullptr;
  if (!inner) {
    Py_DECREF(original);
    return;
  }
  Owned message(PyUnicode_FromString(fmt::format("argument '{}': {}", argument, inner).c_str()));
  Owned prefixed(message ? PyObject_CallOneArg(PyExc_TypeError, message.get()) : nullptr);
  if (!prefixed) {
    Py_DECREF(original);
    return;
  }
  PyException_SetCause(prefixed.get(), original);  // takes the reference
  PyErr_SetRaisedException(prefixed.release());
}

}  // namespace zem::py
