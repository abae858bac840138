/*
 * Runs the race mode in a small scene to check where the finish line and background pieces go, how
 * the clock and slider follow the race, and that a race ends once. The fixture wires a manager to
 * its own map, progress data and UI objects; a frame then lets it lay out the track, StartRace
 * starts the clock, and EndRace stores the time and sends the crossing event. Further tests drive
 * the contact components with real particles and colliders, since these are what call EndRace
 * through a listener.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "modes/CollObj_Collider.h"
#include "modes/CollObj_ParticleColl.h"
#include "modes/CollObj_ParticleTrigger.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Race.h"
#include "modes/RaceGameModeManager.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"
#include "vaping/CameraScript.h"

using pw::GameObject;

namespace {

class RaceGameModeManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The sent events are static and outlive a test, so they are cleared here; otherwise
        // Crossings would count those of an earlier test.
        pw::UIEventBus::ClearSent();
        map = std::make_shared<Data_Map_Race>();
        map->key = "race_test";
        maps = std::make_shared<Data_MapDataManager>();
        maps->SetSelectedMap(map);
        progress = std::make_shared<Data_MapProgressInfo>();
    }

    // Builds the scene for one distance and must be called before the object pointers below are
    // used. The references are set in the callback, so they are in place before the first frame.
    // The line starts at x 3 and z 7, values the layout has to replace, while its height of 1.5
    // has to survive.
    RaceGameModeManager& Race(int distance) {
        map->distance = distance;
        line = &GameObject::Create("FinishLine");
        line->transform().localPosition = {3, 1.5f, 7};
        piece = &GameObject::Create("Template_Background");
        piece->transform().localPosition = {0, -2, 0};
        piece->SetActive(false);
        row = &GameObject::Create("Backgrounds");
        GameObject& host = GameObject::Create("Race");
        text = &GameObject::Create("Text_Time").AddComponent<pw::Text>();
        slider = &GameObject::Create("Slider_Distance").AddComponent<pw::Slider>();
        camera = &GameObject::Create("Camera").AddComponent<CameraScript>();
        return host.AddComponent<RaceGameModeManager>([&](RaceGameModeManager& r) {
            r.Data_mapManager = maps;
            r.mapProgressData = progress;
            r.FinishLine = pw::Ref<GameObject>(line);
            r.Template_Background = pw::Ref<GameObject>(piece);
            r.parent_background = pw::Ref<GameObject>(row);
            r.timeTxt = pw::Ref<pw::Text>(text);
            r.slider_Distance = pw::Ref<pw::Slider>(slider);
            r.camScript = pw::Ref<CameraScript>(camera);
        });
    }

    // Counts the crossing events among those sent since the last clear, so a repeated end of the
    // race shows up as 2.
    int Crossings() const {
        const auto& sent = pw::UIEventBus::Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), "CrossedFinishLine"));
    }

    std::shared_ptr<Data_Map_Race> map;
    std::shared_ptr<Data_MapDataManager> maps;
    std::shared_ptr<Data_MapProgressInfo> progress;
    GameObject* line = nullptr;
    GameObject* piece = nullptr;
    GameObject* row = nullptr;
    pw::Text* text = nullptr;
    pw::Slider* slider = nullptr;
    CameraScript* camera = nullptr;
};

} // namespace

TEST_F(RaceGameModeManagerTest, TheLineStandsAtTheDistanceAndTheRowReachesOnePieceBeyondIt) {
    struct Case {
        int distance;
        std::vector<float> pieces;
    };
    // Pieces stand 24.95 apart, starting one step from the origin. The expected counts fit the
    // distance divided by 25, truncated towards zero, plus one: 24 gives 0 + 1 = 1 piece, 25 gives
    // 2, 100 gives 5, and -25 gives none. The cases sit on both sides of these steps because that
    // is where a change in rounding would show.
    for (const Case& c : std::vector<Case>{{-25, {}},
                                           {-24, {24.95f}},
                                           {0, {24.95f}},
                                           {24, {24.95f}},
                                           {25, {24.95f, 49.9f}},
                                           {100, {24.95f, 49.9f, 74.85f, 99.8f, 124.75f}}}) {
        // Clears the previous case's objects. Race then creates new ones and points the fixture's
        // members at them, so nothing held from an earlier round may be used.
        pw::Engine::Instance().Reset();
        Race(c.distance);
        Frames(1);
        EXPECT_EQ(line->transform().localPosition, (pw::Vector3{static_cast<float>(c.distance), 1.5f, 0})) << c.distance;
        // The count must match before the loop asks for children by index.
        ASSERT_EQ(row->transform().childCount(), static_cast<int>(c.pieces.size())) << c.distance;
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            const GameObject& copy = row->transform().GetChild(static_cast<int>(k))->gameObject();
            EXPECT_FLOAT_EQ(copy.transform().localPosition.x, c.pieces[k]) << c.distance << " piece " << k;
            // The height comes from the template. The copies are shown although the template
            // itself is inactive.
            EXPECT_EQ(copy.transform().localPosition.y, -2.0f);
            EXPECT_TRUE(copy.activeSelf());
        }
    }
}

TEST_F(RaceGameModeManagerTest, TheClockRunsInTwoDecimalsFromTheStartAndTheFirstCrossingEndsIt) {
    RaceGameModeManager& race = Race(40);
    Frames(1);
    camera->FurthestParticle.position = {12, 0, 0};
    race.StartRace();
    // At 60 frames a second, 90 frames make 1.5 seconds. The slider takes its maximum from the
    // map's distance and its value from the furthest particle's x, here 12 of 40.
    Frames(90);
    EXPECT_NEAR(race.timer, 1.5f, 0.02f);
    EXPECT_EQ(text->text, pw::NumberFormat::Fixed(race.timer, 2));
    EXPECT_EQ(slider->maxValue(), 40.0f);
    EXPECT_EQ(slider->value(), 12.0f);
    const float crossed = race.timer;
    race.EndRace();
    // The line hears the cloud again in the next steps: the time stays the first crossing's.
    Frames(30);
    // A second EndRace must change neither the timer nor the stored time, and must not send the
    // event again.
    race.EndRace();
    EXPECT_FALSE(race.raceIsHappening);
    EXPECT_EQ(race.timer, crossed);
    EXPECT_EQ(progress->time, crossed);
    EXPECT_EQ(Crossings(), 1);
}

// The cloud's particles report the line's trigger themselves: a cloud far along but not over the
// line ends nothing; the step its first particles enter the trigger ends the race.
TEST_F(RaceGameModeManagerTest, TheCloudsParticlesEnteringTheLinesTriggerEndTheRace) {
    RaceGameModeManager& race = Race(6);
    line->tag = "FinishLine";
    // With a width of 1 and an offset of 0.5 the trigger spans x 6 to 7, so its near edge lies
    // exactly at the race distance. Without the offset it would begin at 5.5 and the race would
    // end too early. The height of 40 keeps the beam from passing above or below it.
    line->AddComponent<pw::BoxCollider2D>([](pw::BoxCollider2D& b) {
        b.size = {1, 40};
        b.offset = {0.5f, 0};
        b.isTrigger = true;
    });
    GameObject& emitter = GameObject::Create("PlayerCloud");
    pw::ParticleSystem& cloud = emitter.AddComponent<pw::ParticleSystem>([](pw::ParticleSystem& p) {
        p.startSpeed = 3.0f;
        p.startLifetime = 10.0f;
        p.coneAngle = 0.0f;
        p.rateOverTime = 30.0f;
        // This has to match the line's tag set above.
        p.collisionTags = {"FinishLine"};
    });
    emitter.AddComponent<CollObj_ParticleTrigger>().Action_OnCollide.AddListener([&race] { race.EndRace(); });
    Frames(1);
    race.StartRace();
    cloud.Play();
    // 3 units a second: the first particles are at 5.7 after 1.9 s, at the line after 2 s.
    Frames(114);
    EXPECT_TRUE(race.raceIsHappening);
    EXPECT_EQ(Crossings(), 0);
    // Twelve more frames bring the time to about 2.1 seconds and the leading particles to about
    // 6.3, inside the trigger.
    Frames(12);
    EXPECT_FALSE(race.raceIsHappening);
    EXPECT_NEAR(progress->time, 2.0f, 0.05f);
    // More particles keep entering for another second, and the listener may call EndRace again,
    // but the count must stay at one.
    Frames(60);
    EXPECT_EQ(Crossings(), 1);
}

TEST_F(RaceGameModeManagerTest, ContactKindsAnswerOnlyToTheTagTheyAreSetTo) {
    struct Case {
        bool specific;
        std::string wanted;
        std::string other;
        int calls;
    };
    // With specificTag off, a contact with any tag counts. With it on, the wanted tag has to equal
    // the other object's tag.
    for (const Case& c : std::vector<Case>{{false, "", "Wall", 1}, {true, "Wall", "Wall", 1}, {true, "Wall", "Roof", 0}, {true, "", "Wall", 0}}) {
        pw::Engine::Instance().Reset();
        GameObject& wall = GameObject::Create("Wall_1");
        wall.tag = c.other;
        wall.transform().localPosition = {2, 0, 0};
        wall.AddComponent<pw::BoxCollider2D>().size = {1, 40};
        GameObject& box = GameObject::Create("Box");
        // The box shares the wall's position, so the two overlap from the start and need no
        // movement to touch.
        box.transform().localPosition = {2, 0, 0};
        box.AddComponent<pw::BoxCollider2D>();
        GameObject& emitter = GameObject::Create("Cloud");
        emitter.AddComponent<pw::ParticleSystem>([&](pw::ParticleSystem& p) {
            // At 4 units a second the first particles reach the wall around x 2 after about half a
            // second, well within the 40 frames run below.
            p.startSpeed = 4.0f;
            p.coneAngle = 0.0f;
            p.rateOverTime = 30.0f;
            p.playOnAwake = true;
            p.collisionTags = {c.other};
        });
        int collider = 0, particles = 0;
        // Both contact kinds are set up through their common base, so one table describes the
        // expected answer of both.
        for (auto* contact : std::initializer_list<CollidableObject*>{&box.AddComponent<CollObj_Collider>(),
                                                                      &emitter.AddComponent<CollObj_ParticleColl>()}) {
            contact->specificTag = c.specific;
            contact->tag_collideWith = c.wanted;
        }
        box.GetComponent<CollObj_Collider>()->Action_OnCollide.AddListener([&] { ++collider; });
        emitter.GetComponent<CollObj_ParticleColl>()->Action_OnCollide.AddListener([&] { ++particles; });
        Frames(40);
        EXPECT_EQ(collider, c.calls) << c.wanted << " against " << c.other;
        // Many particles may hit the wall, so their count is reduced to whether there was a hit.
        // The box touches the wall once, and its calls are compared exactly.
        EXPECT_EQ(particles > 0 ? 1 : 0, c.calls) << c.wanted << " against " << c.other;
    }
}
