#pragma once

namespace pw {

// The store's review request, run locally. A phone's store decides for itself whether its review
// prompt appears and allows only a few a year; here one request per run is allowed, and it is
// answered with a toast inviting the player to rate the game. Fire and forget: the game never learns
// whether the player reviewed.
class StoreReview final {
public:
    // The platform would take a review request now.
    static bool CanRequest();
    static void Request();
    // Requests made in this run.
    static int RequestCount();
    // A fresh run: requests are allowed again.
    static void Reset();
};

} // namespace pw
