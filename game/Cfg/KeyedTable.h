#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "Cfg/CfgByteReader.h"
#include "Cfg/OrderedMap.h"
#include "Cfg/SerializationException.h"

namespace Cfg {

// A table of records keyed by one of their fields: a count, then the records in file order.
template <class K, class R, K R::*KeyField>
class KeyedTable {
public:
    using Key = K;
    using Record = R;

    explicit KeyedTable(CfgByteReader& buf) {
        // Only a broken file holds a negative row count; an empty table would hide it.
        std::int32_t n = buf.ReadSize();
        if (n < 0) throw SerializationException("negative row count " + std::to_string(n));
        for (; n > 0; --n) {
            R record(buf);
            const K key = record.*KeyField;
            if (!_dataMap.TryAdd(key, std::move(record)))
                throw SerializationException("duplicate key " + OrderedMap<K, R>::KeyText(key));
        }
    }

    const OrderedMap<K, R>& DataMap() const { return _dataMap; }
    std::span<const R> DataList() const { return _dataMap.Values(); }

    const R* GetOrDefault(const K& key) const { return _dataMap.GetOrDefault(key); }
    const R& Get(const K& key) const { return _dataMap.Get(key); }
    const R& operator[](const K& key) const { return _dataMap.Get(key); }

private:
    OrderedMap<K, R> _dataMap;
};

}  // namespace Cfg
