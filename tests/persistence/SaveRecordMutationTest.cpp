// Thousands of damaged saves, seeded so every run sees the same ones: each must either decode or
// say why not, and a save that decodes must survive being written and read again unchanged.

#include "persistence/CraftedSaves.h"
#include "persistence/MonoPeer.h"
#include "persistence/SaveRecordCodec.h"
#include "persistence/SaveRecordFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Applies one of six kinds of damage, chosen at random. Calls are stacked, so the input may
// already be empty or very short, and each branch has to cope with that.
std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random)
{
    // Draws from 0 to bound - 1. A bound of 0 gives 0, because bound - 1 would wrap round to the
    // largest size.
    auto pick = [&random](std::size_t bound) {
        return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    static const std::int32_t edges[] = {0, 1, -1, 2, 255, 256, 0x7fffffff, INT32_MIN, 0x10000, -10};
    switch (pick(6)) {
    case 0:
        // Flips one to four bits. The same bit may be drawn twice, which restores it.
        for (std::size_t flips = 1 + pick(4); flips > 0 && !bytes.empty(); --flips)
            bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
        break;
    // Cuts the save to a shorter length, possibly to nothing.
    case 1: bytes.resize(pick(bytes.size())); break;
    case 2: {
        // The + 1 allows inserting at the very end. The one to eight bytes all go in at the same
        // index, so they end up in reverse order of drawing.
        const std::size_t at = pick(bytes.size() + 1);
        for (std::size_t n = 1 + pick(8); n > 0; --n)
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(pick(256)));
        break;
    }
    case 3:
        // An edge value where a length, count or id may sit.
        if (bytes.size() >= 4) {
            // The last start that leaves room for four bytes is size - 4, so there are size - 3
            // choices. The check above keeps this subtraction from wrapping.
            const std::size_t at = pick(bytes.size() - 3);
            const auto value = static_cast<std::uint32_t>(edges[pick(std::size(edges))]);
            // Writes the lowest byte first: 0x10000 becomes 00 00 01 00.
            for (int i = 0; i < 4; ++i)
                bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        break;
    case 4: {
        const std::size_t at = pick(bytes.size());
        // Removes one to sixteen bytes, clamped at the end. On empty input both iterators are
        // equal and nothing is erased.
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + 1 + pick(16))));
        break;
    }
    default: {
        const std::size_t from = pick(bytes.size());
        const std::size_t length = std::min(bytes.size() - from, 1 + pick(64));
        // Copied out first because a vector may not insert a range of its own elements. The copy
        // then lands at any position, the end included.
        const std::vector<std::uint8_t> chunk(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)), chunk.begin(), chunk.end());
        break;
    }
    }
    return bytes;
}

TEST(SaveRecordMutation, EveryDamagedSaveDecodesOrSaysWhy)
{
    std::vector<std::vector<std::uint8_t>> seeds = {
        mono_peer::ReadFile(PUFFWORKS_SOURCE_DIR "/tests/mono/fixtures/save_v2.bin"),
        mono_peer::ReadFile(PUFFWORKS_SOURCE_DIR "/tests/mono/fixtures/save_v1.bin"),
        SaveRecordCodec::Encode(*save_fixtures::Nulls()),
        SaveRecordCodec::Encode(*save_fixtures::SharedStrings()),
        crafted_saves::CollidingIds(100, 300),
    };
    // A seed that failed by itself would make its damaged copies fail for the wrong reason.
    for (const auto& seed : seeds)
        ASSERT_TRUE(SaveRecordCodec::Decode(seed)) << "seed saves must be valid";
    // One generator serves all rounds, so adding a seed save or one more draw in Mutate changes
    // the inputs that follow.
    std::mt19937 random(20240611);
    int decoded = 0;
    constexpr int rounds = 10000;
    for (int round = 0; round < rounds; ++round) {
        auto bytes = seeds[static_cast<std::size_t>(round) % seeds.size()];
        // Some inputs get several mutations on top of each other.
        for (int layer = 0; layer <= round % 3; ++layer)
            bytes = Mutate(std::move(bytes), random);
        const SaveRecordResult result = SaveRecordCodec::Decode(bytes);
        // Exactly one must hold: a record without an error text, or an error text without a
        // record.
        ASSERT_NE(static_cast<bool>(result), !result.error.empty()) << "round " << round;
        if (!result)
            continue;
        ++decoded;
        const std::string text = save_fixtures::Describe(*result.record);
        // The round trip compares descriptions and not bytes, since a damaged save may store the
        // same record in another form than the encoder writes.
        const SaveRecordResult again = SaveRecordCodec::Decode(SaveRecordCodec::Encode(*result.record));
        ASSERT_TRUE(again) << "round " << round << ": " << again.error;
        ASSERT_EQ(save_fixtures::Describe(*again.record), text) << "round " << round;
    }
    // Flipped bits inside numbers and texts leave valid saves; most other damage does not.
    EXPECT_GT(decoded, 100);
    // At least one input must be refused, which shows that the damage has an effect.
    EXPECT_LT(decoded, rounds);
}

} // namespace
