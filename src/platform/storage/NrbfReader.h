#pragma once

#include "platform/storage/NrbfReadResult.h"

#include <cstdint>
#include <span>

namespace pw {

// Decodes an MS-NRBF stream into a graph. The stream is untrusted (a save file can be edited, a
// cloud save comes from elsewhere): every length is checked against the bytes that are left before
// anything is sized by it, nesting is followed with an explicit stack, every byte is read once,
// and any flaw ends the decode with a message instead of a partial graph. Records may come in any
// order, references may point forwards or backwards, library names are not checked. The stream
// ends at its MessageEnd record; bytes after it are left alone with a warning. Decoding takes time
// in proportion to the stream, whatever ids it picks.
class NrbfReader final {
public:
    static NrbfReadResult Read(std::span<const std::uint8_t> bytes);

private:
    class Parser;
};

} // namespace pw
