// RequestDispatcher: the server's request table (OnGameNetMessage).
//
// A fixed table indexed by sub-command holds, per request, the size rule of
// its record and the bound handler. dispatch() refuses (returns 0, sends
// nothing) a sub-command outside the table or without a handler, and any
// request whose bytes do not cover its record: a handler never reads past
// the bytes it was given. Size rules:
//   - requests without a record (103, 105-107, 114, 119, 120, 124, 125, 127)
//     accept any byte count;
//   - 104 needs exactly 6 bytes;
//   - 102 needs 8 + 8 x wFishCount bytes with wFishCount <= 200;
//   - every other request needs at least its record's size;
//   - 115 also needs its product text terminated inside its 64 bytes.
// 109 (fix screen) is not in the table. Handlers may cause further requests
// (re-entrant dispatch); binding is refused while a dispatch runs.
#pragma once

#include <array>
#include <functional>

// One request handler: the record, its byte count and the seat. Returns 1
// when handled, 0 when refused.
using RequestHandler =
    std::function<int(const void* pData, unsigned short wDataSize, unsigned short wChairID)>;

class RequestDispatcher {
public:
    enum class SizeRule {
        None,     // no record: any byte count
        AtLeast,  // at least the record size
        Exactly,  // exactly the record size
        Impact,   // CMD_C_Impact header plus its fish list
    };
    struct Rule {
        bool bInTable;
        SizeRule rule;
        unsigned short wSize;
    };

    static constexpr unsigned short kFirstRequest = 101;
    static constexpr unsigned short kLastRequest = 129;

    // The size rule of a sub-command; bInTable false outside the table.
    static Rule ruleFor(unsigned short wSubCmdID);
    // True when the bytes satisfy the sub-command's rule (logs the failed check).
    static bool checkSize(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize);

    // Binds the handler of a request in the table; false (logged) for a
    // sub-command outside the table or while a dispatch runs.
    bool bind(unsigned short wSubCmdID, RequestHandler handler);
    bool isBound(unsigned short wSubCmdID) const;

    // Runs the request's handler after the size check; its result, or 0.
    int dispatch(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize,
                 unsigned short wChairID);

private:
    static constexpr std::size_t kCount = kLastRequest - kFirstRequest + 1;
    std::array<RequestHandler, kCount> m_handlers;
    int m_iDepth = 0;  // dispatches in progress (re-entry nests)
};
