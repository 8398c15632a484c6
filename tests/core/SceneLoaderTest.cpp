/*
 * Loads scene text into a test world and checks both what is built and how bad input is refused.
 * Good scenes are read back through the probe component's fields. Bad ones go through one shared
 * check, which compares the start of the message and makes sure that no object is left over. The
 * last test runs the real program twice as a separate process and compares its output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "tests/core/CoreTestTypes.h"
#include "tests/support/TestWorld.h"

namespace vs::test {
namespace {

// One refused file: a label for failure output, the scene text, and the text its error must start
// with.
struct BadCase {
    std::string what;
    std::string json;
    std::string message;
};

// Every test gets its own world with the probe type and a small template ready, so templates added
// by one test are not seen by another.
class SceneLoaderTest : public ::testing::Test {
protected:
    // Each case is refused with a message that starts with the expected one, and leaves nothing built.
    template <class Table>
    void CheckRefused(const Table& cases);
    // The type must be registered before any text that names it is loaded. The template is given
    // as text, so these tests need no template file.
    SceneLoaderTest() {
        RegisterCoreTestTypes();
        tw->templates().AddFromText("Crate", R"({"name": "Crate", "tag": "Brick",
            "components": [{"type": "Probe", "count": 1}], "children": [{"name": "Lid"}]})");
    }
    // Expects the load to fail and hands back the reason. The file name passed here is what the
    // expected messages begin with.
    std::string LoadError(const std::string& json) {
        std::string error;
        EXPECT_FALSE(tw->scenes().LoadSceneFromText("bad.json", json, &error));
        return error;
    }
    TestWorld tw;
};

// Object A refers to "#b" before b appears in the text, so references can only be resolved once
// all the objects are known. "#b/Kid" goes on to a child by name, and "@Crate" names a template
// and not an object.
TEST_F(SceneLoaderTest, FieldsOfEveryKindAndForwardReferencesAreRead) {
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"id": "a", "name": "A", "components": [{"type": "Probe", "count": 4, "speed": 2.5, "flag": true,
          "label": "hi", "offset": [1, 2], "tint": "#ff000080", "other": "#b", "peer": "#b/Kid",
          "spawn": "@Crate", "numbers": [1, 2, 3]}]},
        {"id": "b", "name": "B", "children": [{"name": "Kid", "components": [{"type": "Probe"}]}]}]})"));
    auto* p = tw->Find("A")->GetComponent<Probe>();
    EXPECT_EQ(p->count, 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, (Vector2{1, 2}));
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
    EXPECT_NEAR(p->tint.a, 128.f / 255.f, 1e-6f);
    EXPECT_EQ(p->other.get(), tw->Find("B"));
    EXPECT_EQ(p->peer->gameObject()->name, "Kid");
    EXPECT_EQ(p->spawn.name, "Crate");
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneLoaderTest, TemplatesArePlacedWithOverridesAndNestedChildren) {
    // Big changes its own probe, reaches into the template's Lid by name, and adds another Crate
    // as a child. The override also points to an object that comes later in the file.
    ASSERT_TRUE(tw.LoadText(R"({"objects": [
        {"template": "@Crate", "name": "Big", "position": [3, 4], "components": [{"type": "Probe", "count": 9}],
         "overrides": {"Lid": {"tag": "Pig", "components": [{"type": "Probe", "other": "#far"}]}},
         "children": [{"template": "@Crate", "name": "Inner"}]}, {"id": "far", "name": "Far"}]})"));
    GameObject* big = tw->Find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag, "Brick");
    EXPECT_EQ(big->GetComponents<Probe>().size(), 1u);  // edited, not added
    EXPECT_EQ(big->GetComponent<Probe>()->count, 9);
    GameObject* lid = big->transform()->Find("Lid")->gameObject();
    EXPECT_EQ(lid->tag, "Pig");
    EXPECT_EQ(lid->GetComponent<Probe>()->other.get(), tw->Find("Far"));
    GameObject* inner = big->transform()->Find("Inner")->gameObject();
    // Still the template's own value, so the 9 given to Big changed only that placement and not
    // the template.
    EXPECT_EQ(inner->GetComponent<Probe>()->count, 1);
    // Inner has no position of its own, so it sits at its parent's place.
    EXPECT_EQ(inner->transform()->position(), (Vector3{3, 4, 0}));
}

TEST_F(SceneLoaderTest, EveryKindOfBadFileGivesOneClearMessageAndBuildsNothing) {
    // Each case has a single fault, so the message shows exactly how the loader describes the
    // spot: object, id if there is one, component, field. In the last case column 16 is the brace
    // after the stray comma.
    const std::array<BadCase, 10> cases{{
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "bad.json: object 'A', component 'Nope': unknown type"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cont": 1}]}]})",
         "bad.json: object 'A', component 'Probe', field 'cont': unknown field"},
        {"unknown object field", R"({"objects": [{"name": "A", "posit1on": [0, 0]}]})",
         "bad.json: object 'A', field 'posit1on': unknown field"},
        {"wrong value type", R"({"objects": [{"id": "x", "name": "A", "components": [{"type": "Probe", "count": "3"}]}]})",
         "bad.json: object 'A' (#x), component 'Probe', field 'count': expected an integer, got \"3\""},
        {"dangling id", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "#ghost"}]}]})",
         "bad.json: object 'A', component 'Probe', field 'other': dangling reference \"#ghost\": no object with that id in this file"},
        {"dangling template field", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "spawn": "@Ghost"}]}]})",
         "bad.json: object 'A', component 'Probe', field 'spawn': dangling template \"@Ghost\""},
        {"dangling template placement", R"({"objects": [{"name": "A", "template": "@Ghost"}]})",
         "bad.json: object 'A', field 'template': dangling template \"@Ghost\""},
        {"duplicate id", R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})",
         "bad.json: object 'B' (#x), field 'id': duplicate id \"x\""},
        {"override of a missing child", R"({"objects": [{"name": "A", "template": "@Crate", "overrides": {"Nope": {}}}]})",
         "bad.json: object 'A', field 'overrides': no child \"Nope\" to override"},
        {"malformed JSON", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
         "bad.json: malformed JSON: parse error at line 2, column 16"},
    }};
    CheckRefused(cases);
}

// What used to abort the game or pass --validate and then abort inside Box2D.
TEST_F(SceneLoaderTest, NumbersAndShapesBeyondWhatTheGameAcceptsAreRefusedWithTheirField) {
    // Wraps component text in a minimal scene, so a case shows only the fields it is about.
    auto body = [](const std::string& fields) {
        return R"({"objects": [{"name": "A", "components": [)" + fields + "]}]}";
    };
    // 100 levels stay under the parser's limit of 128, so this value reaches the field check and
    // tests how it is shortened in the message. The case with 200 levels is stopped while parsing.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Several cases sit just past a type's range: 4294967296 would become 0 if cut to 32 bits, and
    // 18446744073709551615 would become -1. A mass of 1e308 does not fit a float, while 1e30 does
    // and so must be caught by the mass limit. The text with a NUL byte is given an explicit
    // length of 15, because it would otherwise end at its first character.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"objects": [{"name": "A", "rotation": 1e400}]})",
         "bad.json: malformed JSON: number overflow parsing '1e400' at line 1, column 45"},
        {R"({"objects": [{"name": "A", "name": "B"}]})", "bad.json: malformed JSON: duplicate key \"name\" at /objects/0/name"},
        {std::string(R"({"objects": []})") + std::string("\0{\"objects\": 5}", 15),
         "bad.json: malformed JSON: a NUL byte at line 1, column 16"},
        {std::string(200, '[') + std::string(200, ']'), "bad.json: malformed JSON: nested deeper than 128 levels at /"},
        {R"({"objects": [{"name": "A", "position": [1e39, 0]}]})",
         "bad.json: object 'A', field 'position': number out of range 1e+39"},
        {body(R"({"type": "Probe", "count": )" + deep + "}"),
         "bad.json: object 'A', component 'Probe', field 'count': expected an integer, got [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[..."},
        {body(R"({"type": "Probe", "count": 4294967296})"),
         "bad.json: object 'A', component 'Probe', field 'count': expected an integer, got 4294967296"},
        {body(R"({"type": "Probe", "count": 18446744073709551615})"),
         "bad.json: object 'A', component 'Probe', field 'count': expected an integer, got 18446744073709551615"},
        {body(R"({"type": "Rigidbody2D", "angularDrag": -1})"),
         "bad.json: object 'A', component 'Rigidbody2D', field 'angularDrag': a drag must be at least 0 and at most 1e+06, got -1"},
        {body(R"({"type": "Rigidbody2D", "mass": 1e308})"),
         "bad.json: object 'A', component 'Rigidbody2D', field 'mass': number out of range 1e+308"},
        {body(R"({"type": "Rigidbody2D", "mass": 1e30})"),
         "bad.json: object 'A', component 'Rigidbody2D', field 'mass': a mass must be above 0 and at most 1e+06, got 1e+30"},
        {body(R"({"type": "Rigidbody2D", "velocity": [1e20, 0]})"),
         "bad.json: object 'A', component 'Rigidbody2D', field 'velocity': a velocity must lie between -10000 and 10000 m/s"},
        {body(R"({"type": "CircleCollider2D", "radius": 1e30})"),
         "bad.json: object 'A', component 'CircleCollider2D', field 'radius': a radius must be above 0 and at most 10000, got 1e+30"},
        {body(R"({"type": "BoxCollider2D", "size": [1, -2]})"),
         "bad.json: object 'A', component 'BoxCollider2D', field 'size': a height must be above 0 and at most 10000"},
        {body(R"({"type": "BoxCollider2D", "sharedMaterial": {"friction": -0.5}})"),
         "bad.json: object 'A', component 'BoxCollider2D', field 'sharedMaterial': friction must lie between 0 and 100"},
        {body(R"({"type": "CircleCollider2D", "offset": [0, 3e38]})"),
         "bad.json: object 'A', component 'CircleCollider2D', field 'offset': an offset must lie between -10000 and 10000 m"},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "bad.json: object 'A', field 'layer': unknown layer 4294967296"},
        // A name megabytes long is quoted by its first characters only.
        {R"({"objects": [{"name": ")" + std::string(1 << 20, 'n') + R"(", "colour": 1}]})",
         "bad.json: object 'nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn...', field 'colour': unknown field"},
    };
    std::vector<BadCase> table;
    // The expected message doubles as the label, since these cases have no separate description.
    for (const auto& [json, message] : cases) table.push_back({message, json, message});
    CheckRefused(table);
}

// Templates that place each other multiply; the build stops instead of making billions of objects.
TEST_F(SceneLoaderTest, ATemplateThatMultipliesItselfStopsAtTheObjectCap) {
    // Eight levels of four children each: 4^8 = 65536 objects from eight short files.
    for (int level = 1; level <= 8; ++level) {
        // Each template names the next one before it has been added, which works because the name
        // is looked up when the template is placed. The eighth level ends the chain with plain
        // empty children.
        std::string child = level < 8 ? R"({"template": "@Level)" + std::to_string(level + 1) + R"("})" : "{}";
        tw->templates().AddFromText("Level" + std::to_string(level), R"({"name": "L", "children": [)" + child + "," +
                                                                          child + "," + child + "," + child + "]}");
    }
    // Built in full this would be 1 + 4 + 16 and so on up to 65536, 87381 objects in all, far over
    // the cap.
    std::string error = LoadError(R"({"objects": [{"name": "A", "template": "@Level1"}]})");
    EXPECT_NE(error.find("more than 20000 objects in one build"), std::string::npos) << error.substr(0, 300);
}

// A scene name past the file system's name limit is a plain "no such scene", not an exception.
TEST_F(SceneLoaderTest, OverlongSceneNamesAreRefusedWithoutThrowing) {
    // 256 is one more than the 255 characters common file systems allow for a name, and 5000 also
    // goes past the usual limit for a whole path.
    for (size_t length : {256u, 5000u}) {
        std::string error;
        EXPECT_FALSE(tw->scenes().LoadSceneNow(std::string(length, 's'), &error));
        // The bound is shorter than either name, so the message cannot be quoting it in full.
        EXPECT_LT(error.size(), 200u) << error;
        EXPECT_FALSE(tw->templates().Exists(std::string(length, 't')));
    }
}

// A template, so it accepts both the fixed array and the vector built above. The world is shared
// by all cases of a table, which is why leftovers from one would show up in the counts of the
// next.
template <class Table>
void SceneLoaderTest::CheckRefused(const Table& cases) {
    size_t before = tw->objects().size();
    // The registry's count is taken as well as the world's, so an object that was created but
    // never added to the world is noticed too.
    size_t liveBefore = ObjectRegistry::LiveCount();
    for (const auto& c : cases) {
        std::string error = LoadError(c.json);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test; text may follow the expected part.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.what << ": " << error.substr(0, 400);
        // Keeps messages short whatever the input, even for the case with a name of a megabyte.
        EXPECT_LT(error.size(), 400u) << c.what;
        EXPECT_EQ(tw->objects().size(), before) << c.what;
        EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore) << c.what << ": something half-built was left";
    }
}

TEST_F(SceneLoaderTest, ListenersAreCheckedWhenTheFileLoads) {
    // A fraction in a list of whole numbers is refused and not cut to 2, and the message names the
    // field although the fault is inside the list.
    std::string error = LoadError(R"({"objects": [{"id": "t", "name": "T", "components": [{"type": "Probe",
        "numbers": [1, 2.5]}]}]})");
    EXPECT_NE(error.find("field 'numbers': expected an integer, got 2.5"), std::string::npos) << error;
}

TEST(HeadlessRunTest, SameSeedGivesIdenticalLogsAndABadSceneExitsNonZero) {
    // Runs the program through the shell with error output merged into normal output, so both can
    // be searched. The code is what pclose reports: 0 for a normal exit with 0, and -1 if the
    // process could not be started.
    auto run = [](const std::string& args, int& code) {
        std::string cmd = std::string(VS_TEST_BINARY_DIR) + "/veggie-sling --headless " + args + " 2>&1";
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        // A line longer than the buffer simply arrives in several pieces, which are joined in out.
        char buf[4096];
        while (p && fgets(buf, sizeof buf, p)) out += buf;
        code = p ? pclose(p) : -1;
        return out;
    };
    // A real level with a throw: physics, contacts, score lines and randomness all reach the log.
    std::string timeline = ::testing::TempDir() + "/headless-throw.json";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the first run reads it. After a tap at the middle of a 1280 by 720 screen, the drag
    // goes from (-5, -1.82) to (-6.45, -2.2), a pull of about 1.5 units.
    std::ofstream(timeline) << R"([{"frame": 5, "kind": "press", "x": 640, "y": 360},
        {"frame": 6, "kind": "release", "x": 640, "y": 360}, {"frame": 60, "kind": "press", "wx": -5, "wy": -1.82},
        {"frame": 70, "kind": "move", "wx": -6.45, "wy": -2.2}, {"frame": 80, "kind": "release", "wx": -6.45, "wy": -2.2}])";
    int c1 = -1, c2 = -1, c3 = -1;
    // The scene name is quoted because the shell would otherwise split it at the space.
    std::string args = "--scene \"Level 1\" --frames 600 --seed 5 --input " + timeline;
    std::string a = run(args, c1);
    std::string b = run(args, c2);
    EXPECT_EQ(c1, 0) << a;
    // Proves that the throw really happened. Two runs in which nothing moved would also have equal
    // logs, and the comparison below would mean little.
    EXPECT_NE(a.find("Yeni kuş fırlatıldı: Tomato 1"), std::string::npos) << a;
    // Compares the complete output, so anything that differs between runs, such as a clock time or
    // a memory address in a log line, would fail here.
    EXPECT_EQ(a, b);
    std::string bad = run("--scene DoesNotExist --frames 10", c3);
    EXPECT_NE(c3, 0);
    EXPECT_NE(bad.find("Scene 'DoesNotExist' couldn't be loaded"), std::string::npos) << bad;
}

}  // namespace
}  // namespace vs::test
