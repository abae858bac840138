/*
 * Turns authored world layouts into inactive template objects and gives a copied world its sounds
 * and animations. RegisterWorlds must run before the map is loaded, because the loader finds a
 * world by its registered path; WireWorld then runs on the copy that was made. Objects and
 * characters share one construction path, and a character gains a table of timed states on top.
 * The state key ties the two halves together: it names both the animator state and the behaviour
 * entry, and wiring plays the one when the other starts.
 */
#include "screens/ExploreWorldBuilder.h"

#include <string>

#include "modes/BackgroundObject.h"
#include "modes/CollectibleObject.h"
#include "modes/MapBotBehaviour.h"
#include "modes/ObjectTemplates.h"
#include "modes/Rotate.h"
#include "platform/audio/AudioSource.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Animator.h"
#include "screens/ExploreWorldLayout.h"

using pw::AnimatorTween;
using pw::GameObject;
using Layout = ExploreWorldLayout;

namespace {

// Objects stand a little behind the cloud, characters just in front of them; a dropped collectible
// is drawn over everything, cloud included, so the player always sees it.
constexpr float kObjectDepth = 0.5f;
constexpr float kCharacterDepth = 0.4f;
// The halo takes this order and the icon the next one up, so the icon is drawn over its disc.
constexpr int kCollectibleOrder = 5;
constexpr float kCollectibleSize = 1.1f;
// How far a character walks in one step, and how long the step takes.
constexpr float kStride = 1.2f;
constexpr float kStrideTime = 1.4f;

// Adds the "Clicked" state for a tap. The number given to After counts from the start of the
// state, so each tween begins as the previous one ends: the squash runs 0 to 0.08, 0.08 to 0.2 and
// 0.2 to 0.4 seconds. Every reaction ends at the neutral scale, angle or offset, so that nothing
// is left bent when "Idle" follows.
void AddReaction(pw::Animator& animator, Layout::Reaction reaction) {
    std::vector<AnimatorTween> tweens;
    switch (reaction) {
    case Layout::Reaction::Squash:
        tweens = {AnimatorTween::Scale({1.18f, 0.82f, 1}, 0.08f), AnimatorTween::Scale({0.9f, 1.12f, 1}, 0.12f).After(0.08f),
                  AnimatorTween::Scale({1, 1, 1}, 0.2f, pw::Ease::OutBack).After(0.2f)};
        break;
    case Layout::Reaction::Shake:
        tweens = {AnimatorTween::Rotation(8, 0.07f), AnimatorTween::Rotation(-7, 0.12f).After(0.07f),
                  AnimatorTween::Rotation(4, 0.1f).After(0.19f), AnimatorTween::Rotation(0, 0.12f).After(0.29f)};
        break;
    case Layout::Reaction::Hop:
        tweens = {AnimatorTween::Position({0, 0.5f, 0}, 0.14f).Relative(),
                  AnimatorTween::Position({0, 0, 0}, 0.2f, pw::Ease::OutBack).Relative().After(0.14f)};
        break;
    }
    animator.AddState("Clicked", std::move(tweens)).next = "Idle";
}

// Adds one animator state under the character state's own key, which WireWorld later plays by that
// name. Idle, Hop and Peck loop for as long as the state lasts, while a walk or a look runs once
// each time the state is entered.
void AddMove(pw::Animator& animator, const Layout::State& state) {
    std::vector<AnimatorTween> tweens;
    bool loop = false;
    switch (state.move) {
    case Layout::Move::Idle:
        tweens = {AnimatorTween::Scale({1, 1.05f, 1}, 0.8f, pw::Ease::InOutQuad),
                  AnimatorTween::Scale({1, 1, 1}, 0.8f, pw::Ease::InOutQuad).After(0.8f)};
        loop = true;
        break;
    case Layout::Move::Hop:
        tweens = {AnimatorTween::Position({0, 0.6f, 0}, 0.2f).Relative(),
                  AnimatorTween::Position({0, 0, 0}, 0.25f, pw::Ease::InQuad).Relative().After(0.2f)};
        loop = true;
        break;
    case Layout::Move::WalkLeft:
    case Layout::Move::WalkRight: {
        // The art faces right; walking left mirrors it.
        const float direction = state.move == Layout::Move::WalkLeft ? -1.0f : 1.0f;
        // The turn and the step start together. The offset is relative, so a walk to the left goes
        // 1.2 units on from where the character stands, not to a fixed place in the world.
        tweens = {AnimatorTween::Scale({direction, 1, 1}, 0.1f),
                  AnimatorTween::Position({direction * kStride, 0, 0}, kStrideTime, pw::Ease::InOutQuad).Relative()};
        break;
    }
    case Layout::Move::Look:
        // The gaps are pauses: the head is tilted by 0.3 seconds, holds until 0.6, is tilted the
        // other way by 1.1, holds again until 1.3 and is level at 1.6.
        tweens = {AnimatorTween::Rotation(10, 0.3f), AnimatorTween::Rotation(-10, 0.5f).After(0.6f),
                  AnimatorTween::Rotation(0, 0.3f).After(1.3f)};
        break;
    case Layout::Move::Peck:
        tweens = {AnimatorTween::Rotation(-25, 0.12f), AnimatorTween::Rotation(0, 0.18f).After(0.2f)};
        loop = true;
        break;
    }
    animator.AddState(state.key, std::move(tweens)).loop = loop;
}

// An object of the world: its picture standing on the ground line, a collider to be tapped, its
// reaction and its drops.
GameObject& BuildThing(GameObject& world, const Layout::Thing& thing, float depth) {
    GameObject& object = GameObject::Create(thing.name, &world.transform());
    // The position is the picture's centre, so half the height is added to keep the foot at the
    // lift. A thing 2 units high with a lift of 0.5 is centred at 1.5 and stands on 0.5.
    object.transform().localPosition = {thing.x, thing.lift + thing.size.y * 0.5f, depth};
    object.AddComponent<pw::SpriteRenderer>([&](pw::SpriteRenderer& s) {
        s.sprite = thing.art;
        s.size = thing.size;
    });
    object.AddComponent<pw::BoxCollider2D>().size = thing.size;
    pw::Animator& animator = object.AddComponent<pw::Animator>();
    animator.defaultState = "Idle";
    // A resting state without tweens, which gives the default state and the end of a reaction
    // something to land on.
    animator.AddState("Idle");
    AddReaction(animator, thing.reaction);
    object.AddComponent<pw::AudioSource>().clip = "pop";
    object.AddComponent<BackgroundObject>([&](BackgroundObject& b) {
        b.animator = &animator;
        b.droppable_collectibles = thing.drops;
    });
    if (thing.spin) object.AddComponent<Rotate>();
    return object;
}

} // namespace

// Builds one template per layout found in the content folder. Each call builds a fresh set of
// objects, so one call per screen is enough.
void ExploreWorldBuilder::RegisterWorlds() {
    for (const auto& layout : pw::Resources::LoadAll<ExploreWorldLayout>("Maps/Worlds")) {
        ObjectTemplates::Register(layout->templatePath, BuildWorldTemplate(*layout));
    }
}

GameObject& ExploreWorldBuilder::BuildWorldTemplate(const ExploreWorldLayout& layout) {
    // The object is named after the last part of the path: "Maps/Meadow" gives "Meadow". Without a
    // slash, rfind returns npos, and adding 1 wraps it to 0, so the whole path is kept.
    GameObject& world = GameObject::Create(layout.templatePath.substr(layout.templatePath.rfind('/') + 1));
    for (const Layout::Thing& thing : layout.objects) BuildThing(world, thing, kObjectDepth);
    for (const Layout::Character& character : layout.characters) {
        GameObject& object = BuildThing(world, character.look, kCharacterDepth);
        pw::Animator& animator = *object.GetComponent<pw::Animator>();
        MapBotBehaviour& bot = object.AddComponent<MapBotBehaviour>();
        bot.currentState = character.firstState;
        for (const Layout::State& state : character.states) {
            AddMove(animator, state);
            // This reference is good only until the next emplace_back, which may move the entries,
            // so it is filled within the same pass.
            MapBotBehaviour::BehaviourState& behaviour = bot.allStates_asignOnly.emplace_back();
            behaviour.key = state.key;
            behaviour.duration = state.duration;
            behaviour.nextStateKey = state.next;
            // A fixed duration wins over the range. With duration 0, minDur 2 and maxDur 5 the
            // time is random; with duration 3 the same range is copied but the flag stays off.
            behaviour.randomiseDuration = state.duration == 0.0f && state.maxDur > 0.0f;
            behaviour.minDur = state.minDur;
            behaviour.maxDur = state.maxDur;
            // Listing even one possible key turns on the random choice, although the single next
            // key is still copied.
            behaviour.randomiseNextState = !state.possibleKeys.empty();
            behaviour.possibleKeys = state.possibleKeys;
        }
    }
    world.SetActive(false);
    return world;
}

GameObject& ExploreWorldBuilder::BuildCollectibleTemplate() {
    GameObject& drop = GameObject::Create("CollectibleObj");
    drop.transform().localPosition = {0, 0, -1};
    // A bright disc behind the icon, so the drop stands out from the object it lies on.
    GameObject& halo = GameObject::Create("Halo", &drop.transform());
    halo.AddComponent<pw::SpriteRenderer>([](pw::SpriteRenderer& s) {
        s.sprite = {"Art/Worlds/drop_halo.svg"};
        s.size = {kCollectibleSize * 1.5f, kCollectibleSize * 1.5f};
        s.sortingOrder = kCollectibleOrder;
    });
    // The icon gets no picture here. CollectibleObject receives this renderer below as its
    // objSprite.
    pw::SpriteRenderer& icon = drop.AddComponent<pw::SpriteRenderer>([](pw::SpriteRenderer& s) {
        s.size = {kCollectibleSize, kCollectibleSize};
        s.sortingOrder = kCollectibleOrder + 1;
    });
    // The tap area is wider than the 1.1 unit icon, at 1.54 units, and stays just inside the 1.65
    // unit halo.
    drop.AddComponent<pw::BoxCollider2D>().size = {kCollectibleSize * 1.4f, kCollectibleSize * 1.4f};
    drop.AddComponent<pw::Animator>([](pw::Animator& a) {
        a.defaultState = "Drop";
        // The drop pops up from a tenth of its size once, then bobs until it is removed or another
        // state is played.
        a.AddState("Drop", {AnimatorTween::Scale({1, 1, 1}, 0.35f, pw::Ease::OutBack).From(pw::Vector3{0.1f, 0.1f, 1})}).next = "Bob";
        a.AddState("Bob", {AnimatorTween::Position({0, 0.2f, 0}, 0.6f, pw::Ease::InOutQuad).Relative(),
                           AnimatorTween::Position({0, 0, 0}, 0.6f, pw::Ease::InOutQuad).Relative().After(0.6f)})
            .loop = true;
    });
    drop.AddComponent<pw::AudioSource>([](pw::AudioSource& s) {
        s.clip = "coins";
        s.playOnAwake = true;
    });
    drop.AddComponent<CollectibleObject>().objSprite = &icon;
    drop.SetActive(false);
    return drop;
}

// Call this once for each copied world, since every call adds another set of listeners. The
// listeners hold Refs and check them when they fire, because they may outlive the component they
// name.
void ExploreWorldBuilder::WireWorld(GameObject& world) {
    for (BackgroundObject* tapped : world.GetComponentsInChildren<BackgroundObject>(true)) {
        tapped->onClick.AddListener([sound = pw::Ref<pw::AudioSource>(tapped->gameObject().GetComponent<pw::AudioSource>())] {
            if (pw::AudioSource* s = sound.Get()) s->Play();
        });
    }
    for (MapBotBehaviour* bot : world.GetComponentsInChildren<MapBotBehaviour>(true)) {
        const pw::Ref<pw::Animator> animator(bot->gameObject().GetComponent<pw::Animator>());
        for (MapBotBehaviour::BehaviourState& state : bot->allStates_asignOnly) {
            // The key is captured by value, since the listener runs long after this loop has
            // ended.
            state.events_start.AddListener([animator, key = state.key] {
                if (pw::Animator* a = animator.Get()) a->Play(key);
            });
        }
    }
}
