#pragma once

#include "platform/storage/NrbfGraph.h"

#include <cstdint>
#include <vector>

namespace pw {

// Writes a graph the way the .NET binary formatter (Mono's, our reference) does, so that the same
// graph gives the same bytes: one id counter (root 1, each library at its first use), objects
// reached by reference written afterwards in the order their ids were handed out, strings and
// inline values in place, ClassWithId after the first object of a class, null runs in arrays
// coded by length, and the peer's habit of skipping an id when it refers back to an object other
// than the one it met last.
class NrbfWriter final {
public:
    static std::vector<std::uint8_t> Write(const NrbfGraph& graph);
};

} // namespace pw
