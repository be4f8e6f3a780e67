// Keys of the user-defaults store. Values are Base64 text unless noted;
// keys with a %d, %u or %s are completed by LocalDataUtil.
#pragma once

namespace StoreKeys {

constexpr const char* kUserScoreStatus = "__DATA_KEY_USERSCORESTATUS__";
// The last saved player record the load refused, stored like the record.
constexpr const char* kUserScoreRejected = "__DATA_KEY_USERSCORESTATUS_REJECTED__";
constexpr const char* kAccumulate = "__DATA_KEY_ACCUMULATE__";
constexpr const char* kStepStatus = "__DATA_KEY_STEPSTATUS__";
constexpr const char* kSetUp = "__DATA_KEY_SETUP__";
constexpr const char* kSoundValue = "__DATA_KEY_SETUP__SOUND_VALUE";  // typed float
constexpr const char* kGuide = "__DATA_KEY_GUIDE__";                  // typed bool
// The review reward was paid (typed bool): a key of its own, so the
// tutorial flag and the review flag never stand for each other.
constexpr const char* kIOSReview = "__DATA_KEY_IOS_REVIEW__";
// The toll number is printed as an int, so 3 gives "__DATA_KEY_LOCKSENCE_TOLL3__"; the spelling is
// part of the stored key and has to stay.
constexpr const char* kLockSceneFmt = "__DATA_KEY_LOCKSENCE_TOLL%d__";
constexpr const char* kEveryTaskFmt = "__DATA_KEY_EVERYTASK_INDEX%d__";
constexpr const char* kEveryTaskReceiveDate = "__DATA_KEY_EVERYTASK_RECEIVEDATE__";
constexpr const char* kLowReceive = "__DATA_KEY_LOWRECEIVE_COUNT_NEW__";
constexpr const char* kDayReceiveCount = "__DATA_KEY_DAY_RECEIVE_COUNT__";
constexpr const char* kJinchanInfo = "__DATA_KEY_JINCHAN_INFO__";
constexpr const char* kCompareNum = "__DATA_KEY_COMPARE_NUM__";
constexpr const char* kInstall = "__DATA_KEY_INSTALL__";
constexpr const char* kWordCupClose = "__DATA_KEY_WORDCUPCLOSE__";
// Here the number comes after the closing underscores: 2 gives "__DATA_KEY_IOS_PUSH_TASK_TIME__2".
constexpr const char* kIOSPushTaskTimeFmt = "__DATA_KEY_IOS_PUSH_TASK_TIME__%d";
// Has no placeholder, so anything that tells entries apart must be appended; passed as a format,
// it would ignore the argument and give the same key each time.
constexpr const char* kPayJsonPrefix = "__DATA_KEY_PAY_JSON__";
// %u needs an unsigned argument: 7 gives "__DATA_KEY_ADVICE_7__", and no number can produce the
// text of kAdviceIds.
constexpr const char* kAdviceFmt = "__DATA_KEY_ADVICE_%u__";
constexpr const char* kIOSDataFmt = "__DATA_KEY_IOSDATA_%s__";
// The text follows ORDERNUM with no separator, so "A1" gives "__DATA_KEY_ORDERNUMA1__", and the
// argument "S_IDS" would give the key kOrderNumsIds.
constexpr const char* kOrderNumFmt = "__DATA_KEY_ORDERNUM%s__";

// Opaque strings kept for their owners.
constexpr const char* kDailyBonus = "__DATA_KEY_DAILY_BONUS__";
constexpr const char* kLowAwardInfo = "__DATA_KEY_LOW_AWARD_INFO__";
constexpr const char* kShareTimes = "__DATA_KEY_SHARE_TIMES__";
constexpr const char* kContryCode = "__DATA_KEY_CONTRY_CODE__";
constexpr const char* kFirstTipsInfo = "__DATA_KEY_FIRST_TIPS_INFO__";
constexpr const char* kPatchRecord = "__DATA_KEY_PATCH_RECORD__";
constexpr const char* kUUID = "__DATA_KEY_UUID__";
constexpr const char* kWeiCard = "__DATA_KEY_WEICARD__";  // read only
constexpr const char* kUseCard = "__DATA_KEY_USE_CARD__";
constexpr const char* kShareInfo = "__DATA_KEY_SHARE_INFO__";
constexpr const char* kLanded = "__DATA_KEY_LANDED__";
constexpr const char* kNews = "__DATA_KEY_NEWS__";
constexpr const char* kEnterScene = "__DATA_KEY_ENTER_SCENE__";
constexpr const char* kShare = "__DATA_KEY_SHARE__";
constexpr const char* kQuickPay = "__DATA_KEY_QUICK_PAY__";
constexpr const char* kPaySuccessScore = "__DATA_KEY_PAY_SUCCESS_SCORE__";
// The doubled DATA_KEY belongs to the stored name; shortening it would give a different key.
constexpr const char* kIOSPush = "__DATA_KEY_DATA_KEY_IOS_PUSH__";
constexpr const char* kAdviceIds = "__DATA_KEY_ADVICE_IDS__";
constexpr const char* kOrderNumsIds = "__DATA_KEY_ORDERNUMS_IDS__";
constexpr const char* kBigParams = "__DATA_KEY_BIGPARAMS__";
constexpr const char* kGuideStepInfo = "__DATA_KEY_GUIDE_STEP_INFO__";

// File of the purchase records, in the writable directory.
constexpr const char* kBuyRecordFile = "buyrecord.dat";

}  // namespace StoreKeys
