// Encoding and decoding a long-played game's save (50 vapes, 2,000 inventory items).
// bench/save_codec_vs_mono.sh runs these next to Mono's BinaryFormatter on the same graph.

#include "persistence/CraftedSaves.h"
#include "persistence/SaveRecordCodec.h"
#include "persistence/SaveRecordDecoder.h"
#include "persistence/SaveRecordFixtures.h"
#include "platform/storage/NrbfReader.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

namespace {

const SaveData& LargeSave()
{
    static const std::shared_ptr<SaveData_v2> save = save_fixtures::Large();
    return *save;
}

const std::vector<std::uint8_t>& LargeBytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        auto encoded = SaveRecordCodec::Encode(LargeSave());
        // The comparison script hands the very same save to the peer.
        if (const char* path = std::getenv("PUFFWORKS_SAVE_BENCH_FILE"))
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(encoded.data()), static_cast<std::streamsize>(encoded.size()));
        return encoded;
    }();
    return bytes;
}

void BM_SaveEncode(benchmark::State& state)
{
    const SaveData& save = LargeSave();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Encode(save));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeBytes().size()));
}
BENCHMARK(BM_SaveEncode);

void BM_SaveDecode(benchmark::State& state)
{
    const auto& bytes = LargeBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecode);

// The two halves of a decode, to see which one a change moves: the stream into a graph, and the
// graph into the save record.
void BM_SaveDecodeGraph(benchmark::State& state)
{
    const auto& bytes = LargeBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(pw::NrbfReader::Read(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecodeGraph);

void BM_SaveDecodeRecord(benchmark::State& state)
{
    const auto& bytes = LargeBytes();
    const pw::NrbfReadResult read = pw::NrbfReader::Read(bytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordDecoder::FromGraph(*read.graph, bytes.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecodeRecord);

// A save whose ids were picked to collide in a table keyed by the raw id: it must decode at about
// the speed of an ordinary save of its size.
void BM_SaveDecodeCollidingIds(benchmark::State& state)
{
    static const std::vector<std::uint8_t> bytes = crafted_saves::CollidingIds();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveRecordCodec::Decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_SaveDecodeCollidingIds)->Unit(benchmark::kMillisecond);

} // namespace
