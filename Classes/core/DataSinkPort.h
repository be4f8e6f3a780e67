// DataSinkPort: the server's end of the notification channel.
//
// Holds the attached DataSink (the level screen) and forwards notifications
// and score events to it synchronously. With no sink attached everything is
// dropped silently; the caller's state changes stand all the same. The fish
// world embeds one and routes its sendData through it.
#pragma once

#include "Classes/core/FishInterfaces.h"

class DataSinkPort {
public:
    // Stores the sink (may be null).
    void attach(DataSink* pSink) { m_pSink = pSink; }
    // Clears the sink only when it is the one given.
    void detach(DataSink* pSink) {
        if (m_pSink == pSink) m_pSink = nullptr;
    }
    DataSink* sink() const { return m_pSink; }

    // A notification without a record (null, 0 bytes).
    void sendData(unsigned short wSubCmdID) { sendData(wSubCmdID, nullptr, 0); }
    // A notification with a record; dropped without a sink.
    void sendData(unsigned short wSubCmdID, const void* pData, unsigned short wDataSize) {
        if (m_pSink != nullptr) m_pSink->onDataEvent(wSubCmdID, pData, wDataSize);
    }
    // A score event; dropped without a sink.
    void sendScore(ChangeScore* pScore) {
        if (m_pSink != nullptr) m_pSink->onScoreEvent(pScore);
    }

private:
    DataSink* m_pSink = nullptr;
};
