#pragma once

#include "platform/storage/NrbfClass.h"
#include "platform/storage/NrbfNode.h"
#include "platform/storage/NrbfTypeInfo.h"
#include "platform/storage/NrbfValue.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pw {

// An object graph as MS-NRBF carries it. Nodes are identified by their index; a node is shared
// when several values refer to the same index, exactly as the stream shares one object id. All
// members and array entries sit in one pool so that a graph of thousands of records costs a few
// allocations, not one per record.
class NrbfGraph final {
public:
    std::int32_t AddLibrary(std::string name);
    std::uint32_t AddClass(NrbfClass cls);
    std::uint32_t AddTypeInfo(NrbfTypeInfo type);
    std::uint32_t AddString(std::string text);
    // Members in the order of the class's member list.
    std::uint32_t AddObject(std::uint32_t cls, std::span<const NrbfValue> members, bool inlineValue = false);
    std::uint32_t AddObjectArray(std::uint32_t elementType, std::span<const NrbfValue> entries);
    std::uint32_t AddPrimitiveArray(NrbfPrimitive element, std::span<const NrbfValue> entries);
    std::uint32_t AddSingleArray(std::span<const float> entries);
    void SetRoot(std::uint32_t node) { root_ = node; }

    std::uint32_t Root() const { return root_; }
    std::size_t NodeCount() const { return nodes_.size(); }
    const NrbfNode& Node(std::uint32_t node) const { return nodes_[node]; }
    std::span<const NrbfValue> Values(const NrbfNode& node) const { return {values_.data() + node.first, node.count}; }
    const std::string& Text(const NrbfNode& string) const { return texts_[string.type]; }
    const NrbfClass& Class(std::uint32_t cls) const { return classes_[cls]; }
    std::size_t ClassCount() const { return classes_.size(); }
    const NrbfTypeInfo& TypeInfo(std::uint32_t type) const { return typeInfos_[type]; }
    const std::string& Library(std::int32_t library) const { return libraries_[static_cast<std::size_t>(library)]; }
    std::size_t LibraryCount() const { return libraries_.size(); }

    void Reserve(std::size_t nodes, std::size_t values);

private:
    friend class NrbfReader;

    std::vector<std::string> libraries_;
    std::vector<NrbfClass> classes_;
    std::vector<NrbfTypeInfo> typeInfos_;
    std::vector<NrbfNode> nodes_;
    std::vector<NrbfValue> values_;
    std::vector<std::string> texts_;
    std::uint32_t root_ = 0;
};

} // namespace pw
