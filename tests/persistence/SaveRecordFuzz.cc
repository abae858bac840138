// libFuzzer target for the save decoder (built with -DPUFFWORKS_FUZZ=ON under clang). The target
// puffworks_save_fuzz_run (cmake/nrbf.cmake) starts it from the crafted saves and the fixtures with
// a time limit per input, so that a slow input fails the run. Any input must decode or give an
// error text, and whatever decodes must survive a round trip.

#include "persistence/SaveRecordCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SaveRecordResult result = SaveRecordCodec::Decode({data, size});
    if (static_cast<bool>(result) == !result.error.empty())
        std::abort();
    if (result && !SaveRecordCodec::Decode(SaveRecordCodec::Encode(*result.record)))
        std::abort();
    return 0;
}
