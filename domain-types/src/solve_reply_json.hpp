#pragma once

// The JSON form of a solve reply: every key written, absent values as null.

#include <string>

#include "domain-types/src/solve_reply.hpp"
#include "platform/json/src/codec.hpp"

ZEM_JSON_CODEC(zem::domain::TerminationReason);
ZEM_JSON_OBJECT_CODEC(zem::domain::SolveReply);

namespace zem::domain {

std::string serialize_solve_reply(const SolveReply& reply);

}  // namespace zem::domain
