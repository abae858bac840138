/*
 * Shows pop-ups about items and collectibles, folding repeats into a count. Both QueueNotification
 * overloads reduce their argument to icon, title and text and pass it to Queue, which merges it or
 * pushes it and calls RecheckQueue. RecheckQueue takes from the back of the vector, and only while
 * animInProgress is false. Display raises that flag; Closed must be called to lower it, or the
 * waiting records stay where they are.
 */
#include "notifications/Notification_v2.h"

#include "core/Item.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "rewards/Collectible.h"

pw::Ref<Notification_v2> Notification_v2::instance;

void Notification_v2::Start() { instance = pw::Ref<Notification_v2>(this); }

std::string Notification_v2::TitleOf(NotificationType type) {
    switch (type) {
        case NotificationType::received: return "Received";
        case NotificationType::used: return "Used";
        case NotificationType::created: return "Created";
        case NotificationType::bought: return "Bought";
    }
    return "";
}

void Notification_v2::QueueNotification(const std::shared_ptr<Item>& item, NotificationType type) {
    NotificationInfo info;
    // Only three values are given, so count keeps its default of 1.
    if (item) info = {item->icon, TitleOf(type), item->name};
    Queue(std::move(info));
}

void Notification_v2::QueueNotification(const std::shared_ptr<Collectible>& collectible, NotificationType type) {
    NotificationInfo info;
    if (collectible) info = {collectible->icon, TitleOf(type), collectible->name};
    Queue(std::move(info));
}

namespace {

bool Repeats(const Notification_v2::NotificationInfo& a, const Notification_v2::NotificationInfo& b) {
    // The count is left out on purpose of matching: a record already merged to 3 still matches a
    // fresh one with count 1.
    return a.title == b.title && a.description == b.description && a.icon.path == b.icon.path;
}

} // namespace

void Notification_v2::Queue(NotificationInfo info) {
    pw::UIView* view = NotifUIView.Get();
    // The pop-up on screen takes a repeat while it is still there to be read, and stays for it.
    if (animInProgress && NotificationQueue.empty() && view && view->IsVisible() && Repeats(shown_, info)) {
        // The queue is empty here, so a repeat cannot overtake records already waiting. Three
        // equal purchases in a row end with count 3 and the title "Bought ×3".
        ++shown_.count;
        ShowTexts(shown_);
        view->RestartAutoHide();
        return;
    }
    // Joining the newest waiting record keeps the order newest first.
    if (!NotificationQueue.empty() && Repeats(NotificationQueue.back(), info)) {
        ++NotificationQueue.back().count;
        return;
    }
    NotificationQueue.push_back(std::move(info));
    RecheckQueue();
}

void Notification_v2::ShowTexts(const NotificationInfo& info) {
    if (pw::Text* title = Text_Title.Get()) title->text = info.count > 1 ? info.title + " \u00d7" + std::to_string(info.count) : info.title;
    if (pw::Text* description = Text_Description.Get()) description->text = info.description;
}

void Notification_v2::RecheckQueue() {
    if (animInProgress || NotificationQueue.empty()) return;
    // Copied first, because pop_back destroys the element and Display receives a pointer.
    const NotificationInfo next = NotificationQueue.back();
    NotificationQueue.pop_back();
    Display(&next);
}

void Notification_v2::Display(const NotificationInfo* info) {
    if (!info) return;
    pw::Debug::Log("Display Notification");
    if (pw::Image* image = icon.Get()) image->sprite = info->icon;
    ShowTexts(*info);
    if (pw::UIView* view = NotifUIView.Get()) view->Show();
    // Queue compares later records with this copy and raises its count.
    shown_ = *info;
    animInProgress = true;
}

void Notification_v2::Closed() {
    // Cleared first, as RecheckQueue returns at once while it is set.
    animInProgress = false;
    RecheckQueue();
}

void Notification_v2::RemapReferences(const pw::CloneMap& map) {
    map.Remap(icon);
    map.Remap(Text_Title);
    map.Remap(Text_Description);
    map.Remap(NotifUIView);
}
