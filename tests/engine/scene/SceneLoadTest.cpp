/*
 * Checks the order of events when one scene replaces or joins another, and how build settings
 * identify scenes. The fixture writes the scene events to the same log as the script callbacks, so
 * one list can show how they interleave. The scene tests start from BootFirstScene, which leaves
 * scene 0 running and the log empty. An asynchronous load then spends two frames reading and
 * building while the old scene runs on, and swaps scenes at the start of a later frame, if
 * activation is allowed. The last test parses build settings from inline text and needs no running
 * scene.
 */
#include <gtest/gtest.h>

#include "engine/content/BuildSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

// Build indices of the scenes that the tests see as First and Level.
constexpr int32_t kFirst = 0, kLevel = 2;

// A persistent object that loads the level from a routine and notes when it resumes.
class Loader : public MonoBehaviour {
public:
    // Kept as a member so that a test can look at the load while the routine is still waiting on
    // it.
    std::shared_ptr<AsyncOperation> operation;
    Routine LoadLevel() {
        operation = SceneManager::LoadSceneAsync(kLevel);
        // Waiting on the operation suspends the routine until the load is done, so the line it
        // then logs should read done=1.
        co_yield operation;
        CallLog::Record("routine resumed, done=" + std::to_string(operation->isDone()));
    }
};

class SceneLoadTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        SceneManager::add_sceneUnloaded(SceneManager::SceneUnloadedHandler::FromFunction(
            [](Scene scene) { CallLog::Record("sceneUnloaded " + scene.name()); }));
        SceneManager::add_activeSceneChanged(SceneManager::ActiveSceneChangedHandler::FromFunction(
            [](Scene from, Scene to) { CallLog::Record("activeSceneChanged " + from.name() + " -> " + to.name()); }));
        // The root count is read inside the handler, which shows that the scene's objects exist by
        // the time the event is raised.
        SceneManager::add_sceneLoaded(SceneManager::SceneLoadedHandler::FromFunction([](Scene scene, LoadSceneMode) {
            CallLog::Record("sceneLoaded " + scene.name() + ", " + std::to_string(scene.rootCount()) + " roots");
        }));
    }

    // Scene 0 loaded and run for a frame, with a persistent loader.
    Ref<Loader> BootFirstScene() {
        SceneManager::LoadScene(kFirst);
        auto keeper = Make("Keeper");
        // Without this the loader would be destroyed together with the scene whose replacement it
        // is waiting for.
        Object::DontDestroyOnLoad(keeper);
        auto loader = keeper->AddComponent<Loader>();
        // Lets Old get its Start out of the way, so later logs hold only its regular updates. It
        // also makes this the first frame, which the frame number in the Render hook further down
        // relies on.
        Step();
        CallLog::Clear();
        return loader;
    }
};

TEST_F(SceneLoadTest, LoadingTheNextSceneFollowsTheEnginesOrder) {
    auto loader = BootFirstScene();
    auto keeper = loader->gameObject();
    loader->StartCoroutine(loader->LoadLevel());
    Step(2);  // read, then build
    EXPECT_EQ(CallLog::Take(), (Calls{"Old.FixedUpdate", "Old.Update", "Old.LateUpdate", "Old.FixedUpdate", "Old.Update",
                                      "Old.LateUpdate"}))
        << "the old scene runs on while the new one loads";
    EXPECT_FALSE(loader->operation->isDone());
    Step();
    // The swap happens before any updates: Old gets none in this frame, while New gets a full one,
    // Start included. The active scene changes before sceneLoaded is raised, and the waiting
    // routine resumes between Update and LateUpdate.
    EXPECT_EQ(CallLog::Take(), (Calls{
                                   "Old.OnDisable",
                                   "Old.OnDestroy",
                                   "sceneUnloaded First",
                                   "New.Awake",
                                   "New.OnEnable",
                                   "activeSceneChanged First -> Level",
                                   "sceneLoaded Level, 1 roots",
                                   "New.Start",
                                   "New.FixedUpdate",
                                   "New.Update",
                                   "routine resumed, done=1",
                                   "New.LateUpdate",
                               }));
    EXPECT_TRUE(keeper);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), kLevel);
    // The scene that holds persistent objects is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(SceneManager::GetSceneAt(0) == SceneManager::GetActiveScene());
    // Still zero at the end of the frame that activated the scene; the clock moves with the next
    // one.
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    Step();
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneLoadTest, AnAsyncLoadShowsProgressAndWaitsForActivationEvenWithTimeStopped) {
    BootFirstScene();
    Time::set_timeScale(0.0f);
    auto operation = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(operation, nullptr);
    // Set before the first frame runs, so the load cannot activate before the test allows it.
    operation->allowSceneActivation = false;
    EXPECT_EQ(operation->progress(), 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Step();
        progress.push_back(operation->progress());
    }
    // The first frame reads (0.3) and the second builds (0.9). Progress then stays at 0.9 until
    // activation is allowed, and 1 is reached only with the swap. A time scale of 0 does not hold
    // up any of this.
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_TRUE(GameObject::Find("Old"));

    operation->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_FALSE(GameObject::Find("Old"));
    EXPECT_TRUE(GameObject::Find("New"));
}

TEST_F(SceneLoadTest, LoadSceneInsideAFrameTakesEffectAtTheStartOfTheNext) {
    BootFirstScene();
    auto old = GameObject::Find("Old");
    runtime().AddPhaseHook(FramePhase::Render, [] {
        // BootFirstScene used frame 1, so this fires in the very next Step. The test on the frame
        // number keeps the hook from loading again in later frames.
        if (Time::frameCount() == 2) SceneManager::LoadScene("Level");
    });
    Step();
    EXPECT_TRUE(old) << "the scene stays for the rest of the frame";
    CallLog::Clear();
    Step();
    EXPECT_FALSE(old);
    auto calls = CallLog::Take();
    ASSERT_GE(calls.size(), 2u);
    // The old scene's OnDisable comes first, with no update before it, so the load took effect
    // ahead of the frame's callbacks.
    EXPECT_EQ(calls[0], "Old.OnDisable");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

TEST_F(SceneLoadTest, UnknownScenesLogAnErrorAndChangeNothing) {
    BootFirstScene();
    EXPECT_EQ(SceneManager::LoadSceneAsync(99), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere").IsValid());
    // One error for each refused call; the failure itself is returned as a null operation or an
    // invalid scene, not thrown.
    EXPECT_EQ(Errors().size(), 2u);
    // Running a frame rules out that a refused load was queued after all.
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
}

TEST_F(SceneLoadTest, AdditiveLoadKeepsTheActiveScene) {
    BootFirstScene();
    const Scene level = SceneManager::LoadScene(kLevel, LoadSceneMode::Additive);
    // Nothing is unloaded and the active scene stays, so neither of those events appears;
    // sceneLoaded is raised before the call returns.
    EXPECT_EQ(CallLog::Take(), (Calls{"New.Awake", "New.OnEnable", "sceneLoaded Level, 1 roots"}));
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    // The event comes from within SetActiveScene, with no frame needed.
    EXPECT_EQ(CallLog::Take(), (Calls{"activeSceneChanged First -> Level"}));
}

TEST(BuildSettingsTest, ScenesByIndexNameAndPath) {
    const auto build = BuildSettings::Parse("build.json", R"({"scenes": ["scenes/Intro.json", "levels/Yard.json"]})");
    EXPECT_EQ(build.sceneCount(), 2);
    EXPECT_EQ(build.ScenePath(1), "levels/Yard.json");
    // A scene's name is its file name without folder and extension. IndexOf accepts that name or
    // the whole path.
    EXPECT_EQ(build.SceneName(0), "Intro");
    EXPECT_EQ(build.IndexOf("Yard"), 1);
    EXPECT_EQ(build.IndexOf("levels/Yard.json"), 1);
    // Matching is case-sensitive, and an unknown name gives -1 instead of throwing.
    EXPECT_EQ(build.IndexOf("yard"), -1);
    // With two scenes the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(build.ScenePath(2), ArgumentOutOfRangeError);
    // In turn: a path that climbs out of the folder, an absolute path, a duplicate, an entry that
    // is not a string, and a document that is not an object.
    for (const char* bad : {R"({"scenes": ["../outside.json"]})", R"({"scenes": ["/etc/x.json"]})",
                            R"({"scenes": ["a.json", "a.json"]})", R"({"scenes": [3]})", R"([])"})
        EXPECT_THROW(BuildSettings::Parse("build.json", bad), FormatError) << bad;
}

} // namespace
} // namespace engine::testing
