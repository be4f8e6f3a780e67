#include "Classes/shell/screens/PayConfigRequest.h"

#include <json/json.h>

#include <memory>
#include <sstream>

#include "Classes/screenbase/GameGlobal.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Log.h"

std::string PayConfigRequest::url() {
    const ShellSettings& s = ShellSettings::get();
    if (s.payConfigHost.empty() || s.payConfigPort <= 0) return "";
    return (s.payConfigHttps ? "https://" : "http://") + s.payConfigHost + ":" +
           std::to_string(s.payConfigPort) + kPath;
}

bool PayConfigRequest::parseAnswer(const std::string& body, bool& open) {
    Json::Value root;
    std::string errors;
    if (!engine::parseJsonText(body, root, errors)) return false;
    // Every step is checked: a value of another type must not be read as one.
    if (!root.isObject() || !root.isMember("data")) return false;
    const Json::Value& data = root["data"];
    if (!data.isObject() || !data.isMember("open") || !data["open"].isBool()) return false;
    open = data["open"].asBool();
    return true;
}

void PayConfigRequest::start() {
    const std::string address = url();
    if (address.empty()) {
        finish(false, "");
        return;
    }
    engine::HttpRequest request;
    request.url = address;
    request.tag = kTag;
    request.headers.push_back("Content-Type: application/json; charset=utf-8");
    request.connectTimeoutSeconds = 20;
    // The logo screen waits for this answer, so the whole exchange is bounded too.
    request.totalTimeoutSeconds = 30;
    // The answer is a few bytes of JSON: anything near this is not one.
    request.maxBodyBytes = kMaxAnswerBytes;
    std::weak_ptr<PayConfigRequest> self = weak_from_this();
    engine::HttpClient::getInstance().send(request, [self](const engine::HttpResponse& response) {
        if (auto alive = self.lock()) alive->finish(response.succeed, response.body);
    });
}

void PayConfigRequest::finish(bool ok, const std::string& body) {
    bool open = false;
    if (ok && parseAnswer(body, open)) {
        GameGlobal::getInstance()->m_bLocalPayOpen = open;
        engine::log("isOpen:%d", open ? 1 : 0);
    } else {
        engine::log("Get config from service failed!");
    }
    // Set last, after the payment flag, because the logo screen leaves once it sees this.
    m_bDone = true;
}
