// Big numbers read from JSON ({"c":..,"e":..} or a plain number), then every operation between two of them.
#include <exception>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "Misc/BFN.h"

TOLVANE_FUZZ_TARGET(bfn) {
    const auto json = nlohmann::json::parse(fuzz::Text(data), nullptr, false);
    if (!json.is_array() || json.size() != 2) return;
    BFN a, b;
    try {
        a = json[0].get<BFN>();
        b = json[1].get<BFN>();
    } catch (const std::exception&) {
        return;
    }
    BFN floor = a, ceil = a;
    const BFN results[] = {a + b, a - b, a * b, b == BFN::ZERO ? a : a / b, floor.Floor(), ceil.Ceil()};
    for (const BFN& r : results) {
        (void)(r < a);
        (void)(r == b);
        (void)r.ToString();
    }
}
