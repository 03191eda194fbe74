#include "platform/json/src/unions.hpp"

#include "platform/base/src/fatal_fault.hpp"
#include "platform/base/src/format.hpp"

namespace zem::json {
namespace {

std::string unknown_variant(std::string_view name, const UnionDesc& desc) {
  return fmt::format("unknown variant `{}`, expected {}", name, desc.names);
}

std::string_view payload_expectation(VariantKind kind) {
  return kind == VariantKind::newtype ? "newtype variant" : "struct variant";
}

// Where the external algorithm puts what it reads: a union's alternative, or
// an enumeration's value.
struct UnionTarget {
  const UnionDesc& desc;
  void* value;
  void select_unit(std::size_t index) const { desc.ops.set_unit(value, index); }
  bool read_payload(TextIn& in, std::size_t index) const { return desc.ops.read_text(in, value, index); }
  bool read_payload(const TreeIn& in, std::size_t index) const { return desc.ops.read_tree(in, value, index); }
};

struct EnumTarget {
  const EnumTable& table;
  long long& value;
  void select_unit(std::size_t index) const { value = table.values[index]; }
  bool read_payload(TextIn&, std::size_t) const { return false; }
  bool read_payload(const TreeIn&, std::size_t) const { return false; }
};

template <class Target>
bool read_external(TextIn& in, const UnionDesc& desc, const Target& target) {
  const int c = in.peek_value();
  if (c < 0) return false;
  std::string_view name;
  if (c == '"') {
    if (!in.read_string(name)) return false;
    const int index = desc.find(name);
    if (index < 0) return in.fail_after(unknown_variant(name, desc));
    const VariantKind kind = desc.variants[std::size_t(index)].kind;
    if (kind != VariantKind::unit) {
      return in.fail_after(fmt::format("invalid type: unit variant, expected {}", payload_expectation(kind)));
    }
    target.select_unit(std::size_t(index));
    return true;
  }
  if (c != '{') return in.fail_at("expected value");
  if (!in.enter()) return false;
  const int k = in.peek();
  if (k < 0) return in.fail_after("EOF while parsing an object");
  if (k == '}') return in.fail_at("expected value");
  if (k != '"') return in.fail_invalid_type("variant identifier");
  if (!in.read_string(name)) return false;
  const int index = desc.find(name);
  if (index < 0) return in.fail_after(unknown_variant(name, desc));
  if (!in.read_colon()) return false;
  if (desc.variants[std::size_t(index)].kind == VariantKind::unit) {
    const int p = in.peek_value();
    if (p < 0) return false;
    if (p != 'n') return in.fail_invalid_type("unit");
    if (!in.read_null()) return false;
    target.select_unit(std::size_t(index));
  } else if (!target.read_payload(in, std::size_t(index))) {
    return false;
  }
  return in.close_single_member();
}

template <class Target>
bool read_external(const TreeIn& in, const UnionDesc& desc, const Target& target) {
  const JsonValue& node = *in.node;
  if (node.kind() == JsonValue::Kind::string) {
    const int index = desc.find(node.as_string());
    if (index < 0) return in.fail(unknown_variant(node.as_string(), desc));
    const VariantKind kind = desc.variants[std::size_t(index)].kind;
    if (kind != VariantKind::unit) {
      return in.fail(fmt::format("invalid type: unit variant, expected {}", payload_expectation(kind)));
    }
    target.select_unit(std::size_t(index));
    return true;
  }
  if (node.kind() != JsonValue::Kind::object) return in.fail_invalid_type("string or map");
  auto& members = in.node->as_object();
  if (members.size() != 1) return in.fail("invalid value: map, expected map with a single key");
  JsonMember& member = members.front();
  const int index = desc.find(member.key);
  if (index < 0) return in.fail(unknown_variant(member.key, desc));
  if (desc.variants[std::size_t(index)].kind != VariantKind::unit) return target.read_payload(in.at(member.value), std::size_t(index));
  const bool empty_map = member.value.kind() == JsonValue::Kind::object && member.value.as_object().empty();
  if (!member.value.is_null() && !(in.content() && empty_map)) return in.at(member.value).fail_invalid_type("unit");
  target.select_unit(std::size_t(index));
  return true;
}

// Reads the tag's value: a variant name (or, in buffered content, an index).
bool read_tag(TextIn& in, const UnionDesc& desc, int& chosen) {
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c != '"') return in.fail_invalid_type("variant identifier");
  std::string_view name;
  if (!in.read_string(name)) return false;
  chosen = desc.find(name);
  return chosen >= 0 || in.fail_after(unknown_variant(name, desc));
}

bool read_tag(const TreeIn& in, const UnionDesc& desc, int& chosen) {
  const JsonValue& node = *in.node;
  if (node.kind() == JsonValue::Kind::string) {
    chosen = desc.find(node.as_string());
    return chosen >= 0 || in.fail(unknown_variant(node.as_string(), desc));
  }
  if (node.kind() == JsonValue::Kind::u64 && in.content()) {
    if (node.as_u64() >= desc.variants.size()) {
      return in.fail(fmt::format("invalid value: {}, expected variant index 0 <= i < {}", found::integer(node.as_u64()),
                                 desc.variants.size()));
    }
    chosen = int(node.as_u64());
    return true;
  }
  return in.fail_invalid_type("variant identifier");
}

std::string missing_tag(const UnionDesc& desc) { return fmt::format("missing field `{}`", desc.tag); }

// The second phase of an internally tagged read: the chosen variant from the
// rest of its object (or array), always as buffered content.
bool read_variant(const UnionDesc& desc, void* value, std::size_t index, JsonValue& rest, JsonError& error) {
  const TreeIn in{&rest, TreeIn::Mode::content, &error};
  if (desc.variants[index].kind == VariantKind::unit) {
    if (rest.kind() == JsonValue::Kind::array && !rest.as_array().empty()) {
      return in.fail(invalid_length(rest.as_array().size(), "0 elements in sequence"));
    }
    desc.ops.set_unit(value, index);
    return true;
  }
  return desc.ops.read_tree(in, value, index);
}

bool read_internal(TextIn& in, const UnionDesc& desc, void* value) {
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c != '{' && c != '[') return in.fail_invalid_type(desc.expectation);
  if (!in.enter()) return false;
  int chosen = -1;
  JsonValue rest;
  TextIn::Sequence sequence;
  if (c == '{') {
    rest = JsonValue::Object{};
    std::string_view key;
    for (;;) {
      const TextIn::Step step = in.next_member(sequence, key);
      if (step == TextIn::Step::error) return false;
      if (step == TextIn::Step::end) break;
      if (key == desc.tag) {
        if (chosen >= 0) return in.fail_at_key(fmt::format("duplicate field `{}`", desc.tag));
        if (!read_tag(in, desc, chosen)) return false;
        continue;
      }
      JsonMember& member = rest.as_object().emplace_back(JsonMember{std::string(key), JsonValue()});
      if (!in.capture(member.value, TextIn::Repeats::keep)) return false;
    }
    if (chosen < 0) return in.fail_after(missing_tag(desc));
  } else {
    rest = JsonValue::Array{};
    TextIn::Step step = in.next_element(sequence);
    if (step == TextIn::Step::error) return false;
    if (step == TextIn::Step::end) return in.fail_after(missing_tag(desc));
    if (!read_tag(in, desc, chosen)) return false;
    while ((step = in.next_element(sequence)) == TextIn::Step::item) {
      if (!in.capture(rest.as_array().emplace_back(), TextIn::Repeats::keep)) return false;
    }
    if (step == TextIn::Step::error) return false;
  }
  JsonError error;
  return read_variant(desc, value, std::size_t(chosen), rest, error) || in.stamp(std::move(error));
}

bool read_internal(const TreeIn& in, const UnionDesc& desc, void* value) {
  JsonValue& node = *in.node;
  int chosen = -1;
  JsonValue rest;
  if (node.kind() == JsonValue::Kind::object) {
    rest = JsonValue::Object{};
    for (JsonMember& member : node.as_object()) {
      if (member.key == desc.tag) {
        if (chosen >= 0) return in.fail(fmt::format("duplicate field `{}`", desc.tag));
        if (!read_tag(in.at(member.value), desc, chosen)) return false;
        continue;
      }
      rest.as_object().push_back(std::move(member));
    }
    if (chosen < 0) return in.fail(missing_tag(desc));
  } else if (node.kind() == JsonValue::Kind::array) {
    auto& elements = node.as_array();
    if (elements.empty()) return in.fail(missing_tag(desc));
    if (!read_tag(in.at(elements.front()), desc, chosen)) return false;
    rest = JsonValue::Array(std::make_move_iterator(elements.begin() + 1), std::make_move_iterator(elements.end()));
  } else {
    return in.fail_invalid_type(desc.expectation);
  }
  return read_variant(desc, value, std::size_t(chosen), rest, *in.error);
}

bool read_untagged(const TreeIn& in, const UnionDesc& desc, void* value) {
  const std::size_t count = desc.ops.alternatives;
  for (std::size_t i = 0; i < count; ++i) {
    JsonValue attempt = i + 1 < count ? *in.node : std::move(*in.node);
    JsonError ignored;
    if (desc.ops.read_tree(TreeIn{&attempt, TreeIn::Mode::content, &ignored}, value, i)) return true;
  }
  return in.fail(desc.untagged_failure);
}

bool read_untagged(TextIn& in, const UnionDesc& desc, void* value) {
  JsonValue content;
  if (!in.capture(content, TextIn::Repeats::keep)) return false;
  JsonError error;
  return read_untagged(TreeIn{&content, TreeIn::Mode::content, &error}, desc, value) || in.stamp(std::move(error));
}

const VariantName& chosen_variant(const UnionDesc& desc, const void* value) { return desc.variants[desc.ops.index(value)]; }

std::size_t enum_index(const EnumTable& table, long long value) {
  for (std::size_t i = 0; i < table.values.size(); ++i) {
    if (table.values[i] == value) return i;
  }
  fatal(fmt::format("value {} of {} has no name", value, table.desc.name));
}

// The name an enumeration value is written as.
std::string_view enum_text(const EnumTable& table, long long value, const std::string* text) {
  const std::size_t index = enum_index(table, value);
  if (int(index) == table.desc.catch_all) return *text;
  return table.desc.variants[index].name;
}

}  // namespace

int UnionDesc::find(std::string_view name) const {
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (variants[i].name == name) return int(i);
  }
  return -1;
}

UnionDesc finish_union(std::string_view name, UnionKind kind, std::string_view tag, std::vector<VariantName> variants, UnionOps ops) {
  UnionDesc desc;
  desc.name = name;
  desc.kind = kind;
  desc.tag = tag;
  desc.variants = std::move(variants);
  desc.ops = ops;
  if (desc.variants.size() > 2) desc.names = "one of ";
  for (std::size_t i = 0; i < desc.variants.size(); ++i) {
    if (i) desc.names += desc.variants.size() == 2 ? " or " : ", ";
    append_format(desc.names, "`{}`", desc.variants[i].name);
  }
  desc.expectation = fmt::format("internally tagged enum {}", name);
  desc.untagged_failure = fmt::format("data did not match any variant of untagged enum {}", name);
  return desc;
}

bool read_union(TextIn& in, const UnionDesc& desc, void* value) {
  switch (desc.kind) {
    case UnionKind::external: return read_external(in, desc, UnionTarget{desc, value});
    case UnionKind::internal: return read_internal(in, desc, value);
    case UnionKind::untagged: return read_untagged(in, desc, value);
  }
  return false;
}

bool read_union(const TreeIn& in, const UnionDesc& desc, void* value) {
  switch (desc.kind) {
    case UnionKind::external: return read_external(in, desc, UnionTarget{desc, value});
    case UnionKind::internal: return read_internal(in, desc, value);
    case UnionKind::untagged: return read_untagged(in, desc, value);
  }
  return false;
}

bool write_union_members(const TextOut& out, const UnionDesc& desc, const void* value, bool& first) {
  const VariantName& variant = chosen_variant(desc, value);
  if (!first) *out.text += ',';
  first = false;
  append_quoted(*out.text, desc.tag);
  *out.text += ':';
  append_quoted(*out.text, variant.name);
  return variant.kind == VariantKind::unit || desc.ops.write_members_text(out, value, first);
}

bool write_union_members(const ValueOut& out, const UnionDesc& desc, const void* value) {
  const VariantName& variant = chosen_variant(desc, value);
  out.value->insert_or_assign(desc.tag, JsonValue(variant.name));
  return variant.kind == VariantKind::unit || desc.ops.write_members_value(out, value);
}

bool write_union(const TextOut& out, const UnionDesc& desc, const void* value) {
  if (desc.kind == UnionKind::untagged) return desc.ops.write_text(out, value);
  const VariantName& variant = chosen_variant(desc, value);
  if (desc.kind == UnionKind::internal) {
    *out.text += '{';
    bool first = true;
    if (!write_union_members(out, desc, value, first)) return false;
    *out.text += '}';
    return true;
  }
  if (variant.kind == VariantKind::unit) {
    append_quoted(*out.text, variant.name);
    return true;
  }
  *out.text += '{';
  append_quoted(*out.text, variant.name);
  *out.text += ':';
  if (!desc.ops.write_text(out, value)) return false;
  *out.text += '}';
  return true;
}

bool write_union(const ValueOut& out, const UnionDesc& desc, const void* value) {
  if (desc.kind == UnionKind::untagged) return desc.ops.write_value(out, value);
  const VariantName& variant = chosen_variant(desc, value);
  if (desc.kind == UnionKind::internal) {
    JsonValue object = JsonValue::Object{};
    if (!write_union_members(out.at(object), desc, value)) return false;
    *out.value = std::move(object);
    return true;
  }
  if (variant.kind == VariantKind::unit) {
    *out.value = JsonValue(variant.name);
    return true;
  }
  JsonValue payload;
  if (!desc.ops.write_value(out.at(payload), value)) return false;
  JsonValue::Object object;
  object.push_back({std::string(variant.name), std::move(payload)});
  *out.value = std::move(object);
  return true;
}

bool read_enum(TextIn& in, const EnumTable& table, long long& value, std::string* text) {
  if (table.desc.catch_all < 0) return read_external(in, table.desc, EnumTarget{table, value});
  std::string_view name;
  const int c = in.peek_value();
  if (c < 0) return false;
  if (c != '"') return in.fail_invalid_type("a string");
  if (!in.read_string(name)) return false;
  const int index = table.desc.find(name);
  value = table.values[std::size_t(index < 0 ? table.desc.catch_all : index)];
  text->assign(index < 0 ? name : std::string_view());
  return true;
}

bool read_enum(const TreeIn& in, const EnumTable& table, long long& value, std::string* text) {
  if (table.desc.catch_all < 0) return read_external(in, table.desc, EnumTarget{table, value});
  if (in.node->kind() != JsonValue::Kind::string) return in.fail_invalid_type("a string");
  const int index = table.desc.find(in.node->as_string());
  value = table.values[std::size_t(index < 0 ? table.desc.catch_all : index)];
  if (index < 0) *text = std::move(in.node->as_string());
  else text->clear();
  return true;
}

bool write_enum(const TextOut& out, const EnumTable& table, long long value, const std::string* text) {
  append_quoted(*out.text, enum_text(table, value, text));
  return true;
}

bool write_enum(const ValueOut& out, const EnumTable& table, long long value, const std::string* text) {
  *out.value = JsonValue(enum_text(table, value, text));
  return true;
}

bool read_unit_struct(TextIn& in, std::string_view expectation) {
  const int c = in.peek_value();
  if (c < 0) return false;
  return c == 'n' ? in.read_null() : in.fail_invalid_type(expectation);
}

bool read_unit_struct(const TreeIn& in, std::string_view expectation) {
  return in.node->is_null() || in.fail_invalid_type(expectation);
}

}  // namespace zem::json
