#pragma once

// The light part of the record layer, for headers that declare a type's JSON
// functions. Descriptions and their template machinery stay in .cpp files.

namespace zem::json {

class TextIn;
struct TreeIn;
struct TextOut;
struct ValueOut;

// How a type is read from the three inputs and written to the two outputs.
// Each read or write returns false after recording its error in the input or
// output. Specialised per type: by the layer for plain C++ types, and by
// ZEM_JSON_CODEC / ZEM_JSON_OBJECT_CODEC for declared records and unions.
template <class T>
struct Codec;

// Long lists of T read from text are cut into parts read side by side: for
// records of which a workbook holds millions.
template <class T>
inline constexpr bool read_list_in_parts = false;

}  // namespace zem::json

// Declares the JSON functions of T (a unit enumeration, an externally tagged or
// untagged union, a unit struct). Use at global scope in T's header.
#define ZEM_JSON_CODEC(T)                                         \
  template <>                                                     \
  struct zem::json::Codec<T> {                                    \
    static bool read(::zem::json::TextIn& in, T& value);          \
    static bool read(const ::zem::json::TreeIn& in, T& value);    \
    static bool write(const ::zem::json::TextOut& out, const T& value);  \
    static bool write(const ::zem::json::ValueOut& out, const T& value); \
  }

// As ZEM_JSON_CODEC, for types written as an object whose members can also
// stand inside another object (records and internally tagged unions), which
// flattening needs.
#define ZEM_JSON_OBJECT_CODEC(T)                                                         \
  template <>                                                                            \
  struct zem::json::Codec<T> {                                                           \
    static bool read(::zem::json::TextIn& in, T& value);                                 \
    static bool read(const ::zem::json::TreeIn& in, T& value);                           \
    static bool write(const ::zem::json::TextOut& out, const T& value);                  \
    static bool write(const ::zem::json::ValueOut& out, const T& value);                 \
    static bool write_members(const ::zem::json::TextOut& out, const T& value, bool& first); \
    static bool write_members(const ::zem::json::ValueOut& out, const T& value);         \
  }
