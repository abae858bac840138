/*
 * Follows a state controller as it opens and closes groups of objects and keeps a history of the
 * states entered. Build gives four states one hidden object each and listeners that write to
 * calls, so tests can compare the visible object, the order of events and the history. Looking up
 * a state for which Build adds no group, such as minigame_cotton, raises a data error.
 */
#include <string>
#include <vector>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/script/SceneQuery.h"
#include "support/RuntimeTest.h"
#include "workshop/UIStateContainer_Workshop.h"
#include "workshop/WorkshopUI.h"

namespace {

using State = UIState_Workshop;

// The enum value is the index, so the name table must keep the order of the enum.
std::string Name(State s) { return std::string(kUIStateWorkshopNames[static_cast<std::size_t>(s)]); }

} // namespace

class WorkshopUITest : public RuntimeTest {
protected:
    // A controller whose every state has one object and writes down its callbacks.
    WorkshopUI& Build() {
        WorkshopUI& ui = pw::GameObject::Create("WorkshopUI").AddComponent<WorkshopUI>();
        for (State s : {State::nothing, State::chooseMinigame, State::inventory_coils, State::inventory_wires}) {
            WorkshopUI::UIStateGroup group;
            group.type = s;
            group.name = Name(s);
            pw::GameObject& shown = pw::GameObject::Create("View_" + Name(s));
            shown.SetActive(false);
            group.NeededObjects.emplace_back(&shown);
            // The listeners hold the fixture's address and write into its calls, so they must not
            // run once the fixture is gone.
            group.activate_events.AddListener([this, s] { calls.push_back("open " + Name(s)); });
            group.disable_events.AddListener([this, s] { calls.push_back("close " + Name(s)); });
            ui.UIStateGroups.push_back(std::move(group));
        }
        return ui;
    }
    // Views are found by name, so a test that uses this needs the views of just one controller in
    // the scene.
    static bool Shown(State s) { return pw::SceneQuery::Find("View_" + Name(s))->activeSelf(); }
    std::vector<std::string> calls;
};

// The controller starts in the state nothing, which is why the first change closes it. Entering
// the current state again runs its open events without a close. The history holds repeats too, but
// not the starting state.
TEST_F(WorkshopUITest, ChangingStateClosesTheOldGroupOnlyWhenTheStateDiffersAndKeepsEveryEntry) {
    const struct {
        std::vector<State> entered;
        std::vector<std::string> calls;
        State shown;
    } cases[] = {
        {{State::chooseMinigame}, {"close nothing", "open chooseMinigame"}, State::chooseMinigame},
        // A repeated state runs its activate events again and never its disable events.
        {{State::chooseMinigame, State::chooseMinigame, State::chooseMinigame},
         {"close nothing", "open chooseMinigame", "open chooseMinigame", "open chooseMinigame"}, State::chooseMinigame},
        {{State::chooseMinigame, State::inventory_coils},
         {"close nothing", "open chooseMinigame", "close chooseMinigame", "open inventory_coils"}, State::inventory_coils},
    };
    for (const auto& c : cases) {
        calls.clear();
        // Without the reset, the previous row's controller and views would still be there under
        // the same names.
        pw::Engine::Instance().Reset();
        WorkshopUI& ui = Build();
        for (State s : c.entered) ui.ChangeUIState(s);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ui.UIStateHistory, c.entered);
        EXPECT_EQ(ui.uiState, c.shown);
        for (const auto& group : ui.UIStateGroups) EXPECT_EQ(Shown(group.type), group.type == c.shown) << group.name;
    }
}

TEST_F(WorkshopUITest, AStateAssetNamesTheStateItOpens) {
    WorkshopUI& ui = Build();
    ui.ChangeUIState(*pw::Resources::Load<UIStateContainer_Workshop>("Workshop/UIState_inventory_wires"));
    EXPECT_EQ(ui.uiState, State::inventory_wires);
    EXPECT_TRUE(Shown(State::inventory_wires));
}

// The first step drops both entries of inventory_wires, since they are the same state. Once
// chooseMinigame alone is left there is nothing to return to: the call gives false and keeps that
// entry.
TEST_F(WorkshopUITest, SteppingBackReopensTheStateBeforeAndPassesOverRepeats) {
    WorkshopUI& ui = Build();
    for (State s : {State::chooseMinigame, State::inventory_coils, State::inventory_wires, State::inventory_wires}) ui.ChangeUIState(s);
    ASSERT_TRUE(ui.StepBack());
    EXPECT_EQ(ui.uiState, State::inventory_coils);
    EXPECT_TRUE(Shown(State::inventory_coils));
    EXPECT_FALSE(Shown(State::inventory_wires));
    ASSERT_TRUE(ui.StepBack());
    EXPECT_EQ(ui.uiState, State::chooseMinigame);
    EXPECT_FALSE(ui.StepBack());
    EXPECT_EQ(ui.UIStateHistory, std::vector<State>{State::chooseMinigame});
}

// Read from the end, the history holds inventory_coils, which is current, nothing, which the
// predicate rejects, and inventory_coils again, which equals the current state. So inventory_wires
// is opened and the three entries after it are removed.
TEST_F(WorkshopUITest, SteppingBackCanPassOverStatesItDoesNotReturnTo) {
    WorkshopUI& ui = Build();
    // The current state entered before the one passed over counts as the current one.
    for (State s : {State::chooseMinigame, State::inventory_wires, State::inventory_coils, State::nothing, State::inventory_coils}) {
        ui.ChangeUIState(s);
    }
    calls.clear();
    ASSERT_TRUE(ui.StepBack([](State s) { return s != State::nothing; }));
    EXPECT_EQ(ui.uiState, State::inventory_wires);
    EXPECT_EQ(calls, (std::vector<std::string>{"close inventory_coils", "open inventory_wires"})) << "nothing passed over is opened";
    EXPECT_EQ(ui.UIStateHistory, (std::vector<State>{State::chooseMinigame, State::inventory_wires}));
    // Before the current state lies only chooseMinigame, which this predicate rejects, so the
    // state stays as it is.
    EXPECT_FALSE(ui.StepBack([](State s) { return s == State::inventory_coils; }));
    EXPECT_EQ(ui.uiState, State::inventory_wires);
}

TEST_F(WorkshopUITest, ASecondControllerIsReportedAndTheFirstStaysRegistered) {
    pw::LogCapture log;
    WorkshopUI& first = Build();
    Build();
    EXPECT_EQ(WorkshopUI::instance.Get(), &first);
    EXPECT_EQ(log.Count("Found another instance of WorkshopUI"), 1);
}

TEST_F(WorkshopUITest, AStateWithoutAGroupIsAnAuthoringFaultNamingTheState) {
    WorkshopUI& ui = Build();
    try {
        ui.GetUIStateGroup_FromType(State::minigame_cotton);
        FAIL() << "no error";
    } catch (const pw::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("minigame_cotton"), std::string::npos);
    }
}
