/*
 * Pins down the ownership rules of reference-counted objects: a new object starts with one
 * reference, autorelease() leaves that one for the pool to drop, and draining the pool frees
 * whatever nobody else has retained. Small counting classes report their destruction through an
 * int, so each test can tell exactly when an object dies.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"

namespace {

using namespace engine;

// Adds one to an outside counter when destroyed. The counter must outlive the object.
class Counted : public Ref {
public:
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    ~Counted() override { ++*m_deaths; }
    static Counted* create(int* deaths) {
        auto* c = new Counted(deaths);
        c->autorelease();
        return c;
    }

private:
    int* m_deaths;
};

class RefTest : public coretest::CoreTest {};

TEST_F(RefTest, ReleasePoolDropsUnclaimedObjectsAtTheEndOfTheFrame) {
    int deaths = 0;
    Counted* kept = Counted::create(&deaths);
    Counted::create(&deaths);
    kept->retain();
    // One reference dates from creation and is owed to the pool, the other comes from retain().
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(kept));

    director().stepFrame(0.016f);  // the frame drains the pool
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    int deaths = 0;
    struct Chain : Ref {
        int* deaths;
        Chain(int* d) : deaths(d) {}
        ~Chain() override {
            ++*deaths;
            Counted::create(deaths);  // autoreleased during the drain
        }
    };
    (new Chain(&deaths))->autorelease();
    // Frees the Chain, whose destructor adds a new object to the pool being drained. That object
    // must survive this pass and be left as the single entry.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, RefPtrHoldsOneReference) {
    int deaths = 0;
    Counted* c = Counted::create(&deaths);
    {
        RefPtr<Counted> a(c);
        RefPtr<Counted> b = a;
        // Three holders: the pool, a and b.
        EXPECT_EQ(c->getReferenceCount(), 3u);
        RefPtr<Counted> moved = std::move(b);
        // Moving hands b's reference over, so b ends up empty and the count does not change.
        EXPECT_FALSE(b);
        EXPECT_EQ(c->getReferenceCount(), 3u);
        RefPtr<Counted>& alias = a;
        a = alias;  // self-assignment keeps it
        EXPECT_EQ(c->getReferenceCount(), 3u);
        // Drops the pool's share; a and moved still hold the object until the block ends.
        AutoreleasePool::getInstance().drain();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, CreateWithInitDeletesWhenInitFails) {
    // Static because a local class cannot use automatic variables of the function around it.
    static int deaths = 0;
    struct Picky : Ref {
        ~Picky() override { ++deaths; }
        bool init(bool ok) { return ok; }
    };
    EXPECT_EQ(createWithInit<Picky>(false), nullptr);
    // The failed object is deleted at once, without waiting for the pool.
    EXPECT_EQ(deaths, 1);
    EXPECT_NE(createWithInit<Picky>(true), nullptr);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 2);
}

}  // namespace
