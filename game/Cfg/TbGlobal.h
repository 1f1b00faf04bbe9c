#pragma once

#include "Cfg/CfgByteReader.h"
#include "Cfg/Global.h"

namespace Cfg {

// The one-row table of global constants: exactly one record, or the load fails.
class TbGlobal {
public:
    explicit TbGlobal(CfgByteReader& buf);
    explicit TbGlobal(Cfg::Global data) : _data(std::move(data)) {}

    const Cfg::Global& Data() const { return _data; }

#define TOLVANE_GLOBAL_GETTER(type, name) \
    type name() const {                   \
        return _data.name;                \
    }
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_GETTER)
#undef TOLVANE_GLOBAL_GETTER

private:
    Cfg::Global _data;
};

}  // namespace Cfg
