#pragma once

#include <stdexcept>
#include <string>

namespace Cfg {

// A configuration file that is short, malformed or breaks a table rule.
class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Cfg
