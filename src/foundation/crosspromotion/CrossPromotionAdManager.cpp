/*
 * Answers ad requests from _ads, or queues them until LoadAds has obtained a list by download or,
 * when that fails, from the cache file. Both sources are checked by ReadAds and end in
 * SetAdsAndAnswerPending, which stores the list and empties the queue. Callbacks given to the web
 * client and to MMPManager carry a generation number instead of the instance and find the manager
 * through Current. _adLoading stays set from the start of LoadAds until a list is stored or the
 * cache has failed too, which keeps further requests from starting a second download.
 */
#include "foundation/crosspromotion/CrossPromotionAdManager.h"

#include "engine/core/Log.h"
#include "engine/system/AppInfo.h"
#include "engine/system/Random.h"
#include "engine/web/Web.h"
#include "foundation/attribution/MMPManager.h"
#include "foundation/crosspromotion/AdActionRequestBody.h"
#include "foundation/util/JsonHelper.h"
#include "foundation/web/RestClient.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace RerozevavFoundation::CrossPromotion {

using Network::RestClient;

std::atomic<std::uint64_t> CrossPromotionAdManager::s_generation{1};

namespace {

// Without settings this is empty, which LoadAds tests before it builds a request; the two URL
// methods would then return the bare path.
std::string ServiceUrl() {
    const auto settings = RestClient::CurrentSettings();
    return settings ? settings->ServiceUrl() : std::string();
}

const char* ResultName(engine::WebErrorKind result) {
    switch (result) {
    case engine::WebErrorKind::Network:
        return "connection error";
    case engine::WebErrorKind::Http:
        return "protocol error";
    case engine::WebErrorKind::Data:
        return "data processing error";
    default:
        return "error";
    }
}

// A server's error page can be long; the start says enough.
std::string Shortened(const std::string& text) {
    // The limit counts bytes: a 250-byte text is logged as its first 200 bytes and three dots.
    constexpr size_t limit = 200;
    return text.size() <= limit ? text : text.substr(0, limit) + "...";
}

} // namespace

void CrossPromotionAdManager::BeforeReset() {
    ++s_generation;
}

// After one reset the counter is 2, so an answer that captured 1 gets null even when a new manager
// already exists.
CrossPromotionAdManager* CrossPromotionAdManager::Current(std::uint64_t generation) {
    if (generation != s_generation.load()) return nullptr;
    return Existing();
}

std::string CrossPromotionAdManager::ADS_URL() {
    return ServiceUrl() + ADS_PATH;
}

std::string CrossPromotionAdManager::AD_ACTION_URL() {
    return ServiceUrl() + AD_ACTION_PATH;
}

std::string CrossPromotionAdManager::CacheFilePath() {
    return (std::filesystem::path(engine::AppInfo::PersistentDataPath()) / CACHE_FILE_NAME).string();
}

void CrossPromotionAdManager::RequestAd(std::function<void(const TRXAd&)> callback) {
    // The plain function is wrapped in an event so that both public forms of RequestAd share one
    // queue.
    AdCallback entry;
    entry.Add(std::move(callback));
    RequestAd(std::move(entry));
}

void CrossPromotionAdManager::RequestAd(AdCallback callback) {
    // A loaded but empty list also ends the request here: it is neither answered nor queued.
    if (_ads) {
        PickRandomAd(callback);
        return;
    }
    // Queued before LoadAds, because a download that cannot start falls back to the cache inside
    // that call and answers the queue at once; a request added afterwards would miss it.
    _pendingAdRequestActions.push_back(std::move(callback));
    if (!_adLoading) LoadAds();
}

void CrossPromotionAdManager::Initialize() {
    // The flag guards this method alone; RequestAd can still call LoadAds again after a load that
    // gave no list.
    if (_initialized) return;
    _initialized = true;
    LoadAds();
}

void CrossPromotionAdManager::LoadAds() {
    // Set before the checks, since their failure paths clear it again through UseCachedAds; set
    // after them, it would stay on with no download running and block later ones.
    _adLoading = true;
    if (ServiceUrl().empty()) {
        engine::Log::Error("CrossPromotionAdManager: the web client's settings name no service address; the "
                           "list is not downloaded");
        OnAdsDownloadFailed(engine::WebErrorKind::Network, "no service address");
        return;
    }
    RestClient* client = RestClient::Instance();
    if (!client) {
        engine::Log::Error("CrossPromotionAdManager: no RestClient to download ", ADS_URL());
        OnAdsDownloadFailed(engine::WebErrorKind::Network, "no web client");
        return;
    }
    // The manager may be dropped while the request is in flight, so the callbacks capture this
    // number and not the instance.
    const std::uint64_t generation = s_generation.load();
    const auto request = client->Get(
        ADS_URL(),
        [generation](const std::string& body) {
            if (CrossPromotionAdManager* self = Current(generation)) self->OnAdsDownloaded(body);
        },
        [generation](engine::WebErrorKind result, const std::string& text) {
            if (CrossPromotionAdManager* self = Current(generation)) self->OnAdsDownloadFailed(result, text);
        });
    // The client logged why it sent nothing; no answer will come.
    if (!request) OnAdsDownloadFailed(engine::WebErrorKind::Network, "the web client is inactive");
}

void CrossPromotionAdManager::OnAdsDownloaded(const std::string& body) {
    std::optional<std::vector<TRXAd>> ads = ReadAds(body, "the cross-promotion list from " + ADS_URL());
    if (!ads) {
        // The cache keeps the last good list; this answer is treated like a failed download.
        UseCachedAds();
        return;
    }
    // Only a body that ReadAds accepted replaces the cache, an empty array included. The raw text
    // is stored, so the same reader can take it back, and a failed write is logged without keeping
    // the new list from being used.
    WriteCache(body);
    SetAdsAndAnswerPending(std::move(*ads));
}

void CrossPromotionAdManager::OnAdsDownloadFailed(engine::WebErrorKind result, const std::string& text) {
    engine::Log::Warning("CrossPromotionAdManager: downloading ", ADS_URL(), " failed (", ResultName(result),
                         "): ", Shortened(text));
    UseCachedAds();
}

void CrossPromotionAdManager::UseCachedAds() {
    const std::string path = CacheFilePath();
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as having no
    // cache.
    if (!std::filesystem::exists(path, ec)) {
        // No list: the waiting panels keep waiting and the next request downloads again.
        _adLoading = false;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open is caught here. An empty one gives empty text, which is not a JSON
    // array, so ReadAds refuses it.
    if (!in) {
        engine::Log::Error("CrossPromotionAdManager: the cache file ", path, " could not be read");
        _adLoading = false;
        return;
    }
    std::optional<std::vector<TRXAd>> ads = ReadAds(text.str(), "the cache file " + path);
    if (!ads) {
        _adLoading = false;
        return;
    }
    SetAdsAndAnswerPending(std::move(*ads));
}

void CrossPromotionAdManager::SetAdsAndAnswerPending(std::vector<TRXAd> ads) {
    // The list and the flag are settled before any callback runs, so a request made from inside
    // one is answered from the new list and starts no download.
    _ads = std::move(ads);
    _adLoading = false;
    // Taken out first: an answered panel may ask again or withdraw another request.
    std::vector<AdCallback> pending;
    pending.swap(_pendingAdRequestActions);
    for (const AdCallback& callback : pending)
        PickRandomAd(callback);
}

void CrossPromotionAdManager::WriteCache(const std::string& body) const {
    // Written beside the old file and renamed over it, so a crash mid-write keeps the old list.
    const std::filesystem::path path = CacheFilePath();
    // The suffix keeps the temporary file in the cache's own directory, so the rename does not
    // have to cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << body;
        // Pushes the buffered bytes out now, so that a full disk shows in the test that follows
        // and not unnoticed at closing.
        out.flush();
        if (!out) {
            engine::Log::Error("CrossPromotionAdManager: could not write ", temporary.string(),
                               "; the cache file ", path.string(), " is kept as it was");
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        engine::Log::Error("CrossPromotionAdManager: could not replace the cache file ", path.string(), ": ",
                           ec.message());
        std::filesystem::remove(temporary, ec);
    }
}

void CrossPromotionAdManager::PickRandomAd(const AdCallback& callback) const {
    if (!_ads || _ads->empty()) return;
    // The upper bound is taken as exclusive: three ads give an index from 0 to 2.
    const int index = engine::Random::Range(0, static_cast<int>(_ads->size()));
    callback.Raise((*_ads)[static_cast<size_t>(index)]);
}

void CrossPromotionAdManager::ReportImpression(const TRXAd& ad, const std::string& placement) {
    Report(AdActionRequestBody::Builder::IMPRESSION, ad, placement);
}

void CrossPromotionAdManager::ReportClick(const TRXAd& ad, const std::string& placement) {
    Report(AdActionRequestBody::Builder::CLICK, ad, placement);
}

void CrossPromotionAdManager::Report(const char* type, const TRXAd& ad, const std::string& placement) {
    const std::uint64_t generation = s_generation.load();
    // The type, id and placement are copied because the advertising id may arrive after this call
    // has returned and the caller's ad is gone.
    const std::string kind = type;
    const int adId = ad.id;
    MMP::MMPManager::Instance().GetAdvertisingId([generation, kind, adId, placement](const std::string& id) {
        if (!Current(generation)) return;
        // This compares text, since kind is a std::string; whatever is not a click is built as an
        // impression.
        const AdActionRequestBody body =
            kind == AdActionRequestBody::Builder::CLICK
                ? AdActionRequestBody::Builder::CreateClick(adId, id, placement)
                : AdActionRequestBody::Builder::CreateImpression(adId, id, placement);
        // The client is looked up when the id arrives, not when the report was requested. Without
        // one the report is logged and dropped, not kept for later.
        RestClient* client = RestClient::Instance();
        if (!client) {
            engine::Log::Error("CrossPromotionAdManager: no RestClient to report the ", kind, " of ad ",
                               adId);
            return;
        }
        // The service's answer changes nothing here.
        client->Post(AD_ACTION_URL(), body.ToJson(), nullptr, nullptr);
    });
}

std::string CrossPromotionAdManager::GetContextTrackingUrl(const TRXAd& ad, const std::string& placement) {
    // Ad 7 in com.example.app at placement menu gives "7;com.example.app;menu". It is escaped as a
    // whole, so an ampersand in the placement cannot begin another parameter.
    const std::string adGroup = std::to_string(ad.id) + ";" + engine::AppInfo::PackageId() + ";" + placement;
    // The value is joined with an ampersand, so the tracking address is expected to hold a query
    // already.
    return ad.trackingUrl + "&adgroup=" + engine::Web::EscapeURL(adGroup);
}

// The text is parsed once to check its shape and then read into records. An empty array gives an
// empty list, three entries with one bad give two ads, and an array of only bad entries gives
// none.
std::optional<std::vector<TRXAd>> CrossPromotionAdManager::ReadAds(const std::string& text,
                                                                   std::string_view source) {
    const engine::Result<engine::Json> parsed = engine::ParseJson(text, source);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Error("CrossPromotionAdManager: ", source, " is not a JSON array of ads",
                           parsed ? "" : " (" + parsed.Error() + ")");
        return std::nullopt;
    }
    std::vector<TRXAd> ads = JsonHelper::getJsonArray<TRXAd>(text, source);
    // The reader skips a bad ad and has said which; a list without one good ad is not a list of ads.
    if (ads.empty() && !parsed->empty()) return std::nullopt;
    return ads;
}

} // namespace RerozevavFoundation::CrossPromotion
