// Contact and trigger callbacks: the enter / exit sequence, who receives them, what a Collision
// carries, ignored pairs, objects destroyed or switched off in mid-contact, and failing handlers.
#include <string>
#include <vector>

#include "engine/physics/PhysicsTestSupport.h"

namespace engine_test {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Object;
using engine::Physics;
using engine::Rigidbody;
using Log = std::vector<std::string>;

class ContactDispatchTest : public PhysicsTest {
protected:
    // A gravity-free body with a unit box and a recorder, gliding along +x.
    static Rigidbody* Mover(const glm::vec3& position, float speed, const std::string& name = "Mover") {
        Rigidbody* body = Body(position, name);
        body->gameObject()->AddComponent<ContactRecorder>();
        body->SetUseGravity(false);
        body->SetVelocity({speed, 0, 0});
        return body;
    }

    static engine::BoxCollider* Zone(const glm::vec3& position, const std::string& name = "Zone") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({2, 2, 2});
        box->SetIsTrigger(true);
        go->AddComponent<ContactRecorder>();
        return box;
    }
};

TEST_F(ContactDispatchTest, ABodyPassingThroughATriggerEntersOnceThenExitsOnce) {
    Zone({0, 0, 0});
    Mover({-4, 0, 0}, 5.0f);
    Steps(80);  // 1.6 s: in at about 0.4 s, out at about 1.2 s
    EXPECT_EQ(CallLog(), (Log{"Zone.OnTriggerEnter(Mover)", "Mover.OnTriggerEnter(Zone)", "Zone.OnTriggerExit(Mover)",
                              "Mover.OnTriggerExit(Zone)"}));
}

TEST_F(ContactDispatchTest, TriggersOfABodyReportToTheirObjectAndTheBodysObject) {
    // A waker-like trigger on a child of a moving body against a static trigger zone.
    Rigidbody* hero = Mover({-6, 0, 0}, 5.0f, "Hero");
    GameObject* waker = GameObject::Create("Waker");
    waker->transform()->SetParent(hero->transform());
    waker->transform()->SetLocalPosition({0, 0, 0});
    auto* sphere = waker->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetIsTrigger(true);
    waker->AddComponent<ContactRecorder>();
    Zone({0, 0, 0}, "Sleeper");
    // Two static triggers and a trigger on a static solid never report: no body on either side.
    Zone({0, 0, 30}, "Idle");
    Sphere({0, 0, 30}, 1.0f, "Rock")->gameObject()->AddComponent<ContactRecorder>();
    Zone({0, 0, 30.5f}, "Idle2");

    Steps(60);  // the waker's reach enters first, then the hull; both stay inside
    EXPECT_EQ(EntriesOf("Waker."), (Log{"Waker.OnTriggerEnter(Sleeper)"}));
    EXPECT_EQ(EntriesOf("Sleeper."), (Log{"Sleeper.OnTriggerEnter(Waker)", "Sleeper.OnTriggerEnter(Hero)"}));
    // The body's object hears about both of its colliders: the hull and the waker.
    EXPECT_EQ(EntriesOf("Hero."), (Log{"Hero.OnTriggerEnter(Sleeper)", "Hero.OnTriggerEnter(Sleeper)"}));
    EXPECT_TRUE(EntriesOf("Idle").empty());
    EXPECT_TRUE(EntriesOf("Rock").empty());
    EXPECT_EQ(sphere->attachedRigidbody(), hero);
}

TEST_F(ContactDispatchTest, CollisionEnterComesOncePerContactStart) {
    engine::BoxCollider* ground = Ground(0.0f);
    ground->gameObject()->AddComponent<ContactRecorder>();
    Rigidbody* box = Body({0, 2, 0}, "Box");
    auto* recorder = box->gameObject()->AddComponent<ContactRecorder>();
    Steps(100);  // lands at about 0.45 s and rests
    EXPECT_EQ(CallLog(), (Log{"Ground.OnCollisionEnter(Box)", "Box.OnCollisionEnter(Ground)"}));

    ASSERT_EQ(recorder->collisions.size(), 1u);
    const engine::Collision& hit = recorder->collisions.front();
    EXPECT_EQ(hit.collider, ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, ground->gameObject());
    EXPECT_GT(hit.relativeVelocity.y, 4.0f) << "the ground comes up at the falling box";
    ASSERT_FALSE(hit.contacts.empty());
    for (const engine::ContactPoint& p : hit.contacts) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground toward the box";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, box->gameObject()->GetComponent<Collider>());
        EXPECT_EQ(p.otherCollider, ground);
    }
    const engine::Collision& seenByGround = ground->gameObject()->GetComponent<ContactRecorder>()->collisions.front();
    EXPECT_EQ(seenByGround.rigidbody, box);
    EXPECT_NEAR(seenByGround.contacts.front().normal.y, -1.0f, 1e-3f);

    // Lifted off, it leaves and lands again: one exit, one more enter.
    CallLog().clear();
    box->SetPosition({0, 2, 0});
    Steps(100);
    EXPECT_EQ(CallLog(), (Log{"Ground.OnCollisionExit(Box)", "Box.OnCollisionExit(Ground)", "Ground.OnCollisionEnter(Box)",
                              "Box.OnCollisionEnter(Ground)"}));
}

TEST_F(ContactDispatchTest, IgnoredPairsPassThroughAndStaySilent) {
    engine::BoxCollider* floor = Ground(0.0f, {2, 1, 2}, "Floor");
    floor->gameObject()->AddComponent<ContactRecorder>();
    Rigidbody* ghost = Body({0, 2, 0}, "Ghost", true);
    ghost->gameObject()->AddComponent<ContactRecorder>();
    Collider* ghostCollider = ghost->gameObject()->GetComponent<Collider>();
    Physics::IgnoreCollision(ghostCollider, floor);
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ghostCollider));

    // A layer pair passes through the same way; other layers still collide.
    engine::BoxCollider* deck = Ground(0.0f, {6, 1, 2}, "Deck");
    deck->transform()->SetPosition({10, -0.5f, 0});
    deck->gameObject()->layer = 8;
    Rigidbody* diver = Body({8, 2, 0}, "Diver", true);
    diver->gameObject()->layer = 9;
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Rigidbody* lander = Body({12, 2, 0}, "Lander", true);
    lander->gameObject()->AddComponent<ContactRecorder>();

    Steps(60);
    EXPECT_LT(ghost->transform()->Position().y, -2.0f) << "fell through the floor";
    EXPECT_LT(diver->transform()->Position().y, -2.0f) << "fell through the deck";
    EXPECT_GT(lander->transform()->Position().y, 0.3f) << "layer 0 still lands on the deck";
    EXPECT_TRUE(EntriesOf("Ghost.").empty());
    EXPECT_TRUE(EntriesOf("Floor.").empty());
    EXPECT_EQ(EntriesOf("Lander."), (Log{"Lander.OnCollisionEnter(Deck)"}));

    // Undone, the next body lands.
    Physics::IgnoreCollision(ghostCollider, floor, false);
    ghost->SetPosition({0, 2, 0});
    ghost->SetVelocity({0, 0, 0});
    Steps(60);
    EXPECT_GT(ghost->transform()->Position().y, 0.3f);
    EXPECT_EQ(EntriesOf("Ghost."), (Log{"Ghost.OnCollisionEnter(Floor)"}));
    EXPECT_THROW(Physics::IgnoreCollision(ghostCollider, nullptr), engine::InvalidOperation);
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), engine::ArgumentOutOfRange);
}

TEST_F(ContactDispatchTest, PartnersThatLeaveMidContactAreDroppedSilently) {
    // Three boxes rest on the ground; one is destroyed, one switched off, one deactivated. None
    // of them, and not the ground, hears anything more; the ground still hears the fourth.
    engine::BoxCollider* ground = Ground(0.0f);
    ground->gameObject()->AddComponent<ContactRecorder>();
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(Body({static_cast<float>(3 * i), 0.5f, 0.0f}, "Box" + std::to_string(i)));
        boxes.back()->gameObject()->AddComponent<ContactRecorder>();
    }
    Steps(5);
    ASSERT_EQ(EntriesOf("Ground.").size(), 4u);

    CallLog().clear();
    Object::Destroy(boxes[0]->gameObject());
    boxes[1]->gameObject()->GetComponent<Collider>()->SetEnabled(false);
    boxes[2]->gameObject()->SetActive(false);
    boxes[3]->SetPosition({9, 5, 0});  // lifted: a normal exit
    Steps(5);
    EXPECT_EQ(CallLog(), (Log{"Ground.OnCollisionExit(Box3)", "Box3.OnCollisionExit(Ground)"}));

    // Back on, the switched-off boxes touch again from scratch.
    CallLog().clear();
    boxes[1]->gameObject()->GetComponent<Collider>()->SetEnabled(true);
    boxes[2]->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_EQ(CountOf("Ground.OnCollisionEnter(Box1)"), 1);
    EXPECT_EQ(CountOf("Ground.OnCollisionEnter(Box2)"), 1);
}

TEST_F(ContactDispatchTest, ADestroyedObjectMakesNoNewContactsBeforeItIsFreed) {
    Ground(0.0f)->gameObject()->AddComponent<ContactRecorder>();
    Rigidbody* box = Body({0, 0.6f, 0}, "Box");
    box->gameObject()->AddComponent<ContactRecorder>();
    box->SetVelocity({0, -5, 0});
    Object::Destroy(box->gameObject());
    Frame(1, 0.1f);  // five steps before the end-of-frame flush frees it
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(ContactDispatchTest, HandlersMayDestroyAndThrowWithoutStoppingTheDispatch) {
    // A projectile-like body hits a target: its own handler throws and destroys it; the target
    // still hears about the hit, and a second target freed outright by a handler gets nothing.
    LogCapture logs;
    Ground(-5.0f, {40, 1, 40}, "Floor");
    Rigidbody* shot = Mover({-3, 0, 0}, 20.0f, "Shot");
    auto* shotRecorder = shot->gameObject()->GetComponent<ContactRecorder>();
    engine::BoxCollider* target = Ground(0.5f, {1, 1, 1}, "Target");
    target->gameObject()->AddComponent<ContactRecorder>();
    GameObject* bystander = Ground(0.5f, {1, 1, 1}, "Bystander")->gameObject();
    bystander->transform()->SetPosition({0, 0, 0.9f});
    bystander->AddComponent<ContactRecorder>();
    shotRecorder->onCollisionEnter = [bystander](ContactRecorder& self, const engine::Collision&) {
        Object::Destroy(self.gameObject());
        Object::DestroyImmediate(bystander);
        throw engine::InvalidOperation("boom");
    };

    Steps(20);
    EXPECT_EQ(CountOf("Shot.OnCollisionEnter(Target)") + CountOf("Shot.OnCollisionEnter(Bystander)"), 1)
        << "the shot acts once, then it is gone";
    EXPECT_EQ(CountOf("Target.OnCollisionEnter(Shot)"), 1);
    EXPECT_TRUE(EntriesOf("Bystander.").empty());
    EXPECT_EQ(logs.OfType(engine::LogType::Exception).size(), 1u);
}

TEST_F(ContactDispatchTest, CollidersOnChildrenOfABodyReportOneByOne) {
    // A body of two boxes on child objects lands flat: each part reports its own contact, the
    // body's object hears both, and the ground sees the body's object as the other party.
    auto* groundRecorder = Ground(0.0f)->gameObject()->AddComponent<ContactRecorder>();
    GameObject* unit = GameObject::Create("Unit");
    unit->transform()->SetPosition({0, 2, 0});
    unit->AddComponent<Rigidbody>();
    unit->AddComponent<ContactRecorder>();
    for (const char* name : {"Hull", "Wing"}) {
        GameObject* part = GameObject::Create(name);
        part->transform()->SetParent(unit->transform());
        part->transform()->SetLocalPosition({name[0] == 'H' ? -1.0f : 1.0f, 0, 0});
        part->AddComponent<engine::BoxCollider>();
        part->AddComponent<ContactRecorder>();
    }

    Steps(60);
    EXPECT_EQ(EntriesOf("Hull."), (Log{"Hull.OnCollisionEnter(Ground)"}));
    EXPECT_EQ(EntriesOf("Wing."), (Log{"Wing.OnCollisionEnter(Ground)"}));
    EXPECT_EQ(EntriesOf("Unit."), (Log{"Unit.OnCollisionEnter(Ground)", "Unit.OnCollisionEnter(Ground)"}));
    ASSERT_EQ(groundRecorder->collisions.size(), 2u);
    for (const engine::Collision& seen : groundRecorder->collisions) {
        EXPECT_EQ(seen.gameObject, unit) << "the other party is the object that carries the body";
        EXPECT_EQ(seen.rigidbody, unit->GetComponent<Rigidbody>());
    }
    EXPECT_NE(groundRecorder->collisions[0].collider, groundRecorder->collisions[1].collider);
    EXPECT_NEAR(unit->transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(unit->transform()->Position().x, 0.0f, 0.01f);
}

}  // namespace
}  // namespace engine_test
