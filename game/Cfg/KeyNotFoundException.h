/*
 * Reports a failed key lookup, as thrown by OrderedMap::Get; handlers for std::out_of_range catch
 * it too.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace Cfg {

class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& what) : std::out_of_range(what) {}
};

}  // namespace Cfg
