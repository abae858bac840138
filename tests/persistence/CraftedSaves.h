#pragma once

// Saves made to hurt the decoder: object ids picked so that a table keyed by the raw id piles them
// into one bucket, and counts or lengths that claim far more than the file holds. The big ones are
// built here at test time rather than kept as files. tests/persistence/CraftedSaveWriter.cc writes
// them out for the save inspector's tests and for the fuzz corpus.

#include "persistence/SaveRecordCodec.h"
#include "persistence/SaveRecordFixtures.h"
#include "persistence/SaveRecordSchema.h"
#include "platform/storage/NrbfBytes.h"
#include "platform/storage/NrbfReader.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace crafted_saves {

struct Crafted {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // Empty when the save loads; otherwise a part of the message that refuses it.
    const char* error;
};

inline void PrintTo(const Crafted& crafted, std::ostream* out) { *out << crafted.name; }

// Every id is a multiple of this prime, which is also one of the bucket counts a growing
// std::unordered_map passes through.
constexpr std::int32_t CollidingStep = 42043;

inline void PutInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// The same save with every string renumbered to a multiple of CollidingStep. Every string record
// and every reference starts with its record byte followed by the id, so the graph's offsets say
// where each id sits.
inline std::vector<std::uint8_t> WithCollidingStringIds(std::vector<std::uint8_t> bytes)
{
    const pw::NrbfReadResult read = pw::NrbfReader::Read(bytes);
    const pw::NrbfGraph& graph = *read.graph;
    std::vector<std::int32_t> ids(graph.NodeCount());
    // Far above the ordinary ids, which count the records from 1.
    std::int32_t next = 100;
    for (std::uint32_t n = 0; n < graph.NodeCount(); ++n) {
        const pw::NrbfNode& node = graph.Node(n);
        ids[n] = node.id;
        if (node.kind == pw::NrbfNode::Kind::String) {
            ids[n] = CollidingStep * next++;
            PutInt32(bytes, node.offset + 1, ids[n]);
        }
    }
    for (std::uint32_t n = 0; n < graph.NodeCount(); ++n)
        for (const pw::NrbfValue& value : graph.Values(graph.Node(n)))
            if (value.kind == pw::NrbfValue::Kind::Reference &&
                bytes[value.offset] == static_cast<std::uint8_t>(pw::NrbfRecord::MemberReference))
                PutInt32(bytes, value.offset + 1, ids[value.Node()]);
    return bytes;
}

// A long-played save whose 150,000 recipes share 42,000 key strings: 42,000 string ids that all
// collide and 108,000 references to them.
inline std::vector<std::uint8_t> CollidingIds(int keys = 42000, int recipes = 150000)
{
    SaveData_v2 save = *save_fixtures::TypicalV2();
    save.recipes.clear();
    for (int i = 0; i < recipes; ++i)
        save.recipes.push_back(save_fixtures::Recipe("recipe_" + std::to_string(i % keys)));
    return WithCollidingStringIds(SaveRecordCodec::Encode(save));
}

// 42,000 libraries and 42,000 empty classes, each class in a library other than the one before,
// then 100,000 objects naming the classes in turn, so that no object's class is the one before it.
// Library and class ids all collide, and stay clear of the objects' ids 1 to 100,000.
inline std::vector<std::uint8_t> CollidingLibraryAndClassIds()
{
    constexpr std::int32_t count = 42000;
    auto scattered = [](std::int32_t i) { return CollidingStep * (100 + (i * 7919) % count); };
    NrbfBytes stream;
    stream.Header(CollidingStep * 100);
    for (std::int32_t i = 0; i < count; ++i)
        stream.U8(12).I32(CollidingStep * (100 + i)).Str("");
    for (std::int32_t i = 0; i < count; ++i)
        stream.U8(5).I32(CollidingStep * (100 + i)).Str("C").I32(0).I32(scattered(i));
    for (std::int32_t i = 1; i <= 100000; ++i)
        stream.U8(1).I32(i).I32(scattered(i));
    return stream.End().data;
}

// Where the members of the root's `field` (a list) and of its `_items` array sit in `bytes`.
struct ListAt {
    std::size_t size;   // the list's _size value
    std::size_t length; // the length of its _items array
};

inline ListAt FindList(const std::vector<std::uint8_t>& bytes, const std::string& field)
{
    const pw::NrbfReadResult read = pw::NrbfReader::Read(bytes);
    const pw::NrbfGraph& graph = *read.graph;
    auto member = [&graph](const pw::NrbfNode& node, const std::string& name) {
        const auto& names = graph.Class(node.type).memberNames;
        const auto at = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        return graph.Values(node)[at];
    };
    const pw::NrbfNode& list = graph.Node(member(graph.Node(graph.Root()), field).Node());
    const pw::NrbfNode& items = graph.Node(member(list, "_items").Node());
    // A BinaryArray record: type, id, shape, rank, then the length.
    return {member(list, "_size").offset, items.offset + 10};
}

// A small save with one count or length set to a value it cannot back.
inline Crafted Patched(const char* name, std::int32_t value, bool listSize, const char* error)
{
    std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(*save_fixtures::TypicalV2());
    const ListAt at = FindList(bytes, "recipes");
    PutInt32(bytes, listSize ? at.size : at.length, value);
    return {name, std::move(bytes), error};
}

// A save whose list of recipes claims 2,000,000,000 entries, which are all null and take a few
// bytes as one null run.
inline Crafted NullRunList()
{
    NrbfBytes stream;
    const std::string list = SaveRecordSchema::ListOf("Recipe+Saveable_Recipes_v1", SaveRecordSchema::LibraryName);
    stream.Header(1).U8(12).I32(2).Str(std::string(SaveRecordSchema::LibraryName));
    // SaveData_v2 with just `recipes`.
    stream.U8(5).I32(1).Str("SaveData_v2").I32(1).Str("recipes").U8(3).Str(list).I32(2);
    stream.U8(4).I32(3).Str(list).I32(2).Str("_items").Str("_size").U8(2).U8(0).U8(8);
    stream.U8(16).I32(4).I32(2000000000).U8(14).I32(2000000000).I32(2000000000);
    return {"NullRunList", stream.End().data, "null"};
}

// A save whose one member, which no record field reads, holds 100,000 arrays each inside the one
// before.
inline std::vector<std::uint8_t> DeepNesting()
{
    NrbfBytes stream;
    stream.Header(1).U8(12).I32(2).Str(std::string(SaveRecordSchema::LibraryName));
    stream.U8(5).I32(1).Str("SaveData_v2").I32(1).Str("extra").U8(2).I32(2);
    for (std::int32_t id = 2; id <= 100001; ++id)
        stream.U8(16).I32(id).I32(1);
    return stream.U8(10).End().data;
}

// A good save with bytes after its end, which no reader looks at: a copy tool that pads files to
// whole blocks leaves them.
inline std::vector<std::uint8_t> TrailingBytes()
{
    std::vector<std::uint8_t> bytes = SaveRecordCodec::Encode(*save_fixtures::TypicalV2());
    bytes.insert(bytes.end(), 37, 0);
    bytes.back() = 0x0b;
    return bytes;
}

// Small crafted saves with their outcome; the big colliding ones are kept apart because they take a
// moment to build.
inline std::vector<Crafted> Absurd()
{
    return {
        Patched("ListSizeBeyondItems", 0x7fffffff, true, "_size"),
        Patched("NegativeListSize", -1, true, "_size"),
        Patched("ItemsLongerThanFile", 0x7fffffff, false, "not allowed as an array element"),
        Patched("NegativeItemsLength", INT32_MIN, false, "negative"),
        NullRunList(),
    };
}

} // namespace crafted_saves
