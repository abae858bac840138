#pragma once

#include "platform/storage/NrbfTypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pw {

// One class as the stream describes it: its name, the library it belongs to (-1 for the system
// library, whose classes never get a library record) and its members in stream order.
struct NrbfClass final {
    std::string name;
    std::int32_t library = -1;
    std::vector<std::string> memberNames;
    std::vector<NrbfTypeInfo> memberTypes;
};

} // namespace pw
