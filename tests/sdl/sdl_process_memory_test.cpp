// What the desktop program asks of glibc's allocator at start: a large block the heap has no room
// for is mapped on its own (so that freeing it hands its pages back at once), even after a larger
// block has been freed, which by glibc's default raises the threshold to that block's size for
// good. Checked in a process of its own: in one whose heap other tests have left with holes, a
// large block may fit a hole and never be mapped.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/ProcessMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define BP_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BP_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(BP_OWN_ALLOCATOR)
// Whether a block of `bytes` is mapped on its own while it is held.
bool MappedOnItsOwn(size_t bytes) {
    const size_t before = mallinfo2().hblks;
    auto* p = static_cast<volatile char*>(std::malloc(bytes));
    p[0] = 1;
    const size_t held = mallinfo2().hblks;
    std::free(const_cast<char*>(p));
    return held == before + 1;
}

// Every case as expected; each one that is not is named on stderr.
bool MapsAfterALargerBlockWasFreed() {
    constexpr size_t kThreshold = sdl::ProcessMemory::kMapThreshold;
    constexpr size_t kLarger = 16 * kThreshold;
    // By glibc's default, this block freed sends every later block below its size to the heap,
    // where freeing it keeps its pages resident.
    auto* larger = static_cast<volatile char*>(std::malloc(kLarger));
    larger[0] = 1;
    std::free(const_cast<char*>(larger));
    struct Case {
        size_t bytes;
        bool mapped;
    };
    // The heap's free top can hold a block of about the threshold: the mapped cases are larger.
    bool ok = true;
    for (const Case c : {Case{4 * kThreshold, true}, Case{kLarger / 2, true}, Case{kThreshold / 2, false}}) {
        if (MappedOnItsOwn(c.bytes) == c.mapped) continue;
        std::fprintf(stderr, "%zu bytes: %s\n", c.bytes, c.mapped ? "not mapped" : "mapped");
        ok = false;
    }
    return ok;
}
#endif

TEST(ProcessMemory, LargeBlocksStayMappedOnTheirOwnWhateverWasFreedBefore) {
#if !defined(__GLIBC__) || defined(BP_OWN_ALLOCATOR)
    GTEST_SKIP() << "glibc's allocator only (a sanitizer brings its own)";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts afresh, its heap untouched
    EXPECT_EXIT(
        {
            sdl::ProcessMemory::KeepResidentSmall();
            std::exit(MapsAfterALargerBlockWasFreed() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
