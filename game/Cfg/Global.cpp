#include "Cfg/Global.h"

#include <type_traits>

#include "Cfg/RecordText.h"

namespace Cfg {

namespace {

template <class T>
T ReadField(CfgByteReader& buf) {
    if constexpr (std::is_same_v<T, float>)
        return buf.ReadFloat();
    else if constexpr (std::is_same_v<T, double>)
        return buf.ReadDouble();
    else
        return buf.ReadInt();
}

}  // namespace

Global::Global(CfgByteReader& buf) {
#define TOLVANE_GLOBAL_READ(type, name) name = ReadField<type>(buf);
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_READ)
#undef TOLVANE_GLOBAL_READ
}

std::string Global::ToString() const {
    RecordText text;
#define TOLVANE_GLOBAL_TEXT(type, name) text.Field(#name, name);
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_TEXT)
#undef TOLVANE_GLOBAL_TEXT
    return text.Done();
}

}  // namespace Cfg
