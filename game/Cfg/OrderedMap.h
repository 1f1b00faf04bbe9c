#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Cfg/KeyNotFoundException.h"

namespace Cfg {

// A dictionary that refuses a second entry for a key and is walked in insertion order, which for
// the tables is file order. Values sit in one vector, so Values() is the table's row list and a
// lookup returns the very same object.
template <class K, class V>
class OrderedMap {
public:
    struct Entry {
        const K& first;
        const V& second;
    };

    class Iterator {
    public:
        Iterator(const OrderedMap* map, std::size_t i) : _map(map), _i(i) {}
        Entry operator*() const { return {_map->_keys[_i], _map->_values[_i]}; }
        Iterator& operator++() {
            ++_i;
            return *this;
        }
        bool operator==(const Iterator& o) const { return _i == o._i; }

    private:
        const OrderedMap* _map;
        std::size_t _i;
    };

    void Reserve(std::size_t n) {
        _keys.reserve(n);
        _values.reserve(n);
        _index.reserve(n);
    }

    // False, and nothing changes, when the key is present already.
    bool TryAdd(const K& key, V value) {
        if (!_index.emplace(key, _values.size()).second) return false;
        _keys.push_back(key);
        _values.push_back(std::move(value));
        return true;
    }

    bool Contains(const K& key) const { return _index.contains(key); }

    const V* GetOrDefault(const K& key) const {
        const auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_values[it->second];
    }

    const V& Get(const K& key) const {
        if (const V* v = GetOrDefault(key)) return *v;
        throw KeyNotFoundException("key not found: " + KeyText(key));
    }
    const V& operator[](const K& key) const { return Get(key); }

    std::size_t size() const { return _values.size(); }
    bool empty() const { return _values.empty(); }
    std::span<const K> Keys() const { return _keys; }
    std::span<const V> Values() const { return _values; }

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, _values.size()}; }

    static std::string KeyText(const K& key) {
        if constexpr (std::is_enum_v<K>)
            return std::to_string(static_cast<std::underlying_type_t<K>>(key));
        else if constexpr (std::is_arithmetic_v<K>)
            return std::to_string(key);
        else
            return "?";
    }

private:
    std::vector<K> _keys;
    std::vector<V> _values;
    std::unordered_map<K, std::size_t> _index;
};

}  // namespace Cfg
