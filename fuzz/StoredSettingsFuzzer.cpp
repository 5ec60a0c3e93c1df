// Fuzzes the stored-settings reader: any bytes as the content of settings.json.
// ParseForTest must return (true or false with a reason) without crashing,
// throwing, tripping a sanitizer, hanging or growing memory without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/io/StoredSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const bool ok = engine::StoredSettings::ParseForTest(text, &error);
    // A rejected file is always reported with a reason (it goes into the warning).
    if (!ok && error.empty()) {
        std::fprintf(stderr, "settings rejected without a reason\n");
        std::abort();
    }
    // The limits hold whatever the content.
    if (ok && size > engine::StoredSettings::maxFileBytes) {
        std::fprintf(stderr, "settings larger than the limit were accepted\n");
        std::abort();
    }
    // Without an error sink the answer is the same.
    if (engine::StoredSettings::ParseForTest(text) != ok) {
        std::fprintf(stderr, "ParseForTest answers differently without an error string\n");
        std::abort();
    }
    return 0;
}
