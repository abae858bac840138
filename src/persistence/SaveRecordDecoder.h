#pragma once

#include "persistence/SaveRecordResult.h"
#include "platform/storage/NrbfGraph.h"

#include <cstddef>

// Reads the root record out of a decoded graph. Members are matched by name (any order; missing
// ones keep their zero value; unknown ones are ignored), every value must have exactly the field's
// type, and a list may not hold nulls. Because the same object may be referenced many times, the
// records it expands to are counted against `budget` (the stream's size: an encoding without
// sharing never needs more), so a small file cannot unfold into an enormous record.
class SaveRecordDecoder final {
public:
    static SaveRecordResult FromGraph(const pw::NrbfGraph& graph, std::size_t budget);
};
