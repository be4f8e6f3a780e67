// ViewStubs: a level screen that ignores everything the server and the fish
// world tell or ask it (getCurrentFrame 0, no lock fish). Test and benchmark
// views derive from them and override only the calls they record.
#pragma once

#include "Classes/core/FishInterfaces.h"

namespace fishtest {

class FishCallbackStub : public FishCallback {
public:
    void createFish(FishSpace::FishBase*, bool) override {}
    void createFishGroup(FishSpace::FishGroup*) override {}
    void fire(FishPoint, float) override {}
    void changeCannon(unsigned short) override {}
    void flyOver(int, int) override {}
    int getCurrentFrame() override { return 0; }
    void freeFish(FishSpace::FishBase*) override {}
    void freeFishCallback(FishSpace::FishBase*) override {}
    void startTimer() override {}
    FishSpace::FishBase* findLockFish(FishPoint) override { return nullptr; }
    void flyCoin(FishPoint, int, long) override {}
    void addFixLayer() override {}
    void tideOver() override {}
};

class DataSinkStub : public DataSink {
public:
    void onDataEvent(unsigned short, const void*, unsigned short) override {}
    void onScoreEvent(ChangeScore*) override {}
    void sendData(unsigned short) override {}
    void sendData(unsigned short, const void*, unsigned short) override {}
};

}  // namespace fishtest
