/*
 * Shows item pop-ups one at a time, in arrival order. QueueNotification appends a record and
 * starts it at once when nothing is playing; DisplayItem fills the widgets, raises
 * notificationPlaying and schedules Close after displayTime. Close lowers the flag and pulls the
 * next record through RefreshQueue, so the chain runs until the queue is empty.
 */
#include "notifications/Notification.h"

#include "core/Item.h"
#include "home/C_UIWindow.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

std::string Notification::TitleOf(NotificationType type) {
    switch (type) {
        case NotificationType::item_received: return "New Item Received";
        case NotificationType::item_used: return "Item Used";
        case NotificationType::item_sold: return "Item Sold";
        case NotificationType::item_lost: return "Item Lost";
    }
    return "";
}

void Notification::QueueNotification(const std::shared_ptr<Item>& item, NotificationType notifType) {
    NotificationQueue.push_back(NotificationInfo{item, notifType});
    if (!notificationPlaying) RefreshQueue();
}

void Notification::RefreshQueue() {
    if (NotificationQueue.empty()) return;
    // Copied before the erase, because DisplayItem takes a reference and erasing would invalidate
    // one into the vector.
    const NotificationInfo next = NotificationQueue.front();
    NotificationQueue.erase(NotificationQueue.begin());
    DisplayItem(next);
}

void Notification::DisplayItem(const NotificationInfo& info) {
    if (C_UIWindow* w = window.Get()) w->OpenWindow();
    if (pw::Image* slot = itemSlotScript.Get()) slot->sprite = info.item ? info.item->icon : pw::SpriteRef{};
    if (pw::Text* name = Text_ItemName.Get()) name->text = info.item ? info.item->name : "";
    gameObject().SetActive(true);
    if (pw::Text* title = Title.Get()) title->text = TitleOf(info.notifType);
    // The enum value is the index, so the settings must be listed in enum order: item_sold reads
    // entry 2, whatever that entry's own type field says.
    const auto typeIndex = static_cast<std::size_t>(info.notifType);
    if (pw::Image* bg = background.Get()) {
        // A type the authors gave no settings keeps the background as it is, rather than reading past
        // the list.
        if (typeIndex < notificationSpecificSettings.size()) bg->color = notificationSpecificSettings[typeIndex].backgroundColor;
        else pw::Debug::LogWarning("Notification: no settings for type " + std::to_string(typeIndex) + " on " + gameObject().name);
    }
    notificationPlaying = true;
    Invoke("Close", &Notification::Close, displayTime);
}

void Notification::Close() {
    notificationPlaying = false;
    // Hidden before RefreshQueue runs, since DisplayItem activates the object again for the next
    // record.
    gameObject().SetActive(false);
    RefreshQueue();
}

void Notification::RemapReferences(const pw::CloneMap& map) {
    map.Remap(window);
    map.Remap(background);
    map.Remap(Title);
    map.Remap(itemSlotScript);
    map.Remap(Text_ItemName);
}
