/*
 * Tests a request's bytes against a fixed rule table before the handler bound to its sub-command
 * sees them. bind fills the handler slots, which are indexed like the table, and dispatch runs
 * isBound, then checkSize, then the handler. The lookups go through ruleFor, whose bInTable flag
 * also guards the handler array against a bad index. A depth counter raised around the handler
 * call lets handlers dispatch again but keeps them from rebinding slots.
 */
#include "Classes/core/RequestDispatcher.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "Classes/core/CMD_Fish.h"
#include "engine/platform/Log.h"

namespace {

using Rule = RequestDispatcher::Rule;
using Size = RequestDispatcher::SizeRule;

// For requests without a record: checkSize then accepts a null pData too, so their handlers must
// not count on a pointer.
constexpr Rule none() {
    return Rule{true, Size::None, 0};
}
constexpr Rule atLeast(unsigned short size) {
    return Rule{true, Size::AtLeast, size};
}

// Indexed by sub-command - 101.
constexpr Rule kRules[] = {
    atLeast(sizeof(CMD_C_Shot)),                            // 101 SUB_C_SHOT
    Rule{true, Size::Impact, CMD_C_Impact::kHeaderSize},    // 102 SUB_C_IMPACT
    none(),                                                 // 103 SUB_C_GET_SCENE
    Rule{true, Size::Exactly, sizeof(CMD_C_ChangeCannon)},  // 104 SUB_C_CHANGE_CANNON
    none(),                                                 // 105 SUB_C_BUY_BULLET
    none(),                                                 // 106 SUB_C_ACCOUNT
    none(),                                                 // 107 SUB_C_DOUBLE_START
    atLeast(sizeof(CMD_C_UnlockCannon)),                    // 108 SUB_C_UNLOCK_CANNON
    Rule{false, Size::None, 0},                             // 109 SUB_C_FIX_SCREEN
    atLeast(sizeof(CMD_C_Skill)),                           // 110 SUB_C_SKILL
    atLeast(sizeof(CMD_C_LockScene)),                       // 111 SUB_C_LOCK_SCENE
    atLeast(sizeof(CMD_C_ReceiveLow)),                      // 112 SUB_C_RECEIVE_LOW
    atLeast(sizeof(CMD_C_DragFinish)),                      // 113 SUB_C_DRAG_FINISH
    none(),                                                 // 114 SUB_C_LOW_SEND
    atLeast(sizeof(CMD_C_PaySuccess)),                      // 115 SUB_C_PAY_SUCCESS
    atLeast(sizeof(CMD_C_Share)),                           // 116 SUB_C_SHARE
    atLeast(sizeof(CMD_C_CardValid)),                       // 117 SUB_C_CARD_VALID
    atLeast(sizeof(CMD_C_UseCard)),                         // 118 SUB_C_USE_CARD
    none(),                                                 // 119 SUB_C_RECEIVE_LAND
    none(),                                                 // 120 SUB_C_TIDE_OVER
    atLeast(sizeof(CMD_C_CompareConfirm)),                  // 121 SUB_C_COMPARE_CONFIRM
    atLeast(sizeof(CMD_C_ChooseCompare)),                   // 122 SUB_C_CHOOSE_COMPARE
    atLeast(sizeof(CMD_C_CompareContinue)),                 // 123 SUB_C_COMPARE_CONTINUE
    none(),                                                 // 124 SUB_C_MARY_COME
    none(),                                                 // 125 SUB_C_REVIEW
    atLeast(sizeof(CMD_C_ReceiveNews)),                     // 126 SUB_C_RECEIVE_NEWS
    none(),                                                 // 127 SUB_C_JINCHAN_COME
    atLeast(sizeof(CMD_C_JinchanBet)),                      // 128 SUB_C_JINCHAN_BET
    atLeast(sizeof(CMD_C_ReceiveLowTime)),                  // 129 SUB_C_RECEIVE_LOW_TIME
};
// Ties the number of rows to the request range, 129 - 101 + 1 = 29, so a row added or dropped
// alone stops the build. The order of rows is not checked: a row in the wrong place gives another
// request's rule.
static_assert(sizeof(kRules) / sizeof(kRules[0]) ==
              RequestDispatcher::kLastRequest - RequestDispatcher::kFirstRequest + 1);

bool inRange(unsigned short wSubCmdID) {
    return wSubCmdID >= RequestDispatcher::kFirstRequest &&
           wSubCmdID <= RequestDispatcher::kLastRequest;
}

// The impact record's fish count, read without assuming alignment.
unsigned impactCount(const void* pData) {
    // Reads byte by byte, low byte first, so 0x2C 0x01 gives 44 + 256 = 300. The caller must
    // already have made sure that the header is there.
    const auto* bytes = static_cast<const unsigned char*>(pData);
    const unsigned at = offsetof(CMD_C_Impact, wFishCount);
    return static_cast<unsigned>(bytes[at]) | (static_cast<unsigned>(bytes[at + 1]) << 8);
}

}  // namespace

// bInTable is false for two reasons: a number outside the range, or a row marked so, as 109 is.
// Callers that test it may then subtract kFirstRequest and index the handlers.
RequestDispatcher::Rule RequestDispatcher::ruleFor(unsigned short wSubCmdID) {
    if (!inRange(wSubCmdID)) return Rule{false, Size::None, 0};
    return kRules[wSubCmdID - kFirstRequest];
}

bool RequestDispatcher::checkSize(unsigned short wSubCmdID, const void* pData,
                                  unsigned short wDataSize) {
    const Rule r = ruleFor(wSubCmdID);
    if (!r.bInTable) return false;
    bool ok = true;
    switch (r.rule) {
        case Size::None:
            break;
        case Size::AtLeast:
            ok = FISH_CHECK(pData != nullptr && wDataSize >= r.wSize);
            break;
        case Size::Exactly:
            ok = FISH_CHECK(pData != nullptr && wDataSize == r.wSize);
            break;
        case Size::Impact:
            // The header must be covered before the count inside it can be read; the length the
            // list needs is known only after that.
            ok = FISH_CHECK(pData != nullptr && wDataSize >= r.wSize);
            if (ok) {
                const unsigned count = impactCount(pData);
                // The count is limited before sizeFor is asked, and "&&" skips the second check
                // when the first fails.
                ok = FISH_CHECK(count <= CMD_C_Impact::kMaxFish) &&
                     FISH_CHECK(wDataSize >= CMD_C_Impact::sizeFor(count));
            }
            break;
    }
    // The product text is read as a C string: it must end inside its field.
    if (ok && wSubCmdID == SUB_C_PAY_SUCCESS) {
        const auto* product = static_cast<const char*>(pData);
        ok = FISH_CHECK(std::memchr(product, '\0', sizeof(CMD_C_PaySuccess::szProduct)) != nullptr);
    }
    if (!ok) engine::log("request %u refused: %u bytes", wSubCmdID, wDataSize);
    return ok;
}

// A second bind for the same request replaces the first handler, and an empty handler unbinds it.
bool RequestDispatcher::bind(unsigned short wSubCmdID, RequestHandler handler) {
    // Assigning to a std::function while it is being called would destroy the callable under its
    // own feet, so slots stay fixed while a handler runs.
    if (!FISH_CHECK(m_iDepth == 0)) return false;
    if (!FISH_CHECK(ruleFor(wSubCmdID).bInTable)) return false;
    m_handlers[wSubCmdID - kFirstRequest] = std::move(handler);
    return true;
}

bool RequestDispatcher::isBound(unsigned short wSubCmdID) const {
    // The order matters: the array is indexed only once the number is known to be in the table.
    return ruleFor(wSubCmdID).bInTable && static_cast<bool>(m_handlers[wSubCmdID - kFirstRequest]);
}

// A result of 0 does not say why: no handler, a refused size and a handler that returned 0 look
// alike to the caller.
int RequestDispatcher::dispatch(unsigned short wSubCmdID, const void* pData,
                                unsigned short wDataSize, unsigned short wChairID) {
    // Outside the table, or not served by this server: ignored.
    if (!isBound(wSubCmdID)) return 0;
    if (!checkSize(wSubCmdID, pData, wDataSize)) return 0;
    // A counter and not a flag: with one nested dispatch it goes 1, 2, 1, 0, so the end of the
    // inner call does not reopen bind while the outer handler still runs.
    ++m_iDepth;
    const int result = m_handlers[wSubCmdID - kFirstRequest](pData, wDataSize, wChairID);
    --m_iDepth;
    return result;
}
