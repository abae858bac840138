#pragma once

#include "platform/storage/NrbfGraph.h"

#include <optional>
#include <string>

namespace pw {

// A decoded graph, or the reason there is none (naming the offset and the record at fault).
struct NrbfReadResult final {
    std::optional<NrbfGraph> graph;
    std::string error;

    explicit operator bool() const { return graph.has_value(); }
};

} // namespace pw
