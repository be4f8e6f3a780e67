// The slot-ring game's place in the server: its control, request 124 and
// the catch of the slot-ring fish. The rules live in Classes/bonus/mary.
#include "Classes/bonus/mary/MaryCome.h"
#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/server/game/FishesManageServer.h"

namespace FishSpace {

void FishesManageServer::CreateMary() {
    ServerConfig* cfg = ServerConfig::share();
    m_pMaryControl = std::make_unique<MaryControl>(
        MaryConfigFrom(*cfg->getSysCfg()),
        cfg->usedFallback() ? ServerConfig::kFallbackFile : ServerConfig::kConfigFile,
        cfg->fileRead());
    m_dispatcher.bind(SUB_C_MARY_COME, [this](const void* p, unsigned short n, unsigned short) {
        return OnMaryCome(p, n);
    });
}

bool FishesManageServer::StartMary(unsigned short wBase) {
    if (!m_pMaryControl->usable()) return false;
    m_pMaryControl->Active(wBase);  // a game still pending is played first, as it stands
    if (m_maryStarter) m_maryStarter(wBase);
    return true;
}

int FishesManageServer::OnMaryCome(const void* /*pData*/, unsigned short /*wDataSize*/) {
    return MaryCome(*m_pMaryControl, *this);
}

}  // namespace FishSpace
