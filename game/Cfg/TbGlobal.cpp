/*
 * Loads the single global row after checking the stored row count.
 */
#include "Cfg/TbGlobal.h"

#include "Cfg/SerializationException.h"

namespace Cfg {

namespace {

Cfg::Global ReadSingleRow(CfgByteReader& buf) {
    // ReadSize consumes the count first, so 0 or 2 throws before a row is parsed.
    if (buf.ReadSize() != 1) throw SerializationException("table mode=one, but size != 1");
    return Cfg::Global(buf);
}

}  // namespace

TbGlobal::TbGlobal(CfgByteReader& buf) : _data(ReadSingleRow(buf)) {}

}  // namespace Cfg
