/*
 * Sends the game's numbered commands to an installed backend and routes the answers back to the
 * game. Commands without a result go out through command(), while the two device facts are read at
 * once through commandStr(). A purchase, advertisement or share stores its callback first and then
 * sends. Answers enter through javaCallback, pass the main-thread queue and reach deliver, which
 * chooses the handler by command number. Without a backend a command is dropped silently, but its
 * callback is still stored.
 */
#include "Classes/platform/JniSink.h"

#include <cstdlib>
#include <mutex>

#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

// Shared ownership keeps the backend alive while it is installed; backend() hands out a plain
// pointer that does not extend that life.
std::shared_ptr<PlatformBackend> g_backend;
std::function<void(bool)> g_adReadyHandler;
// The callback is only touched on the main thread (stores come from screens,
// answers are handed over through the main-thread queue).
JniCallback g_callback;

constexpr std::size_t kMaxShareBytes = 256;

}  // namespace

void JniSink::setBackend(std::shared_ptr<PlatformBackend> backend) {
    g_backend = std::move(backend);
}

PlatformBackend* JniSink::backend() {
    return g_backend.get();
}

void JniSink::setAdReadyHandler(std::function<void(bool)> handler) {
    g_adReadyHandler = std::move(handler);
}

void JniSink::storeCallback(JniCallback callback) {
    if (callback) g_callback = std::move(callback);
}

void JniSink::pay(const std::string& description, JniCallback callback) {
    storeCallback(std::move(callback));
    if (g_backend) g_backend->command(CMD_PAY, description);
}

void JniSink::countInfo(const std::string& eventName) {
    if (g_backend) g_backend->command(CMD_COUNT_INFO, eventName);
}

int JniSink::getContryCode() {
    std::string answer;
    // atoi gives 0 for text that does not begin with a number, so such an answer looks the same as
    // no answer.
    if (!g_backend || !g_backend->commandStr(CMD_COUNTRY_CODE, "", answer)) return 0;
    return std::atoi(answer.c_str());
}

std::string JniSink::getSysLanguage() {
    std::string answer;
    // An answer that arrives but is empty also becomes "en", so the result is never empty.
    if (!g_backend || !g_backend->commandStr(CMD_SYS_LANGUAGE, "", answer) || answer.empty()) {
        return "en";
    }
    return answer;
}

void JniSink::playAD(JniCallback callback) {
    storeCallback(std::move(callback));
    if (g_backend) g_backend->command(CMD_PLAY_AD, "");
}

void JniSink::showInterAd(JniCallback callback) {
    storeCallback(std::move(callback));
    if (g_backend) g_backend->command(CMD_INTER_AD, "");
}

void JniSink::share(const std::string& text, JniCallback callback) {
    storeCallback(std::move(callback));
    std::string arg = text.substr(0, kMaxShareBytes);
    if (g_backend) g_backend->command(CMD_SHARE, arg);
}

void JniSink::share(const std::string& first, const std::string& second, JniCallback callback) {
    // The texts are joined before the cut, so the first one and the comma count towards the 256
    // bytes: a first text of 10 bytes leaves 245 for the second.
    share(first + "," + second, std::move(callback));
}

void JniSink::openWebPage(const std::string& address) {
    if (g_backend) g_backend->command(CMD_OPEN_WEB, address);
}

void JniSink::postLocalNotification(int kind, const std::string& text) {
    if (g_backend) g_backend->command(CMD_LOCAL_PUSH, std::to_string(kind) + "," + text);
}

const char* JniSink::getCurrencyCodeByCountryId(int countryCode) {
    switch (countryCode) {
        case 62:
            return "IDR";
        case 66:
            return "THB";
        case 84:
            return "VND";
        default:
            return "USD";
    }
}

void JniSink::javaCallback(int command, const std::string& text) {
    // Captures copies, because the lambda may run after this call has returned and the caller's
    // text is gone.
    engine::MainThreadQueue::getInstance().post([command, text] { deliver(command, text); });
}

void JniSink::deliver(int command, const std::string& text) {
    switch (command) {
        case CMD_PAY:
        case CMD_PLAY_AD:
        case CMD_INTER_AD:
        case CMD_SHARE:
            if (g_callback) {
                // Run a copy: the callback may replace the stored one.
                auto run = g_callback.run;
                run(text.c_str());
            }
            break;
        case CMD_AD_READY: {
            bool ready = std::atoi(text.c_str()) != 0;
            engine::log("ad is ready: %s", text.c_str());
            if (g_adReadyHandler) g_adReadyHandler(ready);
            break;
        }
        default:
            break;
    }
}

void JniSink::dropCallback(const void* owner) {
    // Another owner's callback stays, so a leaving screen cannot remove one that a newer screen
    // has stored.
    if (g_callback.owner == owner) g_callback = JniCallback{};
}

bool JniSink::hasCallback() {
    return static_cast<bool>(g_callback);
}
