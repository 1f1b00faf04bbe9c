/*
 * Reads a hero row, including its variable-length affix map, and formats it for logs. A repeated
 * affix makes the constructor throw, so no half-read Hero comes out of it.
 */
#include "Cfg/Players/Hero.h"

#include "Cfg/ExternalTypeUtil.h"
#include "Cfg/RecordText.h"
#include "Cfg/SerializationException.h"

namespace Cfg::Players {

Hero::Hero(CfgByteReader& buf) {
    Key = buf.ReadEnumAs<Cfg::Players::HeroKey>();
    Name = buf.ReadString();
    Access = buf.ReadEnumAs<Cfg::Common::Access>();
    Price = ExternalTypeUtil::NewFromCfgSafeInt(Transfer::SafeInt(buf));
    {
        const std::int32_t n = buf.ReadContainerCount();
        // Reserves half as many slots again as there are entries: n of 5 asks for 7.
        Affix.Reserve(static_cast<std::size_t>(n) * 3 / 2);
        for (std::int32_t i = 0; i < n; ++i) {
            const auto key = buf.ReadEnumAs<Cfg::Players::PlayerAffix>();
            const float value = ExternalTypeUtil::NewFromCfgSafeFloat(Transfer::SafeFloat(buf));
            // TryAdd refuses a key already present, which turns a repeated affix into a load error
            // instead of a lost value.
            if (!Affix.TryAdd(key, value))
                throw SerializationException("duplicate key " + decltype(Affix)::KeyText(key) +
                                             " in Hero.Affix");
        }
    }
}

std::string Hero::ToString() const {
    return RecordText()
        .Field("Key", Key)
        .Field("Name", Name)
        .Field("Access", Access)
        .Field("Price", Price)
        .Field("Affix", Affix)
        .Done();
}

}  // namespace Cfg::Players
