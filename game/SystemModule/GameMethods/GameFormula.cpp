#include "SystemModule/GameMethods/GameFormula.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "Cfg/ConfigTable.h"
#include "Cfg/EnumInfo.h"
#include "Data/Default/GameDefaultData.h"
#include "Data/GameData.h"
#include "Misc/DefaultText.h"
#include "Misc/LogUtil.h"
#include "Misc/RandomUtil.h"

using Cfg::ConfigTable;
using Data::Model::EquipData;

namespace {

int AreaMultiple(int area) {
    const Cfg::TbGlobal& g = ConfigTable::Global();
    if (area % g.BossAreaInterval() == 0) return g.BossEnemyHpMultiple();
    if (area % g.EliteAreaInterval() == 0) return g.EliteEnemyHpMultiple();
    return 1;
}

bool IsEliteOrBoss(int area) {
    const Cfg::TbGlobal& g = ConfigTable::Global();
    return area % g.EliteAreaInterval() == 0 || area % g.BossAreaInterval() == 0;
}

// The largest level whose quadratic artifact total n(n + 1)/2 - 1 fits in 64 bits.
constexpr int64_t kExactQuadraticUpTo = 3037000499;

// A single-precision power as the balance has it: the double power, narrowed.
float SinglePow(float base, float power) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(power)));
}

int EquipStep(const EquipData& data) {
    return static_cast<int>(data.Part) + 8 * data.Enhancement;
}

// The growth of the first d complete blocks of 500 areas from area 501 on (d up to 399), each
// block with its own growth per area, multiplied in block order. Made once: an enemy of area 199999
// costs what one of area 501 does.
BFN CompleteBlocksGrowth(int d) {
    static const std::vector<BFN> products = [] {
        std::vector<BFN> g{BFN::ONE};
        for (int v = 1; v <= 399; ++v)
            g.push_back(g.back() * BFN::Pow(BFN(1.15 + 0.001 * v), 500));
        return g;
    }();
    return products[static_cast<std::size_t>(std::clamp(d, 0, 399))];
}

}  // namespace

float GameFormula::RandomSource::Value() {
    if (_generator) return _generator();
    // 24 random bits: every float step of [0, 1) equally likely.
    return static_cast<float>(Misc::RandomUtil::Generator()() >> 40) * 0x1p-24f;
}

std::size_t GameFormula::RandomSource::Index(std::size_t count) {
    if (count == 0) return 0;
    auto i = static_cast<std::size_t>(Value() * static_cast<float>(count));
    return std::min(i, count - 1);
}

GameFormula::RandomSource& GameFormula::Random() {
    static RandomSource source;
    return source;
}

BFN GameFormula::GetEnemyHP(int area, BFN bossHPReducePercent) {
    double e = 10.0 * AreaMultiple(area);
    BFN hp;
    if (area <= 140) {
        hp = BFN(std::ceil((std::pow(1.61, area - 1) + (area - 1)) * e));
    } else if (area <= 500) {
        hp = BFN(std::ceil((std::pow(1.61, 139) * std::pow(1.15, area - 140) + 139) * e));
    } else if (area <= 200000) {
        BFN base = BFN(std::pow(1.61, 139) * std::pow(1.15, 360));
        // Complete blocks of 500 areas from 501 on, each with its own growth per area.
        int d = static_cast<int>(std::floor((area - 1) / 500.0)) - (area % 500 == 0 ? 0 : 1);
        BFN g = CompleteBlocksGrowth(d);
        g = g * BFN::Pow(BFN(1.15 + 0.001 * (d + 1)), area % 500);
        hp = (base * g + 139.0) * e;
    } else {
        hp = BFN::Pow(BFN(1.545), area - 200001) * BFN(1.24, 25409) + 10.0 * (area - 1);
    }
    if (IsEliteOrBoss(area)) hp = BFN::Max(hp - hp * bossHPReducePercent, BFN::ONE);
    return hp;
}

BFN GameFormula::GetDropMoney(int area, BFN dropMoneyMultiplier, BFN tenfoldMoneyChance) {
    BFN money = GetEnemyHP(area, BFN::ZERO) / 20.0;
    money = money * (BFN::ONE + dropMoneyMultiplier);
    float r = Random().Value();
    if (BFN(static_cast<double>(r)) <= tenfoldMoneyChance) money = money * 10.0;
    return money.Ceil();
}

BFN GameFormula::GetTapMoney(int lv, float dropMoneyMultiplier) {
    return GetDropMoney(lv - 1, BFN(static_cast<double>(dropMoneyMultiplier)), BFN::ZERO);
}

BFN GameFormula::GetTapHP(int lv, float bossHPReducePercent) {
    return GetEnemyHP(lv - 1, BFN(static_cast<double>(bossHPReducePercent)));
}

BFN GameFormula::GetDropSoul(int lv, bool repeat) {
    const Cfg::TbGlobal& g = ConfigTable::Global();
    if (lv < g.MinDropSoulArea()) return BFN::ZERO;
    // Areas below 80 would raise a negative base to a fractional power; the tables keep the
    // minimum at 80 or more, and the clamp keeps a bad table from producing NaN.
    double s = std::pow(std::max(lv - 80, 0) / 20.0, 1.3);
    if (lv > g.MinDropSoulArea() && lv % g.BossAreaInterval() == 0) s *= 1.678;
    if (repeat) s *= 0.5;
    return BFN(std::max(std::floor(s), 1.0));
}

BFN GameFormula::GetEnemyExp(int area) {
    if (area <= Data::GameData::Record().MaxAreaNumber) return BFN::ONE;
    double x = std::pow(area, 1.05) * 0.9 * AreaMultiple(area);
    return BFN::Max(BFN(x), BFN::ONE).Floor();
}

BFN GameFormula::GetEquipBasePrice(const EquipData& data) {
    int n = EquipStep(data);
    int64_t t = std::max(n - 24, 0);
    BFN price = BFN(50) * BFN::Pow(BFN(25), n - 1) * BFN::Pow(BFN(95), data.Enhancement) *
                (BFN::Pow(BFN(7), t) * BFN::Pow(BFN(7), t * (t - 1) / 2));
    return price.Ceil();
}

BFN GameFormula::GetEquipBaseDamage(const EquipData& data) {
    // 1.4^n overflows a double after about 260 advancements, which would zero the damage.
    double p = std::pow(1.4, EquipStep(data));
    BFN divisor = std::isfinite(p) ? BFN(10 + p) : BFN(10) + BFN::Pow(BFN(1.4), EquipStep(data));
    BFN damage = data.BasePrice / divisor * 0.9;
    return damage.Ceil();
}

BFN GameFormula::GetEquipEnhancePrice(const EquipData& data, float enhanceMoneyReducePercent) {
    return BFN::Max(data.BasePrice - data.BasePrice * static_cast<double>(enhanceMoneyReducePercent),
                    BFN::ONE);
}

BFN GameFormula::GetEquipLvUpTotalCost(const EquipData& data, int targetLv) {
    const double r = static_cast<double>(1.085f);
    const double oneMinusR = 1 - r;  // -0.08500003814697266
    double p = std::pow(r, targetLv);
    BFN cost = std::isfinite(p) ? BFN(1 - p) * data.BasePrice / oneMinusR
                                : (BFN::ONE - BFN::Pow(BFN(r), targetLv)) * data.BasePrice / oneMinusR;
    return cost.Ceil();
}

BFN GameFormula::GetEquipLvUpMoney(const EquipData& data, int lv, float lvUpMoneyReducePercent) {
    BFN d = GetEquipLvUpTotalCost(data, data.Level + lv) - GetEquipLvUpTotalCost(data, data.Level);
    return BFN::Max(d - d * static_cast<double>(lvUpMoneyReducePercent), BFN::ONE);
}

BFN GameFormula::GetEquipLvUpMultiplier(int lv) {
    const Cfg::TbGlobal& g = ConfigTable::Global();
    if (lv > g.EquipMultipleMaxLv()) return BFN::ZERO;
    int loopFrom = g.EquipLoopMultipleMinLv();
    if (lv > loopFrom && (lv - loopFrom) % g.EquipLoopLvInterval() == 0)
        return BFN(static_cast<double>(g.EquipLoopLvMultiple()));
    for (const auto& [level, factor] : Data::Default::GameDefaultData::equipMultipleDict())
        if (level == lv) return BFN(static_cast<double>(factor));
    return BFN::ONE;
}

int GameFormula::GetNextEquipMultiplierLv(int lv) {
    if (lv >= ConfigTable::Global().EquipMultipleMaxLv()) return 0;
    int k = lv;
    do {
        k = k / 5 * 5 + 5;
    } while (GetEquipLvUpMultiplier(k) == BFN::ONE);
    return k;
}

int GameFormula::GetPrevEquipMultiplierLv(int lv) {
    if (lv >= ConfigTable::Global().EquipMultipleMaxLv()) return 0;
    for (int j = lv / 5 * 5;; j -= 5)
        if (j <= 0 || GetEquipLvUpMultiplier(j) != BFN::ONE) return j;
}

BFN GameFormula::GetEquipLvUpTotalMultiplier(int lv) {
    const Cfg::TbGlobal& g = ConfigTable::Global();
    BFN total = BFN::ONE;
    for (const auto& [level, factor] : Data::Default::GameDefaultData::equipMultipleDict())
        if (level <= lv) total = total * BFN(static_cast<double>(factor));
    if (lv > g.EquipLoopMultipleMinLv()) {
        int loops =
            (std::min(lv, g.EquipMultipleMaxLv()) - g.EquipLoopMultipleMinLv()) / g.EquipLoopLvInterval();
        total = total * BFN::Pow(BFN(static_cast<double>(g.EquipLoopLvMultiple())), loops);
    }
    return total;
}

BFN GameFormula::GetEquipLvUpDamage(const EquipData& data, int lv, BFN& multiple) {
    int level = data.Level;
    BFN t1 = GetEquipLvUpTotalMultiplier(level + lv);
    BFN t0 = GetEquipLvUpTotalMultiplier(level);
    multiple = t1 / t0;
    // (level + lv) x t1 - level x t0, regrouped as lv x t1 + level x (t1 - t0): the difference of
    // two large products would cancel all but the last digits, and Floor would cut the whole
    // number one too low.
    BFN damage = (BFN(lv) * t1 + BFN(level) * (t1 - t0)) * data.BaseDamage;
    return damage.Floor();
}

namespace {

// The width of each quality's band for a roll at this advancement count, in table order.
template <typename Visit>
void WalkQualityBands(int enhanceCount, Visit visit) {
    float s = static_cast<float>(enhanceCount / 5) / 1000.0f;
    for (const auto& [quality, config] : ConfigTable::EquipQualityConfig()) {
        float w =
            quality == Cfg::Equips::EquipQuality::General
                ? config.Probability - s
                : std::min(config.Probability + s * config.AddProbabilityPercent, config.MaxProbability);
        if (visit(quality, w)) return;
    }
}

}  // namespace

Cfg::Equips::EquipQuality GameFormula::GetRandomQuality(int enhanceCount) {
    float v = Random().Value();
    float a = 0;
    auto result = Cfg::Equips::EquipQuality::General;
    WalkQualityBands(enhanceCount, [&](Cfg::Equips::EquipQuality quality, float w) {
        if (a <= v && v < a + w) {
            result = quality;
            return true;
        }
        a += w;
        return false;
    });
    return result;
}

void GameFormula::GetQualityProbability(int enhanceCount) {
    WalkQualityBands(enhanceCount, [](Cfg::Equips::EquipQuality quality, float w) {
        LogUtil::Log(std::string(Cfg::EnumName(quality)) + "-" + Misc::DefaultText(w));
        return false;
    });
}

Data::Model::AffixModel GameFormula::GetEquipAffixValue(Cfg::Players::PlayerAffix affix, int enhanceCount) {
    const auto& config = ConfigTable::EquipAffixValue().Get(affix);
    float v = config.Value;
    if (!config.FixedGrow)
        v = v * static_cast<float>(enhanceCount) * static_cast<float>(enhanceCount / 5 + 1);
    return Data::Model::AffixModel(affix, v);
}

BFN GameFormula::GetArtifactLvUpTotalCost(const Cfg::Players::Artifact& artifactConfig, int64_t targetLv) {
    float b = artifactConfig.PriceBase;
    float p = artifactConfig.PriceExponent;
    int64_t n = targetLv;
    BFN cost;
    if (b == 0) {
        // n(n + 1) leaves 64 bits from n = 3037000500 on: beyond that the double product, where
        // the - 1 is below the last digit anyway.
        cost = n >= -kExactQuadraticUpTo && n <= kExactQuadraticUpTo
                   ? BFN(static_cast<double>(n * (n + 1) / 2 - 1))
                   : BFN(static_cast<double>(n)) * BFN(static_cast<double>(n) + 1) / 2.0 - 1.0;
    } else if (p != 0) {
        float perLevel = SinglePow(b, p);
        float product = perLevel * static_cast<float>(n);
        // A float holds the product up to about 3.4e38; beyond it the same product in big numbers.
        cost = std::isfinite(product) ? BFN(static_cast<double>(product))
                                      : BFN(static_cast<double>(perLevel)) * BFN(static_cast<double>(n));
    } else {
        BFN base(static_cast<double>(b));
        cost = base * (BFN::ONE - BFN::Pow(base, n)) / static_cast<double>(1.0f - b) - base;
    }
    return cost.Floor();
}

namespace {

// A target level past the 64-bit range stops at its largest value.
int64_t TargetLevel(int64_t nowLv, int64_t lvNumber) {
    int64_t target = 0;
    if (__builtin_add_overflow(nowLv, lvNumber, &target)) return lvNumber > 0 ? INT64_MAX : INT64_MIN;
    return target;
}

}  // namespace

BFN GameFormula::GetArtifactLvUpSoul(int64_t nowLv, const Cfg::Players::Artifact& artifactConfig,
                                     int64_t lvNumber) {
    int64_t target = TargetLevel(nowLv, lvNumber);
    if (artifactConfig.PriceBase == 0 && (target > kExactQuadraticUpTo || nowLv < -kExactQuadraticUpTo)) {
        // Past 64 bits the two totals agree in every digit a double keeps, and their difference
        // would be 0: the levels nowLv + 1 .. target in closed form instead.
        int64_t steps = 0;
        if (__builtin_sub_overflow(target, nowLv, &steps)) steps = INT64_MAX;
        double a = static_cast<double>(nowLv), k = static_cast<double>(steps);
        return BFN(k) * BFN(2 * a + k + 1) / 2.0;
    }
    return GetArtifactLvUpTotalCost(artifactConfig, target) - GetArtifactLvUpTotalCost(artifactConfig, nowLv);
}

float GameFormula::GetArtifactLvUpTotalValue(const Cfg::Players::Artifact& artifactConfig, int64_t targetLv) {
    float n = static_cast<float>(targetLv);
    float ratio = artifactConfig.ValueRatio;
    float value = ratio == 1.0f ? n * artifactConfig.BaseValue
                                : artifactConfig.BaseValue * (1.0f - SinglePow(ratio, n)) / (1.0f - ratio);
    // A growing ratio would leave the float range at high levels; the value stops at its largest.
    if (!std::isfinite(value)) return value > 0 ? FLT_MAX : -FLT_MAX;
    return value;
}

float GameFormula::GetArtifactLvUpValue(int64_t nowLv, const Cfg::Players::Artifact& artifactConfig,
                                        int64_t lvNumber) {
    return GetArtifactLvUpTotalValue(artifactConfig, TargetLevel(nowLv, lvNumber)) -
           GetArtifactLvUpTotalValue(artifactConfig, nowLv);
}

namespace {

int OwnedFromStart(const Cfg::Players::Hero& hero) {
    return hero.Access == Cfg::Common::Access::DefaultOwn ? 1 : 0;
}

}  // namespace

int GameFormula::GetHeroLvUpPrice(int lv, const Cfg::Players::Hero& heroConfig) {
    auto step = static_cast<int64_t>(std::trunc(heroConfig.Price * 0.1));
    int64_t price = heroConfig.Price + (static_cast<int64_t>(lv) - OwnedFromStart(heroConfig)) * step;
    return static_cast<int>(std::clamp<int64_t>(price, INT_MIN, INT_MAX));
}

float GameFormula::GetHeroAffixValue(int lv, float baseValue, const Cfg::Players::Hero& heroConfig) {
    return static_cast<float>(static_cast<int64_t>(lv) - OwnedFromStart(heroConfig)) * baseValue;
}

BFN GameFormula::GetLvUpExp(BFN lv) {
    BFN x = lv * 2.5;
    BFN exp = x + BFN::Pow(x, 2);
    return exp.Ceil();
}

BFN GameFormula::GetLvDamageMultiple(int lv) {
    // The sum over i = 1 .. lv of ceiling(i / 10), in closed form.
    int64_t a = lv / 10;
    int64_t s = 10 * a + (lv % 10) * (a + 1) + 10 * a * (a - 1) / 2;
    return BFN(std::floor(std::pow(static_cast<double>(s), 1.05))) / 100.0;
}

BFN GameFormula::GetPartRunesDamageMultiple(int count) {
    return BFN(static_cast<double>(ConfigTable::Global().RunesMultiple() * static_cast<float>(count)));
}
