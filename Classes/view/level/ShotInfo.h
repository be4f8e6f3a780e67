// The flight data of a bullet and the data of an open net.
#pragma once

#include <cstdint>

namespace FishSpace {

struct ShotInfo {
    int32_t m_iShotID = 0;   // shot number
    int32_t m_iMulity = 0;   // cannon multiple of the shot
    bool m_bDouble = false;  // double-power shot
    float m_fAngle = 0.f;    // radians, clockwise from straight up
    int32_t m_iStatus = 0;   // 1 while flying

    void SetShotInfo(int id, int mulity, bool bDouble) {
        m_iShotID = id;
        m_iMulity = mulity;
        m_bDouble = bDouble;
        m_fAngle = 0.f;
        m_iStatus = 1;
    }
    void Reset() { *this = ShotInfo{}; }
    bool checkValid() const { return m_iStatus == 1; }
};

// Net statuses.
enum NetStatus { NET_FREE = 0, NET_OPEN = 1, NET_CHECKED = 2, NET_FINISHED = 3 };

struct ShotNetInfo {
    int32_t m_iNetID = 0;   // shot number of the bullet that opened it
    int32_t m_iMulity = 0;  // cannon multiple
    bool m_bDouble = false;
    int32_t m_iStatus = NET_FREE;
    float m_fScale = 1.f;  // display scale

    void SetNetInfo(int id, int mulity, bool bDouble, float scale) {
        m_iNetID = id;
        m_iMulity = mulity;
        m_bDouble = bDouble;
        m_fScale = scale;
        m_iStatus = NET_OPEN;
    }
    void Reset() {
        m_iNetID = 0;
        m_iMulity = 0;
        m_bDouble = false;
        m_iStatus = NET_FREE;
    }
    bool checkValid() const { return m_iStatus == NET_OPEN; }
    // Finished or free: neither open nor checked.
    bool checkOut() const { return m_iStatus != NET_OPEN && m_iStatus != NET_CHECKED; }
};

}  // namespace FishSpace
