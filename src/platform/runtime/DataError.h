#pragma once

#include <stdexcept>
#include <string>

namespace pw {

// A fault in authored data found while a component works (a missing key, an index beyond a list).
// It stops the one operation: the runtime catches it where it dispatched the call and logs it.
class DataError : public std::runtime_error {
public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};

// Runs one dispatched call; an exception escaping it is logged as an error naming `where` and the
// frame goes on. Returns false when the call failed.
template <class F>
bool Dispatch(const char* where, F&& call);

} // namespace pw

#include "platform/runtime/Debug.h"

namespace pw {

template <class F>
bool Dispatch(const char* where, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(std::string(where) + ": " + e.what());
    }
    return false;
}

} // namespace pw
