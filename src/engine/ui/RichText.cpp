#include "engine/ui/RichText.h"

namespace engine {

namespace {

// Length of a recognised tag starting at text[at] ('<'), or 0.
size_t TagLength(std::string_view text, size_t at) {
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view tag = text.substr(at + 1, close - at - 1);
    if (!tag.empty() && tag.front() == '/') {
        tag.remove_prefix(1);
        if (tag == "b" || tag == "i" || tag == "color" || tag == "size") return close - at + 1;
        return 0;
    }
    if (tag == "b" || tag == "i") return close - at + 1;
    auto valued = [&](std::string_view name) {
        return tag.size() > name.size() + 1 && tag.substr(0, name.size()) == name && tag[name.size()] == '=';
    };
    if (valued("color") || valued("size")) return close - at + 1;
    return 0;
}

} // namespace

std::string RichText::Strip(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (size_t n = TagLength(text, i)) {
                i += n;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

} // namespace engine
