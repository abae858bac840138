/*
 * Turns the numeric codes of the stream format into readable names. Each of the three functions is
 * a plain switch over its enum, keeps no state and has a fallback text, so a code outside the enum
 * still yields something printable. The returned views point at string literals and stay valid for
 * the whole run.
 */
#include "platform/storage/NrbfTypes.h"

namespace pw {

// Takes the raw byte instead of the enum, so a caller can pass whatever it read. The cast is
// defined for all 256 values because the enum has a fixed underlying type: 18 matches no case,
// leaves the switch and gives "unknown record".
std::string_view NrbfRecordName(std::uint8_t record)
{
    switch (static_cast<NrbfRecord>(record)) {
    case NrbfRecord::SerializedStreamHeader: return "SerializedStreamHeader";
    case NrbfRecord::ClassWithId: return "ClassWithId";
    case NrbfRecord::SystemClassWithMembers: return "SystemClassWithMembers";
    case NrbfRecord::ClassWithMembers: return "ClassWithMembers";
    case NrbfRecord::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case NrbfRecord::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case NrbfRecord::BinaryObjectString: return "BinaryObjectString";
    case NrbfRecord::BinaryArray: return "BinaryArray";
    case NrbfRecord::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case NrbfRecord::MemberReference: return "MemberReference";
    case NrbfRecord::ObjectNull: return "ObjectNull";
    case NrbfRecord::MessageEnd: return "MessageEnd";
    case NrbfRecord::BinaryLibrary: return "BinaryLibrary";
    case NrbfRecord::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case NrbfRecord::ObjectNullMultiple: return "ObjectNullMultiple";
    case NrbfRecord::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case NrbfRecord::ArraySingleObject: return "ArraySingleObject";
    case NrbfRecord::ArraySingleString: return "ArraySingleString";
    case NrbfRecord::MethodCall: return "MethodCall";
    case NrbfRecord::MethodReturn: return "MethodReturn";
    }
    return "unknown record";
}

// The default covers None, the unused code 4 and anything above 16, so these share one text.
std::string_view NrbfPrimitiveName(NrbfPrimitive type)
{
    switch (type) {
    case NrbfPrimitive::Boolean: return "Boolean";
    case NrbfPrimitive::Byte: return "Byte";
    case NrbfPrimitive::Char: return "Char";
    case NrbfPrimitive::Decimal: return "Decimal";
    case NrbfPrimitive::Double: return "Double";
    case NrbfPrimitive::Int16: return "Int16";
    case NrbfPrimitive::Int32: return "Int32";
    case NrbfPrimitive::Int64: return "Int64";
    case NrbfPrimitive::SByte: return "SByte";
    case NrbfPrimitive::Single: return "Single";
    case NrbfPrimitive::TimeSpan: return "TimeSpan";
    case NrbfPrimitive::DateTime: return "DateTime";
    case NrbfPrimitive::UInt16: return "UInt16";
    case NrbfPrimitive::UInt32: return "UInt32";
    case NrbfPrimitive::UInt64: return "UInt64";
    default: return "no primitive";
    }
}

// The switch has no default, so a new enumerator left out here can draw a compiler warning. Values
// above 7 reach the last return.
std::string_view NrbfBinaryTypeName(NrbfBinaryType type)
{
    switch (type) {
    case NrbfBinaryType::Primitive: return "Primitive";
    case NrbfBinaryType::String: return "String";
    case NrbfBinaryType::Object: return "Object";
    case NrbfBinaryType::SystemClass: return "SystemClass";
    case NrbfBinaryType::Class: return "Class";
    case NrbfBinaryType::ObjectArray: return "ObjectArray";
    case NrbfBinaryType::StringArray: return "StringArray";
    case NrbfBinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "unknown";
}

} // namespace pw
