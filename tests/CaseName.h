// Names of parameterised test cases from their descriptions: anything but
// letters and digits becomes '_', as test names allow.
#pragma once

#include <cctype>
#include <string>

namespace clt::testing {

inline std::string CaseName(std::string text) {
  for (char& ch : text)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return text;
}

}  // namespace clt::testing
