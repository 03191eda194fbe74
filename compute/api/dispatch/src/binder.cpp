#include "compute/api/dispatch/src/binder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zem::py {

namespace {

// 'a'; 'a' and 'b'; 'a', 'b', and 'c'
std::string quoted_list(std::span<const std::string_view> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) {
      if (names.size() > 2) text += ',';
      text += i + 1 == names.size() ? " and " : " ";
    }
    text += fmt::format("'{}'", names[i]);
  }
  return text;
}

}  // namespace

Result<void> bind_arguments(std::string_view function, std::span<const std::string_view> parameters,
                            CallArguments arguments, std::span<PyObject*> bound) {
  auto positional = static_cast<std::size_t>(arguments.positional);
  if (positional > parameters.size()) {
    return raise(PyExc_TypeError, fmt::format("{} takes {} positional arguments but {} {} given", function,
                                              parameters.size(), positional, positional == 1 ? "was" : "were"));
  }
  for (std::size_t i = 0; i < bound.size(); ++i) bound[i] = i < positional ? arguments.values[i] : nullptr;

  Py_ssize_t keywords = arguments.keyword_names ? PyTuple_GET_SIZE(arguments.keyword_names) : 0;
  for (Py_ssize_t k = 0; k < keywords; ++k) {
    Py_ssize_t length = 0;
    const char* text = PyUnicode_AsUTF8AndSize(PyTuple_GET_ITEM(arguments.keyword_names, k), &length);
    if (!text) return error_set();
    std::string_view keyword(text, static_cast<std::size_t>(length));
    std::size_t slot = 0;
    while (slot < parameters.size() && parameters[slot] != keyword) ++slot;
    if (slot == parameters.size()) {
      return raise(PyExc_TypeError, fmt::format("{} got an unexpected keyword argument '{}'", function, keyword));
    }
    if (bound[slot]) {
      return raise(PyExc_TypeError, fmt::format("{} got multiple values for argument '{}'", function, keyword));
    }
    bound[slot] = arguments.values[arguments.positional + k];
  }

  if (std::find(bound.begin(), bound.end(), nullptr) == bound.end()) return {};
  std::vector<std::string_view> missing;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (!bound[i]) missing.push_back(parameters[i]);
  }
  return raise(PyExc_TypeError, fmt::format("{} missing {} required positional {}: {}", function, missing.size(),
                                            missing.size() == 1 ? "argument" : "arguments", quoted_list(missing)));
}

}  // namespace zem::py
