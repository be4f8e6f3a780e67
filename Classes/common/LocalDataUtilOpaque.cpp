// The opaque string keys: stored and loaded unchanged for their owners.
#include "Classes/common/LocalDataUtil.h"

#include "Classes/common/StoreKeys.h"

// Like the other getters of this group, it hands a fixed key and the caller's buffer to getObject,
// so the limits of that function apply: a null buffer or a size of 0 gives 0 and writes nothing.
int LocalDataUtil::getDailyBonus(char* out, std::size_t size) {
    return getObject(StoreKeys::kDailyBonus, out, size);
}
// Passing data and size keeps zero bytes inside the text. A reader of such a value must use the
// returned count, since strlen would stop early.
bool LocalDataUtil::setDailyBonus(const std::string& text) {
    return setObject(StoreKeys::kDailyBonus, text.data(), text.size());
}
int LocalDataUtil::getLowAwardInfo(char* out, std::size_t size) {
    return getObject(StoreKeys::kLowAwardInfo, out, size);
}
// The text goes in as the whole value of the key; a caller that changes one part must read the old
// text, edit it and store all of it.
bool LocalDataUtil::setLowAwardInfo(const std::string& text) {
    return setObject(StoreKeys::kLowAwardInfo, text.data(), text.size());
}
int LocalDataUtil::getShareTimes(char* out, std::size_t size) {
    return getObject(StoreKeys::kShareTimes, out, size);
}
bool LocalDataUtil::setShareTimes(const std::string& text) {
    return setObject(StoreKeys::kShareTimes, text.data(), text.size());
}
// Saved values are found by the text of the key, so changing what kContryCode holds would leave
// existing ones unreachable.
int LocalDataUtil::getContryCode(char* out, std::size_t size) {
    return getObject(StoreKeys::kContryCode, out, size);
}
bool LocalDataUtil::setContryCode(const std::string& text) {
    return setObject(StoreKeys::kContryCode, text.data(), text.size());
}
// A result of 0 stands for a missing key as well as for a stored empty text.
int LocalDataUtil::getFirstTipsInfo(char* out, std::size_t size) {
    return getObject(StoreKeys::kFirstTipsInfo, out, size);
}
bool LocalDataUtil::setFirstTipsInfo(const std::string& text) {
    return setObject(StoreKeys::kFirstTipsInfo, text.data(), text.size());
}
int LocalDataUtil::getPatchRecord(char* out, std::size_t size) {
    return getObject(StoreKeys::kPatchRecord, out, size);
}
bool LocalDataUtil::setPatchRecord(const std::string& text) {
    return setObject(StoreKeys::kPatchRecord, text.data(), text.size());
}
// The buffer needs one byte more than the text: 36 characters take a size of 37. A smaller buffer
// gets a shortened value without an error.
int LocalDataUtil::getUUID(char* out, std::size_t size) {
    return getObject(StoreKeys::kUUID, out, size);
}
bool LocalDataUtil::setUUID(const std::string& text) {
    return setObject(StoreKeys::kUUID, text.data(), text.size());
}
// There is no matching setter in this class, so a value must come from another writer of the same
// key; without one the result is empty text.
int LocalDataUtil::getWeiCard(char* out, std::size_t size) {
    return getObject(StoreKeys::kWeiCard, out, size);
}
int LocalDataUtil::getUseCard(char* out, std::size_t size) {
    return getObject(StoreKeys::kUseCard, out, size);
}
bool LocalDataUtil::setUseCard(const std::string& text) {
    return setObject(StoreKeys::kUseCard, text.data(), text.size());
}
int LocalDataUtil::getShareInfo(char* out, std::size_t size) {
    return getObject(StoreKeys::kShareInfo, out, size);
}
// Kept apart from setShareTimes and setShare, which use key constants of their own; storing one
// does not refresh the others.
bool LocalDataUtil::setShareInfo(const std::string& text) {
    return setObject(StoreKeys::kShareInfo, text.data(), text.size());
}
int LocalDataUtil::getLanded(char* out, std::size_t size) {
    return getObject(StoreKeys::kLanded, out, size);
}
bool LocalDataUtil::setLanded(const std::string& text) {
    return setObject(StoreKeys::kLanded, text.data(), text.size());
}
int LocalDataUtil::getNews(char* out, std::size_t size) {
    return getObject(StoreKeys::kNews, out, size);
}
bool LocalDataUtil::setNews(const std::string& text) {
    return setObject(StoreKeys::kNews, text.data(), text.size());
}
int LocalDataUtil::getEnterScene(char* out, std::size_t size) {
    return getObject(StoreKeys::kEnterScene, out, size);
}
bool LocalDataUtil::setEnterScene(const std::string& text) {
    return setObject(StoreKeys::kEnterScene, text.data(), text.size());
}
int LocalDataUtil::getShare(char* out, std::size_t size) {
    return getObject(StoreKeys::kShare, out, size);
}
bool LocalDataUtil::setShare(const std::string& text) {
    return setObject(StoreKeys::kShare, text.data(), text.size());
}
int LocalDataUtil::getQuickPay(char* out, std::size_t size) {
    return getObject(StoreKeys::kQuickPay, out, size);
}
bool LocalDataUtil::setQuickPay(const std::string& text) {
    return setObject(StoreKeys::kQuickPay, text.data(), text.size());
}
// Gives the stored text as it is, without parsing, so a caller that needs a number converts it
// itself.
int LocalDataUtil::getPaySuccessScore(char* out, std::size_t size) {
    return getObject(StoreKeys::kPaySuccessScore, out, size);
}
bool LocalDataUtil::setPaySuccessScore(const std::string& text) {
    return setObject(StoreKeys::kPaySuccessScore, text.data(), text.size());
}
int LocalDataUtil::getIOSPush(char* out, std::size_t size) {
    return getObject(StoreKeys::kIOSPush, out, size);
}
// Does not touch the times kept by setIOSPushTaskTime.
bool LocalDataUtil::setIOSPush(const std::string& text) {
    return setObject(StoreKeys::kIOSPush, text.data(), text.size());
}
int LocalDataUtil::getAdviceIds(char* out, std::size_t size) {
    return getObject(StoreKeys::kAdviceIds, out, size);
}
// Stores only this text. The entries written by setAdvice have their own keys, so a caller that
// relates the two must update both.
bool LocalDataUtil::setAdviceIds(const std::string& text) {
    return setObject(StoreKeys::kAdviceIds, text.data(), text.size());
}
int LocalDataUtil::getOrderNumsIds(char* out, std::size_t size) {
    return getObject(StoreKeys::kOrderNumsIds, out, size);
}
// Likewise separate from setOrderNum: storing an order there adds nothing to this text.
bool LocalDataUtil::setOrderNumsIds(const std::string& text) {
    return setObject(StoreKeys::kOrderNumsIds, text.data(), text.size());
}
// A return value of size - 1 can mean an exact fit or a cut. The getObject overload that returns a
// string gives the value at full length.
int LocalDataUtil::getBigParams(char* out, std::size_t size) {
    return getObject(StoreKeys::kBigParams, out, size);
}
bool LocalDataUtil::setBigParams(const std::string& text) {
    return setObject(StoreKeys::kBigParams, text.data(), text.size());
}
int LocalDataUtil::getGuideStepInfo(char* out, std::size_t size) {
    return getObject(StoreKeys::kGuideStepInfo, out, size);
}
// Independent of the typed flag behind SaveGuide; neither setter changes the other's value.
bool LocalDataUtil::setGuideStepInfo(const std::string& text) {
    return setObject(StoreKeys::kGuideStepInfo, text.data(), text.size());
}
