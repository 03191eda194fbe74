#pragma once

// What a record's readers and writers know of it at run time: its name, its
// fields' keys, presence and write rules, and the messages they fail with.
// Built once per record from its description (record.hpp).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/src/member_key.hpp"
#include "platform/json/src/outputs.hpp"
#include "platform/json/src/text_in.hpp"
#include "platform/json/src/tree_in.hpp"

namespace zem::json {

enum class Presence : std::uint8_t { required, optional, defaulted, optional_defaulted };

// When a field is written. `family` takes the record's rule for absent
// optional fields and writes every other field always.
enum class WriteRule : std::uint8_t {
  family,
  always,
  omit_absent,
  null_absent,
  omit_empty,
  omit_false,
  omit_default,
  only_false,
};

// What a writer needs to know about a field's current value.
enum FieldState : unsigned {
  state_absent = 1,
  state_empty = 2,
  state_false = 4,
  state_default = 8,
};

struct FieldDesc {
  std::string_view key;
  std::uint64_t key_word = 0;  // KeyTable::key_word(key)
  std::string_view alias;
  MemberKey member_key;
  Presence presence = Presence::required;
  WriteRule rule = WriteRule::family;
  bool flatten = false;
  bool own_key = true;          // the key table gives this field for its key: no earlier field claims it
  bool always_written = false;  // in every form: neither optional nor omitted by a rule
  WriteRule compact_rule = WriteRule::always;  // `rule` with the family's rule resolved

  bool may_be_left_off() const { return presence == Presence::defaulted || presence == Presence::optional_defaulted; }
};

enum class RecordKind : std::uint8_t { record, struct_variant };

// Keys to numbers by open addressing over a hash of the length and the first
// and last bytes, which tell most keys of one record apart.
class KeyTable {
 public:
  // Keeps the first number given for a key.
  void add(std::string_view key, int number);
  // The number of `key`, whose key_word is `word`; -1 if it was never added.
  int find(std::string_view key, std::uint64_t word) const {
    if (slots_.empty()) return -1;
    const int number = slots_[locate(key, word)].number;
    return number == kEmpty ? -1 : number;
  }
  int find(std::string_view key) const { return find(key, key_word(key)); }
  // Eight bytes that hold every byte of a key of up to eight, read without
  // going past its end; equal keys of one length give equal words.
  static std::uint64_t key_word(std::string_view key) {
    const std::size_t n = key.size();
    if (n >= 8) {
      std::uint64_t word;
      std::memcpy(&word, key.data(), 8);
      return word;
    }
    if (n >= 4) return load4(key.data()) | std::uint64_t(load4(key.data() + n - 4)) << 32;
    if (n == 0) return 0;
    return std::uint8_t(key[0]) | std::uint8_t(key[n / 2]) << 8 | std::uint8_t(key[n - 1]) << 16;
  }
  // Whether `key` equals `known`, given both key words: only the bytes beyond
  // the first eight are compared one by one.
  static bool same_key(std::string_view known, std::uint64_t known_word, std::string_view key, std::uint64_t word) {
    if (known.size() != key.size() || known_word != word) return false;
    for (std::size_t i = 8; i < key.size(); ++i) {
      if (known[i] != key[i]) return false;
    }
    return true;
  }

 private:
  static constexpr int kEmpty = -2;
  struct Slot {
    std::string_view key;
    std::uint64_t word = 0;  // key_word(key)
    int number = kEmpty;
  };
  static std::uint32_t load4(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
  }
  static std::size_t hash(std::string_view key) {
    const std::size_t edges = key.empty() ? 0 : std::uint8_t(key.front()) * 0x100u + std::uint8_t(key.back());
    return ((key.size() << 16 | edges) * 0x9E3779B97F4A7C15ull) >> 40;
  }
  // The slot holding `key`, or the empty slot where it would go.
  std::size_t locate(std::string_view key, std::uint64_t word) const {
    std::size_t slot = hash(key) & mask_;
    while (slots_[slot].number != kEmpty && !same_key(slots_[slot].key, slots_[slot].word, key, word)) {
      slot = (slot + 1) & mask_;
    }
    return slot;
  }
  void grow();

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  std::size_t count_ = 0;
};

inline constexpr std::size_t kMaxRecordFields = 256;

// The fields an object has named so far.
class SeenFields {
 public:
  bool test(std::size_t index) const { return words_[index / 64] >> (index % 64) & 1; }
  void set(std::size_t index) { words_[index / 64] |= std::uint64_t(1) << (index % 64); }

 private:
  std::uint64_t words_[kMaxRecordFields / 64] = {};
};

enum class RecordOption : std::uint8_t { absent_omitted, absent_null, objects_only, struct_variant };

struct RecordDesc {
  std::string name;
  RecordKind kind = RecordKind::record;
  bool objects_only = false;
  WriteRule absent_rule = WriteRule::omit_absent;
  std::vector<FieldDesc> fields;
  std::string expectation;  // for a value of the wrong kind
  std::string length_text;  // "struct X with N elements"
  KeyTable keys;            // every key and alias, to the first field that names it

  // Index of the field named by `key` (or its alias), trying `hint` first; -1 if none.
  // The table gives the first field naming a key, which `hint` can differ from
  // only where its own key is shadowed.
  int find(std::string_view key, std::size_t hint) const;
};

RecordDesc finish_record(std::string_view name, std::vector<FieldDesc> fields, const std::vector<RecordOption>& options);

// The failures of the record readers, at the reader's position. `check_`
// functions return true where there is nothing to report.
bool fail_duplicate(TextIn& in, const FieldDesc& field);
bool fail_duplicate(const TreeIn& in, const FieldDesc& field);
bool check_missing(TextIn& in, const RecordDesc& record, const SeenFields& seen);
bool check_missing(const TreeIn& in, const RecordDesc& record, const SeenFields& seen);
// After an array form that ended before field `index`.
bool check_short_array(TextIn& in, const RecordDesc& record, std::size_t index);
bool check_short_array(const TreeIn& in, const RecordDesc& record, std::size_t index);
bool fail_long_array(const TreeIn& in, const RecordDesc& record, std::size_t length);

// Whether and how a field is written.
enum class Emit : std::uint8_t { skip, null, value };

// `state` gives the field's FieldState bits; it is asked only where the rule needs it.
template <class State>
Emit decide(const FieldDesc& field, State state_of, Form form) {
  if (field.always_written) return Emit::value;
  const unsigned state = state_of();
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

// Appends a field's key and what `put` writes after it, at most `room` bytes;
// `first` says whether the member opens its object and is cleared.
template <class Put>
void put_member(const TextOut& out, const FieldDesc& field, bool& first, std::size_t room, Put put) {
  const bool comma = !first;
  append_in_place(*out.text, field.member_key.size(comma) + MemberKey::kPadding + room,
                  [&](char* at) { return put(field.member_key.put(at, comma)); });
  first = false;
}

}  // namespace zem::json
