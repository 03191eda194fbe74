#include "domain-types/src/workbook_records_json.hpp"

#include "platform/json/src/unions.hpp"

using zem::domain::HashAlgorithm;
ZEM_JSON_UNIT_ENUM(HashAlgorithm, "HashAlgorithm", {HashAlgorithm::MD2, "MD2"}, {HashAlgorithm::MD4, "MD4"},
                   {HashAlgorithm::MD5, "MD5"}, {HashAlgorithm::SHA1, "SHA-1"}, {HashAlgorithm::SHA256, "SHA-256"},
                   {HashAlgorithm::SHA384, "SHA-384"}, {HashAlgorithm::SHA512, "SHA-512"},
                   {HashAlgorithm::RIPEMD128, "RIPEMD-128"}, {HashAlgorithm::RIPEMD160, "RIPEMD-160"},
                   {HashAlgorithm::WHIRLPOOL, "WHIRLPOOL"});
