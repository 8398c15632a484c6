/*
 * Proves tiny levels with a job and checks its verdicts: whether the level stands still, whether a
 * replay wins it, and how hard it is rated. The tests that run a job register the game types
 * first, then either step it with Drive or call ProveJob::Run for the result in one go. A job
 * works on its own thread or in slices inside Update, and both ways have to agree. Slices use the
 * calling thread, where a live world makes the job fail, so worlds are confined to blocks that
 * close before a sliced run starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "game/match/GameManager.h"
#include "game/RegisterGame.h"
#include "game/editor/ProveJob.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TinyLevel.h"

namespace vs::test {
namespace {

// Three rating attempts and slices of 0.002 s keep a proof short, yet still cut sliced work into
// many updates.
ProveOptions Quick(ProveOptions::Mode mode) {
    ProveOptions o;
    o.mode = mode;
    o.attempts = 3;
    o.sliceSeconds = 0.002;
    return o;
}

// Drives a job as the game would, frame by frame, checking the bar on the way.
ProveResult Drive(ProveJob& job, int* updates = nullptr) {
    float last = 0.f;
    int n = 0;
    job.Start();
    // There is no time limit here: a job that never reports finished hangs the test.
    while (!job.finished()) {
        job.Update();
        ++n;
        // The bar may pause but never step back, even when one stage hands over to the next.
        EXPECT_GE(job.progress(), last) << "at " << job.stageName();
        EXPECT_LE(job.progress(), 1.f);
        last = job.progress();
        // Outside the three working stages a job may only be waiting to begin or already over.
        if (job.stage() != ProveStage::StandStill && job.stage() != ProveStage::Solve &&
            job.stage() != ProveStage::Rate) {
            EXPECT_TRUE(job.stage() == ProveStage::Waiting || job.finished()) << job.stageName();
        }
        // The pause gives a worker thread time to advance between polls.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more Update after the end, left out of the count, comes before the result is read.
    job.Update();
    if (updates) *updates = n;
    return job.result();
}

TEST(ProveJobTest, ATinyLevelStandsStillIsWonAndRatedTheSameOnAWorkerAndInSlices) {
    RegisterGameTypes();
    const std::string text = TinyLevel();
    ASSERT_FALSE(text.empty());
    // Declared outside the block because the result is compared long after the job and its world
    // are gone.
    ProveResult threaded;
    {
        // The game's own world keeps running beside the worker, and keeps its save.
        TestWorld game;
        SaveStore::Instance().SetInt("coins", 77);
        ProveJob job(text, Quick(ProveOptions::Mode::Thread));
        threaded = Drive(job);
        EXPECT_EQ(SaveStore::Instance().GetInt("coins"), 77);
        // Worlds the worker builds must not become the current one on this thread.
        EXPECT_EQ(World::Current(), &game.world());
    }
    ASSERT_EQ(threaded.error, "");
    // The hash ties a verdict to the exact text that was proven.
    EXPECT_EQ(threaded.sceneHash, SceneTextHash(text));
    EXPECT_TRUE(threaded.loaded);
    EXPECT_TRUE(threaded.standStill.standsStill);
    EXPECT_GT(threaded.standStill.watched, 0);
    ASSERT_TRUE(threaded.won);
    EXPECT_TRUE(threaded.proven());
    ASSERT_FALSE(threaded.replay.pulls.empty());
    EXPECT_EQ(threaded.replay.scene, "My level");

    // The replay wins when played back, and its timeline is one the game's scripted input reads.
    ReplayOutcome again = PlayReplay(VS_SOURCE_ASSETS, threaded.replay);
    EXPECT_EQ(again.state, GameState::Won);
    EXPECT_EQ(again.score, threaded.outcome.score);
    {
        // The timeline, fed to the game's own world at a phone's window size, wins too.
        Screen::SetSize(844, 390);
        TestWorld shown;
        ASSERT_TRUE(shown.LoadText(text, "My level"));
        std::string error;
        std::unique_ptr<ScriptedInput> input = ScriptedInput::ParseText(threaded.timeline, "proof", error);
        ASSERT_TRUE(input) << error;
        // Read before the move below empties the pointer; the 600 extra frames let the last throw
        // play out.
        const int frames = input->lastFrame() + 600;
        shown->GetService<InputService>()->SetSource(std::move(input));
        for (int i = 0; i < frames && GameManager::CurrentGameState != GameState::Won; ++i) shown.Step();
        EXPECT_EQ(GameManager::CurrentGameState, GameState::Won);
        Screen::SetSize(1280, 720);
    }

    ASSERT_TRUE(threaded.rated);
    EXPECT_EQ(threaded.rating.attempts, 3);
    EXPECT_EQ(threaded.rating.difficulty,
              RateDifficulty(threaded.rating.aimingWinRate, threaded.rating.casualWinRate));

    // No world is alive on this thread by now, which a sliced job needs in order to start.
    int updates = 0;
    ProveJob sliced(text, Quick(ProveOptions::Mode::InFrame));
    ProveResult second = Drive(sliced, &updates);
    EXPECT_GT(updates, 10);  // spread over frames, not done in one
    // Identical pulls, scores, frames and run counts mean the outcome depends neither on the
    // thread nor on where slices are cut.
    EXPECT_EQ(second.replay.pulls, threaded.replay.pulls);
    EXPECT_EQ(second.outcome.score, threaded.outcome.score);
    EXPECT_EQ(second.outcome.frames, threaded.outcome.frames);
    EXPECT_EQ(second.solverRuns, threaded.solverRuns);
    EXPECT_EQ(second.timeline, threaded.timeline);
    EXPECT_EQ(second.rating.casualWins, threaded.rating.casualWins);
    EXPECT_EQ(second.rating.aimingWins, threaded.rating.aimingWins);
}

TEST(ProveJobTest, APieceThatFallsBeforeAnyThrowIsNamedAndTheLevelIsNotProven) {
    RegisterGameTypes();
    ProveResult r = ProveJob::Run(TinyLevel(true), Quick(ProveOptions::Mode::InFrame));
    // A falling piece is a verdict, not a failure: the level still counts as loaded.
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_FALSE(r.standStill.standsStill);
    ASSERT_FALSE(r.standStill.faults.empty());
    const PieceMotion& first = r.standStill.faults.front();
    EXPECT_EQ(first.piece, "BrickWood");
    EXPECT_NEAR(first.from.x, 6.f, 0.01f);  // where the editor put it: how the editor tells which plank
    EXPECT_NEAR(first.from.y, 6.f, 0.01f);
    EXPECT_EQ(first.fault, PieceFault::Moved);
    EXPECT_GT(first.moved, 5.f);  // it dropped to the ground from 6 m up
    EXPECT_EQ(r.standStill.faults.size(), 1u);  // the pig under it was not hit
    EXPECT_GT(first.frame, 0);
    EXPECT_FALSE(r.won);
    EXPECT_FALSE(r.proven());
}

TEST(ProveJobTest, CancelStopsTheJobOnAWorkerAndInSlices) {
    RegisterGameTypes();
    const std::string text = TinyLevel();
    for (ProveOptions::Mode mode : {ProveOptions::Mode::Thread, ProveOptions::Mode::InFrame}) {
        ProveJob job(text, Quick(mode));
        job.Start();
        job.Update();
        job.Cancel();
        // Cancel need not take effect at once, so the job is stepped until it reports its end.
        while (!job.finished()) {
            job.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(job.stage(), ProveStage::Cancelled);
        EXPECT_FALSE(job.result().won);
        EXPECT_FALSE(job.result().proven());
        EXPECT_LT(job.progress(), 1.f);
    }
}

TEST(ProveJobTest, TextThatIsNoSceneOrAWorldAlreadyOnTheThreadFailsWithTheReason) {
    RegisterGameTypes();
    ProveResult broken = ProveJob::Run("{\"objects\": [{\"name\": 3}]}", Quick(ProveOptions::Mode::InFrame));
    EXPECT_FALSE(broken.loaded);
    EXPECT_FALSE(broken.proven());
    EXPECT_NE(broken.error, "");

    // In slices beside the game's own world the job would take the thread's save store: refused.
    TestWorld game;
    SaveStore::Instance().SetInt("coins", 5);
    ProveJob job(TinyLevel(), Quick(ProveOptions::Mode::InFrame));
    job.Start();
    // The refusal comes from Start itself, before any Update.
    EXPECT_TRUE(job.finished());
    EXPECT_EQ(job.stage(), ProveStage::Failed);
    EXPECT_NE(job.result().error, "");
    EXPECT_EQ(SaveStore::Instance().GetInt("coins"), 5);
}

TEST(ProveJobTest, DifficultyComesFromTheAimingAndCasualWinRates) {
    struct Case {
        double aiming, casual;
        Difficulty expected;
    } cases[] = {
        {1.0, 1.0, Difficulty::Easy},   {0.75, 0.3, Difficulty::Easy},  {0.9, 0.1, Difficulty::Fair},
        {0.5, 0.0, Difficulty::Fair},   {0.3, 0.0, Difficulty::Hard},   {0.0, 0.15, Difficulty::Hard},
        {0.25, 0.0, Difficulty::Hard},  {0.2, 0.05, Difficulty::VeryHard}, {0.0, 0.0, Difficulty::VeryHard},
    };
    // Both rates count: 0.75 aiming with 0.3 casual is easy, while 0.9 with only 0.1 is fair. At
    // the bottom, 0.25 and 0.0 is still hard, but 0.2 and 0.05 is very hard.
    for (const Case& c : cases) {
        EXPECT_EQ(RateDifficulty(c.aiming, c.casual), c.expected) << c.aiming << " / " << c.casual;
    }
    EXPECT_STREQ(DifficultyWord(Difficulty::VeryHard), "very hard");
}

}  // namespace
}  // namespace vs::test
