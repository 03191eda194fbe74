#pragma once

#include <string>

namespace zem::value {

// The text a number shows without a number format: at most 15 significant
// digits, scientific only for tiny numbers and for large ones with a fraction.
std::string format_number_general(double x);

}  // namespace zem::value
