// A task that outlives the object that started it: it holds a Ref, and finds it dead after the
// wait instead of touching freed memory (the sanitizer build proves the second half).
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/task/Awaiters.h"
#include "engine/task/Task.h"

namespace engine_test {
namespace {

class Blinker : public engine::Behaviour {
public:
    int blinks = 0;

    engine::Task<> BlinkLater() {
        engine::Ref<Blinker> self(this);
        co_await engine::Delay(100);
        // After the wait only the Ref may be trusted: `this` may be gone.
        if (!self) co_return;
        ++self->blinks;
    }
};

int finished = 0;

engine::Task<> Watch(engine::Ref<Blinker> blinker) {
    co_await engine::Delay(100);
    if (!blinker) {
        ++finished;
        co_return;
    }
    ++blinker->blinks;
}

class TaskObjectLifetime : public EngineTest {};

TEST_F(TaskObjectLifetime, TaskFindsItsObjectDeadAfterTheWait) {
    finished = 0;
    Blinker* b = engine::GameObject::Create("Blinker")->AddComponent<Blinker>();
    Watch(b).Forget();
    b->BlinkLater().Forget();
    engine::Object::Destroy(b->gameObject());
    Frame(20);
    EXPECT_EQ(finished, 1);
}

TEST_F(TaskObjectLifetime, TaskSeesALiveObjectAfterTheWait) {
    finished = 0;
    Blinker* b = engine::GameObject::Create("Blinker")->AddComponent<Blinker>();
    engine::Ref<Blinker> ref(b);
    Watch(b).Forget();
    b->BlinkLater().Forget();
    Frame(20);
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->blinks, 2);
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace engine_test
