#pragma once

// A record's readers and writers, compiled for its own list of fields, so that
// every field is read and written by a direct call. What the fields know at run
// time (keys, write rules, messages) comes from the record's RecordDesc.
//
// Each field type gives: `Record` (the struct it belongs to), `flatten`,
// `required`, read(TextIn&, Record&), read(const TreeIn&, Record&),
// write(out, const Record&), state(const Record&) (FieldState bits), for
// flattened fields write_members(out, const Record&[, bool& first]), and
// `bounded_text`, with max_text and put(char*, const Record&) where it holds.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/json/src/record_desc.hpp"

namespace zem::json {

template <class R, class... Fields>
class RecordCodec {
  static_assert((std::same_as<typename Fields::Record, R> && ...), "every field belongs to the record");

 public:
  explicit RecordCodec(RecordDesc desc) : desc_(std::move(desc)) {}

  bool read(TextIn& in, R& value) const {
    const int c = in.peek_value();
    if (c < 0) return false;
    if (c == '{' || (c == '[' && !desc_.objects_only)) {
      if constexpr (kHasFlatten) {
        return read_gathered(in, value);
      } else {
        return c == '{' ? read_object(in, value) : read_array(in, value);
      }
    }
    return in.fail_invalid_type(desc_.expectation);
  }

  bool read(const TreeIn& in, R& value) const {
    switch (in.node->kind()) {
      case JsonValue::Kind::object: return read_object(in, value);
      case JsonValue::Kind::array:
        // A struct variant in a value tree is read from an object only.
        if (desc_.objects_only || (desc_.kind == RecordKind::struct_variant && !in.content())) break;
        return read_array(in, value);
      default: break;
    }
    return in.fail_invalid_type(desc_.expectation);
  }

  bool write(const TextOut& out, const R& value) const {
    out.text->push_back('{');
    bool first = true;
    if (!write_members(out, value, first)) return false;
    out.text->push_back('}');
    return true;
  }

  bool write(const ValueOut& out, const R& value) const {
    JsonValue object = JsonValue::Object{};
    object.as_object().reserve(sizeof...(Fields));
    if (!write_members_into(out.at(object), value, kHasFlatten)) return false;
    *out.value = std::move(object);
    return true;
  }

  bool write_members(const TextOut& out, const R& value, bool& first) const {
    return each_written_field(value, out.form, [&]<std::size_t I>(Index<I>, Emit emit) {
      if constexpr (Nth<I>::flatten) {
        return emit != Emit::value || Nth<I>::write_members(out, value, first);
      } else if (emit == Emit::null) {
        put_member(out, desc_.fields[I], first, 4, [](char* at) { return std::copy_n("null", 4, at); });
        return true;
      } else if constexpr (Nth<I>::bounded_text) {
        // Key and value in one go.
        put_member(out, desc_.fields[I], first, Nth<I>::max_text, [&](char* at) { return Nth<I>::put(at, value); });
        return true;
      } else {
        put_member(out, desc_.fields[I], first, 0, [](char* at) { return at; });
        return Nth<I>::write(out, value);
      }
    });
  }

  bool write_members(const ValueOut& out, const R& value) const { return write_members_into(out, value, true); }

 private:
  static constexpr bool kHasFlatten = (Fields::flatten || ...);
  static constexpr std::size_t kRequired = (std::size_t(Fields::required) + ... + 0);

  template <std::size_t I>
  using Index = std::integral_constant<std::size_t, I>;
  template <std::size_t I>
  using Nth = std::tuple_element_t<I, std::tuple<Fields...>>;

  // Calls `step` with each field's index in order while it returns true.
  template <class Step>
  static bool each_field(Step&& step) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return (step(Index<I>{}) && ...);
    }(std::index_sequence_for<Fields...>{});
  }

  // Calls `write` with each field's index and how it is written, passing over
  // the fields that the rules leave out.
  template <class Write>
  bool each_written_field(const R& value, Form form, Write&& write) const {
    return each_field([&]<std::size_t I>(Index<I> at) {
      const Emit emit = decide(desc_.fields[I], [&] { return Nth<I>::state(value); }, form);
      return emit == Emit::skip || write(at, emit);
    });
  }

  // Calls `visit` with the index `index` as a constant and returns its result.
  template <class Visit>
  static bool visit_field(std::size_t index, Visit&& visit) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      bool result = false;
      (void)((index == I && (result = visit(Index<I>{}), true)) || ...);
      return result;
    }(std::index_sequence_for<Fields...>{});
  }

  // The fields an object has named so far, and the field whose key is tried
  // first for the next member.
  struct Named {
    SeenFields seen;
    std::size_t required = 0;
    std::size_t hint = 0;

    template <std::size_t I>
    void add(Index<I>) {
      seen.set(I);
      required += Nth<I>::required;
      hint = I + 1;
    }
  };

  // A member whose key names field `index`: refused if the field was named
  // before, else read by `read_field`, given the index as a constant.
  template <class In, class ReadField>
  bool read_named(In& in, std::size_t index, Named& named, ReadField&& read_field) const {
    if (named.seen.test(index)) return fail_duplicate(in, desc_.fields[index]);
    return visit_field(index, [&]<std::size_t I>(Index<I> at) {
      named.add(at);
      return read_field(at);
    });
  }

  // After the last member: the first required field not named fails.
  template <class In>
  bool check_named(In& in, const Named& named) const {
    return named.required == kRequired || check_missing(in, desc_, named.seen);
  }

  bool read_object(TextIn& in, R& value) const {
    if (!in.enter()) return false;
    Named named;
    TextIn::Sequence members;
    auto read_field = [&]<std::size_t I>(Index<I>) { return Nth<I>::read(in, value); };
    // Compact text naming the fields in their order is read without looking
    // keys up: each field in turn is tried at the next member. A field whose
    // key an earlier one claims is tried only where the lookup would try it.
    bool failed = false;
    each_field([&]<std::size_t I>(Index<I> at) {
      const FieldDesc& field = desc_.fields[I];
      if ((I != named.hint && !field.own_key) || !in.take_member_key(field.member_key, members)) return true;
      named.add(at);
      failed = !read_field(at);
      return !failed;
    });
    if (failed) return false;
    // Any other member, in any order.
    std::string_view key;
    for (;;) {
      const TextIn::Step step = in.next_member(members, key);
      if (step == TextIn::Step::error) return false;
      if (step == TextIn::Step::end) break;
      const int index = desc_.find(key, named.hint);
      if (index < 0) {
        if (!in.skip_value()) return false;
        continue;
      }
      if (!read_named(in, std::size_t(index), named, read_field)) return false;
    }
    return check_named(in, named);
  }

  bool read_array(TextIn& in, R& value) const {
    if (!in.enter()) return false;
    TextIn::Sequence elements;
    std::optional<bool> ended;  // the outcome, once the array ends early or a read fails
    each_field([&]<std::size_t I>(Index<I>) {
      const TextIn::Step step = in.next_element(elements);
      if (step == TextIn::Step::item) {
        if (Nth<I>::read(in, value)) return true;
        ended = false;
        return false;
      }
      ended = step == TextIn::Step::end && check_short_array(in, desc_, I);
      return false;
    });
    return ended ? *ended : in.end_array();
  }

  // The members of flattened parts are known only once the whole object is gathered.
  bool read_gathered(TextIn& in, R& value) const {
    JsonValue content;
    if (!in.capture(content, TextIn::Repeats::keep)) return false;
    JsonError error;
    if (!read(TreeIn{&content, TreeIn::Mode::content, &error}, value)) return in.stamp(std::move(error));
    return true;
  }

  bool read_object(const TreeIn& in, R& value) const {
    Named named;
    JsonValue leftovers = JsonValue::Object{};
    for (JsonMember& member : in.node->as_object()) {
      const int index = desc_.find(member.key, named.hint);
      if (index < 0) {
        if constexpr (kHasFlatten) leftovers.as_object().push_back(std::move(member));
        continue;
      }
      const bool read = read_named(in, std::size_t(index), named, [&]<std::size_t I>(Index<I>) {
        return Nth<I>::read(in.at(member.value), value);
      });
      if (!read) return false;
    }
    if (!check_named(in, named)) return false;
    if constexpr (kHasFlatten) {
      // Each flattened part reads the members that the record's own fields left.
      std::size_t remaining = (std::size_t(Fields::flatten) + ...);
      return each_field([&]<std::size_t I>(Index<I>) {
        if constexpr (Nth<I>::flatten) {
          JsonValue part = --remaining ? leftovers : std::move(leftovers);
          return Nth<I>::read(TreeIn{&part, TreeIn::Mode::content, in.error}, value);
        } else {
          return true;
        }
      });
    }
    return true;
  }

  bool read_array(const TreeIn& in, R& value) const {
    auto& elements = in.node->as_array();
    std::optional<bool> ended;  // the outcome, once the array ends early or a read fails
    each_field([&]<std::size_t I>(Index<I>) {
      if (I == elements.size()) {
        ended = check_short_array(in, desc_, I);
        return false;
      }
      if (Nth<I>::read(in.at(elements[I]), value)) return true;
      ended = false;
      return false;
    });
    if (ended) return *ended;
    return elements.size() <= sizeof...(Fields) || fail_long_array(in, desc_, elements.size());
  }

  // Members go straight to the end of a fresh object, unless a key may already
  // stand there (flattened parts), which then takes the new value in place.
  bool write_members_into(const ValueOut& out, const R& value, bool may_repeat) const {
    return each_written_field(value, out.form, [&]<std::size_t I>(Index<I>, Emit emit) {
      if constexpr (Nth<I>::flatten) {
        return emit != Emit::value || Nth<I>::write_members(out, value);
      } else {
        JsonValue member;
        if (emit == Emit::value && !Nth<I>::write(out.at(member), value)) return false;
        std::string key(desc_.fields[I].key);
        if (may_repeat) {
          out.value->insert_or_assign(std::move(key), std::move(member));
        } else {
          out.value->as_object().push_back({std::move(key), std::move(member)});
        }
        return true;
      }
    });
  }

  RecordDesc desc_;
};

}  // namespace zem::json
