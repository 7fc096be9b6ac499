/*
 * Loads sprites by resource path and registers the Sprite record together with that loader. A load
 * tries the JSON record first and fills what it leaves out from the path and the image header;
 * when there is no record, the PNG alone makes the sprite.
 */
#include "engine/render/Sprite.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

// Width and height from a PNG's header chunk; false when the file is not a PNG.
bool ReadPngSize(const std::string& file, Vec2& size) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // The 24 bytes hold the 8-byte signature, the chunk's length and type, then width at 16 and
    // height at 20. A missing or shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[static_cast<size_t>(i)] != signature[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    // PNG stores integers big-endian, so the bytes 0, 0, 1, 0 give 256 on any host.
    auto be32 = [&](size_t at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    size = Vec2(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
    return true;
}

// "Sprites/Hand" gives "Hand"; a path without a slash comes back whole.
std::string NameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::shared_ptr<Sprite> Sprite::LoadFromResources(const std::string& path) {
    auto sprite = std::make_shared<Sprite>();
    Result<Json> json = Resources::ReadJson(path);
    if (json) {
        ReadContext ctx;
        ctx.source = Resources::FilePath(path, ".json");
        ctx.objectPath = "Sprite";
        detail::ReadRecord(typeid(Sprite), sprite.get(), *json, ctx);
        if (sprite->name.empty()) sprite->name = NameOf(path);
        if (sprite->texture.empty()) sprite->texture = path;
        // A size in the record wins, so the image is opened only while the size is still zero. If
        // that fails the sprite is returned anyway, only without a size.
        if (sprite->size == Vec2{}) {
            std::string png = Resources::FilePath(sprite->texture, ".png");
            if (!png.empty() && !ReadPngSize(png, sprite->size))
                Log::Warning(ctx.source, ": texture '", sprite->texture,
                             "' is not a readable PNG; the sprite has no size");
        }
        return sprite;
    }
    // An error ends the load; only a result with neither value nor error goes on to the PNG.
    if (json.HasError()) {
        Log::Error(json.Error());
        return nullptr;
    }
    std::string png = Resources::FilePath(path, ".png");
    if (!Resources::Exists(path, ".png")) {
        Log::Error("Resources: no sprite at ", Resources::FilePath(path, ".json"), " or .png");
        return nullptr;
    }
    if (!ReadPngSize(png, sprite->size)) {
        Log::Error(png, ": not a PNG image");
        return nullptr;
    }
    sprite->name = NameOf(path);
    sprite->texture = path;
    return sprite;
}

void Sprite::Register(Registry& r) {
    ENGINE_RECORD(r, Sprite)
        .Field("name", &Sprite::name)
        .Field("texture", &Sprite::texture)
        .Field("size", &Sprite::size)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
    Resources::RegisterLoader<Sprite>(&Sprite::LoadFromResources);
}

} // namespace engine
