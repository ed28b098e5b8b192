// libFuzzer target: the preference store's file reader on any bytes. Whatever it keeps must come
// back unchanged through the writer's text, and nothing it reads may crash, leak or hit undefined
// behaviour (built with AddressSanitizer and UBSan).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/services/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = (engine::Debug::SetStderrEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    int skipped = 0;
    const auto values = engine::PreferenceFile::Parse(text, "fuzz", error, skipped);
    if (!values) return 0;
    if (skipped < 0) std::abort();
    const std::string written = engine::PreferenceFile::Serialize(*values);
    int skippedAgain = 0;
    const auto again = engine::PreferenceFile::Parse(written, "fuzz", error, skippedAgain);
    if (!again || skippedAgain != 0 || *again != *values) std::abort();
    return 0;
}
