/*
 * Checks how scene and template JSON becomes objects and components, how mistakes in it are
 * worded, and what happens to objects and pictures when the scene changes. The component
 * Everything is the probe: scene text names its fields, the loader fills them through reflect, and
 * the tests read them back from objects found by name. Faulty data is expected to give console
 * lines while the rest of the scene still loads. The picture tests watch sprites through weak
 * pointers to see whether anything still owns them after a change.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Core/World.h"
#include "engine/Render/Sprite.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Resources/Resources.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/SceneBuilder.h"
#include "engine/Scene/SceneManager.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
enum class Mood { Happy, Sad };
// The parameter only selects the overload by its type. Scene data gives the value as one of these
// texts, so "Sad" is read as Mood::Sad and "Angry" is an error.
constexpr auto enumEntries(Mood) { return std::array{std::pair{"Happy", Mood::Happy}, std::pair{"Sad", Mood::Sad}}; }

// A record used as a list element. An error inside it is reported with its index, as in
// steps[0].targt.
struct Step {
    std::string target;
    int count = 0;
    static void reflect(Fields<Step>& f) { f.field("target", &Step::target).field("count", &Step::count); }
};

// A component with one field of each kind that scene data can hold.
struct Everything : Component {
    // The number, speed, flag and mood start at values other than those the first test loads, so a
    // field the loader skipped would be noticed.
    int number = 0;
    float speed = 0;
    bool flag = false;
    std::string text;
    Vector2 where2;
    Vector3 where3;
    Color tint;
    Mood mood = Mood::Happy;
    std::vector<int> list;
    std::vector<Step> steps;
    // In scene data both references are written as the path of an object. This one ends at the
    // object itself, peer at the Everything component on it.
    Ref<GameObject> target;
    Ref<Everything> peer;
    // The texts are the keys allowed under "fields" in scene data; a key that is not listed here
    // is reported as an unknown field. A new member must be added here to be loaded.
    static void reflect(Fields<Everything>& f) {
        f.field("number", &Everything::number)
            .field("speed", &Everything::speed)
            .field("flag", &Everything::flag)
            .field("text", &Everything::text)
            .field("where2", &Everything::where2)
            .field("where3", &Everything::where3)
            .field("tint", &Everything::tint)
            .field("mood", &Everything::mood)
            .field("list", &Everything::list)
            .field("steps", &Everything::steps)
            .field("target", &Everything::target)
            .field("peer", &Everything::peer);
    }
};
REGISTER_COMPONENT(Everything);

struct Derived : Everything {
    int extra = 0;
    // The base call brings in the inherited fields, so a Derived record accepts "number" as well
    // as "extra".
    static void reflect(Fields<Derived>& f) { f.base<Everything>().field("extra", &Derived::extra); }
};
REGISTER_COMPONENT(Derived);
}  // namespace

TEST(SceneLoading, EveryKindOfFieldIsReadIncludingForwardReferences) {
    TestWorld t;
    // A refers to B and B/Inner, which come later in the text, so the references can only be
    // resolved once those objects exist. The path goes by name from a root object to its child,
    // and Inner is found although it is inactive.
    t.loadSceneText(R"({"objects": [
      {"name": "A", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
       "components": [{"type": "Everything", "fields": {
         "number": 7, "speed": 2.5, "flag": true, "text": "ăâîșț", "where2": [1, 2], "where3": [1, 2, 3],
         "tint": "#FF000080", "mood": "Sad", "list": [1, 2, 3], "steps": [{"target": "c1part1", "count": 2}],
         "target": "B/Inner", "peer": "B"}}]},
      {"name": "B", "components": [{"type": "Derived", "fields": {"number": 1, "extra": 9}}],
       "children": [{"name": "Inner", "active": false}]}
    ]})");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    auto* e = t.find("A")->getComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->number, 7);
    EXPECT_FLOAT_EQ(e->speed, 2.5f);
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->text, "ăâîșț");
    EXPECT_EQ(e->where2, Vector2(1, 2));
    EXPECT_EQ(e->where3, Vector3(1, 2, 3));
    // The last two digits of the colour are the alpha: hexadecimal 80 is 128, so 128/255, about
    // 0.502.
    EXPECT_NEAR(e->tint.a, 128 / 255.0, 1e-6);
    EXPECT_EQ(e->mood, Mood::Sad);
    EXPECT_EQ(e->list, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(e->steps.size(), 1u);
    EXPECT_EQ(e->steps[0].target, "c1part1");
    EXPECT_EQ(e->target->name(), "Inner");
    // B carries a Derived and no plain Everything, so this also shows that a reference to a base
    // class accepts a derived component.
    ASSERT_TRUE(e->peer);
    EXPECT_EQ(e->peer->number, 1);
    EXPECT_EQ(dynamic_cast<Derived*>(e->peer.get())->extra, 9) << "base fields and own fields";
    Transform& a = t.find("A")->transform();
    EXPECT_EQ(a.localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a.localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(a.localScale(), Vector3(2, 2, 1));
}

struct BadData {
    const char* what;
    const char* scene;
    const char* expectedError;
};

void PrintTo(const BadData& d, std::ostream* os) { *os << d.what; }

class SceneDataErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(SceneDataErrors, GiveOneLineNamingFileObjectAndFieldAndTheRestLoads) {
    TestWorld t;
    // The faulty object becomes a child of Root, so an error has to give the path Root/Kid. Fine
    // comes after it and shows that loading went on past the fault.
    std::string scene = std::string(R"({"objects": [{"name": "Root", "children": [)") + GetParam().scene +
                        R"(]}, {"name": "Fine", "components": [{"type": "Everything", "fields": {"number": 3}}]}]})";
    t.loadSceneText(scene, "scenes/Broken.json");
    auto errors = t.console.texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u) << GetParam().what;
    EXPECT_NE(errors[0].find(GetParam().expectedError), std::string::npos) << errors[0];
    EXPECT_EQ(t.find("Fine")->getComponent<Everything>()->number, 3);
    // Runs a few frames so that trouble left behind by the half-filled object would show.
    t.step(3);
}

// The expected text is only a part of the line, so some cases leave out the file name. An object
// whose name is not a text appears in the path as GameObject.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataErrors,
    ::testing::Values(
        BadData{"misspelled component type", R"({"name": "Kid", "components": [{"type": "Everythng"}]})",
                "scenes/Broken.json: object 'Root/Kid': unknown component type 'Everythng'"},
        BadData{"misspelled field", R"({"name": "Kid", "components": [{"type": "Everything", "fields": {"nuber": 1}}]})",
                "scenes/Broken.json: object 'Root/Kid': component 'Everything' field 'nuber': unknown field"},
        BadData{"wrong value type", R"({"name": "Kid", "components": [{"type": "Everything", "fields": {"number": "x"}}]})",
                "object 'Root/Kid': component 'Everything' field 'number': expected a number"},
        BadData{"unresolved reference", R"({"name": "Kid", "components": [{"type": "Everything", "fields": {"target": "Nowhere"}}]})",
                "field 'target': no object 'Nowhere'"},
        BadData{"unknown enum value", R"({"name": "Kid", "components": [{"type": "Everything", "fields": {"mood": "Angry"}}]})",
                "field 'mood': unknown value 'Angry'"},
        BadData{"bad nested field", R"({"name": "Kid", "components": [{"type": "Everything", "fields": {"steps": [{"targt": "x"}]}}]})",
                "field 'steps[0].targt': unknown field"},
        BadData{"unknown object key", R"({"name": "Kid", "positon": [1, 2]})", "object 'Root/Kid': unknown key 'positon'"},
        BadData{"a name that is a number", R"({"name": 5, "children": [{"name": "Inner"}]})",
                "scenes/Broken.json: object 'Root/GameObject': \"name\" must be a text"},
        BadData{"a name that is a record", R"({"name": {"ro": "Copil"}})", "object 'Root/GameObject': \"name\" must be a text"}),
    NameFrom<&BadData::what>());

TEST(SceneLoading, MalformedSceneFilesAreReportedAndNeverCrash) {
    TestWorld t(OSK_TEST_DIR "/engine/Scene/content");
    t.loadScene("Malformed");
    EXPECT_EQ(t.console.count(LogType::Error, "scenes/Malformed.json"), 2) << "the parse error and the empty start";
    EXPECT_EQ(t.world.activeScene().name(), "Malformed");
    // A scene without a file gives one line and leaves the current scene active, whereas the
    // malformed one above did become active, with nothing in it.
    t.loadScene("NoSuchScene");
    EXPECT_EQ(t.console.count(LogType::Error, "NoSuchScene"), 1);
    EXPECT_EQ(t.world.activeScene().name(), "Malformed");
    t.step(2);
}

TEST(SceneLoading, AnAsynchronousLoadReadsThenActivatesAndReportsProgress) {
    TestWorld t;
    t.world.createObject("Old");
    auto op = t.world.scenes().loadSceneAsync("Sample");
    EXPECT_FALSE(op->isDone());
    int completions = 0;
    op->completed.add([&](AsyncOperation&) { ++completions; });
    // The first frame only reads: progress stops at 0.9 and the old objects are still there. The
    // second frame swaps the scenes and runs the completion handlers.
    t.step();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_NE(t.find("Old"), nullptr);
    t.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.find("Old"), nullptr);
    EXPECT_EQ(t.world.scenes().getActiveScene().name(), "Sample");
}

TEST(SceneLoading, ASynchronousLoadInsideAFrameHappensWhenTheFrameEnds) {
    TestWorld t;
    struct Loader : Component {
        // An immediate change would destroy this component while its own update is running.
        // Because the change waits for the end of the frame, disabling it afterwards still works
        // on a live object, and keeps it from asking again.
        void update() override { world().scenes().loadScene("Sample"); setEnabled(false); }
    };
    t.world.createObject("L").addComponent<Loader>();
    t.step();
    EXPECT_EQ(t.world.activeScene().name(), "Sample");
}

TEST(Templates, ACopyKeepsFieldsAndPointsIntoItselfButStillReachesOutside) {
    TestWorld t;
    // Card refers to its own child and Face refers to an object outside Card. These are the two
    // kinds of reference a copy has to treat differently.
    t.loadSceneText(R"({"objects": [
      {"name": "Outside"},
      {"name": "Card", "components": [{"type": "Everything", "fields": {"number": 4, "target": "Card/Face", "peer": "Card/Face"}}],
       "children": [{"name": "Face", "components": [{"type": "Everything", "fields": {"target": "Outside", "text": "x"}}]}]}
    ]})");
    GameObject& original = *t.find("Card");
    GameObject& copy = t.world.instantiate(original);
    auto* e = copy.getComponent<Everything>();
    EXPECT_EQ(copy.name(), "Card(Clone)");
    EXPECT_EQ(e->number, 4);
    // The child is reached through the copy, because the path Card/Face would lead to the
    // original's child.
    EXPECT_EQ(e->target.get(), &copy.transform().getChild(0)->gameObject()) << "remapped to the copy's own child";
    EXPECT_EQ(e->peer.get(), copy.transform().getChild(0)->gameObject().getComponent<Everything>());
    auto* face = copy.transform().getChild(0)->gameObject().getComponent<Everything>();
    EXPECT_EQ(face->target.get(), t.find("Outside")) << "outside references stay";
    EXPECT_EQ(face->text, "x");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
}

TEST(Templates, ATemplateFilePlacedInASceneBuildsWithItsOverrides) {
    TestWorld t(OSK_TEST_DIR "/engine/Scene/content");
    // The second placement gives no position and differs only in its name. Both have to get a Face
    // of their own, which the last check compares through their targets.
    t.loadSceneText(R"({"objects": [{"template": "Card", "name": "Card1", "position": [3, 0, 0]},
                                    {"template": "Card", "name": "Card2"}]})");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    GameObject* c1 = t.find("Card1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->transform().localPosition().x, 3);
    auto* e = c1->getComponent<Everything>();
    EXPECT_EQ(e->target.get(), &c1->transform().find("Face")->gameObject());
    EXPECT_NE(t.find("Card2")->getComponent<Everything>()->target.get(), e->target.get());
}


TEST(Templates, APlacementWhoseNameIsNotATextKeepsTheTemplatesNameWithOneLine) {
    TestWorld t(OSK_TEST_DIR "/engine/Scene/content");
    t.loadSceneText(R"({"objects": [{"template": "Card", "name": 5}, {"name": "Fine"}]})", "scenes/Broken.json");
    auto errors = t.console.texts(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The number 5 is refused as a name, so the object keeps the name from its template, Card, and
    // the error line uses that name too.
    EXPECT_EQ(errors[0], "scenes/Broken.json: object 'Card': \"name\" must be a text");
    EXPECT_NE(t.find("Card"), nullptr);
    EXPECT_NE(t.find("Fine"), nullptr);
}

TEST(Templates, ATemplateWhoseOwnNameIsNotATextStillBuilds) {
    TestWorld t;
    nlohmann::json tpl = nlohmann::json::parse(R"({"name": [1], "children": [{"name": "Face"}]})");
    // The data comes from the parsed text, not from a file; the path given here is what the error
    // line names.
    GameObject* go = SceneBuilder::buildObject(t.world, tpl, "templates/Odd.json", nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name(), "GameObject");
    EXPECT_EQ(t.console.count(LogType::Error, "templates/Odd.json: object 'GameObject': \"name\" must be a text"), 1);
}

namespace {
// Gives an owning pointer, so a caller that wants to watch a picture without keeping it alive must
// store the result in a weak pointer. A missing object or one without a SpriteRenderer gives null.
std::shared_ptr<Sprite> pictureOf(TestWorld& t, const std::string& object) {
    auto* shown = t.find(object);
    return shown && shown->getComponent<SpriteRenderer>() ? shown->getComponent<SpriteRenderer>()->sprite : nullptr;
}

// An object kept across scene changes that shows Pictures/kept.svg.
GameObject& lastingPicture(TestWorld& t) {
    GameObject& lasting = t.world.createObject("Lasting");
    // The renderer takes the pointer directly, so the calling test holds no pointer of its own
    // that could keep the picture alive.
    lasting.addComponent<SpriteRenderer>().sprite = Sprite::load("Pictures/kept.svg");
    t.world.dontDestroyOnLoad(lasting);
    return lasting;
}
}  // namespace

TEST(SceneLoading, AChangeOfSceneLetsGoOfThePicturesOnlyTheOldSceneUsed) {
    TestWorld t(OSK_TEST_DIR "/engine/Scene/content");
    t.loadScene("PicturesA");
    // These must be weak pointers. The owning pointers that pictureOf returns are gone when the
    // statement ends, and keeping one would hold the old picture in memory and spoil the check
    // after the change.
    std::weak_ptr<Sprite> onlyA = pictureOf(t, "A"), inBoth = pictureOf(t, "Both");
    ASSERT_FALSE(onlyA.expired());
    ASSERT_FALSE(inBoth.expired());

    t.loadScene("PicturesB");
    EXPECT_EQ(t.console.count(LogType::Error), 0);
    EXPECT_TRUE(onlyA.expired()) << "no one holds the old scene's own picture any more";
    // Had the picture been dropped and loaded anew, lock() would give null and the two would
    // differ.
    EXPECT_EQ(pictureOf(t, "Both"), inBoth.lock()) << "a picture of both scenes is the same one, kept";
    std::shared_ptr<Sprite> onlyB = pictureOf(t, "B");
    ASSERT_TRUE(onlyB);
    EXPECT_EQ(Sprite::load("Pictures/b.svg"), onlyB) << "the new scene's picture stays loaded and shared";
    Resources::unloadAll();
}

TEST(SceneLoading, PicturesHeldBeyondTheSceneSurviveItsChange) {
    TestWorld t(OSK_TEST_DIR "/engine/Scene/content");
    t.loadScene("PicturesA");
    lastingPicture(t);
    // An owning pointer on purpose: a local variable counts as a holder just as a renderer does.
    std::shared_ptr<Sprite> heldByCode = pictureOf(t, "A");
    std::weak_ptr<Sprite> kept = pictureOf(t, "Lasting");

    t.loadScene("PicturesB");
    // Loading a path whose picture is still held has to return that same Sprite and not a second
    // one, so comparing pointers is enough here.
    EXPECT_EQ(Sprite::load("Pictures/kept.svg"), kept.lock()) << "a lasting object's picture";
    EXPECT_EQ(Sprite::load("Pictures/a.svg"), heldByCode) << "a picture that code still holds";
    Resources::unloadAll();
}

// A loading screen outlives the change of scene and goes once the new scene is up.
TEST(SceneLoading, APictureOnlyALastingObjectUsedGoesWhenThatObjectGoesAfterTheChange) {
    TestWorld t(OSK_TEST_DIR "/engine/Scene/content");
    t.loadScene("PicturesA");
    GameObject& lasting = lastingPicture(t);
    std::weak_ptr<Sprite> kept = pictureOf(t, "Lasting");
    t.loadScene("PicturesB");
    // Taken after the change, so it watches a picture of the new scene and shows that the release
    // below does not take too much.
    std::weak_ptr<Sprite> onlyB = pictureOf(t, "B");

    // No change of scene follows, so the release has to come from the object's own end. The frame
    // after it gives the removal time to happen before the check.
    t.world.destroy(lasting);
    t.step();
    EXPECT_TRUE(kept.expired()) << "nothing holds the lasting object's picture any more";
    EXPECT_FALSE(onlyB.expired()) << "the scene's own picture stays";
    Resources::unloadAll();
}
