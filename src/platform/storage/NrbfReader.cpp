/*
 * Decodes the bytes of an MS-NRBF stream into an NrbfGraph, or into an error text that names the
 * offset at fault. Read runs a Parser, which works through an explicit stack of frames instead of
 * recursing, so deep nesting in the input costs heap rather than call stack. With no frame open it
 * takes a top-level record; otherwise it goes on with the innermost object or array. References
 * keep the stream's ids while records are read, since they may point forward, and one pass after
 * MessageEnd turns them into node indices. A flaw throws DecodeError from wherever it is found,
 * and Read turns it into the result's error.
 */
#include "platform/storage/NrbfReader.h"

#include "platform/storage/NrbfIdMap.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace pw {

namespace {

// Carries a decode failure out of the nested readers to the one place that turns it into a result.
struct DecodeError final {
    std::string text;
};

std::string Hex(std::size_t offset)
{
    // Holds "0x", the 16 digits of a 64-bit offset and the terminator, 19 characters at most.
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%zx", offset);
    return buffer;
}

} // namespace

// Good for one stream: Run moves the graph out at the end. The readers share pos_ and add to the
// same pools, so a pointer or reference into nodes_, values_ or frames_ holds only until something
// is added there; across such calls, keep indices.
class NrbfReader::Parser final {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : data_(bytes.data()), size_(bytes.size())
    {
        // Every object takes several bytes, so these never exceed what the input can fill.
        graph_.Reserve(size_ / 24, size_ / 5);
    }

    // Handed out as a mutable reference so that Read can move the lines into its result once Run
    // is done.
    std::vector<std::string>& Warnings() { return warnings_; }

    // MessageEnd is accepted only while no frame is open. Where an open object or array expects a
    // record, the same byte goes through ValueRecord and is refused, so the loop cannot end with
    // half-read objects.
    NrbfGraph Run()
    {
        Header();
        for (;;) {
            if (frames_.empty()) {
                const std::size_t offset = pos_;
                const std::uint8_t record = Byte("a record");
                if (record == static_cast<std::uint8_t>(NrbfRecord::MessageEnd))
                    break;
                TopLevel(record, offset);
            } else if (frames_.back().isArray) {
                ArrayStep();
            } else {
                ObjectStep();
            }
        }
        // Like the .NET reader, the stream ends at MessageEnd whatever follows: bytes after it
        // change nothing the graph holds, so they are only reported.
        if (pos_ != size_)
            warnings_.push_back("offset " + Hex(pos_) + ": " + std::to_string(size_ - pos_) +
                                " bytes follow the MessageEnd record and are ignored");
        // Has to wait for the loop's end: an id that is unknown now may be defined by a later
        // record.
        ResolveReferences();
        return std::move(graph_);
    }

private:
    // How a member is read: a raw primitive of `size` bytes (0 for Char and Decimal), or a record
    // when `type` is None.
    struct MemberStep {
        NrbfPrimitive type;
        std::uint8_t size;
    };

    // An object whose members, or an array whose entries, are still being read.
    struct Frame {
        std::uint32_t node;
        bool isArray;
        // The first member not yet taken, and also the point up to which openMembers_ has been
        // settled for this object.
        std::uint32_t nextMember;   // objects
        // Points into one of the inner vectors of plans_. Their buffers stay put when plans_
        // grows, so the pointer survives classes defined by nested objects.
        const MemberStep* plan;     // objects: how each member is read
        // Counts elements, not entries: a null run of 5 takes 5 off here but adds a single entry.
        std::int64_t remaining;     // arrays: elements still to come
        // An array nested in this one starts above this mark and cuts scratch_ back to its own
        // start when it closes.
        std::size_t scratchStart;   // arrays: where their entries start in scratch_
    };

    [[noreturn, gnu::cold, gnu::noinline]] void Fail(std::size_t offset, const std::string& text) const
    {
        throw DecodeError{"offset " + Hex(offset) + ": " + text};
    }

    // Checked before every read, so the check inlines and its message is built out of line.
    void Need(std::size_t count, const char* what) const
    {
        // Written as a subtraction because pos_ never passes size_, so it cannot wrap, whereas
        // pos_ + count could.
        if (size_ - pos_ < count) [[unlikely]]
            Truncated(count, what);
    }

    [[noreturn, gnu::cold, gnu::noinline]] void Truncated(std::size_t count, const char* what) const
    {
        Fail(pos_, std::string("the stream ends inside ") + what + " (" + std::to_string(count) +
                       " bytes needed, " + std::to_string(size_ - pos_) + " left)");
    }

    std::size_t Left() const { return size_ - pos_; }

    std::uint8_t Byte(const char* what)
    {
        Need(1, what);
        return data_[pos_++];
    }

    std::uint64_t Bits(int count, const char* what)
    {
        Need(static_cast<std::size_t>(count), what);
        const std::uint64_t bits = Load(count);
        pos_ += static_cast<std::size_t>(count);
        return bits;
    }

    // The little-endian value of `count` (1, 2, 4 or 8) bytes at the read position, already checked.
    std::uint64_t Load(int count) const { return LoadAt(data_ + pos_, count); }

    std::int32_t Int32(const char* what)
    {
        // The unsigned step keeps the bit pattern, so the bytes ff ff ff ff come out as -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bits(4, what)));
    }

    // The result is never negative, which callers rely on when they cast it to size_t: -1 would
    // become an enormous count there.
    std::int32_t Count(const char* what)
    {
        const std::size_t offset = pos_;
        const std::int32_t count = Int32(what);
        if (count < 0)
            Fail(offset, std::string(what) + " is negative (" + std::to_string(count) + ")");
        return count;
    }

    // The length comes first, seven bits per byte with the low bits leading and the top bit
    // meaning that more follow: ac 02 gives 0x2c + (2 << 7) = 300.
    std::string String(const char* what)
    {
        const std::size_t offset = pos_;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t byte = Byte(what);
            // The fifth byte can add only bits 28 to 30. The test also refuses a set continuation
            // bit, so the loop ends after five bytes at the latest.
            if (shift == 28 && byte > 0x07)
                Fail(offset, std::string("the length of ") + what + " is not a valid 31-bit length");
            length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        // Checked before the string is built, so a false length fails without allocating anything.
        if (length > Left())
            Fail(offset, std::string(what) + " claims " + std::to_string(length) + " bytes, only " +
                             std::to_string(Left()) + " are left");
        std::string text(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return text;
    }

    NrbfPrimitive PrimitiveType(const char* what)
    {
        const std::size_t offset = pos_;
        const auto type = static_cast<NrbfPrimitive>(Byte(what));
        if (!NrbfIsPrimitive(type))
            Fail(offset, std::string(what) + " has the code " + std::to_string(static_cast<int>(type)) +
                             ", which is not a primitive type");
        return type;
    }

    NrbfValue Primitive(NrbfPrimitive type)
    {
        const int size = NrbfPrimitiveSize(type);
        // A size of 0 stands for a value whose length must be worked out from its own bytes.
        return size > 0 ? FixedPrimitive(type, size) : VariablePrimitive(type);
    }

    NrbfValue FixedPrimitive(NrbfPrimitive type, int size)
    {
        NrbfValue value = NrbfValue::Of(type, 0);
        // Taken before Bits moves the position, so both the value and the error below point at its
        // first byte.
        value.offset = static_cast<std::uint32_t>(pos_);
        value.bits = Bits(size, "a primitive value");
        if (type == NrbfPrimitive::Boolean && value.bits > 1) [[unlikely]]
            Fail(value.offset, "a Boolean must be 0 or 1, not " + std::to_string(value.bits));
        return value;
    }

    // Char and Decimal, whose size only their bytes tell.
    NrbfValue VariablePrimitive(NrbfPrimitive type)
    {
        NrbfValue value = NrbfValue::Of(type, 0);
        value.offset = static_cast<std::uint32_t>(pos_);
        if (type == NrbfPrimitive::Decimal) {
            // A Decimal is written as text; the value keeps the number AddString returns, not the
            // digits.
            value.bits = graph_.AddString(String("a Decimal"));
        } else {
            const std::uint8_t first = Byte("a Char");
            // The lead byte tells how many bytes follow: c3 one, e2 two, f0 three. A continuation
            // byte such as 80, or anything from f8 up, cannot lead and gives -1.
            const int extra = first < 0x80 ? 0 : (first & 0xe0) == 0xc0 ? 1 : (first & 0xf0) == 0xe0 ? 2
                                                                           : (first & 0xf8) == 0xf0 ? 3 : -1;
            if (extra < 0)
                Fail(value.offset, "a Char is not valid UTF-8");
            // The bits hold the UTF-8 bytes themselves, first byte lowest, and not the code point:
            // e2 82 ac becomes 0xac82e2.
            value.bits = first;
            for (int i = 1; i <= extra; ++i) {
                const std::uint8_t next = Byte("a Char");
                if ((next & 0xc0) != 0x80)
                    Fail(value.offset, "a Char is not valid UTF-8");
                value.bits |= static_cast<std::uint64_t>(next) << (8 * i);
            }
        }
        return value;
    }

    void Header()
    {
        // Without this test an empty input would be reported as a truncated header.
        if (size_ == 0)
            Fail(0, "the stream is empty");
        const std::uint8_t first = Byte("the header");
        if (first != static_cast<std::uint8_t>(NrbfRecord::SerializedStreamHeader))
            Fail(0, "the stream does not start with a SerializedStreamHeader record (first byte " + Hex(first) +
                        "), so it is not in the binary format");
        // The record byte is at offset 0, this id at 1, the next field at 5, the major version at
        // 9 and the minor at 13. The fixed offsets in the failure below and in ResolveReferences
        // depend on this layout.
        rootId_ = Int32("the header");
        // Read only to step over it; the value is not used.
        Int32("the header");
        const std::int32_t major = Int32("the header");
        const std::int32_t minor = Int32("the header");
        if (major != 1 || minor != 0)
            Fail(9, "format version " + std::to_string(major) + "." + std::to_string(minor) +
                        " is not supported (only 1.0)");
    }

    void Library(std::size_t offset)
    {
        const std::int32_t id = Int32("a BinaryLibrary record");
        std::string name = String("a library name");
        // The name enters the graph before its id is checked. Nothing needs undoing on a
        // duplicate, because a failure discards the whole graph.
        if (!libraries_.Add(id, static_cast<std::uint32_t>(graph_.AddLibrary(std::move(name)))))
            Fail(offset, "library id " + std::to_string(id) + " is defined twice");
    }

    // Turns the stream's library id into the graph's own index. The library record has to come
    // before the class or member that names it, since nothing revisits this lookup later.
    std::int32_t LibraryIndex(std::size_t offset, std::int32_t id) const
    {
        const std::uint32_t found = libraries_.Find(id);
        if (found == NrbfIdMap::None)
            Fail(offset, "library id " + std::to_string(id) + " has no BinaryLibrary record before it");
        return static_cast<std::int32_t>(found);
    }

    NrbfTypeInfo AdditionalInfo(NrbfBinaryType binaryType)
    {
        NrbfTypeInfo type;
        type.binaryType = binaryType;
        switch (binaryType) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: type.primitive = PrimitiveType("a member's primitive type"); break;
        case NrbfBinaryType::SystemClass: type.className = String("a member's class name"); break;
        case NrbfBinaryType::Class: {
            type.className = String("a member's class name");
            // Stored on its own line because Int32 moves pos_ and the order in which arguments are
            // evaluated is not fixed.
            const std::size_t offset = pos_;
            type.library = LibraryIndex(offset, Int32("a member's library id"));
            break;
        }
        // The remaining types carry no further details, so no byte may be consumed for them.
        default: break;
        }
        return type;
    }

    NrbfBinaryType BinaryType(const char* what)
    {
        const std::size_t offset = pos_;
        const std::uint8_t code = Byte(what);
        // The range is tested before the cast, so AdditionalInfo only sees codes up to
        // PrimitiveArray.
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray))
            Fail(offset, std::string(what) + " has the unknown binary type " + std::to_string(code));
        return static_cast<NrbfBinaryType>(code);
    }

    // Reads the fields strictly in stream order: name, member count, all names, all type bytes,
    // the details of those types and, unless it is a system class, the library id.
    std::uint32_t ClassRecord(bool system)
    {
        NrbfClass cls;
        cls.name = String("a class name");
        const std::size_t countOffset = pos_;
        const std::int32_t count = Count("a member count");
        // A member takes at least a name length and a type byte.
        if (static_cast<std::size_t>(count) > Left() / 2)
            Fail(countOffset, "class " + cls.name + " claims " + std::to_string(count) +
                                  " members, more than the rest of the stream can hold");
        cls.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            cls.memberNames.push_back(String("a member name"));
        // All type bytes come before the first detail, so they are collected here and the details
        // are read in a second loop. Merging the two loops would take type bytes for details.
        std::vector<NrbfBinaryType> binaryTypes;
        binaryTypes.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            binaryTypes.push_back(BinaryType("a member type"));
        cls.memberTypes.reserve(static_cast<std::size_t>(count));
        for (NrbfBinaryType binaryType : binaryTypes)
            cls.memberTypes.push_back(AdditionalInfo(binaryType));
        if (!system) {
            const std::size_t libraryOffset = pos_;
            cls.library = LibraryIndex(libraryOffset, Int32("a class's library id"));
        }
        // How each member is read, looked up once per class rather than once per member value.
        std::vector<MemberStep>& plan = plans_.emplace_back();
        for (const NrbfTypeInfo& type : cls.memberTypes) {
            // A PrimitiveArray member carries a primitive type too, but its value arrives as a
            // record. Only a member of type Primitive is written raw.
            const NrbfPrimitive primitive =
                type.binaryType == NrbfBinaryType::Primitive ? type.primitive : NrbfPrimitive::None;
            // The size for None has to be 0: ObjectStep looks at the size before the type and
            // would otherwise read a record as a raw value.
            plan.push_back({primitive, static_cast<std::uint8_t>(NrbfPrimitiveSize(primitive))});
        }
        // Each class gets one plan, added in the same order, so plans_[cls] belongs to class cls.
        // A class added without a plan would shift those after it.
        return graph_.AddClass(std::move(cls));
    }

    // Appends a blank node for the caller to fill in. It returns the index and not a reference,
    // because reading the object's content may add nodes and move the vector.
    std::uint32_t NewNode(std::int32_t id, std::size_t offset)
    {
        if (id == 0)
            Fail(offset, "object id 0 is not allowed");
        const auto index = static_cast<std::uint32_t>(graph_.nodes_.size());
        // Add leaves the map as it was when the id is taken, so the lookup in the message still
        // finds the first definition.
        if (!ids_.Add(id, index))
            Fail(offset, "object id " + std::to_string(id) + " is defined twice (first at offset " +
                             Hex(graph_.nodes_[ids_.Find(id)].offset) + ")");
        NrbfNode& node = graph_.nodes_.emplace_back();
        node.id = id;
        node.offset = static_cast<std::uint32_t>(offset);
        return index;
    }

    void ObjectNode(std::uint32_t index, std::uint32_t cls)
    {
        // An example of the limit below: with 10 bytes left and 6 members of enclosing objects
        // unread, an object of 5 members is refused, as 11 exceeds 10. Looking at each object
        // alone would let every level of nesting claim the same bytes again.
        const std::size_t members = graph_.classes_[cls].memberNames.size();
        // Each member still to be read takes at least one byte of what is left, so the slots
        // reserved for all open objects together never exceed the input.
        if (openMembers_ + members > Left())
            Fail(pos_, "an object of class " + graph_.classes_[cls].name + " has " + std::to_string(members) +
                           " members, more than the rest of the stream can hold");
        NrbfNode& node = graph_.nodes_[index];
        node.kind = NrbfNode::Kind::Object;
        node.type = cls;
        // The slots are claimed in one block before any member is read, so objects nested in the
        // members put their own values behind them and this block stays contiguous.
        node.first = static_cast<std::uint32_t>(graph_.values_.size());
        node.count = static_cast<std::uint32_t>(members);
        AppendValues(members);
        openMembers_ += members;
        // An object without members needs no frame. The stack then keeps its height, and the step
        // that was reading the enclosing object or array simply carries on.
        if (members > 0)
            frames_.push_back({index, false, 0, plans_[cls].data(), 0, 0});
    }

    // Room for `count` values at the end of the pool, overwritten as they are read.
    NrbfValue* AppendValues(std::size_t count)
    {
        const std::size_t start = graph_.values_.size();
        graph_.values_.insert(graph_.values_.end(), count, NrbfValue{});
        // Holds only until the pool grows again.
        return graph_.values_.data() + start;
    }

    // Raw values cannot nest, so the whole array is read in this one call and no frame is opened.
    void PrimitiveArrayNode(std::uint32_t index, NrbfPrimitive type, std::int32_t length, std::size_t offset)
    {
        const int size = NrbfPrimitiveSize(type);
        // The least number of bytes the array can take: 1000 floats need 4000, while 1000 Chars or
        // Decimals, which have no fixed size, count as one byte each.
        const std::size_t least = static_cast<std::size_t>(length) * static_cast<std::size_t>(size > 0 ? size : 1);
        if (least > Left())
            Fail(offset, "an array of " + std::to_string(length) + " " + std::string(NrbfPrimitiveName(type)) +
                             " values is longer than the rest of the stream");
        NrbfNode& node = graph_.nodes_[index];
        node.kind = NrbfNode::Kind::PrimitiveArray;
        node.primitive = type;
        node.length = length;
        node.first = static_cast<std::uint32_t>(graph_.values_.size());
        node.count = static_cast<std::uint32_t>(length);
        // Any four-byte type comes this way. The Boolean check of FixedPrimitive is not needed at
        // this size, so the bits are loaded directly.
        if (size == 4) {
            // The common float[]: the length check above already covers every element.
            NrbfValue* entries = AppendValues(static_cast<std::size_t>(length));
            const std::uint8_t* at = data_ + pos_;
            for (std::int32_t i = 0; i < length; ++i, at += 4) {
                entries[i] = NrbfValue::Of(type, LoadAt(at, 4));
                entries[i].offset = static_cast<std::uint32_t>(at - data_);
            }
            pos_ = static_cast<std::size_t>(at - data_);
            return;
        }
        // Other sizes go value by value, which gives Booleans their range check and lets each Char
        // or Decimal find its own end.
        for (std::int32_t i = 0; i < length; ++i) {
            const NrbfValue value = Primitive(type);
            graph_.values_.push_back(value);
        }
    }

    // The length is not compared with the bytes left, because a null run of five bytes can stand
    // for millions of elements. For the same reason nothing is allocated by length; memory grows
    // only with the entries read.
    void ObjectArrayNode(std::uint32_t index, NrbfTypeInfo element, std::int32_t length)
    {
        NrbfNode& node = graph_.nodes_[index];
        node.kind = NrbfNode::Kind::ObjectArray;
        node.type = graph_.AddTypeInfo(std::move(element));
        node.length = length;
        // Provisional: ArrayStep sets it again, with the count, once the entries move to the pool.
        node.first = static_cast<std::uint32_t>(graph_.values_.size());
        // An array of length 0 gets a frame as well, which ArrayStep closes at once with no
        // entries.
        frames_.push_back({index, true, 0, nullptr, length, scratch_.size()});
    }

    // Reads a record that defines an object (class instance, string or array) and returns its id.
    std::int32_t Definition(std::uint8_t record, std::size_t offset, bool nested)
    {
        // The id leads in every record kind handled here, so it is read ahead of the switch.
        const std::int32_t id = Int32("an object id");
        switch (static_cast<NrbfRecord>(record)) {
        case NrbfRecord::BinaryObjectString: {
            const std::uint32_t index = NewNode(id, offset);
            std::string text = String("a string");
            graph_.nodes_[index].kind = NrbfNode::Kind::String;
            // The index that the push_back below gives the text, so nothing may be added to texts_
            // between the two lines.
            graph_.nodes_[index].type = static_cast<std::uint32_t>(graph_.texts_.size());
            graph_.texts_.push_back(std::move(text));
            return id;
        }
        case NrbfRecord::ClassWithId: {
            const std::size_t metadataOffset = pos_;
            // Names the earlier object whose record spelled the class out; that is why classes_ is
            // keyed by object id.
            const std::int32_t metadata = Int32("a metadata id");
            // Runs of objects of one class are the rule, so the last class found is tried first.
            if (metadata != lastMetadata_ || lastMetadata_ == 0) {
                // While lastMetadata_ is still 0, a metadata id of 0 would seem to match it; the
                // second half of the test sends it here, where it is not found and fails.
                const std::uint32_t found = classes_.Find(metadata);
                if (found == NrbfIdMap::None)
                    Fail(metadataOffset, "ClassWithId refers to metadata id " + std::to_string(metadata) +
                                             ", which no earlier class record defines");
                // Ids are unique and their classes are not replaced, so the remembered pair cannot
                // go stale.
                lastMetadata_ = metadata;
                lastClass_ = found;
            }
            const std::uint32_t index = NewNode(id, offset);
            // Only an object defined as a member or array entry can count as written in place; a
            // negative id at top level does not set the flag.
            graph_.nodes_[index].inlineValue = nested && id < 0;
            ObjectNode(index, lastClass_);
            return id;
        }
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes: {
            const std::uint32_t index = NewNode(id, offset);
            const std::uint32_t cls =
                ClassRecord(record == static_cast<std::uint8_t>(NrbfRecord::SystemClassWithMembersAndTypes));
            classes_.Add(id, cls); // the id is new: NewNode has checked it
            graph_.nodes_[index].inlineValue = nested && id < 0;
            ObjectNode(index, cls);
            return id;
        }
        case NrbfRecord::BinaryArray: {
            const std::uint32_t index = NewNode(id, offset);
            // Each field's position is saved before it is read, so the error names that field and
            // not the start of the record.
            const std::size_t shapeOffset = pos_;
            const std::uint8_t shape = Byte("an array shape");
            if (shape != 0)
                Fail(shapeOffset, "BinaryArray shape " + std::to_string(shape) +
                                      " is not supported (only single-dimensional arrays without offsets)");
            const std::size_t rankOffset = pos_;
            const std::int32_t rank = Int32("an array rank");
            if (rank != 1)
                Fail(rankOffset, "BinaryArray rank " + std::to_string(rank) + " is not supported (only 1)");
            const std::int32_t length = Count("an array length");
            NrbfTypeInfo element = AdditionalInfo(BinaryType("an array element type"));
            // Primitive elements follow as raw bytes, while elements of any other type are records
            // of their own and need a frame.
            if (element.binaryType == NrbfBinaryType::Primitive)
                PrimitiveArrayNode(index, element.primitive, length, offset);
            else
                ObjectArrayNode(index, std::move(element), length);
            return id;
        }
        case NrbfRecord::ArraySinglePrimitive: {
            const std::uint32_t index = NewNode(id, offset);
            const std::int32_t length = Count("an array length");
            const NrbfPrimitive type = PrimitiveType("an array element type");
            PrimitiveArrayNode(index, type, length, offset);
            return id;
        }
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString: {
            const std::uint32_t index = NewNode(id, offset);
            const std::int32_t length = Count("an array length");
            NrbfTypeInfo element;
            element.binaryType = record == static_cast<std::uint8_t>(NrbfRecord::ArraySingleObject)
                                     ? NrbfBinaryType::Object
                                     : NrbfBinaryType::String;
            ObjectArrayNode(index, std::move(element), length);
            return id;
        }
        default: break;
        }
        Fail(offset, "unreachable record kind");
    }

    // Has to list the same kinds as the switch in Definition. A kind added only here would end in
    // the failure after that switch, and one added only there would be refused as unexpected.
    bool IsDefinition(std::uint8_t record) const
    {
        switch (static_cast<NrbfRecord>(record)) {
        case NrbfRecord::BinaryObjectString:
        case NrbfRecord::ClassWithId:
        case NrbfRecord::SystemClassWithMembersAndTypes:
        case NrbfRecord::ClassWithMembersAndTypes:
        case NrbfRecord::BinaryArray:
        case NrbfRecord::ArraySinglePrimitive:
        case NrbfRecord::ArraySingleObject:
        case NrbfRecord::ArraySingleString: return true;
        default: return false;
        }
    }

    [[noreturn]] void Unexpected(std::uint8_t record, std::size_t offset, const char* where) const
    {
        // Depends on NrbfRecordName returning exactly this text for a code it does not know.
        const std::string_view name = NrbfRecordName(record);
        if (name == "unknown record")
            Fail(offset, "unknown record type " + Hex(record) + " " + where);
        // Without types there is no way to tell how the members are to be read, so these two kinds
        // get a message of their own.
        if (record == static_cast<std::uint8_t>(NrbfRecord::ClassWithMembers) ||
            record == static_cast<std::uint8_t>(NrbfRecord::SystemClassWithMembers))
            Fail(offset, std::string(name) + " (members without types) is not supported");
        Fail(offset, std::string(name) + " record is not allowed " + where);
    }

    // The id that Definition returns is dropped here: a top-level object is reached through ids_,
    // by a reference or as the root.
    void TopLevel(std::uint8_t record, std::size_t offset)
    {
        if (record == static_cast<std::uint8_t>(NrbfRecord::BinaryLibrary))
            Library(offset);
        else if (IsDefinition(record))
            Definition(record, offset, false);
        else
            Unexpected(record, offset, "between objects");
    }

    // A member or array entry given as a record: null, a null run (arrays only), a typed primitive,
    // a reference, or an object defined in place (whose frame then goes on the stack).
    NrbfValue ValueRecord(bool inArray)
    {
        // A library record may stand in front of the value it serves. It yields no value itself,
        // so the loop goes on to the next record.
        for (;;) {
            const std::size_t offset = pos_;
            const std::uint8_t record = Byte("a member value");
            NrbfValue value;
            value.offset = static_cast<std::uint32_t>(offset);
            switch (static_cast<NrbfRecord>(record)) {
            case NrbfRecord::BinaryLibrary: Library(offset); continue;
            // Returns the value as constructed, so a default NrbfValue has to mean null.
            case NrbfRecord::ObjectNull: return value;
            case NrbfRecord::ObjectNullMultiple256:
            case NrbfRecord::ObjectNullMultiple: {
                if (!inArray)
                    Unexpected(record, offset, "as a member value (null runs exist only in arrays)");
                // The short form has a one-byte count, up to 255; the other has four bytes and may
                // not be negative.
                const std::uint32_t count = record == static_cast<std::uint8_t>(NrbfRecord::ObjectNullMultiple256)
                                                ? Byte("a null run")
                                                : static_cast<std::uint32_t>(Count("a null run"));
                // A run of 0 would add an entry to the array without covering any element.
                if (count == 0)
                    Fail(offset, "a null run of length 0");
                value.kind = NrbfValue::Kind::Nulls;
                value.bits = count;
                return value;
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                const NrbfPrimitive type = PrimitiveType("a MemberPrimitiveTyped record");
                value = Primitive(type);
                // Primitive has set the offset of the raw bytes, two further on. A value read as a
                // record points at its record byte instead.
                value.offset = static_cast<std::uint32_t>(offset);
                return value;
            }
            case NrbfRecord::MemberReference:
                value.kind = NrbfValue::Kind::Reference;
                // Holds the stream's id for now. A negative one such as -1 is kept as 0xffffffff
                // and turned back in ResolveReferences.
                value.bits = static_cast<std::uint32_t>(Int32("a MemberReference record"));
                return value;
            default: break;
            }
            if (!IsDefinition(record))
                Unexpected(record, offset, inArray ? "as an array element" : "as a member value");
            value.kind = NrbfValue::Kind::Reference;
            // An object defined in place is stored as a reference to its own id, so the final pass
            // treats it like any other. Its members or entries may still be unread at this point.
            value.bits = static_cast<std::uint32_t>(Definition(record, offset, true));
            return value;
        }
    }

    // Reads members up to the first one that opens a frame of its own. Fixed-size primitives,
    // references and nulls, which make up nearly every member, are read here with a local cursor;
    // everything else, and every flaw, goes through the general readers, which start from the same spot.
    void ObjectStep()
    {
        // The stack height at entry. A greater one after ValueRecord means that the member has
        // opened a frame.
        const std::size_t depth = frames_.size();
        Frame& frame = frames_[depth - 1];
        const std::uint32_t first = graph_.nodes_[frame.node].first;
        const std::uint32_t count = graph_.nodes_[frame.node].count;
        const MemberStep* const plan = frame.plan;
        // Starts where an earlier call stopped. If the last member was the one that opened a
        // frame, next already equals count and only the closing lines below run.
        std::uint32_t next = frame.nextMember;
        NrbfValue* members = graph_.values_.data() + first;
        const std::uint8_t* at = data_ + pos_;
        const std::uint8_t* const end = data_ + size_;
        while (next < count) {
            const MemberStep step = plan[next];
            NrbfValue& member = members[next++];
            const auto offset = static_cast<std::uint32_t>(at - data_);
            const auto left = static_cast<std::size_t>(end - at);
            // With too few bytes left the quick cases are passed over, and the general reader
            // raises the truncation error from the same offset.
            if (step.size != 0 && left >= step.size) {
                member = NrbfValue::Of(step.type, LoadAt(at, step.size));
                member.offset = offset;
                // The same rule as in FixedPrimitive, which this path skips; the two have to stay
                // in step.
                if (step.type == NrbfPrimitive::Boolean && member.bits > 1) [[unlikely]]
                    Fail(offset, "a Boolean must be 0 or 1, not " + std::to_string(member.bits));
                at += step.size;
                continue;
            }
            // One record byte and a four-byte id. A shorter rest is left to ValueRecord, which
            // reports it.
            if (step.type == NrbfPrimitive::None && left >= 5 &&
                *at == static_cast<std::uint8_t>(NrbfRecord::MemberReference)) {
                member = NrbfValue::Reference(static_cast<std::uint32_t>(LoadAt(at + 1, 4)));
                member.offset = offset;
                at += 5;
                continue;
            }
            if (step.type == NrbfPrimitive::None && left >= 1 &&
                *at == static_cast<std::uint8_t>(NrbfRecord::ObjectNull)) {
                member = NrbfValue::Null();
                member.offset = offset;
                ++at;
                continue;
            }
            // The slow path: everything it reads, adds or fails on starts from the cursor.
            pos_ = offset;
            // Settles the members taken since the last time, the current one included: with
            // nextMember at 0 and the fourth member now being read, 4 come off. This and the saved
            // nextMember must precede the read, because ObjectNode tests openMembers_ and a new
            // frame may move the stack.
            openMembers_ -= next - frame.nextMember;
            frame.nextMember = next;
            // An index and not the member pointer, since the pool may move while the value is
            // read; next already points one past this member.
            const std::size_t slot = first + next - 1;
            const NrbfValue value = step.size != 0                    ? FixedPrimitive(step.type, step.size)
                                    : step.type != NrbfPrimitive::None ? VariablePrimitive(step.type)
                                                                       : ValueRecord(false);
            // Reading a record may add nodes, values, classes and frames; the members and the cursor
            // are found again, and `frame` only stays in use while the stack has not grown.
            graph_.values_[slot] = value;
            // The new frame is read first, and Run comes back to this object at the saved
            // nextMember.
            if (frames_.size() != depth)
                return;
            members = graph_.values_.data() + first;
            at = data_ + pos_;
        }
        // The quick cases move only the local cursor, so the shared position has to catch up
        // before the frame closes.
        pos_ = static_cast<std::size_t>(at - data_);
        openMembers_ -= next - frame.nextMember;
        frames_.pop_back();
    }

    // The little-endian value of `count` (1, 2, 4 or 8) bytes at `at`, already checked.
    static std::uint64_t LoadAt(const std::uint8_t* at, int count)
    {
        // Values sit at any alignment in the stream, hence memcpy, which takes the bytes in the
        // host's own order. A count other than 1, 2 or 4 loads eight bytes, more than a caller
        // passing 3 would have checked.
        switch (count) {
        case 1: return *at;
        case 2: {
            std::uint16_t half;
            std::memcpy(&half, at, 2);
            return half;
        }
        case 4: {
            std::uint32_t word;
            std::memcpy(&word, at, 4);
            return word;
        }
        default: {
            std::uint64_t bits;
            std::memcpy(&bits, at, 8);
            return bits;
        }
        }
    }

    // Reads entries up to the end of the array or the first one defined in place with entries or
    // members of its own, whose frame is then read first.
    void ArrayStep()
    {
        const std::size_t depth = frames_.size();
        // Kept in a local while entries are read and written back only when a nested frame
        // interrupts the array.
        std::int64_t remaining = frames_[depth - 1].remaining;
        while (remaining > 0) {
            const std::size_t offset = pos_;
            // References, the common entry, are taken here; all else goes through ValueRecord.
            if (Left() >= 5 && data_[pos_] == static_cast<std::uint8_t>(NrbfRecord::MemberReference)) {
                const auto id = static_cast<std::uint32_t>(LoadAt(data_ + pos_ + 1, 4));
                scratch_.emplace_back(NrbfValue::Reference(id)).offset = static_cast<std::uint32_t>(offset);
                pos_ += 5;
                --remaining;
                continue;
            }
            // The entry's slot comes before whatever an array defined in place adds after it.
            const std::size_t slot = scratch_.size();
            scratch_.emplace_back();
            const NrbfValue value = ValueRecord(true);
            // With 10 elements left, a null run of 4 leaves 6 and fills one entry; any other value
            // covers one element.
            const std::int64_t covers =
                value.kind == NrbfValue::Kind::Nulls ? static_cast<std::int64_t>(value.bits) : 1;
            // Keeps remaining from going below 0, so the loop ends exactly at the declared length.
            if (covers > remaining)
                Fail(offset, "a null run of " + std::to_string(covers) + " is longer than the " +
                                 std::to_string(remaining) + " array elements left");
            remaining -= covers;
            scratch_[slot] = value;
            if (frames_.size() != depth) {
                // Goes through the index again, since pushing the nested frame may have moved the
                // stack.
                frames_[depth - 1].remaining = remaining;
                return;
            }
        }
        const Frame& frame = frames_[depth - 1];
        NrbfNode& node = graph_.nodes_[frame.node];
        // Only now is the start known: arrays and objects nested in the entries have put their own
        // values in the pool meanwhile. The count is of entries, so an array of 10 holding two
        // references and a null run of 8 gets count 3 and keeps length 10.
        node.first = static_cast<std::uint32_t>(graph_.values_.size());
        node.count = static_cast<std::uint32_t>(scratch_.size() - frame.scratchStart);
        graph_.values_.insert(graph_.values_.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(frame.scratchStart),
                              scratch_.end());
        // Comes before the pop, because frame refers to the element the pop removes.
        scratch_.resize(frame.scratchStart);
        frames_.pop_back();
    }

    std::uint32_t NodeOfId(std::int32_t id, std::size_t offset, const char* what) const
    {
        const std::uint32_t found = ids_.Find(id);
        if (found == NrbfIdMap::None)
            Fail(offset, std::string(what) + " object id " + std::to_string(id) + ", which the stream never defines");
        return found;
    }

    // May run only once: it overwrites each id with a node index, and a second pass would take
    // those indices for ids. It covers array entries too, since every array has moved its entries
    // to the pool by then.
    void ResolveReferences()
    {
        for (NrbfValue& value : graph_.values_)
            if (value.kind == NrbfValue::Kind::Reference)
                value.bits = NodeOfId(static_cast<std::int32_t>(static_cast<std::uint32_t>(value.bits)), value.offset,
                                      "reference to");
        // Offset 1 is where the header holds the root id.
        graph_.root_ = NodeOfId(rootId_, 1, "the root is");
    }

    // Points into the caller's bytes, which must outlive the parser.
    const std::uint8_t* data_;
    // Declared ahead of the three id maps, whose initializers take it as their limit.
    std::size_t size_;
    std::size_t pos_ = 0;
    std::int32_t rootId_ = 0;
    // Members still to be read over all open objects, as of each one's last settling. Array
    // elements are not counted.
    std::size_t openMembers_ = 0;
    NrbfGraph graph_;
    // Object id to index in the graph's nodes.
    NrbfIdMap ids_{size_};
    // Id of the object whose record defined a class, to the index of that class.
    NrbfIdMap classes_{size_};
    std::int32_t lastMetadata_ = 0; // 0: none yet (no record has id 0)
    std::uint32_t lastClass_ = 0;
    NrbfIdMap libraries_{size_};
    // The innermost object or array is last, and only that one is being read.
    std::vector<Frame> frames_;
    // Entries of all open arrays, stacked with the innermost on top. They cannot go straight to
    // the pool, where values of nested objects would land between them.
    std::vector<NrbfValue> scratch_;
    std::vector<std::vector<MemberStep>> plans_;
    std::vector<std::string> warnings_;
};

// On failure the graph and the warnings stay empty and only the error is set. Nothing but
// DecodeError is caught, so an exception such as std::bad_alloc reaches the caller.
NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes)
{
    NrbfReadResult result;
    try {
        Parser parser(bytes);
        result.graph = parser.Run();
        // Taken after Run, which adds its warning only once the records have been read.
        result.warnings = std::move(parser.Warnings());
    } catch (const DecodeError& error) {
        result.error = error.text;
    }
    return result;
}

} // namespace pw
