/*
 * Posts local notifications and keeps, per kind, the time and text of the last one, so that a
 * repeat on the same day can be refused. A timetable check takes an hour from the announce source
 * and hands it to the posting step, which updates the map, calls the platform and saves. Stored
 * times must be loaded before the first check, or a restart forgets what was already told.
 */
#include "Classes/platform/push/PushHelper.h"

#include <cstdlib>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/StoreKeys.h"
#include "Classes/platform/JniSink.h"
#include "engine/platform/Log.h"

namespace {
bool announcedHour(int hour) {
    return hour == 9 || hour == 12 || hour == 20;
}
}  // namespace

PushHelper& PushHelper::get() {
    static PushHelper helper;
    return helper;
}

bool PushHelper::checkPushTask() {
    // Calling an empty std::function throws, so a source that is not set ends the check first.
    if (DateUtil::GetWebTime() == 0 || !m_source) return false;
    const int hour = m_source();
    if (!announcedHour(hour)) return false;
    return postLocalNotification(kKindTimetable, std::to_string(hour));
}

bool PushHelper::postLocalNotification(int kind, const std::string& text) {
    // Loading scans kinds 1 to kMaxKind only, so another kind would not survive a restart.
    if (!FISH_CHECK(kind >= 1 && kind <= kMaxKind)) return false;
    const long now = DateUtil::GetWebTime();
    if (now == 0) return false;
    const auto found = m_last.find(kind);
    if (found != m_last.end() && found->second.text == text &&
        DateUtil::CheckSameDate(found->second.time, now)) {
        return false;  // told already today
    }
    // The map is updated before writeTimeToFile, which saves from it.
    m_last[kind] = Last{now, text};
    m_iNewestKind = kind;
    ++m_iPosted;
    JniSink::postLocalNotification(kind, text);
    writeTimeToFile();
    return true;
}

void PushHelper::writeTimeToFile() const {
    for (const auto& [kind, last] : m_last) LocalDataUtil::setIOSPushTaskTime(kind, last.time);
    const auto newest = m_last.find(m_iNewestKind);
    if (newest == m_last.end()) return;
    const std::string record = std::to_string(m_iNewestKind) + "|" + newest->second.text;
    LocalDataUtil::setObject(StoreKeys::kIOSPush, record.data(), record.size());
}

void PushHelper::readTimeFromFile() {
    m_last.clear();
    m_iNewestKind = 0;
    for (int kind = 1; kind <= kMaxKind; ++kind) {
        const long time = LocalDataUtil::getIOSPushTaskTime(kind);
        // Only times are stored per kind, so the text stays empty until the newest record fills it
        // in.
        if (time > 0) m_last[kind] = Last{time, ""};
    }
    // The newest notification also gives its text back.
    const std::string newest = LocalDataUtil::getObject(StoreKeys::kIOSPush);
    // The first bar splits the record: "3|20" gives kind 3 and text "20", and later bars stay in
    // the text.
    const std::size_t bar = newest.find('|');
    if (bar == std::string::npos) return;
    // atoi turns an unreadable kind into 0, which is no key of the map, so such a record is
    // ignored.
    const int kind = std::atoi(newest.substr(0, bar).c_str());
    const auto found = m_last.find(kind);
    if (found == m_last.end()) return;
    found->second.text = newest.substr(bar + 1);
    m_iNewestKind = kind;
}

long PushHelper::lastPosted(int kind) const {
    const auto found = m_last.find(kind);
    return found != m_last.end() ? found->second.time : 0;
}

void PushHelper::reset() {
    m_source = nullptr;
    m_last.clear();
    m_iNewestKind = 0;
    m_iPosted = 0;
}
