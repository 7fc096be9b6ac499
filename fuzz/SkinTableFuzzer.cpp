// The saved skin table: whatever text is read, writing the table and reading the written text gives
// the same table, and a second trip writes the same text.

#include "FuzzSupport.h"

#include "core/data/CharacterDataJson.h"

#include <string>

namespace {
bool SameTable(const CharacterDataMap& a, const CharacterDataMap& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !ia->second || !ib->second) return false;
        if (ia->second->unlocked != ib->second->unlocked) return false;
        if (ia->second->countAdsWatched != ib->second->countAdsWatched) return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpOnce();
    const std::string text(fuzz::Text(data, size));
    const auto first = CharacterDataJson::Read(text, "fuzz input");
    if (!first) {
        fuzz::Check(first.HasError(), "an unreadable text says why");
        return 0;
    }
    const std::string written = CharacterDataJson::Write(first->records, first->unread);
    const auto second = CharacterDataJson::Read(written, "written table");
    fuzz::Check(second.HasValue(), "a written table reads", written);
    fuzz::Check(SameTable(first->records, second->records), "read, write, read gives the same table",
                written);
    fuzz::Check(CharacterDataJson::Write(second->records, second->unread) == written,
                "a written table writes itself again", written);
    return 0;
}
