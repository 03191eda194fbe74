#include "platform/base/src/try.hpp"
#include "platform/ydoc/src/update_data.hpp"
#include "platform/ydoc/src/wire.hpp"

namespace zem::ydoc::detail {

namespace {

constexpr uint64_t kStructReserveCap = 1 << 18;

using Result = std::expected<void, std::string>;

std::expected<WireId, std::string> read_id(WireReader& in) {
  WireId id;
  id.client = ZEM_TRY(in.var_uint());
  id.clock = ZEM_TRY(in.var_u32());
  return id;
}

Result read_content(WireReader& in, DecodedStruct& s) {
  switch (s.kind) {
    case ContentKind::Deleted:
      s.length = ZEM_TRY(in.var_u32());
      return {};
    case ContentKind::Json: {
      uint64_t n = ZEM_TRY(in.var_uint());
      std::vector<std::string> values;
      values.reserve(in.reservable(n));
      for (uint64_t i = 0; i < n; ++i) values.push_back(ZEM_TRY(in.string()));
      s.length = static_cast<uint32_t>(values.size());
      s.content = std::move(values);
      return {};
    }
    case ContentKind::Binary:
      s.content = std::make_unique<Opaque>(Opaque{ZEM_TRY(in.bytes()), {}, {}});
      s.length = 1;
      return {};
    case ContentKind::String: {
      std::u16string text = ZEM_TRY(in.string16());
      if (text.size() > UINT32_MAX) return std::unexpected(std::string("text too long"));
      s.length = static_cast<uint32_t>(text.size());
      s.content = std::move(text);
      return {};
    }
    case ContentKind::Embed:
      s.content = std::make_unique<Opaque>(Opaque{ZEM_TRY(in.string()), {}, {}});
      s.length = 1;
      return {};
    case ContentKind::Format: {
      std::string key = ZEM_TRY(in.string());
      std::string value = ZEM_TRY(in.string());
      s.content = std::make_unique<Opaque>(Opaque{std::move(key), std::move(value), {}});
      s.length = 1;
      return {};
    }
    case ContentKind::Type: {
      uint64_t ref = ZEM_TRY(in.var_uint());
      if (ref > 6) return std::unexpected("unknown type reference " + std::to_string(ref));
      TypeContent type{static_cast<TypeKind>(ref), {}};
      if (type.kind == TypeKind::XmlElement || type.kind == TypeKind::XmlHook) type.name = ZEM_TRY(in.string());
      s.content = std::move(type);
      s.length = 1;
      return {};
    }
    case ContentKind::Any: {
      uint64_t n = ZEM_TRY(in.var_uint());
      if (n == 1) {
        s.content = ZEM_TRY(read_any(in));
        s.length = 1;
        return {};
      }
      std::vector<Any> values;
      values.reserve(in.reservable(n));
      for (uint64_t i = 0; i < n; ++i) values.push_back(ZEM_TRY(read_any(in)));
      s.length = static_cast<uint32_t>(values.size());
      s.content = std::move(values);
      return {};
    }
    case ContentKind::Doc: {
      std::string guid = ZEM_TRY(in.string());
      Any options = ZEM_TRY(read_any(in));
      s.content = std::make_unique<Opaque>(Opaque{std::move(guid), {}, std::move(options)});
      s.length = 1;
      return {};
    }
    default:
      return std::unexpected(std::string("unknown content reference"));
  }
}

Result read_struct(WireReader& in, DecodedStruct& s) {
  uint8_t info = ZEM_TRY(in.byte());
  uint8_t ref = info & 0x1f;
  if (ref == 0) {
    s.length = ZEM_TRY(in.var_u32());
    return {};
  }
  if (ref == 10) {
    s.skip = true;
    s.length = ZEM_TRY(in.var_u32());
    return {};
  }
  if (ref > 10) return std::unexpected("unknown struct reference " + std::to_string(ref));
  s.kind = static_cast<ContentKind>(ref);
  if (info & 0x80) s.origin = ZEM_TRY(read_id(in));
  if (info & 0x40) s.right_origin = ZEM_TRY(read_id(in));
  if ((info & 0xc0) == 0) {
    uint64_t is_root = ZEM_TRY(in.var_uint());
    if (is_root == 1) {
      s.parent_root = ZEM_TRY(in.string_view());
    } else {
      s.parent_item = ZEM_TRY(read_id(in));
    }
    if (info & 0x20) s.parent_sub = ZEM_TRY(in.string_view());
  }
  return read_content(in, s);
}

}  // namespace

std::expected<UpdateData, std::string> decode_update_data(std::span<const uint8_t> bytes) {
  UpdateData update;
  const SourceBytes& source = update.sources.emplace_back(std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()));
  WireReader in(*source);
  uint64_t clients = ZEM_TRY(in.var_uint());
  update.clients.reserve(in.reservable(clients));
  for (uint64_t c = 0; c < clients; ++c) {
    uint64_t count = ZEM_TRY(in.var_uint());
    ClientBlocks blocks;
    blocks.client = ZEM_TRY(in.var_uint());
    uint64_t clock = ZEM_TRY(in.var_u32());
    // Every struct takes two bytes or more; a whole sheet fits the cap, so
    // the usual full state never moves its structs while decoding.
    blocks.structs.reserve(std::min<uint64_t>({count, in.remaining() / 2, kStructReserveCap}));
    for (uint64_t i = 0; i < count; ++i) {
      DecodedStruct& s = blocks.structs.emplace_back();
      ZEM_TRY(read_struct(in, s));
      s.clock = static_cast<uint32_t>(clock);
      clock += s.length;
      if (clock > UINT32_MAX) return std::unexpected(std::string("clock out of range"));
      if (s.length == 0) return std::unexpected(std::string("struct of length zero"));
    }
    update.clients.push_back(std::move(blocks));
  }
  uint64_t ds_clients = ZEM_TRY(in.var_uint());
  for (uint64_t c = 0; c < ds_clients; ++c) {
    uint64_t client = ZEM_TRY(in.var_uint());
    uint64_t n = ZEM_TRY(in.var_uint());
    for (uint64_t i = 0; i < n; ++i) {
      uint32_t clock = ZEM_TRY(in.var_u32());
      uint32_t length = ZEM_TRY(in.var_u32());
      if (uint64_t(clock) + length > UINT32_MAX) return std::unexpected(std::string("clock out of range"));
      update.deletes.add(client, clock, length);
    }
  }
  return update;
}

}  // namespace zem::ydoc::detail
