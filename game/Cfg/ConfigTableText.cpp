/*
 * Builds the shop texts by replacing each "$value" in a goods' name or description with its
 * GoodsValue in decimal.
 */
#include "Cfg/ConfigTableText.h"

#include <string_view>

namespace Cfg {

namespace {

// With 50, "$value + $value" becomes "50 + 50". The search resumes after each token in the source
// text, so inserted digits are not scanned.
std::string ReplaceValue(std::string_view text, std::int32_t value) {
    static constexpr std::string_view kToken = "$value";
    const std::string number = std::to_string(value);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(kToken, from)) != std::string_view::npos;
         from = at + kToken.size()) {
        out.append(text, from, at - from);
        out += number;
    }
    // Adds the tail, which is the whole text when no token was found.
    out.append(text, from);
    return out;
}

}  // namespace

std::string ConfigTableText::GetRealName(const Shop::Goods& goods) {
    return ReplaceValue(goods.Name, goods.GoodsValue);
}

std::string ConfigTableText::GetRealDesc(const Shop::Goods& goods) {
    return ReplaceValue(goods.Desc, goods.GoodsValue);
}

}  // namespace Cfg
