#pragma once

#include "platform/storage/NrbfTypes.h"

#include "platform/runtime/BitCast.h"
#include <cstdint>
#include <optional>

namespace pw {

// One member value or array entry. Primitives keep their stream type, so a reader asking for an
// Int32 never gets the bits of a Double. `Nulls` is a run of null entries in an array (a list's
// spare capacity), kept as one entry so a huge declared run costs nothing.
struct NrbfValue final {
    enum class Kind : std::uint8_t { Null, Nulls, Primitive, Reference };

    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    std::uint32_t offset = 0; // where the value was read in the stream; 0 for built graphs
    // Primitive: Boolean 0/1, integers two's complement, Single/Double their bit pattern, Char its
    // UTF-8 bytes, Decimal the node of its text. Nulls: the run length. Reference: the node.
    std::uint64_t bits = 0;

    static constexpr NrbfValue Null() { return {}; }
    static constexpr NrbfValue NullRun(std::uint32_t count) { return {Kind::Nulls, NrbfPrimitive::None, 0, count}; }
    static constexpr NrbfValue Reference(std::uint32_t node) { return {Kind::Reference, NrbfPrimitive::None, 0, node}; }
    static constexpr NrbfValue Boolean(bool value) { return Of(NrbfPrimitive::Boolean, value ? 1u : 0u); }
    static constexpr NrbfValue Int32(std::int32_t value)
    {
        return Of(NrbfPrimitive::Int32, static_cast<std::uint32_t>(value));
    }
    static constexpr NrbfValue Single(float value)
    {
        return Of(NrbfPrimitive::Single, pw::BitCast<std::uint32_t>(value));
    }
    static constexpr NrbfValue Double(double value)
    {
        return Of(NrbfPrimitive::Double, pw::BitCast<std::uint64_t>(value));
    }
    static constexpr NrbfValue Of(NrbfPrimitive type, std::uint64_t bits) { return {Kind::Primitive, type, 0, bits}; }

    bool IsNull() const { return kind == Kind::Null; }
    bool Is(NrbfPrimitive type) const { return kind == Kind::Primitive && primitive == type; }
    std::uint32_t Node() const { return static_cast<std::uint32_t>(bits); }
    std::optional<bool> AsBoolean() const { return Is(NrbfPrimitive::Boolean) ? std::optional(bits != 0) : std::nullopt; }
    std::optional<std::int32_t> AsInt32() const
    {
        return Is(NrbfPrimitive::Int32) ? std::optional(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)))
                                        : std::nullopt;
    }
    std::optional<float> AsSingle() const
    {
        return Is(NrbfPrimitive::Single) ? std::optional(pw::BitCast<float>(static_cast<std::uint32_t>(bits)))
                                         : std::nullopt;
    }
    std::optional<double> AsDouble() const
    {
        return Is(NrbfPrimitive::Double) ? std::optional(pw::BitCast<double>(bits)) : std::nullopt;
    }
};

} // namespace pw
