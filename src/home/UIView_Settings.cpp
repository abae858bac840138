/*
 * Turns the sync indicator on only while a time manager exists and reports web success; a missing
 * manager counts as not synced.
 */
#include "home/UIView_Settings.h"

#include "platform/runtime/GameObject.h"
#include "time/TimeManager.h"

void UIView_Settings::Recheck_TimeSyncIndicator() {
    pw::GameObject* indicator = Indicator_TimeSyncComplete.Get();
    if (!indicator) return;
    const TimeManager* time = TimeManager::sharedInstance.Get();
    indicator->SetActive(time && time->reachedWebSuccess());
}

void UIView_Settings::RemapReferences(const pw::CloneMap& map) { map.Remap(Indicator_TimeSyncComplete); }
