/*
 * Turns a save record into bytes and back in two stages, with an object graph as the form in
 * between. A decode stops at the first stage that fails and hands back that stage's error with no
 * record.
 */
#include "persistence/SaveRecordCodec.h"

#include "persistence/SaveRecordDecoder.h"
#include "persistence/SaveRecordEncoder.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfTypes.h"
#include "platform/storage/NrbfWriter.h"

#include <utility>

std::vector<std::uint8_t> SaveRecordCodec::Encode(const SaveData& record)
{
    if (const auto* v2 = dynamic_cast<const SaveData_v2*>(&record))
        return pw::NrbfWriter::Write(SaveRecordEncoder::ToGraph(*v2));
    if (const auto* v1 = dynamic_cast<const SaveData_v1*>(&record))
        return pw::NrbfWriter::Write(SaveRecordEncoder::ToGraph(*v1));
    pw::Debug::LogError("SaveRecordCodec: a save record must be a SaveData_v1 or SaveData_v2");
    return {};
}

SaveRecordResult SaveRecordCodec::Decode(std::span<const std::uint8_t> bytes)
{
    pw::NrbfReadResult read = pw::NrbfReader::Read(bytes);
    if (!read)
        return {nullptr, read.error};
    // The save's own byte count becomes the budget that limits how far shared references may
    // unfold.
    SaveRecordResult result = SaveRecordDecoder::FromGraph(*read.graph, bytes.size());
    result.warnings = std::move(read.warnings);
    return result;
}

bool SaveRecordCodec::StartsLikeASave(std::span<const std::uint8_t> head)
{
    if (head.size() < kHeaderSize || head[0] != static_cast<std::uint8_t>(pw::NrbfRecord::SerializedStreamHeader))
        return false;
    // Joins four bytes, lowest first. The header is one type byte and four such numbers, 17 bytes;
    // the ids at 1 and 5 are not compared.
    const auto int32At = [&](std::size_t at) {
        return static_cast<std::uint32_t>(head[at]) | static_cast<std::uint32_t>(head[at + 1]) << 8 |
               static_cast<std::uint32_t>(head[at + 2]) << 16 | static_cast<std::uint32_t>(head[at + 3]) << 24;
    };
    return int32At(9) == 1 && int32At(13) == 0;
}
