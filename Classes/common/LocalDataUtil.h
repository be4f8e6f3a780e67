// LocalDataUtil: the one gateway to the game's small persistent state.
//
// Every string value is stored Base64-encoded under its key (StoreKeys.h) in
// the user-defaults store and is durable when the setter returns; the
// tutorial flag and the sound volume use the store's typed values. A missing
// key reads as empty text, numbers parsed from it as 0.
//
// String getters copy the value into the caller's buffer of `size` bytes:
// at most size - 1 bytes, always followed by a terminating zero, and return
// the number of bytes copied. A longer stored value is cut to the buffer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Classes/common/BuyRecord.h"

class LocalDataUtil {
public:
    // --- primitives ---
    // Stores length bytes of text under key.
    static bool setObject(const std::string& key, const char* text, std::size_t length);
    // Copies the value of key into buffer (see above); returns bytes copied.
    static int getObject(const std::string& key, char* buffer, std::size_t size);
    // The whole value of key, for values of any length or binary content.
    static std::string getObject(const std::string& key);

    // --- player record and profit control (written together) ---
    static int GetUserScore(char* out, std::size_t size);
    static bool SaveUserScore(const std::string& text);
    // The same for length bytes at text, stored without a copy (the 5-s save).
    static bool SaveUserScore(const char* text, std::size_t length);
    // Keeps a refused player record aside (StoreKeys::kUserScoreRejected).
    static bool SaveRejectedUserScore(const std::string& text);
    static int getAccumulate(char* out, std::size_t size);
    static bool setAccumulate(const std::string& text);
    static bool setAccumulate(const char* text, std::size_t length);
    static int getStepStatus(char* out, std::size_t size);
    static bool setStepStatus(const std::string& text);

    // --- settings ---
    // Fills min(n, 3) flags (music, effects, smooth) and returns true only when
    // the stored text holds exactly n - 1 "|" separators; else flags untouched.
    static bool getSetUp(bool* flags, int n);
    // Stores n flags as "0"/"1" joined by "|".
    static bool setSetUp(const bool* flags, int n);
    // Sound volume (typed float); 5.0 when absent.
    static float getSoundValue();
    static bool setSoundValue(float value);
    // Tutorial finished (typed bool); false when absent.
    static bool getGuide();
    static bool SaveGuide(bool done = true);
    // The review reward was paid ("__DATA_KEY_IOS_REVIEW__", typed bool; not
    // the tutorial's key): set by the server when it pays request 125.
    static bool getIOSReview();
    static bool setIOSReview(bool asked = true);

    // --- scene locks and daily tasks (index is always 255 in the game) ---
    static int getLockScene(int toll, char* out, std::size_t size);
    static bool setLockScene(int toll, const std::string& text);
    static int getEveryTask(int index, char* out, std::size_t size);
    static bool setEveryTask(int index, const std::string& text);
    static long getEveryTaskReceiveDate();
    static bool setEveryTaskReceiveDate(long seconds);

    // --- counters and dates ---
    // Time of the last relief-timetable claim.
    static long getLowReceive();
    static bool setLowReceive(long seconds);
    // Today's count: 0 unless it was last raised on today's local calendar
    // day. "Now" is the network time once one is known, else the device clock.
    static int getDayReceiveCount();
    // Stores (today's count + 1, now) as "%d|%u"; returns the new count.
    static int addDayReceiveCount();
    // Golden-toad record: new-player budget left and games played (0, 0 when absent).
    static void getJinchanInfo(int& budget, int& played);
    static bool setJinchanInfo(int budget, int played);
    static int getCompareNum();
    static bool setCompareNum(int count);
    // Time of the first start; the setter writes only when none is stored.
    static long getInstallTime();
    static bool setInstallTime(long seconds);
    // Seasonal-event switch; an absent value reads as closed (true).
    static bool getWordCupClose();
    static bool setWordCupClose(bool closed);
    static long getIOSPushTaskTime(int index);
    static bool setIOSPushTaskTime(int index, long seconds);

    // --- purchases and orders ---
    static int getPayJson(const std::string& product, char* out, std::size_t size);
    static bool setPayJson(const std::string& product, const std::string& text);
    static int getAdvice(unsigned int id, char* out, std::size_t size);
    static bool setAdvice(unsigned int id, const std::string& text);
    static int getIOSData(const std::string& order, char* out, std::size_t size);
    static bool setIOSData(const std::string& order, const std::string& text);
    static int getOrderNum(const std::string& order, char* out, std::size_t size);
    static bool setOrderNum(const std::string& order, const std::string& text);
    // Appends one record to "buyrecord.dat" in the writable directory.
    static bool writeBuyRecord(const BuyRecordInfo& record);
    // Reads every whole record back (a short tail is ignored); false when the
    // file cannot be opened.
    static bool readFileBuyRecord(std::vector<BuyRecordInfo>& list);

    // --- opaque strings kept for their owners ---
    static int getDailyBonus(char* out, std::size_t size);
    static bool setDailyBonus(const std::string& text);
    static int getLowAwardInfo(char* out, std::size_t size);
    static bool setLowAwardInfo(const std::string& text);
    static int getShareTimes(char* out, std::size_t size);
    static bool setShareTimes(const std::string& text);
    static int getContryCode(char* out, std::size_t size);
    static bool setContryCode(const std::string& text);
    static int getFirstTipsInfo(char* out, std::size_t size);
    static bool setFirstTipsInfo(const std::string& text);
    static int getPatchRecord(char* out, std::size_t size);
    static bool setPatchRecord(const std::string& text);
    static int getUUID(char* out, std::size_t size);
    static bool setUUID(const std::string& text);
    static int getWeiCard(char* out, std::size_t size);  // read only
    static int getUseCard(char* out, std::size_t size);
    static bool setUseCard(const std::string& text);
    static int getShareInfo(char* out, std::size_t size);
    static bool setShareInfo(const std::string& text);
    static int getLanded(char* out, std::size_t size);
    static bool setLanded(const std::string& text);
    static int getNews(char* out, std::size_t size);
    static bool setNews(const std::string& text);
    static int getEnterScene(char* out, std::size_t size);
    static bool setEnterScene(const std::string& text);
    static int getShare(char* out, std::size_t size);
    static bool setShare(const std::string& text);
    static int getQuickPay(char* out, std::size_t size);
    static bool setQuickPay(const std::string& text);
    static int getPaySuccessScore(char* out, std::size_t size);
    static bool setPaySuccessScore(const std::string& text);
    static int getIOSPush(char* out, std::size_t size);
    static bool setIOSPush(const std::string& text);
    static int getAdviceIds(char* out, std::size_t size);
    static bool setAdviceIds(const std::string& text);
    static int getOrderNumsIds(char* out, std::size_t size);
    static bool setOrderNumsIds(const std::string& text);
    static int getBigParams(char* out, std::size_t size);
    static bool setBigParams(const std::string& text);
    static int getGuideStepInfo(char* out, std::size_t size);
    static bool setGuideStepInfo(const std::string& text);
};
