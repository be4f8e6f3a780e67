#include "Classes/server/accounts/FishContral.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/core/RandInt.h"
#include "Classes/core/ServerRand.h"
#include "Classes/core/TaskKindTraits.h"
#include "Classes/server/accounts/PayHelper.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kHouseCount = 4;
// Largest magnitude a saved field may hold: every integer up to it is exact
// in a double, and sums and float round trips on it stay inside int64.
constexpr int64_t kSavedValueLimit = int64_t{1} << 53;

// float -> int64 truncating. A result beyond +/-2^62 (only absurd
// configuration values get there) is held at that bound, and not a number
// reads 0: the conversion stays defined and integer steps on it cannot overflow.
int64_t toAccount(float f) {
    constexpr float kLimit = 4611686018427387904.0f;  // 2^62
    if (!(f == f)) return 0;
    if (f >= kLimit) return int64_t{1} << 62;
    if (f <= -kLimit) return -(int64_t{1} << 62);
    return static_cast<int64_t>(f);
}

// int64 -> float, add the float amount x 1000, back to int64 truncating.
int64_t floatAdd(int64_t value, float fAmount) {
    // An amount of 2.5 on 1500 gives 1500 + 2500 = 4000. The balance itself passes through a
    // float, which holds every integer only up to 2^24 thousandths, so larger results are rounded.
    const float scaled = fAmount * 1000.0f;
    const float sum = static_cast<float>(value) + scaled;
    return toAccount(sum);
}

int64_t floatSub(int64_t value, float fAmount) {
    const float scaled = fAmount * 1000.0f;
    const float diff = static_cast<float>(value) - scaled;
    return toAccount(diff);
}

}  // namespace

// pCfg is kept as a pointer, so it must outlive this object. The order matters: loading writes
// pool balances through m_pHouse and reads the big-fish settings through m_pCfg.
void FishContral::init(ServerConfig* pCfg) {
    m_pCfg = pCfg;
    m_pHouse = pCfg->getHouseCfg();
    m_UserStatus = UserFishStatus{};
    LoadAccumulate();
}

const SysCfg& FishContral::GetSysCfg() const {
    return *m_pCfg->getSysCfg();
}

const BigFishCfg& FishContral::getBigFishCfg() const {
    return *m_pCfg->getBigFishCfg();
}

float FishContral::GetPumpP() const {
    const SysCfg& sys = GetSysCfg();
    // The four pool pumps are the same shares addHouse(wCannon) sets aside per shot. With SysPump
    // 0.02 and 0.01 for each pool, the result is 1 - 0.06 = 0.94.
    const float pump = sys.SysPump + m_pHouse->ManyFishPump + m_pHouse->DoublePump +
                       m_pHouse->BombPump + m_pHouse->MaryPump;
    return 1.0f - pump;
}

// An open big fish ignores bNoPump and gets a factor raised by a percentage: AddRateMulity 50
// gives 1.5. A big fish that is not open falls through and is treated like any other.
float FishContral::GetLastP(uint16_t wLife, uint16_t wCannon, bool bNoPump) const {
    const BigFishCfg& big = getBigFishCfg();
    if (wLife >= big.BigFishLife &&
        checkBigFishOpen(static_cast<int64_t>(wLife) * wCannon, wCannon)) {
        return 1.0f + static_cast<float>(big.AddRateMulity) / 100.0f;
    }
    return bNoPump ? 0.0f : GetPumpP();
}

bool FishContral::checkBigFishOpen(int64_t lScore, uint16_t /*wCannon*/) const {
    // The player's account must stay at or below zero after the payout: at -5000 a win of 3000
    // passes (-2000), one of 6000 does not (1000).
    if (getAcc(0) + lScore > 0) return false;
    if (m_UserStatus.lBigFishSend + lScore > m_UserStatus.lDayLimit) return false;
    const int64_t shots = getAcc(2);
    // Account 2 counts shots. Below InitOpenScope[0] of them the window is not looked at; after
    // that a count equal to lNextStep is closed until changeUserStep moves on.
    if (shots < getBigFishCfg().InitOpenScope[0]) return true;
    return m_UserStatus.lOpenStep <= shots && shots < m_UserStatus.lNextStep;
}

void FishContral::AddBigFishSend(int64_t lScore) {
    m_UserStatus.lBigFishSend += lScore;
    FISH_CHECK(m_UserStatus.lBigFishSend <= m_UserStatus.lDayLimit);
}

void FishContral::shotScore(uint16_t wCannon) {
    addHouse(wCannon);
    // Runs before this shot is counted, so the step is judged on the earlier shots: with lNextStep
    // 100, it moves on with shot 101.
    changeUserStep();
    addAcc(1.0f, 2);
    addAcc(1.0f, 3);
    AddPlay(wCannon);
}

void FishContral::changeUserStep() {
    // Each step is NextScopeMulity times longer than the last; big fish open
    // only in its last part, from lOpenStep on.
    if (getAcc(2) < m_UserStatus.lNextStep) return;
    const BigFishCfg& big = getBigFishCfg();
    const int64_t next = m_UserStatus.lNextStep;
    m_UserStatus.lLastStep = next;
    // With next 100, OpenRate 0.5 and NextScopeMulity 2, the new step runs from 100 to 200 and big
    // fish open from 150 on.
    const float open = static_cast<float>(next) + static_cast<float>(next) * big.OpenRate;
    m_UserStatus.lOpenStep = toAccount(open);
    m_UserStatus.lNextStep = next * static_cast<int64_t>(big.NextScopeMulity);
}

void FishContral::AddPlay(int64_t lScore) {
    m_Accumulate.lPlay += lScore;
}

void FishContral::AddWin(int64_t lScore) {
    m_Accumulate.lWin += lScore;
}

void FishContral::addHouse(float fScore, uint8_t cbIndex) {
    if (!FISH_CHECK(cbIndex < kHouseCount)) return;
    m_pHouse->lHouse[cbIndex] = floatAdd(m_pHouse->lHouse[cbIndex], fScore);
}

// A cannon of 100 and a share of 0.01 put 1 coin, stored as 1000, into that pool.
void FishContral::addHouse(uint16_t wCannon) {
    const float shares[kHouseCount] = {m_pHouse->ManyFishPump, m_pHouse->DoublePump,
                                       m_pHouse->BombPump, m_pHouse->MaryPump};
    for (uint8_t i = 0; i < kHouseCount; ++i) {
        addHouse(static_cast<float>(wCannon) * shares[i], i);
    }
}

bool FishContral::checkHouse(int64_t lScore, uint8_t cbIndex) const {
    if (cbIndex >= kHouseCount) {
        FISH_CHECK_FAILED();
        return false;
    }
    return m_pHouse->lHouse[cbIndex] >= lScore * 1000;
}

// Takes the payout without asking if the pool covers it, and the check comes only after the
// balance has changed. Call checkHouse first.
void FishContral::subHouse(int64_t lScore, uint8_t cbIndex) {
    if (!FISH_CHECK(cbIndex < kHouseCount)) return;
    m_pHouse->lHouse[cbIndex] -= lScore * 1000;
    FISH_CHECK(m_pHouse->lHouse[cbIndex] >= 0);
}

int64_t FishContral::getHouseBalance(uint8_t cbIndex) const {
    return cbIndex < kHouseCount ? m_pHouse->lHouse[cbIndex] : 0;
}

static_assert(
    FishContral::kHouseManyFish == static_cast<uint8_t>(FishSpace::TaskAccount::kManyFish) &&
        FishContral::kHouseDouble == static_cast<uint8_t>(FishSpace::TaskAccount::kDouble) &&
        FishContral::kHouseBomb == static_cast<uint8_t>(FishSpace::TaskAccount::kBomb) &&
        FishContral::kHouseMary == static_cast<uint8_t>(FishSpace::TaskAccount::kSlotRing) &&
        FishContral::kNoHouse == static_cast<uint8_t>(FishSpace::TaskAccount::kNone),
    "the pools are the task accounts");

uint8_t FishContral::GetHouse(uint8_t cbKind) {
    return FishSpace::TaskAccountOf(cbKind);
}

// Only two pools are charged here, and 0 is returned for them. For other kinds nothing is taken
// and the caller gets what GetHouse answered.
uint8_t FishContral::taskFinish(int64_t lScore, uint8_t cbKind) {
    const uint8_t index = GetHouse(cbKind);
    if (index == kHouseManyFish || index == kHouseBomb) {
        subHouse(lScore, index);
        return 0;
    }
    return index;
}

void FishContral::doubleFishDead(int64_t lScore) {
    if (checkHouse(lScore / 2, kHouseDouble)) subHouse(lScore / 2, kHouseDouble);
}

int64_t* FishContral::account(uint8_t cbAcc) {
    switch (cbAcc) {
        case 0:
            return &m_Accumulate.lUserAcc;
        case 1:
            return &m_Accumulate.lHitChestAcc;
        case 2:
            return &m_Accumulate.lStepAcc;
        case 3:
            return &m_Accumulate.lFlopChestAcc;
        default:
            return nullptr;
    }
}

const int64_t* FishContral::account(uint8_t cbAcc) const {
    return const_cast<FishContral*>(this)->account(cbAcc);
}

// cbOperate 0 adds, 1 subtracts, 2 tests for at least fValue and 3 clears. A return of 0 means an
// unknown account or operation, or a failed test.
int FishContral::operateAcc(float fValue, uint8_t cbAcc, uint8_t cbOperate) {
    int64_t* acc = account(cbAcc);
    if (acc == nullptr) return 0;
    switch (cbOperate) {
        case 0:
            *acc = floatAdd(*acc, fValue);
            return 1;
        case 1:
            *acc = floatSub(*acc, fValue);
            return 1;
        case 2: {
            const float scaled = fValue * 1000.0f;
            return static_cast<float>(*acc) >= scaled ? 1 : 0;
        }
        case 3:
            *acc = 0;
            return 1;
        default:
            return 0;
    }
}

int FishContral::subAcc(int64_t lValue, uint8_t cbAcc) {
    return operateAcc(static_cast<float>(lValue), cbAcc, 1);
}

bool FishContral::checkAcc(int64_t lValue, uint8_t cbAcc) {
    return operateAcc(static_cast<float>(lValue), cbAcc, 2) != 0;
}

int64_t FishContral::getAcc(uint8_t cbAcc) const {
    const int64_t* acc = account(cbAcc);
    // Division truncates toward zero: 1999 gives 1 and -1500 gives -1.
    return acc != nullptr ? *acc / 1000 : 0;
}

void FishContral::addUserScoreAcc(int32_t lScore, float fRate) {
    if (lScore == 0) return;
    if (lScore > 0) {
        addAcc(static_cast<float>(lScore) * fRate, 0);
    } else {
        // A loss ignores fRate and is shrunk by BigPump: -1000 at 0.1 lowers the account by 900.
        addAcc(static_cast<float>(lScore) * (1.0f - GetSysCfg().BigPump), 0);
    }
}

int64_t FishContral::getPearlMulity() const {
    const int64_t rate = GetSysCfg().PearlRate;
    if (rate == 0) return 0;  // no chest pearls configured: 0, as documented
    return getHitChestAcc() / rate;
}

float FishContral::GetPearlPump(uint16_t wCannon) const {
    const SysCfg& sys = GetSysCfg();
    float x;
    if (wCannon == 10000) {
        x = static_cast<float>(sys.PearlPump10000);
    } else {
        x = static_cast<float>(wCannon) / 1000.0f * static_cast<float>(sys.PearlPump1000);
    }
    return 1.0f - x / 100.0f;
}

void FishContral::AddDayLimit(long long lAdd) {
    // Replaces the earlier bonus instead of adding to it: a base of 20000 with 5000 and then 8000
    // ends at 28000, not 33000.
    m_UserStatus.lDayLimit = m_UserStatus.lBaseDayLimit + lAdd;
}

bool FishContral::CheckAndChangeDayLimit() {
    if (DateUtil::CheckSameDate(static_cast<long>(m_UserStatus.lDayLimitTime))) return false;
    const BigFishCfg& big = getBigFishCfg();
    m_UserStatus.lBaseDayLimit = RandInt(big.DayLimit[0], big.DayLimit[1]);
    m_UserStatus.lDayLimit = m_UserStatus.lBaseDayLimit;
    m_UserStatus.lDayLimitTime = DateUtil::GetSystemSecond();
    AddDayLimit(PayHelper::checkAndAddActive(1, GetSysCfg().PayBigRate));
    WriteAccumulate();
    return true;
}

int FishContral::randStep() const {
    const BigFishCfg& big = getBigFishCfg();
    const long span = static_cast<long>(big.InitOpenScope[1]) - big.InitOpenScope[0];
    // Equal (or reversed) bounds are a configuration error, reported once
    // when the configuration loads; the step then starts at the first bound
    // rather than dividing by zero.
    if (span <= 0) return big.InitOpenScope[0];
    return big.InitOpenScope[0] + static_cast<int>(ServerLrand48() % span);
}

int FishContral::AccumulateToChar(char* out, std::size_t size) const {
    const Accumulate& a = m_Accumulate;
    const UserFishStatus& s = m_UserStatus;
    const int64_t* b = m_pHouse->lHouse;
    // A field's position is its only label, so this order and the one in CharToAccumulate must
    // change together. The fourth pool, b[3], stands apart from the other three.
    const int n =
        std::snprintf(out, size,
                      "%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64
                      "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64
                      "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64 "|%" PRId64,
                      a.lUserAcc, a.lHitChestAcc, a.lStepAcc, a.lFlopChestAcc, s.lLastStep,
                      s.lNextStep, s.lOpenStep, b[0], b[1], b[2], s.lDayLimit, s.lBigFishSend,
                      s.lDayLimitTime, a.lPlay, a.lWin, b[3], s.lBaseDayLimit);
    if (n < 0) return 0;
    // snprintf reports the length it wanted, so a cut text returns size - 1, the characters
    // actually stored.
    return static_cast<std::size_t>(n) < size ? n : static_cast<int>(size) - 1;
}

std::string FishContral::AccumulateToString() const {
    char text[kAccumulateTextMax + 1];
    const int n = AccumulateToChar(text, sizeof(text));
    return std::string(text, static_cast<std::size_t>(n));
}

bool FishContral::CharToAccumulate(const char* in) {
    if (in == nullptr || in[0] == '\0') return false;

    constexpr int kFields = 17;
    int64_t v[kFields] = {};
    const char* p = in;
    for (int i = 0; i < kFields; ++i) {
        if (p == nullptr) {
            // A short text is not refused: each missing field fails this check and stays 0.
            FISH_CHECK_FAILED();
            continue;
        }
        v[i] = std::strtoll(p, nullptr, 10);
        // No play reaches 2^53 thousandths; a larger saved value is damage,
        // and would overflow the first add made on it.
        if (v[i] > kSavedValueLimit || v[i] < -kSavedValueLimit) {
            engine::log("CharToAccumulate: field %d out of range, clamped", i);
            v[i] = v[i] > 0 ? kSavedValueLimit : -kSavedValueLimit;
        }
        const char* bar = std::strchr(p, '|');
        p = bar != nullptr ? bar + 1 : nullptr;
    }
    Accumulate& a = m_Accumulate;
    UserFishStatus& s = m_UserStatus;
    int64_t* b = m_pHouse->lHouse;
    a.lUserAcc = v[0];
    a.lHitChestAcc = v[1];
    a.lStepAcc = v[2];
    a.lFlopChestAcc = v[3];
    s.lLastStep = v[4];
    s.lNextStep = v[5];
    s.lOpenStep = v[6];
    b[0] = v[7];
    b[1] = v[8];
    b[2] = v[9];
    s.lDayLimit = v[10];
    s.lBigFishSend = v[11];
    s.lDayLimitTime = v[12];
    a.lPlay = v[13];
    a.lWin = v[14];
    b[3] = v[15];
    s.lBaseDayLimit = v[16];
    // A text without the seventeenth field leaves the base at 0; the saved limit then stands in
    // for it.
    if (s.lBaseDayLimit == 0) s.lBaseDayLimit = s.lDayLimit;
    return true;
}

void FishContral::WriteAccumulate() const {
    char text[kAccumulateTextMax + 1];
    const int n = AccumulateToChar(text, sizeof(text));
    LocalDataUtil::setAccumulate(text, static_cast<std::size_t>(n));
}

void FishContral::LoadAccumulate() {
    m_Accumulate = Accumulate{};
    char text[kAccumulateTextMax + 1] = {0};
    LocalDataUtil::getAccumulate(text, sizeof(text));
    if (!CharToAccumulate(text)) {
        // No saved state: a new player's opening balances.
        const BigFishCfg& big = getBigFishCfg();
        addAcc(static_cast<float>(big.InitCLean), 0);
        // The first step needs a value above zero: changeUserStep multiplies it, and zero would
        // stay zero.
        m_UserStatus.lNextStep = randStep();
        for (uint8_t i = 0; i < kHouseCount; ++i) {
            addHouse(static_cast<float>(m_pHouse->Init[i]), i);
        }
        WriteAccumulate();
    }
    CheckAndChangeDayLimit();
    AddDayLimit(PayHelper::checkAndAddActive(0, GetSysCfg().PayBigRate));
}
