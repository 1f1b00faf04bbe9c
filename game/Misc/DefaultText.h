#pragma once

#include <string>

namespace Misc {

// The platform's default decimal text of a machine number: the shortest digits that read back as
// the same value, "." as the point, no grouping, no trailing zeros, and the exponent form
// ("1E-05", "1.5E+15") only for very small or very large magnitudes.
std::string DefaultText(double value);
std::string DefaultText(float value);

}  // namespace Misc
