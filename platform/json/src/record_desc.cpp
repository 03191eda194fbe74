#include "platform/json/src/record_desc.hpp"

#include <algorithm>
#include <optional>

#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/format.hpp"
#include "platform/json/src/codecs.hpp"

namespace zem::json {
namespace {

std::string duplicate_field(const FieldDesc& field) { return fmt::format("duplicate field `{}`", field.key); }

// The first required field not seen, after an object that named fewer
// required fields than the record has.
const FieldDesc* first_missing(const RecordDesc& record, const SeenFields& seen) {
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    if (!seen.test(i) && record.fields[i].presence == Presence::required && !record.fields[i].flatten) {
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

RecordDesc finish_record(std::string_view name, std::vector<FieldDesc> fields, const std::vector<RecordOption>& options) {
  RecordDesc record;
  record.name = name;
  record.fields = std::move(fields);
  if (record.fields.size() > kMaxRecordFields) {
    fatal(fmt::format("record {} has more than {} fields", name, kMaxRecordFields));
  }
  for (RecordOption option : options) {
    switch (option) {
      case RecordOption::absent_omitted: record.absent_rule = WriteRule::omit_absent; break;
      case RecordOption::absent_null: record.absent_rule = WriteRule::null_absent; break;
      case RecordOption::objects_only: record.objects_only = true; break;
      case RecordOption::struct_variant: record.kind = RecordKind::struct_variant; break;
    }
  }
  bool has_flatten = false;
  for (FieldDesc& field : record.fields) {
    field.key_word = KeyTable::key_word(field.key);
    field.member_key = MemberKey(field.key);
    has_flatten = has_flatten || field.flatten;
  }
  // In field order, key before alias, as a scan of the fields would meet them;
  // the keys of flattened parts name no field of their own.
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    const FieldDesc& field = record.fields[i];
    const int number = field.flatten ? -1 : int(i);
    record.keys.add(field.key, number);
    if (!field.alias.empty()) record.keys.add(field.alias, number);
  }
  for (std::size_t i = 0; i < record.fields.size(); ++i) {
    FieldDesc& field = record.fields[i];
    field.own_key = !field.flatten && record.keys.find(field.key) == int(i);
    const bool optional = field.presence == Presence::optional || field.presence == Presence::optional_defaulted;
    field.always_written = !optional && (field.rule == WriteRule::family || field.rule == WriteRule::always);
    field.compact_rule = field.rule != WriteRule::family ? field.rule : optional ? record.absent_rule : WriteRule::always;
  }
  // A record with flattened parts is read from objects only.
  record.objects_only = record.objects_only || has_flatten;
  const bool variant = record.kind == RecordKind::struct_variant;
  record.expectation = variant ? "struct variant" : fmt::format("struct {}", name);
  const std::size_t count = record.fields.size();
  record.length_text = fmt::format("{} {} with {} {}", variant ? "struct variant" : "struct", name, count,
                                   count == 1 ? "element" : "elements");
  return record;
}

bool fail_duplicate(TextIn& in, const FieldDesc& field) { return in.fail_at_key(duplicate_field(field)); }

bool fail_duplicate(const TreeIn& in, const FieldDesc& field) { return in.fail(duplicate_field(field)); }

bool check_missing(TextIn& in, const RecordDesc& record, const SeenFields& seen) {
  const FieldDesc* missing = first_missing(record, seen);
  return !missing || in.fail_after(missing_field(*missing));
}

bool check_missing(const TreeIn& in, const RecordDesc& record, const SeenFields& seen) {
  const FieldDesc* missing = first_missing(record, seen);
  return !missing || in.fail(missing_field(*missing));
}

bool check_short_array(TextIn& in, const RecordDesc& record, std::size_t index) {
  const auto position = short_array_position(record, index);
  return !position || in.fail_after(invalid_length(*position, record.length_text));
}

bool check_short_array(const TreeIn& in, const RecordDesc& record, std::size_t index) {
  const auto position = short_array_position(record, index);
  return !position || in.fail(invalid_length(*position, record.length_text));
}

bool fail_long_array(const TreeIn& in, const RecordDesc& record, std::size_t length) {
  return in.fail(invalid_length(length, too_long_expectation(in, record.fields.size())));
}

}  // namespace zem::json
