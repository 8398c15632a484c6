#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "game/editor/ProveJob.h"
#include "game/match/GameManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TinyLevel.h"

// A level is proved on a worker thread with a World of its own while the game plays frames of its own;
// run under ThreadSanitizer by `scripts/test --tsan`, which reports anything the two share unguarded.
namespace vs::test {
namespace {

TEST(ProveJobThreadTest, AProofOnAWorkerLeavesTheGamesWorldAndSaveAlone) {
    TestWorld game;
    ASSERT_TRUE(game.Load("Level 1"));
    SaveStore::Instance().SetInt("coins", 40);
    game.Step();  // the game's level has set its volume from its save
    AudioSystem::SetMusicVolume(0.3f);  // and the worker's level sets its own from its empty save
    ProveOptions options;
    options.mode = ProveOptions::Mode::Thread;
    options.attempts = 2;
    for (bool cancelled : {false, true}) {
        ProveJob job(TinyLevel(), options);
        job.Start();
        int frames = 0;
        while (!job.finished()) {
            game.Step();  // the game's own frame, its log and its statics, beside the worker's
            job.progress();
            job.stageName();
            if (cancelled && ++frames == 3) job.Cancel();
            job.Update();
        }
        job.Update();
        EXPECT_EQ(job.stage(), cancelled ? ProveStage::Cancelled : ProveStage::Done);
        EXPECT_EQ(job.result().proven(), !cancelled) << job.result().error;
    }
    EXPECT_EQ(World::Current(), &game.world());
    EXPECT_EQ(SaveStore::Instance().GetInt("coins"), 40);
    EXPECT_EQ(AudioSystem::MusicVolume(), 0.3f);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Start);  // nobody tapped the game's level
}

}  // namespace
}  // namespace vs::test
