/*
 * Checks that killing a process in the middle of saving never damages the preferences file. Each
 * round forks a child that saves numbered generations and reports every finished save through a
 * pipe, while the parent waits for a few reports, spins briefly and kills it. The parent then
 * reopens the same file and checks that its values belong to one generation, no older than the
 * last reported. The file carries over between rounds, so generations keep rising.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "engine/prefs/PreferencesStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using engine::PreferencesStore;

class PreferencesCrashTest : public prefstest::TempFolder {};

// Long enough to span several database pages, so a torn write would show.
std::string TextFor(int32_t i) {
    // The number is part of the repeated unit, so text mixed from two generations cannot match
    // either. Generation 7 gives "<7>" 13334 times, 40002 characters.
    std::string unit = "<" + std::to_string(i) + ">";
    std::string text;
    while (text.size() < 40000) text += unit;
    return text;
}

void Spin(uint32_t steps) {
    // volatile keeps the compiler from removing a loop whose result is unused.
    volatile uint32_t sink = 0;
    for (uint32_t i = 0; i < steps; ++i) sink = sink + 1;
}

// Saves generation after generation, reporting each saved one on the pipe; never returns.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    try {
        PreferencesStore store(file);
        for (int32_t i = store.GetInt("generation") + 1;; ++i) {
            store.SetInt("generation", i);
            store.SetFloat("half", static_cast<float>(i) * 0.5f);
            store.SetString("text", TextFor(i));
            store.Save();
            // The report follows Save, so a number on the pipe stands for a finished save.
            // Reporting earlier would make the parent expect generations that may not exist.
            if (::write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
        }
    } catch (...) {
        // _exit ends the forked copy without running the test runner's exit handlers, and no
        // exception can unwind into the test body.
        _exit(2);
    }
}

TEST_F(PreferencesCrashTest, AKilledWriterNeverLeavesATornOrUnreadableStore) {
    const auto file = Path("prefs.sqlite");
    // The fixed seed repeats the same waits and spins on each run; only process timing varies.
    std::mt19937 random(20240611);
    int32_t lastSaved = 0;
    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);
        // Kill after a random number of saves, the exact moment left to the race with the child.
        const int savesToWait = static_cast<int>(random() % 3);
        for (int seen = 0; seen < savesToWait; ++seen) {
            int32_t saved = 0;
            // The parent has closed its own write end, so if the child dies early the read returns
            // 0 and the assertion fails instead of blocking forever.
            ASSERT_EQ(::read(fds[0], &saved, sizeof saved), static_cast<ssize_t>(sizeof saved)) << "round " << round;
            lastSaved = saved;
        }
        // A random spin spreads the kill over the writer's next save.
        Spin(random() % 4000000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        // The child must have died from a signal; an exit with status 2 or 3 means it failed by
        // itself.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with status " << WEXITSTATUS(status);

        PreferencesStore store(file);
        const int32_t generation = store.GetInt("generation");
        // The result may be newer than the last report, since the child can finish more saves
        // before the kill lands, but never older.
        ASSERT_GE(generation, lastSaved) << "a saved generation was lost in round " << round;
        ASSERT_EQ(store.GetFloat("half"), static_cast<float>(generation) * 0.5f) << "round " << round;
        ASSERT_EQ(store.GetString("text"), TextFor(generation)) << "round " << round;
        lastSaved = generation;
    }
    EXPECT_GT(lastSaved, 0);
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".corrupt"), std::string::npos) << entry.path();
}

} // namespace
