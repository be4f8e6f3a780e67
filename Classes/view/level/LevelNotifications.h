// LevelNotifications: the level screen's table of notification handlers.
//
// One handler per notification number (SUB_S_*), filled once when the level
// screen is built; dispatch runs the handler with the record as received.
// A number without a handler is dropped quietly (the view shows nothing for
// it); a number outside the protocol's range is refused with a log line.
#pragma once

#include <array>
#include <functional>

class LevelNotifications {
public:
    using Handler = std::function<void(const void* data, unsigned short size)>;
    // Notification numbers are below this bound (the protocol uses 100..133).
    static constexpr unsigned short kLimit = 160;

    // Sets the handler of `sub` (replacing one set before); false when out of range.
    bool on(unsigned short sub, Handler handler);
    // Runs the handler of `sub`; false when there is none.
    bool dispatch(unsigned short sub, const void* data, unsigned short size) const;
    bool has(unsigned short sub) const { return sub < kLimit && m_handlers[sub] != nullptr; }

private:
    std::array<Handler, kLimit> m_handlers{};
};
