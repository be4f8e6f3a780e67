/*
 * Stores and loads the game's local data as short texts under keys. Most values go through
 * getObject and setText to the Tools store, with numbers and flag lists written as decimal text,
 * some joined by "|". The sound value, the guide flag and the review flag go to
 * engine::UserDefault instead and are flushed after each write. Purchase records are kept apart,
 * as fixed-size binary records appended to a file in the writable path.
 */
#include "Classes/common/LocalDataUtil.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Classes/common/DateUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/common/Tools.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

// Formats a key or a value. The text grows to fit, so a long order or
// product name gives a longer key instead of running past a fixed buffer.
std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Works in two passes: the first vsnprintf only measures, the second writes. The measuring pass
// uses up its argument list, so it gets a copy and args stays fresh for the second. The string is
// one byte longer while it is written, for the terminator, and is then trimmed. A formatting error
// or an empty result returns an empty string.
std::string formatText(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string key;
    if (n > 0) {
        key.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(key.data(), key.size(), fmt, args);
        key.resize(static_cast<std::size_t>(n));
    }
    va_end(args);
    return key;
}

// The length goes along with the pointer because a string_view need not end in a zero byte.
bool setText(std::string_view key, std::string_view text) {
    return Tools::SaveDataByKey(key, text.data(), text.size());
}

// Text that doesn't start with a number, an empty one included, reads as 0, so callers can't tell
// a stored 0 from no number.
long getLong(const std::string& key) {
    return std::atol(LocalDataUtil::getObject(key).c_str());
}

bool setLong(const std::string& key, long value) {
    return setText(key, formatText("%ld", value));
}

// The moment the per-day counter is measured against: the network time once
// one is known, else the device clock. (With the network time alone, which
// stays 0, the counter could never tell one day from the next.)
long dayCounterNow() {
    int web = DateUtil::GetWebTime();
    return web != 0 ? web : DateUtil::GetSystemSecond();
}

std::string buyRecordPath() {
    return engine::FileUtils::getInstance().getWritablePath() + StoreKeys::kBuyRecordFile;
}

}  // namespace

// --- primitives ---

bool LocalDataUtil::setObject(const std::string& key, const char* text, std::size_t length) {
    // A null text is stored as an empty value, whatever length says.
    return Tools::SaveDataByKey(std::string_view(key), text != nullptr ? text : "",
                                text != nullptr ? length : 0);
}

// Copies what fits and always terminates it; the return is the number of bytes copied, not the
// stored size. A value of 10 bytes read into a buffer of 8 gives 7 bytes plus the terminator and
// returns 7. A null buffer or size 0 returns 0 and writes nothing.
int LocalDataUtil::getObject(const std::string& key, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    std::string value = getObject(key);
    std::size_t n = value.size() < size ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

// The result of the load is not passed on; callers judge by the text alone.
std::string LocalDataUtil::getObject(const std::string& key) {
    std::string value;
    Tools::LoadDataByKey(key, value);
    return value;
}

// --- player record and profit control ---

int LocalDataUtil::GetUserScore(char* out, std::size_t size) {
    return getObject(StoreKeys::kUserScoreStatus, out, size);
}
bool LocalDataUtil::SaveUserScore(const std::string& text) {
    return setText(StoreKeys::kUserScoreStatus, text);
}
bool LocalDataUtil::SaveUserScore(const char* text, std::size_t length) {
    return setText(StoreKeys::kUserScoreStatus, std::string_view(text, length));
}
bool LocalDataUtil::SaveRejectedUserScore(const std::string& text) {
    return setText(StoreKeys::kUserScoreRejected, text);
}
int LocalDataUtil::getAccumulate(char* out, std::size_t size) {
    return getObject(StoreKeys::kAccumulate, out, size);
}
bool LocalDataUtil::setAccumulate(const std::string& text) {
    return setText(StoreKeys::kAccumulate, text);
}
bool LocalDataUtil::setAccumulate(const char* text, std::size_t length) {
    return setText(StoreKeys::kAccumulate, std::string_view(text, length));
}
int LocalDataUtil::getStepStatus(char* out, std::size_t size) {
    return getObject(StoreKeys::kStepStatus, out, size);
}
bool LocalDataUtil::setStepStatus(const std::string& text) {
    return setText(StoreKeys::kStepStatus, text);
}

// --- settings ---

bool LocalDataUtil::getSetUp(bool* flags, int n) {
    if (flags == nullptr || n < 1) return false;
    std::string text = getObject(StoreKeys::kSetUp);
    int separators = 0;
    for (char c : text) separators += c == '|' ? 1 : 0;
    // The stored text must hold exactly n flags: for n = 3, "1|0|1" with its two bars is accepted
    // and "1|0" is refused. A refusal leaves flags untouched, so the caller's defaults stand.
    if (separators != n - 1) return false;
    // At most three flags are filled in; with a larger n the caller's entries from index 3 on keep
    // their values.
    int wanted = n < 3 ? n : 3;
    std::size_t start = 0;
    for (int i = 0; i < wanted; ++i) {
        std::size_t bar = text.find('|', start);
        std::string piece = text.substr(start, bar == std::string::npos ? bar : bar - start);
        flags[i] = std::atoi(piece.c_str()) != 0;
        // Steps past the bar to the next piece. After the last piece start rests at the end of the
        // text, which keeps substr within range.
        start = bar == std::string::npos ? text.size() : bar + 1;
    }
    return true;
}

// Writes all n flags, and getSetUp must be called with the same n to accept the text again.
bool LocalDataUtil::setSetUp(const bool* flags, int n) {
    if (flags == nullptr || n < 1) return false;
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) text.push_back('|');
        text.push_back(flags[i] ? '1' : '0');
    }
    return setText(StoreKeys::kSetUp, text);
}

// 5.0 is the value used until one has been stored.
float LocalDataUtil::getSoundValue() {
    return engine::UserDefault::getInstance().getFloatForKey(StoreKeys::kSoundValue, 5.0f);
}
bool LocalDataUtil::setSoundValue(float value) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    bool ok = store.setFloatForKey(StoreKeys::kSoundValue, value);
    // The flush follows the set so that the new value is part of what is written out. The returned
    // flag reports the set alone.
    store.flush();
    return ok;
}

bool LocalDataUtil::getGuide() {
    return engine::UserDefault::getInstance().getBoolForKey(StoreKeys::kGuide, false);
}
bool LocalDataUtil::SaveGuide(bool done) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    bool ok = store.setBoolForKey(StoreKeys::kGuide, done);
    store.flush();
    return ok;
}
bool LocalDataUtil::getIOSReview() {
    return engine::UserDefault::getInstance().getBoolForKey(StoreKeys::kIOSReview, false);
}
bool LocalDataUtil::setIOSReview(bool asked) {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    bool ok = store.setBoolForKey(StoreKeys::kIOSReview, asked);
    store.flush();
    return ok;
}

// --- scene locks and daily tasks ---

int LocalDataUtil::getLockScene(int toll, char* out, std::size_t size) {
    // The number is part of the key, so each toll has its own entry; the daily tasks below do the
    // same with their index.
    return getObject(formatText(StoreKeys::kLockSceneFmt, toll), out, size);
}
bool LocalDataUtil::setLockScene(int toll, const std::string& text) {
    return setText(formatText(StoreKeys::kLockSceneFmt, toll), text);
}
int LocalDataUtil::getEveryTask(int index, char* out, std::size_t size) {
    return getObject(formatText(StoreKeys::kEveryTaskFmt, index), out, size);
}
bool LocalDataUtil::setEveryTask(int index, const std::string& text) {
    return setText(formatText(StoreKeys::kEveryTaskFmt, index), text);
}
long LocalDataUtil::getEveryTaskReceiveDate() {
    return getLong(StoreKeys::kEveryTaskReceiveDate);
}
bool LocalDataUtil::setEveryTaskReceiveDate(long seconds) {
    return setLong(StoreKeys::kEveryTaskReceiveDate, seconds);
}

// --- counters and dates ---

long LocalDataUtil::getLowReceive() {
    return getLong(StoreKeys::kLowReceive);
}
bool LocalDataUtil::setLowReceive(long seconds) {
    return setLong(StoreKeys::kLowReceive, seconds);
}

int LocalDataUtil::getDayReceiveCount() {
    std::string text = getObject(StoreKeys::kDayReceiveCount);
    int count = 0;
    unsigned int raised = 0;
    // Both fields must parse, so an empty or damaged text counts as no receipts. The second field
    // is the time of the last raise, which decides whether the count is still today's.
    if (std::sscanf(text.c_str(), "%d|%u", &count, &raised) != 2) return 0;
    if (!DateUtil::CheckSameDate(static_cast<long>(raised), dayCounterNow())) return 0;
    return count;
}

int LocalDataUtil::addDayReceiveCount() {
    // Going through getDayReceiveCount starts a new day at 1. A stored "3|t" becomes "4|now" when
    // t is today and "1|now" when t is on another day. The return is the new count, not the result
    // of the save.
    int count = getDayReceiveCount() + 1;
    auto now = static_cast<unsigned int>(dayCounterNow());
    setText(StoreKeys::kDayReceiveCount, formatText("%d|%u", count, now));
    return count;
}

void LocalDataUtil::getJinchanInfo(int& budget, int& played) {
    // sscanf leaves fields it can't parse alone, so both are zeroed first: an empty text gives 0
    // and 0, and "50" gives 50 and 0.
    budget = 0;
    played = 0;
    std::string text = getObject(StoreKeys::kJinchanInfo);
    std::sscanf(text.c_str(), "%d|%d", &budget, &played);
}
bool LocalDataUtil::setJinchanInfo(int budget, int played) {
    return setText(StoreKeys::kJinchanInfo, formatText("%d|%d", budget, played));
}

int LocalDataUtil::getCompareNum() {
    return static_cast<int>(getLong(StoreKeys::kCompareNum));
}
bool LocalDataUtil::setCompareNum(int count) {
    return setText(StoreKeys::kCompareNum, formatText("%d", count));
}

long LocalDataUtil::getInstallTime() {
    return getLong(StoreKeys::kInstall);
}
bool LocalDataUtil::setInstallTime(long seconds) {
    // The install time is written once. When the key already holds text, even "0", the call
    // changes nothing and returns false.
    if (!getObject(StoreKeys::kInstall).empty()) return false;
    return setLong(StoreKeys::kInstall, seconds);
}

bool LocalDataUtil::getWordCupClose() {
    std::string text = getObject(StoreKeys::kWordCupClose);
    // With nothing stored the answer is closed; after that only the exact text "1" means closed.
    if (text.empty()) return true;
    return text == "1";
}
bool LocalDataUtil::setWordCupClose(bool closed) {
    return setText(StoreKeys::kWordCupClose, closed ? "1" : "0");
}

long LocalDataUtil::getIOSPushTaskTime(int index) {
    return getLong(formatText(StoreKeys::kIOSPushTaskTimeFmt, index));
}
bool LocalDataUtil::setIOSPushTaskTime(int index, long seconds) {
    return setLong(formatText(StoreKeys::kIOSPushTaskTimeFmt, index), seconds);
}

// --- purchases and orders ---

int LocalDataUtil::getPayJson(const std::string& product, char* out, std::size_t size) {
    // The product name is joined on rather than formatted, so a percent sign in it stays plain
    // text.
    return getObject(StoreKeys::kPayJsonPrefix + product, out, size);
}
bool LocalDataUtil::setPayJson(const std::string& product, const std::string& text) {
    return setText(StoreKeys::kPayJsonPrefix + product, text);
}
int LocalDataUtil::getAdvice(unsigned int id, char* out, std::size_t size) {
    return getObject(formatText(StoreKeys::kAdviceFmt, id), out, size);
}
bool LocalDataUtil::setAdvice(unsigned int id, const std::string& text) {
    return setText(formatText(StoreKeys::kAdviceFmt, id), text);
}
int LocalDataUtil::getIOSData(const std::string& order, char* out, std::size_t size) {
    // A printf-style format can't take a std::string, hence c_str(); the order name becomes part
    // of the key and gives each order its own entry.
    return getObject(formatText(StoreKeys::kIOSDataFmt, order.c_str()), out, size);
}
bool LocalDataUtil::setIOSData(const std::string& order, const std::string& text) {
    return setText(formatText(StoreKeys::kIOSDataFmt, order.c_str()), text);
}
int LocalDataUtil::getOrderNum(const std::string& order, char* out, std::size_t size) {
    return getObject(formatText(StoreKeys::kOrderNumFmt, order.c_str()), out, size);
}
bool LocalDataUtil::setOrderNum(const std::string& order, const std::string& text) {
    return setText(formatText(StoreKeys::kOrderNumFmt, order.c_str()), text);
}

// Append mode leaves earlier records in place. The struct is written byte for byte, reserved and
// spare bytes included, so the caller should have set all of them.
bool LocalDataUtil::writeBuyRecord(const BuyRecordInfo& record) {
    std::FILE* f = std::fopen(buyRecordPath().c_str(), "ab");
    if (f == nullptr) return false;
    bool ok = std::fwrite(&record, sizeof(record), 1, f) == 1;
    // Buffered data may reach the disk only at fclose, so its result counts too. It stands first
    // in the condition so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

// Records are added behind whatever list already holds. False means the file could not be opened,
// as before a first purchase; an empty file returns true and adds nothing. Reading stops at the
// first incomplete record, so a cut-off tail is not added.
bool LocalDataUtil::readFileBuyRecord(std::vector<BuyRecordInfo>& list) {
    std::FILE* f = std::fopen(buyRecordPath().c_str(), "rb");
    if (f == nullptr) return false;
    BuyRecordInfo record;
    while (std::fread(&record, sizeof(record), 1, f) == 1) list.push_back(record);
    std::fclose(f);
    return true;
}
