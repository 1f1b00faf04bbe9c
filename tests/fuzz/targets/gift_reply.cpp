// The gift service's reply: any JSON is answered once, as a credit or a refusal, and never throws.
#include <cstdlib>

#include "FuzzTarget.h"
#include "Service/GiftService.h"

TOLVANE_FUZZ_TARGET(gift_reply) {
    const auto reply = nlohmann::ordered_json::parse(fuzz::Text(data), nullptr, false);
    int answers = 0;
    Service::GiftService::HandleReply(reply, [&](bool, std::optional<std::string>, auto) { ++answers; });
    Service::GiftService::HandleFailure(std::string(fuzz::Text(data)),
                                        [&](bool, std::optional<std::string>, auto) { ++answers; });
    if (answers != 2) std::abort();
}
