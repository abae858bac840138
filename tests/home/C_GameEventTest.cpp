/*
 * Checks how an event raises its listeners and how listeners come and go. A listener component
 * joins its event when its object is enabled and leaves when it is disabled, and Invoke walks the
 * list from the last entry to the first. Each response writes its name to one shared list, so the
 * tests can read the order of the calls.
 */
#include <memory>
#include <string>
#include <vector>

#include "home/C_GameEvent.h"
#include "home/C_GameEventListener.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "support/RuntimeTest.h"

using pw::GameObject;

class C_GameEventTest : public RuntimeTest {
protected:
    // The event is assigned while the component is being set up, and no test has to register the
    // listener by hand. The name is captured by value, so it outlives this call.
    C_GameEventListener& AddListener(const std::string& name) {
        GameObject& object = GameObject::Create(name);
        C_GameEventListener& listener = object.AddComponent<C_GameEventListener>([&](C_GameEventListener& l) { l.Event = event; });
        listener.Response.AddListener([this, name] { raised.push_back(name); });
        return listener;
    }

    std::shared_ptr<C_GameEvent> event = std::make_shared<C_GameEvent>();
    std::vector<std::string> raised;
};

TEST_F(C_GameEventTest, ListenersAreRaisedLastRegisteredFirstAndOnlyWhileEnabled) {
    C_GameEventListener& l1 = AddListener("L1");
    AddListener("L2");
    AddListener("L3");
    event->Invoke();
    EXPECT_EQ(raised, (std::vector<std::string>{"L3", "L2", "L1"}));

    raised.clear();
    l1.gameObject().SetActive(false);
    event->Invoke();
    EXPECT_EQ(raised, (std::vector<std::string>{"L3", "L2"}));

    raised.clear();
    // Enabling appends L1 at the end, so the list becomes L2, L3, L1 and the backward walk starts
    // with L1.
    l1.gameObject().SetActive(true);
    event->Invoke();
    EXPECT_EQ(raised, (std::vector<std::string>{"L1", "L3", "L2"})) << "re-enabling registers it again, last";
}

TEST_F(C_GameEventTest, AResponseThatDisablesOtherListenersKeepsTheWalkValid) {
    C_GameEventListener& l1 = AddListener("L1");
    C_GameEventListener& l2 = AddListener("L2");
    C_GameEventListener& l3 = AddListener("L3");
    // Runs as L3's second response, in the middle of the walk. The list shrinks from three entries
    // to one, yet L1 must still be raised, exactly once, and L2 not at all.
    l3.Response.AddListener([&] {
        l2.gameObject().SetActive(false);
        l3.gameObject().SetActive(false);
    });
    event->Invoke();
    EXPECT_EQ(raised, (std::vector<std::string>{"L3", "L1"}));
    EXPECT_EQ(event->listeners.size(), 1u);
    EXPECT_EQ(event->listeners[0].Get(), &l1);
}

TEST_F(C_GameEventTest, UnregisteringRemovesOnlyTheFirstOccurrence) {
    C_GameEventListener& l1 = AddListener("L1");
    // L1 is now in the list twice, as duplicates are not filtered. Unregistering drops one entry,
    // so Invoke raises it once.
    event->RegisterListener(l1);
    event->UnregisterListener(l1);
    event->Invoke();
    EXPECT_EQ(raised, std::vector<std::string>{"L1"});
}

TEST_F(C_GameEventTest, TheScreensEventsAreContent) {
    auto loaded = pw::Resources::Load<C_GameEvent>("GameEvents/PreferencesReset");
    EXPECT_TRUE(loaded->listeners.empty());
    // Loading the same path twice gives the same object. Without that, a sender and a listener
    // that each load the event would never meet.
    EXPECT_EQ(loaded, pw::Resources::Load<C_GameEvent>("GameEvents/PreferencesReset"));
}
