/*
 * Builds an object graph in flat vectors, where each Add method appends and returns the new
 * entry's index. Nodes do not own their contents: an object or array node names a range of the
 * shared values_ by first and count, and a string node points into texts_. Indices stay valid as
 * the vectors grow, which references into them do not.
 */
#include "platform/storage/NrbfGraph.h"

#include <utility>

namespace pw {

std::int32_t NrbfGraph::AddLibrary(std::string name)
{
    libraries_.push_back(std::move(name));
    return static_cast<std::int32_t>(libraries_.size() - 1);
}

std::uint32_t NrbfGraph::AddClass(NrbfClass cls)
{
    classes_.push_back(std::move(cls));
    return static_cast<std::uint32_t>(classes_.size() - 1);
}

std::uint32_t NrbfGraph::AddTypeInfo(NrbfTypeInfo type)
{
    typeInfos_.push_back(std::move(type));
    return static_cast<std::uint32_t>(typeInfos_.size() - 1);
}

std::uint32_t NrbfGraph::AddString(std::string text)
{
    NrbfNode& node = nodes_.emplace_back();
    node.kind = NrbfNode::Kind::String;
    // For a string node, type is the index of its text, so it must be read before the text is
    // appended.
    node.type = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(std::move(text));
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

std::uint32_t NrbfGraph::AddObject(std::uint32_t cls, std::span<const NrbfValue> members, bool inlineValue)
{
    NrbfNode& node = nodes_.emplace_back();
    node.kind = NrbfNode::Kind::Object;
    node.type = cls;
    node.inlineValue = inlineValue;
    // Taken before the insert, so it marks where this node's members begin. The span must not view
    // values_ itself, because the insert can reallocate it.
    node.first = static_cast<std::uint32_t>(values_.size());
    node.count = static_cast<std::uint32_t>(members.size());
    values_.insert(values_.end(), members.begin(), members.end());
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

std::uint32_t NrbfGraph::AddObjectArray(std::uint32_t elementType, std::span<const NrbfValue> entries)
{
    NrbfNode& node = nodes_.emplace_back();
    node.kind = NrbfNode::Kind::ObjectArray;
    node.type = elementType;
    node.first = static_cast<std::uint32_t>(values_.size());
    node.count = static_cast<std::uint32_t>(entries.size());
    // One Nulls entry stands for a run of nulls, with the run's length in bits. A value, a run of
    // 3 and another value add 1 + 3 + 1 = 5 to length, while count is 3.
    for (const NrbfValue& entry : entries)
        node.length += entry.kind == NrbfValue::Kind::Nulls ? static_cast<std::int32_t>(entry.bits) : 1;
    values_.insert(values_.end(), entries.begin(), entries.end());
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

std::uint32_t NrbfGraph::AddPrimitiveArray(NrbfPrimitive element, std::span<const NrbfValue> entries)
{
    NrbfNode& node = nodes_.emplace_back();
    node.kind = NrbfNode::Kind::PrimitiveArray;
    node.primitive = element;
    node.first = static_cast<std::uint32_t>(values_.size());
    node.count = static_cast<std::uint32_t>(entries.size());
    // Equal to count, since each entry here is one element and runs are not expanded.
    node.length = static_cast<std::int32_t>(entries.size());
    values_.insert(values_.end(), entries.begin(), entries.end());
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

// Stores the same node layout as AddPrimitiveArray with Single, but converts each float straight
// into values_, so the caller needs no temporary list of values.
std::uint32_t NrbfGraph::AddSingleArray(std::span<const float> entries)
{
    NrbfNode& node = nodes_.emplace_back();
    node.kind = NrbfNode::Kind::PrimitiveArray;
    node.primitive = NrbfPrimitive::Single;
    node.first = static_cast<std::uint32_t>(values_.size());
    node.count = static_cast<std::uint32_t>(entries.size());
    node.length = static_cast<std::int32_t>(entries.size());
    for (float entry : entries)
        values_.push_back(NrbfValue::Single(entry));
    return static_cast<std::uint32_t>(nodes_.size() - 1);
}

// Only saves reallocations; sizes and indices do not change, and adding more than reserved still
// works.
void NrbfGraph::Reserve(std::size_t nodes, std::size_t values)
{
    nodes_.reserve(nodes);
    values_.reserve(values);
}

} // namespace pw
