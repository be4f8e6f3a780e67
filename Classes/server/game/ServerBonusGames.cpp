// The wiring of the compare and golden-toad games into the server: their
// rules live in Classes/bonus/<game> and reach the server through its
// AccountsHost side; here they are created, their requests bound and the
// compare game's starter installed. Nothing else of the server knows them.
#include "Classes/bonus/compare/CompareControl.h"
#include "Classes/bonus/jinchan/JinchanControl.h"
#include "Classes/server/game/FishesManageServer.h"

namespace FishSpace {

void FishesManageServer::BindBonusGames() {
    m_pCompare = std::make_unique<CompareControl>(*this);
    m_pJinchan = std::make_unique<JinchanControl>(*this);
    CompareControl* compare = m_pCompare.get();
    JinchanControl* jinchan = m_pJinchan.get();
    m_compareStarter = [compare](long long lWin) {
        compare->setStart(true, lWin);
        return compare->isStart();
    };
    BindRequest(SUB_C_COMPARE_CONFIRM, [compare](const void* p, unsigned short n, unsigned short) {
        return compare->OnCompareConfirm(p, n);
    });
    BindRequest(SUB_C_CHOOSE_COMPARE, [compare](const void* p, unsigned short n, unsigned short) {
        return compare->OnChooseCompare(p, n);
    });
    BindRequest(SUB_C_COMPARE_CONTINUE, [compare](const void* p, unsigned short n, unsigned short) {
        return compare->OnCompareContinue(p, n);
    });
    BindRequest(SUB_C_JINCHAN_COME, [jinchan](const void* p, unsigned short n, unsigned short) {
        return jinchan->OnJinchanCome(p, n);
    });
    BindRequest(SUB_C_JINCHAN_BET, [jinchan](const void* p, unsigned short n, unsigned short) {
        return jinchan->OnJinchanBet(p, n);
    });
}

void FishesManageServer::ResetBonusGames() {
    if (m_pCompare) m_pCompare->reset();
    if (m_pJinchan) m_pJinchan->close();
}

}  // namespace FishSpace
