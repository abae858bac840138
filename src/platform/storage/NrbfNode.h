#pragma once

#include "platform/storage/NrbfTypes.h"

#include <cstdint>

namespace pw {

// One object of the graph. Members and array entries live in the graph's value pool, `count`
// values from `first`.
struct NrbfNode final {
    enum class Kind : std::uint8_t {
        Object,         // a class instance; `type` is its class
        String,         // `type` is its text in the graph's text pool
        ObjectArray,    // a one-dimensional array; `type` is its element type; may hold null runs
        PrimitiveArray, // a one-dimensional array of `primitive` values
    };

    Kind kind = Kind::Object;
    // A boxed value (an enum) that the stream writes in place under a negative id instead of by
    // reference.
    bool inlineValue = false;
    std::uint32_t type = 0;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::int32_t length = 0;   // arrays: element count, null runs expanded
    std::int32_t id = 0;       // the stream's object id; 0 for built graphs
    std::uint32_t offset = 0;  // where the record starts in the stream
};

} // namespace pw
