#pragma once

// Entry points: read a declared type from JSON text, a value tree or buffered
// content; write it as JSON text or as a value tree.

#include <expected>
#include <string>
#include <string_view>

#include "platform/json/src/codec.hpp"
#include "platform/json/src/json_error.hpp"
#include "platform/json/src/json_value.hpp"
#include "platform/json/src/outputs.hpp"
#include "platform/json/src/text_in.hpp"
#include "platform/json/src/tree_in.hpp"

namespace zem::json {

// A whole text holding exactly one value; whitespace may surround it.
template <class T>
std::expected<T, JsonError> from_json_str(std::string_view text) {
  TextIn in(text);
  // Read in place: large records are not moved on the way out.
  std::expected<T, JsonError> result;
  if (!Codec<T>::read(in, *result) || !in.finish()) result = std::unexpected(in.take_error());
  return result;
}

// A parsed value tree, consumed.
template <class T>
std::expected<T, JsonError> from_json_value(JsonValue value) {
  JsonError error;
  T result{};
  if (!Codec<T>::read(TreeIn{&value, TreeIn::Mode::value, &error}, result)) return std::unexpected(std::move(error));
  return result;
}

// Buffered content, consumed.
template <class T>
std::expected<T, JsonError> from_content(JsonValue content) {
  JsonError error;
  T result{};
  if (!Codec<T>::read(TreeIn{&content, TreeIn::Mode::content, &error}, result)) return std::unexpected(std::move(error));
  return result;
}

// Appends the compact text of `value`; on failure the buffer is left as it was.
template <class T>
std::expected<void, JsonError> append_json(std::string& out, const T& value, Form form = Form::compact) {
  const std::size_t size = out.size();
  JsonError error;
  if (!Codec<T>::write(TextOut{&out, form, &error}, value)) {
    out.resize(size);
    return std::unexpected(std::move(error));
  }
  return {};
}

template <class T>
std::expected<std::string, JsonError> to_json_text(const T& value, Form form = Form::compact) {
  std::string out;
  out.reserve(128);
  if (auto written = append_json(out, value, form); !written) return std::unexpected(std::move(written.error()));
  return out;
}

template <class T>
std::expected<JsonValue, JsonError> to_json_value(const T& value, Form form = Form::compact) {
  JsonValue out;
  JsonError error;
  if (!Codec<T>::write(ValueOut{&out, form, &error}, value)) return std::unexpected(std::move(error));
  return out;
}

// Any JSON text as a value tree: a key repeated in an object keeps its first
// place and its last value.
std::expected<JsonValue, JsonError> parse_json_value(std::string_view text);

// Any JSON text as buffered content: repeated keys stay, in order.
std::expected<JsonValue, JsonError> parse_json_content(std::string_view text);

}  // namespace zem::json
