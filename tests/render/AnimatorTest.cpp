/*
 * Runs Animator components in small test scenes and reads back the current state, its timing and
 * the pose it leaves on the sprite or transform. Most tests load a scene from text, set
 * parameters, step the world and look again, since a parameter takes effect at the next step. The
 * controller tests mostly skip the world and call AnimatorController's Load and Parse directly,
 * checking the parsed names and lengths or the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/TempAssets.h"
#include "tests/support/TestWorld.h"

namespace vs {
namespace {

// Builds a scene with one animated object. The controller may be a path or a bare name. The extra
// text is pasted straight after the controller's closing quote, so it has to begin with a comma to
// keep the JSON valid.
std::string OneAnimated(const std::string& name, const std::string& controller,
                        const std::string& extra = "") {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/pig.svg"},
        {"type": "Animator", "runtimeAnimatorController": ")" +
           controller + "\"" + extra + "}]}]}";
}

TEST(AnimatorTest, TriggersMoveThePigBetweenItsStatesAndLengthsAreReported) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(OneAnimated("Pig", "animations/pig.json")));
    auto* animator = tw->Find("Pig")->GetComponent<Animator>();
    tw.Step();
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_FLOAT_EQ(info.length, 1.6f);

    animator->SetTrigger("scared_anim");
    tw.Step();
    // The info describes the moment it was asked for, so it is fetched again after the step.
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("scared"));
    EXPECT_TRUE(info.IsName("Base Layer.scared"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("scared"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // The step that enters a state leaves it at its very start; its time begins to run with the
    // next step.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.f);

    // idle_anim (set by the pig every frame) waits for one full pass of scared.
    animator->SetTrigger("idle_anim");
    // 0.4 s of a 0.5 s state is a normalized time of 0.8, so the pending idle trigger still has to
    // wait.
    tw.StepSeconds(0.4f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("scared"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 0.02f);
    // This makes 0.6 s in all, past the full pass of 0.5 s, and the waiting trigger is now taken.
    tw.StepSeconds(0.2f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // The trigger was used up by that transition: nothing sends the pig back to scared.
    tw.Step(5);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));

    animator->SetTrigger("damage_anim");
    tw.StepSeconds(0.1f);
    info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("damage"));
    EXPECT_FLOAT_EQ(info.length, 0.4f);
    // The squash moves the sprite's draw pose, never the body's transform.
    auto* sprite = tw->Find("Pig")->GetComponent<SpriteRenderer>();
    EXPECT_GT(sprite->drawScale.x, 1.01f);
    EXPECT_EQ(tw->Find("Pig")->transform()->localScale(), (Vector3{1.f, 1.f, 1.f}));
}

TEST(AnimatorTest, LeavingAStateReturnsItsSpritePoseToRest) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(OneAnimated("Pig", "pig")));
    auto* animator = tw->Find("Pig")->GetComponent<Animator>();
    auto* sprite = tw->Find("Pig")->GetComponent<SpriteRenderer>();
    animator->SetTrigger("scared_anim");
    tw.StepSeconds(0.1f);
    // Without a rotation to undo, the zero check below would pass and prove nothing, so this one
    // is an ASSERT.
    ASSERT_LT(sprite->drawRotation, -1.f);  // mid-shiver
    animator->SetTrigger("damage_anim");  // damage keys no rotation
    tw.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("damage"));
    // Exactly zero is expected in the very step that enters damage: the pose is reset on leaving
    // scared, not blended out.
    EXPECT_EQ(sprite->drawRotation, 0.f);
    tw.StepSeconds(0.1f);
    // Damage has had 0.1 s to squash the sprite. Switching the animator off must put the scale
    // back at once, with no further step.
    animator->SetEnabled(false);
    EXPECT_EQ(sprite->drawScale, (Vector2{1.f, 1.f}));
}

TEST(AnimatorTest, AnUnscaledAnimatorAdvancesWhileTimeIsStopped) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "Real", "components": [{"type": "Animator", "runtimeAnimatorController": "title",
                                         "updateMode": "UnscaledTime"}]},
        {"name": "Game", "components": [{"type": "Animator", "runtimeAnimatorController": "title"}]}]})"));
    // Time stops before the first step, so the game-time animator never leaves time zero. The
    // scale is static state shared by all worlds and has to be set back to 1 below.
    Time::SetTimeScale(0.f);
    tw.StepSeconds(1.f);
    auto* real = tw->Find("Real")->GetComponent<Animator>();
    auto* game = tw->Find("Game")->GetComponent<Animator>();
    EXPECT_TRUE(real->GetCurrentAnimatorStateInfo(0).IsName("idle"));  // the 0.8 s intro is over
    EXPECT_TRUE(game->GetCurrentAnimatorStateInfo(0).IsName("intro"));
    EXPECT_FLOAT_EQ(game->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);
    // Transform keys: the game-time title still sits at the intro's first key, the other has grown in.
    EXPECT_FLOAT_EQ(tw->Find("Game")->transform()->localScale().x, 0.f);
    EXPECT_NEAR(tw->Find("Real")->transform()->localScale().x, 1.f, 0.05f);
    Time::SetTimeScale(1.f);
    // With time running again, one second is more than the 0.8 s intro, so the title that was held
    // back also reaches idle.
    tw.StepSeconds(1.f);
    EXPECT_TRUE(game->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST(AnimatorTest, BoolsHoldAndPlaySwitchesAtOnce) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(OneAnimated("Tomato", "bird")));
    auto* animator = tw->Find("Tomato")->GetComponent<Animator>();
    // Unlike a trigger, a bool is not used up by the transition it causes; GetBool still reads
    // true after the switch to flying.
    animator->SetBool("isThrown", true);
    tw.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("flying"));
    EXPECT_TRUE(animator->GetBool("isThrown"));
    animator->SetBool("isDead", true);
    tw.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("dead"));
    tw.Step(3);  // "Any State" does not re-enter the state it is in
    // Re-entering dead on each step would put its time back to zero again and again, so a time
    // above zero shows that it was entered once.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.f);

    // Play needs no step: the state has changed by the next line. It does not clear any parameter,
    // though, so the next step lets isDead pull the animator away again.
    animator->Play("waiting");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("waiting"));
    tw.Step();  // isDead still holds
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("dead"));
}

TEST(AnimatorTest, SpriteFramesFollowTheFrameRateAndLeaveTheSpriteAloneBetweenFrames) {
    test::TempAssets assets;
    assets.Write("sprites/a.svg", R"(<svg width="10" height="10"/>)");
    assets.Write("sprites/b.svg", R"(<svg width="20" height="10"/>)");
    assets.Write("sprites/c.svg", R"(<svg width="30" height="10"/>)");
    assets.Write("animations/blink.json", R"({"layers": [{"states": [
        {"name": "blink", "frames": ["sprites/a.svg", "sprites/b.svg"], "frameRate": 4}]}]})");
    // The world reads its assets from the temporary folder, so the files above have to be written
    // before the scene that names them is loaded.
    test::TestWorld tw(assets.root());
    ASSERT_TRUE(tw.LoadText(R"({"objects": [{"name": "Eye", "components": [
        {"type": "SpriteRenderer"}, {"type": "Animator", "runtimeAnimatorController": "blink"}]}]})"));
    auto* sprite = tw->Find("Eye")->GetComponent<SpriteRenderer>();
    tw.Step();
    EXPECT_EQ(sprite->sprite.path, "sprites/a.svg");
    // Two frames at 4 frames per second last 2 / 4 = 0.5 s.
    EXPECT_FLOAT_EQ(tw->Find("Eye")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    // One frame lasts 1 / 4 = 0.25 s, so this is the moment the second sprite is due.
    tw.StepSeconds(0.25f);
    EXPECT_EQ(sprite->sprite.path, "sprites/b.svg");
    // Stands in for game code that swaps the sprite. The animator writes a sprite only when its
    // frame changes, so the swap outlives the next step and is replaced once the loop returns to
    // the first frame.
    sprite->sprite = Sprite::Load("sprites/c.svg");
    tw.Step();
    EXPECT_EQ(sprite->sprite.path, "sprites/c.svg");
    tw.StepSeconds(0.25f);  // the loop comes back to the first frame
    EXPECT_EQ(sprite->sprite.path, "sprites/a.svg");
}

TEST(AnimatorTest, UnknownNamesWarnOncePerAnimator) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(OneAnimated("Pig", "pig")));
    auto* animator = tw->Find("Pig")->GetComponent<Animator>();
    // Twenty rounds of the same mistakes would log twenty lines each if the warnings were not
    // remembered per animator.
    for (int i = 0; i < 20; ++i) {
        animator->SetTrigger("nope");
        // This parameter exists, but as a trigger. That earns a message of its own, different from
        // the one for an unknown name.
        animator->SetBool("idle_anim", true);
        animator->Play("flying");
        // A layer that does not exist gives an info with an empty name and zero length, so callers
        // can read it without a check of their own.
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(10);
        EXPECT_TRUE(info.name.empty());
        EXPECT_EQ(info.length, 0.f);
        tw.Step();
    }
    EXPECT_EQ(tw.log().Count("Animator on 'Pig': parameter 'nope' does not exist."), 1);
    EXPECT_EQ(tw.log().Count("Animator on 'Pig': parameter 'idle_anim' is a trigger, not a bool."), 1);
    EXPECT_EQ(tw.log().Count("Animator on 'Pig': state 'flying' could not be found."), 1);
    EXPECT_EQ(tw.log().Count("Animator on 'Pig': layer index 10 does not exist (the controller has 1)."), 1);
    // None of the rejected calls may have moved the animator out of its default state.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST(AnimatorTest, SwitchingOffAndOnStartsOver) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(OneAnimated("Pig", "pig")));
    auto* animator = tw->Find("Pig")->GetComponent<Animator>();
    animator->SetTrigger("scared_anim");
    // The step takes the scared trigger first, and idle_anim stays pending because it waits for a
    // full pass of scared. Switching off therefore has both a state and a waiting trigger to
    // forget.
    animator->SetTrigger("idle_anim");
    tw.Step();
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("scared"));
    animator->SetEnabled(false);
    animator->SetTrigger("damage_anim");
    tw.StepSeconds(1.f);
    animator->SetEnabled(true);
    // The default state is back as soon as the animator is switched on, before any step.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    tw.Step(3);  // the trigger set while it was off was forgotten with the rest
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

TEST(AnimatorControllerTest, ShippedControllersLoadWithTheNamesTheGameUses) {
    std::string root = VS_SOURCE_ASSETS;
    // Loads whatever lies in the folder, so a new controller file is checked without being added
    // to the table below.
    for (const auto& entry : std::filesystem::directory_iterator(root + "/animations")) {
        std::string error;
        EXPECT_TRUE(AnimatorController::Load(root, "animations/" + entry.path().filename().string(), error))
            << error;
    }
    struct Case {
        // A bare name, which PathFor turns into the path that Load expects.
        const char* file;
        std::vector<std::string> parameters;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"pig", {"idle_anim", "scared_anim", "damage_anim"}, {"idle", "scared", "damage"}},
        {"kafes", {"Destruction", "break", "hurt"}, {"idle", "hurt", "break"}},
        {"bird", {"isThrown", "isDead"}, {"waiting", "flying", "dead"}},
        {"bucket", {"isFalling"}, {"still", "falling"}},
        {"panel", {"open", "close"}, {"closed", "opening", "open", "closing"}},
        {"title", {"show"}, {"intro", "idle"}},
        {"tutorial",
         {},
         {"CheryTomato_Tutorial", "Tomato_Tutorial", "Cucumber_Tutorial", "Pepper_Tutorial",
          "Potato_Tutorial"}},
    };
    // Game code refers to these parameters and states by string, so a rename in a JSON file would
    // break it without a compile error. The table is where such a rename shows up.
    for (const Case& c : cases) {
        std::string error;
        auto controller = AnimatorController::Load(root, AnimatorController::PathFor(c.file), error);
        // A fatal check, because the loops below dereference the controller.
        ASSERT_TRUE(controller) << error;
        // The find functions return an index, so 0 or more means found.
        for (const std::string& p : c.parameters)
            EXPECT_GE(controller->FindParameter(p), 0) << c.file << " " << p;
        for (const std::string& s : c.states)
            EXPECT_GE(controller->layers[0].FindState(s), 0) << c.file << " " << s;
    }
    std::string error;
    auto kafes = AnimatorController::Load(root, "animations/kafes.json", error);
    EXPECT_FLOAT_EQ(kafes->layers[0].states[static_cast<size_t>(kafes->layers[0].FindState("break"))].length,
                    0.5f);
}

TEST(AnimatorControllerTest, RejectsMalformedControllersWithTheirPlace) {
    test::TempAssets assets;
    // The head stops inside the open "states" array. Each body below therefore starts with a state
    // object and has to close the array, the layer, the layer list and the root itself, which is
    // what its final brackets do.
    const std::string head =
        R"({"parameters": {"go": "trigger", "on": "bool"}, "layers": [{"name": "Base", "states": [)";
    struct Case {
        std::string body;
        std::string error;
    };
    // Each body holds one mistake, misspellings such as "lenght" included. The expected text is
    // only a part of the message, except in the first case, which also pins the file, layer and
    // state that lead up to it.
    const Case cases[] = {
        {R"({"name": "idle", "lenght": 1}]}]})",
         "animations/t.json: layer 'Base', state 'idle': unknown field 'lenght'"},
        {R"({"name": "idle"}], "transitions": [
             {"from": "idle", "to": "nowhere", "when": [{"trigger": "go"}]}]}]})",
         "no state 'nowhere' in this layer"},
        {R"({"name": "idle"}], "transitions": [
             {"from": "Any State", "to": "idle", "when": [{"trigger": "x"}]}]}]})",
         "condition on undeclared parameter 'x'"},
        {R"({"name": "idle"}], "transitions": [
             {"from": "Any State", "to": "idle", "when": [{"bool": "go"}]}]}]})",
         "parameter 'go' is not a bool"},
        {R"({"name": "idle"}], "transitions": [{"from": "idle", "to": "idle"}]}]})", "needs conditions"},
        {R"({"name": "idle", "tracks": [{"property": "scale", "keys": [[1, 1], [0.5, 2]]}]}]}]})", "ascend"},
        {R"({"name": "idle", "tracks": [{"property": "position", "keys": [[0, 1]]}]}]}]})",
         "a position key needs [x, y]"},
        {R"({"name": "idle", "frames": ["sprites/none.svg"]}]}]})", "sprite \"sprites/none.svg\" not found"},
        {R"({"name": "idle"}, {"name": "idle"}]}]})", "two states named 'idle'"},
        {R"({"name": "idle"}], "defaultState": "run"}]})", "defaultState \"run\" is not one of its states"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The bodies are valid JSON, as the parser would otherwise throw here; the mistakes are
        // left for the controller's own checks. The asset root is passed because frame sprites are
        // looked up on disk.
        auto controller = AnimatorController::Parse(nlohmann::json::parse(head + c.body), "animations/t.json",
                                                    assets.root(), error);
        EXPECT_FALSE(controller) << c.body;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.body << " gave: " << error;
    }
    std::string error;
    // The counterpart to the cases above: the same head with a plain state is accepted, so the
    // rejections come from the bodies. A state with no length, frames or tracks gets a length of
    // 1.
    auto good = AnimatorController::Parse(nlohmann::json::parse(head + R"({"name": "idle"}]}]})"),
                                          "animations/t.json", assets.root(), error);
    ASSERT_TRUE(good) << error;
    EXPECT_FLOAT_EQ(good->layers[0].states[0].length, 1.f);
}

TEST(AnimatorControllerTest, SceneFieldsNameControllersByNameOrPath) {
    test::TestWorld tw;
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Animator", "runtimeAnimatorController": "pig"}]},
        {"name": "B", "components": [
            {"type": "Animator", "runtimeAnimatorController": "animations/pig.json"}]}]})"));
    auto a = tw->Find("A")->GetComponent<Animator>()->runtimeAnimatorController;
    EXPECT_TRUE(a);
    // The bare name and the full path have to end up as the same controller value.
    EXPECT_EQ(a, tw->Find("B")->GetComponent<Animator>()->runtimeAnimatorController);

    std::string error;
    // The loader's message has to come through the scene's error text, with the field's name and
    // the path made from the bare name.
    EXPECT_FALSE(tw->scenes().LoadSceneFromText(
        "Bad",
        R"({"objects": [{"name": "C", "components": [
            {"type": "Animator", "runtimeAnimatorController": "nothere"}]}]})",
        &error));
    EXPECT_NE(
        error.find(
            "field 'runtimeAnimatorController': animation controller \"animations/nothere.json\" not found"),
        std::string::npos)
        << error;
}

}  // namespace
}  // namespace vs
