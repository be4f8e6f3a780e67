/*
 * Shows the stored screenshot in a frame, asks the platform to share it and turns the answer into
 * a message and a reward request. The picture is read while init() runs, so captureScreen() has to
 * write the file before the popup is created. A press in callbackBt() hands out a callback bound
 * to this popup; its answer passes through onShareCallback(), which copies and delays it, to
 * shareCallback(), which judges it. onExit() drops that callback so that it does not outlive the
 * popup.
 */
#include "Classes/view/menu/SharePopupLayer.h"

#include <algorithm>

#include "Classes/common/TextConf.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/platform/JniSink.h"
#include "Classes/shell/popup/MessageLayer.h"
#include "engine/core/Scene.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#if FISH_HAS_SCREENSHOT
#include "engine/ui/ScreenShot.h"
#endif

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
constexpr const char* kSheet = "share_popup_frame.plist";
}  // namespace

SharePopupLayer* SharePopupLayer::create(engine::Scene* scene) {
    SharePopupLayer* popup = engine::createWithInit<SharePopupLayer>();
    if (popup != nullptr && scene != nullptr) scene->addChild(popup);
    return popup;
}

std::string SharePopupLayer::captureScreen() {
#if FISH_HAS_SCREENSHOT
    return engine::ui::ScreenShot::capture(kScreenFile);
#else
    engine::log("share: this build cannot capture the screen");
    return "";
#endif
}

PopupLayer* SharePopupLayer::openByNumber(engine::Scene* scene, bool blasting,
                                          ClickCallback* callback) {
    PopupLayer* popup = PopupLayer::createByID(POPUP_SHARE, scene);
    if (popup == nullptr) return nullptr;
    // init() has already run by now, so nothing built there can depend on the flag or the
    // callback.
    if (auto* share = dynamic_cast<SharePopupLayer*>(popup)) share->setBlasting(blasting);
    popup->setClickCallback(callback);
    // A sink that is already set is kept. Without one, shareCallback() still shows its message but
    // sends no reward request.
    if (popup->getSocketSink() == nullptr) popup->setSocketSink(SocketSink::g_pSocketSink);
    return popup;
}

SharePopupLayer::SharePopupLayer() {
    m_ePopupID = kPopupNumber;
}

bool SharePopupLayer::init() {
    if (!PopupLayer::init()) return false;
    addFrame(kSheet, true);
    createFrame(engine::Size{807.f, 402.f});
    addBackButton();
    // A missing title shows its key, unlike text() below, which gives an empty string.
    const char* title = TextConf::GetText("share_popup_layer_title");
    engine::LabelTTF* label =
        engine::LabelTTF::create(title != nullptr ? title : "share_popup_layer_title", kFont, 42.f);
    label->setPosition(kCenterX, kCenterY + m_size.height / 2.f + 22.f);
    addChild(label, 2);
    addScreen();
    CreateButton("fb_icon.png", engine::Vec2{kCenterX + 300.f, kCenterY + 115.f}, kTagShare);
    return true;
}

namespace {
std::string text(const char* key) {
    const char* t = TextConf::GetText(key);
    return t != nullptr ? t : "";
}
}  // namespace

void SharePopupLayer::callbackBt(int tag) {
    PopupLayer::callbackBt(tag);
    if (tag != kTagShare) return;
    JniCallback callback;
    // The owner is the key under which onExit() drops the callback again; the lambda holds a bare
    // this and relies on that.
    callback.owner = this;
    callback.run = [this](const char* answer) { onShareCallback(answer); };
    JniSink::share("1", text("share_layer_fb_title") + ";" + text("share_layer_fb_content"),
                   std::move(callback));
}

void SharePopupLayer::onExit() {
    JniSink::dropCallback(this);
    PopupLayer::onExit();
}

void SharePopupLayer::onShareCallback(const char* answer) {
    // The text is copied because it is used only after the delay, when the caller's pointer may be
    // gone. Null becomes an empty answer, which counts as failed.
    const std::string copy = answer != nullptr ? answer : "";
    scheduleOnce([this, copy](float) { shareCallback(copy); }, kAnswerDelay, "share_answer");
}

void SharePopupLayer::shareCallback(const std::string& answer) {
    // The split is at the first comma: "1,1" gives channel "1" and result "1", a share. A bare "1"
    // has no channel and fails, as does "1,1,x", whose result is "1,x".
    const std::size_t comma = answer.find(',');
    const std::string channel = comma != std::string::npos ? answer.substr(0, comma) : "";
    const std::string result = comma != std::string::npos ? answer.substr(comma + 1) : answer;
    // Only an answer for the channel asked counts as a share.
    const bool shared = result == "1" && channel == "1";
    engine::log(shared ? "share success!" : "share failed!");
    MessageLayer::showOneBtn(text(shared ? "message_layer_tips_9" : "message_layer_tips_11"),
                             text("message_layer_btn_label_5"));
    if (shared && m_pSocketSink != nullptr) m_pSocketSink->SendShare(1);
}

void SharePopupLayer::addScreen() {
    engine::Sprite* frame = engine::Sprite::createWithPicture("screen_frame.png");
    frame->setPosition(kCenterX, kCenterY - 10.f);
    addChild(frame, 4);
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kScreenFile;
    if (!engine::FileUtils::getInstance().isFileExist(path)) {
        engine::log("share: no screenshot \"%s\"", kScreenFile);
        return;
    }
    // Every capture replaces the file: never show a cached older one.
    engine::TextureCache::getInstance().removeTextureForKey(path);
    m_pScreen = engine::Sprite::create(path);
    if (m_pScreen == nullptr) return;
    const engine::Size shot = m_pScreen->getContentSize();
    const engine::Size box = frame->getContentSize();
    // The 12 leaves 6 free on each side, and the smaller ratio keeps the whole picture inside. A
    // 1136 x 640 shot in a 412 x 312 frame gets min(0.352, 0.469) = 0.352, about 400 x 225. The
    // checks prevent a division by zero and a scale of zero or less.
    if (shot.width > 0.f && shot.height > 0.f && box.width > 12.f && box.height > 12.f) {
        const float inner =
            std::min((box.width - 12.f) / shot.width, (box.height - 12.f) / shot.height);
        m_pScreen->setScale(inner);
    }
    m_pScreen->setPosition(frame->getPosition());
    // One layer below the frame, so the frame's border covers the picture's edges.
    addChild(m_pScreen, 3);
}
