// The payment-configuration request of the logo screen: an HTTP GET tagged
// "getconfig" to "http://<host>:<port>/third/fishPay" (host and port from
// ShellSettings) with "Content-Type: application/json; charset=utf-8" and a
// 20-second connect time-out. On an answer the JSON body's data.open decides
// GameGlobal::m_bLocalPayOpen and "isOpen:%d" is logged; a failure (no back
// office configured, no answer, an error status, or a body without a
// boolean data.open) logs "Get config from service failed!" and keeps the
// flag. Either way the request is then done.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Hold it in a shared_ptr: a late answer finds a request that is gone and is dropped.
class PayConfigRequest : public std::enable_shared_from_this<PayConfigRequest> {
public:
    static constexpr const char* kPath = "/third/fishPay";
    static constexpr const char* kTag = "getconfig";
    // Largest answer taken (the answer is a small JSON object).
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

    // Sends the request (or fails at once without a back office).
    void start();
    bool isDone() const { return m_bDone; }

    // Reads data.open from an answer body; false when it is not there as a boolean.
    static bool parseAnswer(const std::string& body, bool& open);
    // The address for the settings; "" when no back office is configured.
    static std::string url();

private:
    void finish(bool ok, const std::string& body);
    bool m_bDone = false;
};
