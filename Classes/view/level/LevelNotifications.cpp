/*
 * Keeps handlers in a fixed array indexed by notification number and runs them directly inside
 * dispatch, so the record only has to stay valid for that call.
 */
#include "Classes/view/level/LevelNotifications.h"

#include "engine/platform/Log.h"

bool LevelNotifications::on(unsigned short sub, Handler handler) {
    if (!FISH_CHECK(sub < kLimit)) return false;
    m_handlers[sub] = std::move(handler);
    return true;
}

bool LevelNotifications::dispatch(unsigned short sub, const void* data, unsigned short size) const {
    if (sub >= kLimit) {
        engine::log("notification %u out of range", static_cast<unsigned>(sub));
        return false;
    }
    const Handler& handler = m_handlers[sub];
    // Calling an empty std::function would throw, so an unset slot is tested first.
    if (!handler) return false;
    handler(data, size);
    return true;
}
