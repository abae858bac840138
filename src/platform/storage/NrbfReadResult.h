#pragma once

#include "platform/storage/NrbfGraph.h"

#include <optional>
#include <string>
#include <vector>

namespace pw {

// A decoded graph, or the reason there is none (naming the offset and the record at fault).
struct NrbfReadResult final {
    std::optional<NrbfGraph> graph;
    std::string error;
    // What a decoded stream held that does not change its graph, one line each.
    std::vector<std::string> warnings = {};

    explicit operator bool() const { return graph.has_value(); }
};

} // namespace pw
