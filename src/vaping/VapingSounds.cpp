#include "vaping/VapingSounds.h"

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/GameObject.h"
#include "vaping/ExhaleManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/VapingTurn.h"

namespace {

bool Running(const pw::Component* stage) { return stage && stage->IsActiveAndEnabled(); }

} // namespace

void VapingSounds::Cue::Follow(bool now) {
    if (now && !on) {
        // A held sound repeats for as long as its state lasts.
        voice = pw::AudioMixer::Instance().Play(clip, 1.0f, held);
    } else if (!now && on && held) {
        Stop();
    }
    on = now;
}

void VapingSounds::Cue::Stop() {
    pw::AudioMixer::Instance().Stop(voice);
    voice = pw::AudioMixer::kNoVoice;
}

void VapingSounds::Update() {
    const VapingTurn* t = turn.Get();
    if (!t) return;
    const LiquidFillManager* refill = t->Stage_Liquid.Get();
    pour_.Follow(Running(refill) && refill->moveDir == -1);

    const InhaleManager* inhale = t->Stage_Inhale.Get();
    // The lungs start empty each turn and fill from the press until the release is judged.
    inhale_.Follow(Running(inhale) && !inhale->completed && inhale->inhaledAmount() > 0.0f);

    const pw::GameObject* coughed = t->GameOverWindow.Get();
    cough_.Follow(coughed && coughed->activeInHierarchy());

    // The square pulses while moving; released, it stops and the breath goes out.
    const ExhaleManager* exhale = t->Stage_Exhale.Get();
    exhale_.Follow(Running(exhale) && exhale->moveDir == 0 && !exhale->completed);
}

void VapingSounds::OnDisable() {
    for (Cue* cue : {&pour_, &inhale_, &cough_, &exhale_}) {
        cue->Stop();
        cue->on = false;
    }
}

void VapingSounds::RemapReferences(const pw::CloneMap& map) { map.Remap(turn); }
