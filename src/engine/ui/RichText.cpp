/*
 * Cuts marked-up text into runs that each carry one look. Parse scans for recognised tags, applies
 * each to a running Style and starts a new run from it, while other characters are copied as they
 * are. Strip joins the text of those same runs, so the two cannot disagree on what counts as a
 * tag.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

struct Tag {
    std::string_view name;  // b, i, color or size
    std::string_view value; // after '=' for color and size
    bool closing = false;
    size_t length = 0; // 0: not a recognised tag
};

// The recognised tag starting at text[at] ('<'), or one with length 0.
Tag ReadTag(std::string_view text, size_t at) {
    // Takes the nearest closing bracket, even one that belongs to a later tag. The body then
    // matches no known name, the opening bracket stays plain text, and the later tag is still
    // found when the scan gets to it.
    size_t close = text.find('>', at);
    if (close == std::string_view::npos) return {};
    std::string_view body = text.substr(at + 1, close - at - 1);
    Tag tag;
    tag.length = close - at + 1;
    if (!body.empty() && body.front() == '/') {
        body.remove_prefix(1);
        tag.closing = true;
        if (body == "b" || body == "i" || body == "color" || body == "size") {
            tag.name = body;
            return tag;
        }
        return {};
    }
    if (body == "b" || body == "i") {
        tag.name = body;
        return tag;
    }
    for (std::string_view name : {std::string_view("color"), std::string_view("size")}) {
        // At least one character must follow the equals sign, so a size tag with an empty value is
        // plain text. Whether the value makes sense is not checked here; such a tag is still
        // removed from the text.
        if (body.size() > name.size() + 1 && body.substr(0, name.size()) == name &&
            body[name.size()] == '=') {
            tag.name = name;
            tag.value = body.substr(name.size() + 1);
            return tag;
        }
    }
    return {};
}

// The tags open at the current point. Bold and italic need only a depth, while colours and sizes
// are stacked so that a closing tag brings the outer value back.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<std::pair<bool, Color>>
        colors; // (understood, colour); an unknown name keeps the outer colour
    std::vector<int> sizes;

    void Apply(const Tag& tag) {
        if (tag.name == "b") {
            bold = tag.closing ? std::max(0, bold - 1) : bold + 1;
        } else if (tag.name == "i") {
            italic = tag.closing ? std::max(0, italic - 1) : italic + 1;
        } else if (tag.name == "color") {
            if (tag.closing) {
                if (!colors.empty()) colors.pop_back();
                return;
            }
            Color c;
            bool ok = RichText::ParseColor(tag.value, c);
            // Pushed even when not understood, so that its closing tag pops this entry and not the
            // outer colour.
            colors.emplace_back(ok, c);
        } else if (tag.name == "size") {
            if (tag.closing) {
                if (!sizes.empty()) sizes.pop_back();
                return;
            }
            int size = 0;
            auto [end, error] = std::from_chars(tag.value.data(), tag.value.data() + tag.value.size(), size);
            // A bad, overflowing or non-positive number repeats the enclosing size, again to give
            // the closing tag its own entry. Parsing stops at the first character that is no
            // digit, so 12px counts as 12.
            sizes.push_back(error == std::errc() && size > 0 ? size : (sizes.empty() ? 0 : sizes.back()));
        }
    }

    RichTextRun Run() const {
        RichTextRun run;
        run.bold = bold > 0;
        run.italic = italic > 0;
        // The innermost understood colour wins: an unknown name inside red still gives red.
        for (auto it = colors.rbegin(); it != colors.rend(); ++it)
            if (it->first) {
                run.hasColor = true;
                run.color = it->second;
                break;
            }
        run.size = sizes.empty() ? 0 : sizes.back();
        return run;
    }
};

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor NamedColors[] = {
    {"aqua", {0, 1, 1}},
    {"black", {0, 0, 0}},
    {"blue", {0, 0, 1}},
    {"brown", {0.65f, 0.16f, 0.16f}},
    {"cyan", {0, 1, 1}},
    {"darkblue", {0, 0, 0.63f}},
    {"fuchsia", {1, 0, 1}},
    {"green", {0, 0.5f, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"lightblue", {0.68f, 0.85f, 0.9f}},
    {"lime", {0, 1, 0}},
    {"magenta", {1, 0, 1}},
    {"maroon", {0.5f, 0, 0}},
    {"navy", {0, 0, 0.5f}},
    {"olive", {0.5f, 0.5f, 0}},
    {"orange", {1, 0.65f, 0}},
    {"purple", {0.5f, 0, 0.5f}},
    {"red", {1, 0, 0}},
    {"silver", {0.75f, 0.75f, 0.75f}},
    {"teal", {0, 0.5f, 0.5f}},
    {"white", {1, 1, 1}},
    {"yellow", {1, 1, 0}},
};

} // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    // The copy into a string supplies the terminating null, which a string_view does not
    // guarantee.
    if (!value.empty() && value.front() == '#') return Color::FromHex(std::string(value).c_str(), out);
    // Names match exactly, in lower case; when none does, out keeps its value.
    for (const NamedColor& named : NamedColors)
        if (named.name == value) {
            out = named.color;
            return true;
        }
    return false;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
    std::vector<RichTextRun> runs;
    Style style;
    RichTextRun current = style.Run();
    auto flush = [&] {
        // Empty runs are dropped, so adjacent tags add nothing and empty text gives no runs. A tag
        // that changes nothing still cuts the text, so neighbouring runs can look alike.
        if (!current.text.empty()) runs.push_back(std::move(current));
        current = style.Run();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (Tag tag = ReadTag(text, i); tag.length > 0) {
                flush();
                style.Apply(tag);
                // The flush rebuilt the run from the style before this tag, so it has to be built
                // again.
                current = style.Run();
                i += tag.length;
                continue;
            }
        }
        // An unrecognised opening bracket also lands here and advances by one character only, so a
        // tag right after it is still seen.
        current.text.push_back(text[i++]);
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    // Removing tags never lengthens the text, so this one reservation is enough.
    out.reserve(text.size());
    for (const RichTextRun& run : Parse(text))
        out += run.text;
    return out;
}

} // namespace engine
