// NotificationText: a notification's bytes as named fields, for people.
//
// Fields(sub, bytes) lists each field of the record the sub-command carries
// ("wBulletID", "lWinScore", "fish[2].iFishID" ...) with its value as text;
// a record this table does not know, or bytes of an unexpected length, come
// out as 32-bit words and a hexadecimal tail. Sub-command 0 is the score event.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace FishSpace {

// Stands for the side that sent nothing where the other sent a notification.
constexpr uint16_t kNoNotification = 0xFFFF;

// "SUB_S_FISH_DEAD" and the like; "notification <n>" for an unknown number.
std::string NotificationName(uint16_t sub);
std::vector<std::pair<std::string, std::string>> NotificationFields(uint16_t sub,
                                                                    const std::string& bytes);
// The two sides next to each other, one field a line, differing lines marked "*".
std::string CompareNotifications(uint16_t recordedSub, const std::string& recorded,
                                 uint16_t replaySub, const std::string& replay);

}  // namespace FishSpace
