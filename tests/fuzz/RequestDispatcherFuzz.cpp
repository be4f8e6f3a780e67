// The request table on any byte stream: every request reaches its handler
// only when its bytes cover what the handler reads, re-entrant requests
// included, and binding is refused while a request runs.
//
// Input: messages of [sub-command - 100][flags][size, 2 bytes little endian]
// [payload: size bytes, cut at the end of the input]. Flag bit 0: the handler
// sends the next message from inside itself; bit 1: an empty payload is sent
// as a null pointer.
#include <cstring>
#include <memory>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/RequestDispatcher.h"
#include "FuzzSupport.h"

namespace {

struct Message {
    unsigned short sub;
    uint8_t flags;
    std::vector<uint8_t> bytes;  // exactly the payload, so reading past it is caught
};

std::vector<Message> g_messages;
std::size_t g_next = 0;
RequestDispatcher* g_dispatcher = nullptr;
int g_depth = 0;

int send(const Message& m) {
    const void* data = m.bytes.empty() && (m.flags & 2) != 0 ? nullptr : m.bytes.data();
    std::unique_ptr<uint8_t[]> exact;
    if (data != nullptr) {
        exact.reset(new uint8_t[m.bytes.size() + (m.bytes.empty() ? 1 : 0)]);
        std::memcpy(exact.get(), m.bytes.data(), m.bytes.size());
        data = exact.get();
    }
    return g_dispatcher->dispatch(m.sub, data, static_cast<unsigned short>(m.bytes.size()), 0);
}

// What a handler of this sub-command reads of its record.
int handle(unsigned short sub, const void* pData, unsigned short wDataSize) {
    const RequestDispatcher::Rule rule = RequestDispatcher::ruleFor(sub);
    FUZZ_ASSERT(rule.bInTable);
    std::size_t reads = 0;
    switch (rule.rule) {
        case RequestDispatcher::SizeRule::None:
            break;
        case RequestDispatcher::SizeRule::AtLeast:
        case RequestDispatcher::SizeRule::Exactly:
            reads = rule.wSize;
            break;
        case RequestDispatcher::SizeRule::Impact: {
            CMD_C_Impact header;
            std::memcpy(&header, pData, CMD_C_Impact::kHeaderSize);
            FUZZ_ASSERT(header.wFishCount <= CMD_C_Impact::kMaxFish);
            reads = CMD_C_Impact::sizeFor(header.wFishCount);
            break;
        }
    }
    FUZZ_ASSERT(reads <= wDataSize);
    if (reads > 0) {
        std::vector<uint8_t> copy(reads);
        std::memcpy(copy.data(), pData, reads);
    }
    if (sub == SUB_C_PAY_SUCCESS) {
        CMD_C_PaySuccess pay;
        std::memcpy(&pay, pData, sizeof(pay));
        FUZZ_ASSERT(std::strlen(pay.szProduct) < sizeof(pay.szProduct));
    }
    // No binding while a request runs.
    FUZZ_ASSERT(
        !g_dispatcher->bind(sub, [](const void*, unsigned short, unsigned short) { return 0; }));
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    g_messages.clear();
    g_next = 0;
    std::size_t at = 0;
    while (at + 4 <= size) {
        Message m;
        m.sub = static_cast<unsigned short>(100 + data[at]);
        m.flags = data[at + 1];
        const std::size_t want = data[at + 2] | (static_cast<std::size_t>(data[at + 3]) << 8);
        at += 4;
        const std::size_t take = std::min(want, size - at);
        m.bytes.assign(data + at, data + at + take);
        at += take;
        g_messages.push_back(std::move(m));
    }

    RequestDispatcher dispatcher;
    g_dispatcher = &dispatcher;
    for (unsigned short sub = 99; sub <= 130; ++sub) {
        const bool bound =
            dispatcher.bind(sub, [sub](const void* p, unsigned short n, unsigned short) {
                int result = handle(sub, p, n);
                // Re-entry: the flagged message sends the next one from inside.
                const Message& self = g_messages[g_next - 1];
                if ((self.flags & 1) != 0 && g_next < g_messages.size() && g_depth < 8) {
                    ++g_depth;
                    send(g_messages[g_next++]);
                    --g_depth;
                }
                return result;
            });
        FUZZ_ASSERT(bound == RequestDispatcher::ruleFor(sub).bInTable);
    }
    while (g_next < g_messages.size()) {
        const Message& m = g_messages[g_next++];
        const int result = send(m);
        FUZZ_ASSERT(result == 0 || result == 1);
    }
    g_dispatcher = nullptr;
    return 0;
}
