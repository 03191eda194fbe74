#include "platform/base/src/fatal_fault.hpp"

namespace zem {

void fatal(std::string message) { throw FatalFault(std::move(message)); }

}  // namespace zem
