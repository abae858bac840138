/*
 * Counts accepted review requests for this run and answers the first with a toast through
 * NativeDialogs; later ones are only logged.
 */
#include "platform/services/StoreReview.h"

#include "platform/runtime/Debug.h"
#include "platform/services/NativeDialogs.h"

namespace pw {
namespace {

int& Requests() {
    static int requests = 0;
    return requests;
}

} // namespace

bool StoreReview::CanRequest() { return Requests() == 0; }

void StoreReview::Request() {
    if (!CanRequest()) {
        Debug::Log("Store review: already asked in this run");
        return;
    }
    // Refused requests return earlier, so the count stays 0 or 1.
    ++Requests();
    Debug::Log("Store review requested");
    NativeDialogs::ShowToast("Enjoying Puffworks? Rate it in the store!");
}

int StoreReview::RequestCount() { return Requests(); }

void StoreReview::Reset() { Requests() = 0; }

} // namespace pw
