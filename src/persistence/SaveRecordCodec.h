#pragma once

#include "persistence/SaveData.h"
#include "persistence/SaveRecordResult.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The save file's content: a root record (SaveData_v1 or SaveData_v2) encoded in MS-NRBF, byte for
// byte as the original save classes would be by the .NET binary formatter. Decoding accepts any
// valid encoding of those classes under any library name and rejects everything else with a
// message that names the offset or the field at fault.
class SaveRecordCodec final {
public:
    // Empty for a record that is neither a SaveData_v1 nor a SaveData_v2 (there are no others).
    static std::vector<std::uint8_t> Encode(const SaveData& record);
    static SaveRecordResult Decode(std::span<const std::uint8_t> bytes);

    // The stream header every save starts with: its record type, two ids and the format version 1.0.
    static constexpr std::size_t kHeaderSize = 17;
    // Whether `head` (the first kHeaderSize bytes of a file, or fewer) opens a save; a file that does
    // not is no save whatever follows, so it need not be read any further.
    static bool StartsLikeASave(std::span<const std::uint8_t> head);
};
