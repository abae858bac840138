/*
 * Serializes an object graph into the binary record stream by a breadth-first walk. Run writes the
 * header and the root, then drains a queue of nodes; writing a node's members hands out ids and
 * queues further nodes, while strings and inline values are written on the spot. The id counter
 * and the tables of ids given to nodes, libraries and classes are shared by all steps, so the
 * order of calls decides the bytes. A library record has to be out before the record that names
 * its id is begun.
 */
#include "platform/storage/NrbfWriter.h"

#include <cstdint>
#include <string_view>

namespace pw {

namespace {

// Good for one Run, which moves the output away and leaves the counter and id tables used up. It
// holds the graph by reference, so the graph must outlive it.
class Emitter final {
public:
    // The three id tables run parallel to the graph's nodes, libraries and classes. Zero means "no
    // id yet", which works because ids start at 1 and inline objects get negative ones. The
    // reserved sizes are only capacity; the output grows past them if needed.
    explicit Emitter(const NrbfGraph& graph)
        : graph_(graph), nodeIds_(graph.NodeCount(), 0), libraryIds_(graph.LibraryCount(), 0),
          classIds_(graph.ClassCount(), 0)
    {
        out_.reserve(64 + graph.NodeCount() * 24);
        queue_.reserve(graph.NodeCount());
    }

    std::vector<std::uint8_t> Run()
    {
        // The header names the root's id as 1, so the root must take the first number from the
        // counter before anything else does.
        Byte(NrbfRecord::SerializedStreamHeader);
        Int32(1);
        Int32(-1);
        Int32(1);
        Int32(0);
        nodeIds_[graph_.Root()] = nextId_++;
        queue_.push_back(graph_.Root());
        // TopLevel appends to the queue while this loop runs, so it goes by index and reads the
        // size again on each pass.
        for (std::size_t head = 0; head < queue_.size(); ++head)
            TopLevel(queue_[head]);
        Byte(NrbfRecord::MessageEnd);
        return std::move(out_);
    }

private:
    void Byte(NrbfRecord record) { out_.push_back(static_cast<std::uint8_t>(record)); }
    void Byte(std::uint8_t value) { out_.push_back(value); }
    void Raw(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }
    // Shifts put the low byte first whatever the host's byte order; -1 becomes four 0xff bytes.
    void Int32(std::int32_t value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                       static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
        Raw(bytes, 4);
    }
    // The prefix counts bytes, not characters, seven bits at a time with the low group first; the
    // high bit says another byte follows. A length of 300 gives 0xac, 0x02.
    void String(std::string_view text)
    {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            out_.push_back(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        out_.push_back(static_cast<std::uint8_t>(length));
        Raw(text.data(), text.size());
    }

    // Writes the bare value without a type byte, so the type must already be known from the class,
    // the array or a preceding typed record. A Decimal's bits are a node index, and that node's
    // text is what goes out.
    void Primitive(NrbfPrimitive type, const NrbfValue& value)
    {
        std::uint8_t bytes[8];
        const int size = NrbfPrimitiveSize(type);
        if (size > 0) {
            for (int i = 0; i < size; ++i)
                bytes[i] = static_cast<std::uint8_t>(value.bits >> (8 * i));
            Raw(bytes, static_cast<std::size_t>(size));
        } else if (type == NrbfPrimitive::Decimal) {
            String(graph_.Text(graph_.Node(value.Node())));
        } else {
            // Char: its UTF-8 bytes, the first byte telling how many follow.
            const auto first = static_cast<std::uint8_t>(value.bits);
            // The first UTF-8 byte sits in the lowest eight bits. For 0xe2 the count is 3, so the
            // next two bytes are taken from bits 8 to 23.
            const int count = first < 0x80 ? 1 : first < 0xe0 ? 2 : first < 0xf0 ? 3 : 4;
            for (int i = 0; i < count; ++i)
                bytes[i] = static_cast<std::uint8_t>(value.bits >> (8 * i));
            Raw(bytes, static_cast<std::size_t>(count));
        }
    }

    // The first call for a library also writes its record, so it may only be made between records,
    // never halfway through one.
    std::int32_t LibraryId(std::int32_t library)
    {
        std::int32_t& id = libraryIds_[static_cast<std::size_t>(library)];
        if (id == 0) {
            id = nextId_++;
            Byte(NrbfRecord::BinaryLibrary);
            Int32(id);
            String(graph_.Library(library));
        }
        return id;
    }

    void TypeEnum(const NrbfTypeInfo& type) { Byte(static_cast<std::uint8_t>(type.binaryType)); }

    // For Class the id is read straight from the table, because LibraryId could insert a whole
    // record in the middle of this one. EnsureLibraries must have run for the same type before.
    void AdditionalInfo(const NrbfTypeInfo& type)
    {
        switch (type.binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(type.primitive)); break;
        case NrbfBinaryType::SystemClass: String(type.className); break;
        case NrbfBinaryType::Class:
            String(type.className);
            Int32(libraryIds_[static_cast<std::size_t>(type.library)]);
            break;
        default: break;
        }
    }

    void EnsureLibraries(const NrbfTypeInfo& type)
    {
        if (type.binaryType == NrbfBinaryType::Class)
            LibraryId(type.library);
    }

    // The node must already have its id, given either by Run or by Value when it was queued.
    void TopLevel(std::uint32_t index)
    {
        const NrbfNode& node = graph_.Node(index);
        const std::int32_t id = nodeIds_[index];
        switch (node.kind) {
        case NrbfNode::Kind::Object: Object(node, id); break;
        case NrbfNode::Kind::String:
            Byte(NrbfRecord::BinaryObjectString);
            Int32(id);
            String(graph_.Text(node));
            break;
        case NrbfNode::Kind::ObjectArray: ObjectArray(node, id); break;
        case NrbfNode::Kind::PrimitiveArray:
            Byte(NrbfRecord::ArraySinglePrimitive);
            Int32(id);
            Int32(node.length);
            Byte(static_cast<std::uint8_t>(node.primitive));
            for (const NrbfValue& value : graph_.Values(node))
                Primitive(node.primitive, value);
            break;
        }
    }

    // The id is negative for inline values. Value and Object call each other for these, so inline
    // objects nest on the call stack.
    void Object(const NrbfNode& node, std::int32_t id)
    {
        const NrbfClass& cls = graph_.Class(node.type);
        std::int32_t& metadata = classIds_[node.type];
        if (metadata != 0) {
            Byte(NrbfRecord::ClassWithId);
            Int32(id);
            Int32(metadata);
        } else {
            // Set before the members are written, so an inline member of the same class can
            // already refer to this layout. If the class is first met as an inline value, later
            // records carry that negative id.
            metadata = id;
            if (cls.library >= 0)
                LibraryId(cls.library);
            for (const NrbfTypeInfo& type : cls.memberTypes)
                EnsureLibraries(type);
            Byte(cls.library >= 0 ? NrbfRecord::ClassWithMembersAndTypes : NrbfRecord::SystemClassWithMembersAndTypes);
            Int32(id);
            String(cls.name);
            Int32(static_cast<std::int32_t>(cls.memberNames.size()));
            for (const std::string& name : cls.memberNames)
                String(name);
            // The format wants the type bytes of all members first and their extra information
            // after, hence two passes.
            for (const NrbfTypeInfo& type : cls.memberTypes)
                TypeEnum(type);
            for (const NrbfTypeInfo& type : cls.memberTypes)
                AdditionalInfo(type);
            if (cls.library >= 0)
                Int32(libraryIds_[static_cast<std::size_t>(cls.library)]);
        }
        const auto values = graph_.Values(node);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const NrbfTypeInfo& type = cls.memberTypes[i];
            // Primitive members are raw bytes, as the class record has declared their types; all
            // others need a record of their own.
            if (type.binaryType == NrbfBinaryType::Primitive)
                Primitive(type.primitive, values[i]);
            else
                Value(values[i]);
        }
    }

    void ObjectArray(const NrbfNode& node, std::int32_t id)
    {
        const NrbfTypeInfo& element = graph_.TypeInfo(node.type);
        // Object and string arrays have short records that imply the element type. Other element
        // types need the general array record, which spells it out.
        if (element.binaryType == NrbfBinaryType::Object || element.binaryType == NrbfBinaryType::String) {
            Byte(element.binaryType == NrbfBinaryType::Object ? NrbfRecord::ArraySingleObject
                                                             : NrbfRecord::ArraySingleString);
            Int32(id);
            Int32(node.length);
        } else {
            EnsureLibraries(element);
            Byte(NrbfRecord::BinaryArray);
            Int32(id);
            Byte(std::uint8_t{0}); // single-dimensional
            Int32(1);
            Int32(node.length);
            TypeEnum(element);
            AdditionalInfo(element);
        }
        // Adjacent nulls are summed whether they come singly or as runs: a null followed by a run
        // of 3 becomes one record for 4. The sum is flushed before each non-null element and once
        // after the loop for trailing nulls.
        std::uint32_t nulls = 0;
        for (const NrbfValue& value : graph_.Values(node)) {
            if (value.kind == NrbfValue::Kind::Null || value.kind == NrbfValue::Kind::Nulls) {
                nulls += value.kind == NrbfValue::Kind::Null ? 1 : static_cast<std::uint32_t>(value.bits);
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            if (element.binaryType == NrbfBinaryType::Primitive)
                Primitive(element.primitive, value);
            else
                Value(value);
        }
        NullRun(nulls);
    }

    // Zero writes nothing, so callers need not test for it. 255 still fits the one-byte count,
    // while 256 takes the four-byte form.
    void NullRun(std::uint32_t count)
    {
        if (count == 1) {
            Byte(NrbfRecord::ObjectNull);
        } else if (count >= 2 && count < 256) {
            Byte(NrbfRecord::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else if (count >= 256) {
            Byte(NrbfRecord::ObjectNullMultiple);
            Int32(static_cast<std::int32_t>(count));
        }
    }

    // A member or element value that is not a raw primitive: a record of its own.
    void Value(const NrbfValue& value)
    {
        switch (value.kind) {
        case NrbfValue::Kind::Null: Byte(NrbfRecord::ObjectNull); return;
        case NrbfValue::Kind::Nulls: NullRun(static_cast<std::uint32_t>(value.bits)); return;
        case NrbfValue::Kind::Primitive:
            Byte(NrbfRecord::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(value.primitive));
            Primitive(value.primitive, value);
            return;
        case NrbfValue::Kind::Reference: break;
        }
        const std::uint32_t index = value.Node();
        const NrbfNode& node = graph_.Node(index);
        std::int32_t& id = nodeIds_[index];
        // Compared before lastValue_ is updated, or every reference would look like a repeat. With
        // root 1 and no libraries, references to A, A, B, A give A 2 and B 3; the last one skips
        // 4, so the next new object gets 5.
        const bool repeated = index == lastValue_;
        if (!node.inlineValue)
            lastValue_ = index;
        if (id != 0) {
            // The peer's id generator spends a number on every lookup of a known object, except a
            // repeat of the object it saw last; matching that keeps our ids equal to its ids.
            if (!repeated)
                ++nextId_;
            Byte(NrbfRecord::MemberReference);
            Int32(id);
        } else if (node.kind == NrbfNode::Kind::String) {
            id = nextId_++;
            Byte(NrbfRecord::BinaryObjectString);
            Int32(id);
            String(graph_.Text(node));
        } else if (node.inlineValue) {
            // Boxed values have no identity: written in place each time, under a negated id.
            Object(node, -(nextId_++));
        } else {
            // The id is fixed now and the body follows when Run reaches the node, so this
            // reference points forwards. The nonzero id also keeps the node from being queued
            // twice.
            id = nextId_++;
            queue_.push_back(index);
            Byte(NrbfRecord::MemberReference);
            Int32(id);
        }
    }

    const NrbfGraph& graph_;
    std::vector<std::uint8_t> out_;
    std::vector<std::int32_t> nodeIds_;
    std::vector<std::int32_t> libraryIds_;
    std::vector<std::int32_t> classIds_;
    std::vector<std::uint32_t> queue_;
    std::int32_t nextId_ = 1;
    // Starts at a value meant to match no node, so the first reference back to the root counts as
    // a change of object and skips an id.
    std::uint32_t lastValue_ = UINT32_MAX;
};

} // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfGraph& graph)
{
    return Emitter(graph).Run();
}

} // namespace pw
