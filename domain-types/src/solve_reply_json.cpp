#include "domain-types/src/solve_reply_json.hpp"

#include "platform/json/src/json_io.hpp"
#include "platform/json/src/record.hpp"
#include "platform/json/src/unions.hpp"

using namespace zem::domain;

ZEM_JSON_UNIT_ENUM(TerminationReason, "TerminationReason", {TerminationReason::Converged, "Converged"},
                   {TerminationReason::MaxIterations, "MaxIterations"}, {TerminationReason::MaxTime, "MaxTime"},
                   {TerminationReason::Stagnation, "Stagnation"}, {TerminationReason::Unbounded, "Unbounded"},
                   {TerminationReason::Infeasible, "Infeasible"},
                   {TerminationReason::NumericalError, "NumericalError"},
                   {TerminationReason::RequiresPython, "RequiresPython"});

ZEM_JSON_RECORD(SolveReply, "SolveReply", field<&Self::converged>("converged"), field<&Self::solution>("solution"),
                field<&Self::objective_value>("objective_value", null_absent),
                field<&Self::evaluations>("evaluations"), field<&Self::iterations>("iterations"),
                field<&Self::elapsed_ms>("elapsed_ms"), field<&Self::termination>("termination"),
                field<&Self::message>("message"), field<&Self::dual_values>("dual_values", null_absent));

std::string zem::domain::serialize_solve_reply(const SolveReply& reply) {
  auto text = json::to_json_text(reply);
  return text ? std::move(*text) : std::string();
}
