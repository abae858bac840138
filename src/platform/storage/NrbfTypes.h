#pragma once

#include <cstdint>
#include <string_view>

namespace pw {

// The first byte of every record (MS-NRBF RecordTypeEnumeration).
enum class NrbfRecord : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a class record declares one member (MS-NRBF BinaryTypeEnum).
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive kinds of the format (MS-NRBF PrimitiveTypeEnum); 4 is unused by the format.
enum class NrbfPrimitive : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// Fixed byte size of a primitive in the stream; 0 for the variable-sized Char and Decimal and for
// codes that are not primitives a value can have.
constexpr int NrbfPrimitiveSize(NrbfPrimitive type)
{
    switch (type) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte: return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16: return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single: return 4;
    case NrbfPrimitive::Double:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime: return 8;
    default: return 0;
    }
}

constexpr bool NrbfIsPrimitive(NrbfPrimitive type)
{
    return NrbfPrimitiveSize(type) != 0 || type == NrbfPrimitive::Char || type == NrbfPrimitive::Decimal;
}

std::string_view NrbfRecordName(std::uint8_t record);
std::string_view NrbfPrimitiveName(NrbfPrimitive type);
std::string_view NrbfBinaryTypeName(NrbfBinaryType type);

} // namespace pw
