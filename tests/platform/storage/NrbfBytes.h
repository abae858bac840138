#pragma once

// Assembles an MS-NRBF stream record by record, for streams no writer would produce.

#include <cstdint>
#include <string>
#include <vector>

class NrbfBytes {
public:
    std::vector<std::uint8_t> data;

    NrbfBytes& U8(std::uint8_t v) { return data.push_back(v), *this; }
    NrbfBytes& I32(std::int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // With its length in 7-bit groups, as the format writes it.
    NrbfBytes& Str(const std::string& s)
    {
        std::size_t length = s.size();
        for (; length >= 0x80; length >>= 7)
            U8(static_cast<std::uint8_t>(length | 0x80));
        U8(static_cast<std::uint8_t>(length));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    NrbfBytes& Library(std::int32_t id = 2) { return U8(12).I32(id).Str("Lib"); }
    // ClassWithMembersAndTypes "C" with one member `m` of binary type `type` (no additional info).
    NrbfBytes& OneMemberClass(std::int32_t id, std::uint8_t type, const char* name = "C")
    {
        return U8(5).I32(id).Str(name).I32(1).Str("m").U8(type).I32(2);
    }
    NrbfBytes& End() { return U8(11); }
};
