#pragma once

#include "platform/storage/NrbfTypes.h"

#include <cstdint>
#include <string>

namespace pw {

// The declared type of a member or of an array's elements: the binary type plus its additional
// information (a primitive for Primitive/PrimitiveArray, a class name for SystemClass/Class, and
// for Class the library it lives in).
struct NrbfTypeInfo final {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::string className;
    std::int32_t library = -1; // index into the graph's libraries, Class only

    bool operator==(const NrbfTypeInfo&) const = default;
};

} // namespace pw
