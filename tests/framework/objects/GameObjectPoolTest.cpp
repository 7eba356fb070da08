/*
 * Checks the pool that hands out instances of a prefab and takes them back. Released and prewarmed
 * instances wait inactive under the pool's own transform and are reused oldest first; a new one is
 * made when none is left. The last test fixes the order in GetAt(), which enables an instance
 * before it moves it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/objects/GameObjectPool.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

/// Remembers where its object was when it was enabled.
class EnablePosition : public engine::MonoBehaviour {
public:
    std::vector<Vector3> seen;
    void OnEnable() override { seen.push_back(transform()->position()); }
};

class GameObjectPoolTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        prefab = Make("Shard");
        pool = GameObjectPool::Instance();
    }
    Ref<GameObject> prefab;
    Ref<GameObjectPool> pool;
};

TEST_F(GameObjectPoolTest, ReleasedInstancesComeBackOldestFirstAndOnceEach) {
    auto a = pool->Get(prefab);
    auto b = pool->Get(prefab);
    pool->Release(prefab, a);
    pool->Release(prefab, b);
    // Releasing a again must not queue it twice, or two later callers would share one object. The
    // queue stays a, b, and the third Get() has to make a new instance.
    pool->Release(prefab, a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(pool->Get(prefab), a);
    EXPECT_EQ(pool->Get(prefab), b);
    auto c = pool->Get(prefab);
    EXPECT_FALSE(c == a || c == b) << "A was queued once";
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->transform()->parent());
}

TEST_F(GameObjectPoolTest, PrewarmedInstancesWaitInactiveAndDestroyedOnesAreSkipped) {
    pool->Prewarm(prefab, 3);
    ASSERT_EQ(pool->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pool->transform()->GetChild(i)->gameObject()->activeSelf());

    auto first = pool->transform()->GetChild(0)->gameObject();
    // Both children are fetched before the destruction, which shifts the child indices.
    auto second = pool->transform()->GetChild(1)->gameObject();
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(pool->Get(prefab), second);
}

TEST_F(GameObjectPoolTest, GetAtEnablesAtTheOldPlaceThenMoves) {
    prefab->AddComponent<EnablePosition>();
    auto shard = pool->Get(prefab);
    pool->Release(prefab, shard);
    // Drops the position noted when the instance was first enabled, leaving only the one from
    // GetAt().
    shard->GetComponent<EnablePosition>()->seen.clear();
    auto placed = pool->GetAt(prefab, Vector3(4, 5, 6), engine::Quaternion::identity());
    ASSERT_EQ(placed, shard);
    // OnEnable() still sees the origin and not (4, 5, 6), so a component on a pooled object cannot
    // rely on its new place there.
    EXPECT_EQ(shard->GetComponent<EnablePosition>()->seen, std::vector<Vector3>({Vector3(0, 0, 0)}));
    EXPECT_EQ(shard->transform()->position(), Vector3(4, 5, 6));
}

} // namespace
} // namespace skarvel
