#include "platform/json/src/record.hpp"

#include <bitset>
#include <cstring>
#include <unordered_map>

#include "platform/base/src/format.hpp"

namespace zem::json {
namespace {

// Records with more fields than this are refused when described.
constexpr std::size_t kMaxFields = kMaxRecordFields;
using Seen = std::bitset<kMaxFields>;

std::string duplicate_field(const FieldDesc& field) { return fmt::format("duplicate field `{}`", field.key); }

// The first required field not seen, after an object that named fewer
// required fields than the record has.
const FieldDesc* first_missing(const RecordDesc& record, const Seen& seen) {
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (!seen[i] && record.fields[i].presence == Presence::required && !record.fields[i].flatten) {
      return &record.fields[i];
    }
  }
  return nullptr;
}

std::string missing_field(const FieldDesc& field) { return fmt::format("missing field `{}`", field.key); }

// An array form that ended before field `index`: the position of the first
// field from there on that may not be left off, if any.
std::optional<std::size_t> short_array_position(const RecordDesc& record, std::size_t index) {
  for (std::size_t i = index; i < record.fields.size(); ++i) {
    if (!record.fields[i].may_be_left_off()) return i;
  }
  return std::nullopt;
}

bool read_object(TextIn& in, const RecordDesc& record, void* value) {
  if (!in.enter()) return false;
  Seen seen;
  std::size_t required_seen = 0;
  TextIn::Sequence members;
  std::string_view key;
  std::size_t hint = 0;
  for (;;) {
    const TextIn::Step step = in.next_member(members, key);
    if (step == TextIn::Step::error) return false;
    if (step == TextIn::Step::end) break;
    const int index = record.find(key, hint);
    if (index < 0) {
      if (!in.skip_value()) return false;
      continue;
    }
    const FieldDesc& field = record.fields[std::size_t(index)];
    if (seen[std::size_t(index)]) return in.fail_after(duplicate_field(field));
    seen[std::size_t(index)] = true;
    required_seen += record.required[std::size_t(index)];
    hint = std::size_t(index) + 1;
    if (!field.read_text(in, value)) return false;
  }
  if (required_seen < record.required_count) {
    if (const FieldDesc* missing = first_missing(record, seen)) return in.fail_after(missing_field(*missing));
  }
  return true;
}

bool read_array(TextIn& in, const RecordDesc& record, void* value) {
  if (!in.enter()) return false;
  TextIn::Sequence elements;
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    const TextIn::Step step = in.next_element(elements);
    if (step == TextIn::Step::error) return false;
    if (step == TextIn::Step::end) {
      if (auto position = short_array_position(record, i)) {
        return in.fail_after(invalid_length(*position, record.length_text));
      }
      return true;
    }
    if (!record.fields[i].read_text(in, value)) return false;
  }
  return in.end_array();
}

bool read_object(const TreeIn& in, const RecordDesc& record, void* value) {
  Seen seen;
  std::size_t required_seen = 0;
  std::size_t hint = 0;
  JsonValue leftovers = JsonValue::Object{};
  for (JsonMember& member : in.node->as_object()) {
    const int index = record.find(member.key, hint);
    if (index < 0) {
      if (record.has_flatten) leftovers.as_object().push_back(std::move(member));
      continue;
    }
    const FieldDesc& field = record.fields[std::size_t(index)];
    if (seen[std::size_t(index)]) return in.fail(duplicate_field(field));
    seen[std::size_t(index)] = true;
    required_seen += record.required[std::size_t(index)];
    hint = std::size_t(index) + 1;
    if (!field.read_tree(in.at(member.value), value)) return false;
  }
  if (required_seen < record.required_count) {
    if (const FieldDesc* missing = first_missing(record, seen)) return in.fail(missing_field(*missing));
  }
  if (!record.has_flatten) return true;
  // Each flattened part reads the members that the record's own fields left.
  std::size_t remaining = 0;
  for (const FieldDesc& field : record.fields) remaining += field.flatten;
  for (const FieldDesc& field : record.fields) {
    if (!field.flatten) continue;
    JsonValue part = --remaining ? leftovers : std::move(leftovers);
    if (!field.read_tree(TreeIn{&part, TreeIn::Mode::content, in.error}, value)) return false;
  }
  return true;
}

bool read_array(const TreeIn& in, const RecordDesc& record, void* value) {
  auto& elements = in.node->as_array();
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (i == elements.size()) {
      if (auto position = short_array_position(record, i)) {
        return in.fail(invalid_length(*position, record.length_text));
      }
      return true;
    }
    if (!record.fields[i].read_tree(in.at(elements[i]), value)) return false;
  }
  if (elements.size() > record.fields.size()) {
    return in.fail(invalid_length(elements.size(), too_long_expectation(in, record.fields.size())));
  }
  return true;
}

enum class Emit : std::uint8_t { skip, null, value };

inline Emit decide(const FieldDesc& field, const void* value, Form form) {
  if (field.always_written) return Emit::value;
  const unsigned state = field.state(value);
  const bool absent = state & state_absent;
  if (form == Form::full) return absent ? Emit::null : Emit::value;
  switch (field.compact_rule) {
    case WriteRule::family:
    case WriteRule::always:
    case WriteRule::null_absent: return absent ? Emit::null : Emit::value;
    case WriteRule::omit_absent: return absent ? Emit::skip : Emit::value;
    case WriteRule::omit_empty: return state & (state_absent | state_empty) ? Emit::skip : Emit::value;
    case WriteRule::omit_false: return state & (state_absent | state_false) ? Emit::skip : Emit::value;
    case WriteRule::omit_default: return state & (state_absent | state_default) ? Emit::skip : Emit::value;
    case WriteRule::only_false: return state & state_false ? Emit::value : Emit::skip;
  }
  return Emit::value;
}

std::string_view flatten_kind(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::boolean: return "a boolean";
    case JsonValue::Kind::u64:
    case JsonValue::Kind::i64: return "an integer";
    case JsonValue::Kind::f64: return "a float";
    case JsonValue::Kind::string: return "a string";
    default: return "a sequence";
  }
}

}  // namespace

void KeyTable::add(std::string_view key, int number) {
  // At most half full, so that every probe soon meets an empty slot.
  if ((count_ + 1) * 2 > slots_.size()) grow();
  const std::uint64_t word = key_word(key);
  Slot& slot = slots_[locate(key, word)];
  if (slot.number != kEmpty) return;
  slot = Slot{key, word, number};
  ++count_;
}

void KeyTable::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(8, old.size() * 2), Slot{});
  mask_ = slots_.size() - 1;
  for (const Slot& entry : old) {
    if (entry.number != kEmpty) slots_[locate(entry.key, entry.word)] = entry;
  }
}

int RecordDesc::find(std::string_view key, std::size_t hint) const {
  // Keys mostly come in field order, so the hint is tried first. Its own key
  // names it either way: where an earlier field shares that key, the hint is
  // the field meant; elsewhere the table gives that field too.
  const std::uint64_t word = KeyTable::key_word(key);
  if (hint < fields.size() && !fields[hint].flatten && KeyTable::same_key(fields[hint].key, fields[hint].key_word, key, word)) {
    return int(hint);
  }
  return keys.find(key, word);
}

bool read_record(TextIn& in, const RecordDesc& record, void* value) {
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c == '{' || (c == '[' && !record.objects_only)) {
    if (record.has_flatten) {
      // The members of flattened parts are known only once the whole object is gathered.
      JsonValue content;
      if (!in.capture(content, TextIn::Repeats::keep)) return false;
      JsonError error;
      if (!read_record(TreeIn{&content, TreeIn::Mode::content, &error}, record, value)) return in.stamp(std::move(error));
      return true;
    }
    return c == '{' ? read_object(in, record, value) : read_array(in, record, value);
  }
  return in.fail_invalid_type(record.expectation);
}

bool read_record(const TreeIn& in, const RecordDesc& record, void* value) {
  switch (in.node->kind()) {
    case JsonValue::Kind::object: return read_object(in, record, value);
    case JsonValue::Kind::array:
      // A struct variant in a value tree is read from an object only.
      if (record.objects_only || (record.kind == RecordKind::struct_variant && !in.content())) break;
      return read_array(in, record, value);
    default: break;
  }
  return in.fail_invalid_type(record.expectation);
}

bool write_record_members(const TextOut& out, const RecordDesc& record, const void* value, bool& first) {
  for (const FieldDesc& field : record.fields) {
    const Emit emit = decide(field, value, out.form);
    if (emit == Emit::skip) continue;
    if (field.flatten) {
      if (emit == Emit::value && !field.write_members_text(out, value, first)) return false;
      continue;
    }
    const std::size_t comma = first ? 1 : 0;
    const std::size_t key_size = field.written_key.size() - comma;
    const bool null = emit == Emit::null;
    append_in_place(*out.text, key_size + 4, [&](char* at) {
      std::memcpy(at, field.written_key.data() + comma, key_size);
      if (null) std::memcpy(at + key_size, "null", 4);
      return at + key_size + (null ? 4 : 0);
    });
    first = false;
    if (!null && !field.write_text(out, value)) return false;
  }
  return true;
}

bool write_record(const TextOut& out, const RecordDesc& record, const void* value) {
  out.text->push_back('{');
  bool first = true;
  if (!write_record_members(out, record, value, first)) return false;
  out.text->push_back('}');
  return true;
}

namespace {

// Members go straight to the end of a fresh object, unless a key may already
// stand there (flattened parts), which then takes the new value in place.
bool write_members_into(const ValueOut& out, const RecordDesc& record, const void* value, bool may_repeat) {
  for (const FieldDesc& field : record.fields) {
    const Emit emit = decide(field, value, out.form);
    if (emit == Emit::skip) continue;
    if (field.flatten) {
      if (emit == Emit::value && !field.write_members_value(out, value)) return false;
      continue;
    }
    JsonValue member;
    if (emit == Emit::value && !field.write_value(out.at(member), value)) return false;
    if (may_repeat) {
      out.value->insert_or_assign(std::string(field.key), std::move(member));
    } else {
      out.value->as_object().push_back({std::string(field.key), std::move(member)});
    }
  }
  return true;
}

}  // namespace

bool write_record_members(const ValueOut& out, const RecordDesc& record, const void* value) {
  return write_members_into(out, record, value, true);
}

bool write_record(const ValueOut& out, const RecordDesc& record, const void* value) {
  JsonValue object = JsonValue::Object{};
  object.as_object().reserve(record.fields.size());
  if (!write_members_into(out.at(object), record, value, record.has_flatten)) return false;
  *out.value = std::move(object);
  return true;
}

bool flatten_value(const TextOut& out, JsonValue value, bool& first) {
  if (value.is_null()) return true;
  if (value.kind() != JsonValue::Kind::object) {
    return out.fail(fmt::format("can only flatten structs and maps (got {})", flatten_kind(value)));
  }
  for (const JsonMember& member : value.as_object()) {
    if (!first) *out.text += ',';
    first = false;
    append_quoted(*out.text, member.key);
    *out.text += ':';
    append_json_text(*out.text, member.value);
  }
  return true;
}

bool flatten_value(const ValueOut& out, JsonValue value) {
  if (value.is_null()) return true;
  if (value.kind() != JsonValue::Kind::object) {
    return out.fail(fmt::format("can only flatten structs and maps (got {})", flatten_kind(value)));
  }
  // Keys already present keep their place and take the new value; merging
  // through one index keeps large flattened maps linear.
  JsonValue::Object& target = out.value->as_object();
  JsonValue::Object& members = value.as_object();
  target.reserve(target.size() + members.size());
  std::unordered_map<std::string_view, std::size_t> index;
  for (std::size_t i = 0; i < target.size(); ++i) index.emplace(target[i].key, i);
  for (JsonMember& member : members) {
    if (auto place = index.find(member.key); place != index.end()) {
      target[place->second].value = std::move(member.value);
      continue;
    }
    target.push_back(std::move(member));
    index.emplace(target.back().key, target.size() - 1);
  }
  return true;
}

namespace describe {

RecordDesc finish_record(std::string_view name, std::vector<FieldDesc> fields, std::vector<RecordOption> options) {
  RecordDesc record;
  record.name = name;
  record.fields = std::move(fields);
  if (record.fields.size() > kMaxFields) fatal(fmt::format("record {} has more than {} fields", name, kMaxFields));
  for (RecordOption option : options) {
    switch (option) {
      case RecordOption::absent_omitted: record.absent_rule = WriteRule::omit_absent; break;
      case RecordOption::absent_null: record.absent_rule = WriteRule::null_absent; break;
      case RecordOption::objects_only: record.objects_only = true; break;
      case RecordOption::struct_variant: record.kind = RecordKind::struct_variant; break;
    }
  }
  for (FieldDesc& field : record.fields) {
    field.key_word = KeyTable::key_word(field.key);
    field.written_key = ",";
    append_quoted(field.written_key, field.key);
    field.written_key += ':';
    record.has_flatten = record.has_flatten || field.flatten;
  }
  // In field order, key before alias, as a scan of the fields would meet them;
  // the keys of flattened parts name no field of their own.
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    const FieldDesc& field = record.fields[i];
    const int number = field.flatten ? -1 : int(i);
    record.keys.add(field.key, number);
    if (!field.alias.empty()) record.keys.add(field.alias, number);
  }
  for (FieldDesc& field : record.fields) {
    const bool optional = field.presence == Presence::optional || field.presence == Presence::optional_defaulted;
    field.always_written = !optional && (field.rule == WriteRule::family || field.rule == WriteRule::always);
    field.compact_rule = field.rule != WriteRule::family ? field.rule : optional ? record.absent_rule : WriteRule::always;
  }
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    record.required[i] = record.fields[i].presence == Presence::required && !record.fields[i].flatten;
  }
  record.required_count = record.required.count();
  // A record with flattened parts is read from objects only.
  record.objects_only = record.objects_only || record.has_flatten;
  const bool variant = record.kind == RecordKind::struct_variant;
  record.expectation = variant ? "struct variant" : fmt::format("struct {}", name);
  const std::size_t count = record.fields.size();
  record.length_text = fmt::format("{} {} with {} {}", variant ? "struct variant" : "struct", name, count,
                                   count == 1 ? "element" : "elements");
  return record;
}

}  // namespace describe
}  // namespace zem::json
