#include "support/SignedUrl.h"

#include <gtest/gtest.h>

#include "support/Text.h"

namespace orvex {
namespace {

constexpr std::int64_t kNoon = 1'772'366'400'000;  // 2026-03-01T12:00:00Z
constexpr std::int64_t kHour = 3'600'000;

struct Case {
    const wchar_t* url;
    const wchar_t* shown;
    std::optional<std::int64_t> expiry = std::nullopt;
};

// "SECRET" stands for what may not be shown.
const Case kCases[] = {
    {L"https://tiles.example.com/a/b.las?versionId=3L4k&X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential="
     L"SECRET%2F20260301%2Feu-west-1%2Fs3%2Faws4_request&X-Amz-Date=20260301T120000Z&X-Amz-Expires=3600&"
     L"X-Amz-SignedHeaders=host&X-Amz-Security-Token=SECRET&X-Amz-Signature=SECRET&x-id=GetObject",
     L"https://tiles.example.com/a/b.las?versionId=3L4k&X-Amz-Date=20260301T120000Z&X-Amz-Expires=3600&x-id="
     L"GetObject",
     kNoon + kHour},
    {L"https://b.s3.example.com/x.laz?AWSAccessKeyId=SECRET&Signature=SECRET%3D&Expires=1772366400",
     L"https://b.s3.example.com/x.laz?Expires=1772366400", kNoon},
    {L"https://acc.blob.example.net/c/"
     L"x.las?sv=2022-11-02&sp=r&st=2026-03-01T11%3A00%3A00Z&se=2026-03-01T14%3A00"
     L"%3A00%2B02%3A00&skoid=SECRET&sktid=SECRET&sr=b&sig=SECRET%2F%3D",
     L"https://acc.blob.example.net/c/"
     L"x.las?sv=2022-11-02&sp=r&st=2026-03-01T11%3A00%3A00Z&se=2026-03-01T14%3A00"
     L"%3A00%2B02%3A00&sr=b",
     kNoon},
    {L"https://storage.example.com/b/"
     L"x.las?X-Goog-Algorithm=GOOG4-RSA-SHA256&X-Goog-Credential=SECRET&X-Goog-Date="
     L"20260301T120000Z&X-Goog-Expires=900&X-Goog-SignedHeaders=host&X-Goog-Signature=SECRET",
     L"https://storage.example.com/b/x.las?X-Goog-Date=20260301T120000Z&X-Goog-Expires=900",
     kNoon + kHour / 4},
    {L"https://storage.example.com/b/"
     L"x.las?GoogleAccessId=SECRET%40p.example.com&Expires=1772366400&Signature=SECRET",
     L"https://storage.example.com/b/x.las?Expires=1772366400", kNoon},
    {L"https://d1.cdn.example.net/x.las?Expires=1772366400&Signature=SECRET~&Key-Pair-Id=SECRET",
     L"https://d1.cdn.example.net/x.las?Expires=1772366400", kNoon},
    {L"https://d1.cdn.example.net/x.las?Policy=SECRET_&Signature=SECRET&Key-Pair-Id=SECRET",
     L"https://d1.cdn.example.net/x.las"},
    // Other letter case, encoded names, other separators, equal names.
    {L"https://h.example/x?x-amz-signature=SECRET&x-amz-date=20260301T120000Z&X-AMZ-EXPIRES=0",
     L"https://h.example/x?x-amz-date=20260301T120000Z&X-AMZ-EXPIRES=0", kNoon},
    {L"https://h.example/x?a=1&X%2DAmz%2dSignature=SECRET&X%252DAmz%252DCredential=SECRET&%73ig=SECRET",
     L"https://h.example/x?a=1"},
    {L"https://h.example/x?a=1;sig=SECRET;b=2&amp;X-Amz-Signature=SECRET",
     L"https://h.example/x?a=1;b=2&amp"},
    {L"https://h.example/x?sig=SECRET&se=2026-03-01&sig=SECRET&se=2027-03-01&SIG=SECRET",
     L"https://h.example/x?se=2026-03-01&se=2027-03-01", kNoon - 12 * kHour},
    {L"https://h.example/x?X-Amz-\nSignature=SECRET&X_Amz_Signature=SECRET&a", L"https://h.example/x?a"},
    {L"https://h.example/x?a=1?X-Amz-Signature=SECRET?b", L"https://h.example/x?a=1?b"},
    {L"https://h.example/x?a=1%26sig=SECRET", L"https://h.example/x"},
    // Other secrets, user info, fragments, and what is no URL.
    {L"https://h.example/"
     L"x?access_token=SECRET&api-key=SECRET&key=SECRET&Authorization=Bearer%20SECRET&sas=SECRET&"
     L"password=SECRET&pwd=SECRET&client_secret=SECRET&code=SECRET&q-sign-time=SECRET&author=me&monk=1",
     L"https://h.example/x?author=me&monk=1"},
    {L"https://h.example/"
     L"x?temp_url_sig=SECRET&temp_url_expires=1772366400&urlSig=SECRET&x-sig=SECRET&md5=SECRET",
     L"https://h.example/x?temp_url_expires=1772366400"},
    {L"https://h.example/p/SECRET/n/space/b/bucket/o/x.las",
     L"https://h.example/p//n/space/b/bucket/o/x.las"},
    {L"https://h.example/p/o/x.las", L"https://h.example/p/o/x.las"},
    {L"file:///p/2024/n/x.las", L"file:///p/2024/n/x.las"},
    {L"file:///srv/p/2024/n/x.las", L"file:///srv/p/2024/n/x.las"},
    {L"https://h.example/x?0123456789abcdef0123456789ABCDEF==&v=2", L"https://h.example/x?v=2"},
    {L"https://h.example/x?from=https%3A%2F%2Fo.example%2Fy%3Fsig%3DSECRET&v=2", L"https://h.example/x?v=2"},
    {L"https://h.example/x?from=https%253A%252F%252Fu:SECRET@o.example%252Fy&v=2",
     L"https://h.example/x?v=2"},
    {L"https://h.example/x%20y%3Fsig%3DSECRET", L"https://h.example/x"},
    {L"https://h.example/a;jsessionid=SECRET;v=1/b.las;token=SECRET", L"https://h.example/a;v=1/b.las"},
    {L"https://h.example&sig=SECRET/b.las", L"https://h.example/b.las"},
    {L"https://user:SECRET@h.example:8443/x@y.las#SECRET", L"https://h.example:8443/x@y.las"},
    {L"https://user:SE@CRET@h.example/x", L"https://h.example/x"},
    {L"https://user:SE/CR?ET#@h.example/x", L"https://h.example/x"},
    {L"https://u:SECRET@h:x/y?z@v.example/x", L"https://v.example/x"},
    {L"https://proxy.example/https://user:SECRET@h.example/x@y",
     L"https://proxy.example/https://h.example/x@y"},
    {L"HTTPS:\\\\user:SECRET@h.example", L"HTTPS:\\\\h.example"},
    {L"https:user:SECRET@h.example/x", L"https:h.example/x"},
    {L"user:SECRET@h.example/x?token=SECRET", L"user:h.example/x"},
    {L"http://[::1]:8080/x?v", L"http://[::1]:8080/x?v"},
    {L"file:///srv/a@b/c%20d.las", L"file:///srv/a@b/c%20d.las"},
    {L"https://h.example/x?", L"https://h.example/x"},
    {L"?sig=SECRET", L""},
    {L"", L""},
    {L"://", L"://"},
    {L"%", L"%"},
    {L"https://h.example/x?%=%2&a=%zz", L"https://h.example/x?%=%2&a=%zz"},
    {L"https://h.example/stra\u00dfe/\xdc80.las?n\u00e4me=1&sig=SECRET\xd800",
     L"https://h.example/stra\u00dfe/\xdc80.las?n\u00e4me=1"},
};

TEST(SignedUrl, IsShownWithoutWhatGivesAccess) {
    for (const auto& [url, shown, expiry] : kCases) {
        EXPECT_EQ(ShownUrl(url), shown) << ToUtf8(url);
        EXPECT_EQ(ShownUrl(shown), shown) << "a second time";
        EXPECT_EQ(UrlExpiryMs(url), expiry) << ToUtf8(url);
    }
}

TEST(SignedUrl, ExpiryIsReadOrMalformed) {
    const struct {
        const wchar_t* query;
        std::optional<std::int64_t> expiry;
    } cases[] = {
        {L"se=2026-03-01", kNoon - 12 * kHour},
        {L"se=2026-03-01T12:00Z", kNoon},
        {L"se=2026-03-01T12:00:00.1234567z", kNoon},
        {L"se=2026-03-01T14:30+02:30", kNoon},
        {L"se=2026-03-01T14:00 0200", kNoon},
        {L"se=2026-03-01T07:00:00-05:00", kNoon},
        {L"se=2026-03-01T12:00:00", std::nullopt},  // of which zone?
        {L"se=2026-02-29", std::nullopt},
        {L"se=2026-13-01", std::nullopt},
        {L"se=1969-12-31", std::nullopt},
        {L"se=2026-03-01T24:00Z", std::nullopt},
        {L"se=2026-03-01T12:00Zx", std::nullopt},
        {L"se=2026-03-01T12:00+99:00", std::nullopt},
        {L"se=", std::nullopt},
        {L"se", std::nullopt},
        {L"X-Amz-Date=20260301T120000Z", std::nullopt},
        {L"X-Amz-Expires=60", std::nullopt},
        {L"X-Amz-Date=20260301T120000&X-Amz-Expires=60", std::nullopt},
        {L"X-Amz-Date=2026030\u0661T120000Z&X-Amz-Expires=60", std::nullopt},
        {L"X-Amz-Date=20260301T120000Z&X-Amz-Expires=-1", std::nullopt},
        {L"X-Amz-Date=20260301T120000Z&X-Amz-Expires=", std::nullopt},
        {L"X-Amz-Date=20260301T120000Z&X-Amz-Expires=99999999999999999999999", std::nullopt},
        {L"X-Goog-Date=20260301T120060Z&X-Goog-Expires=60", std::nullopt},
        {L"Signature=a&Expires=1772366400", kNoon},
        {L"Signature=a&Expires=Sun,%2001%20Mar%202026", std::nullopt},
        {L"Signature=a&Expires=999999999999999999999", std::nullopt},
        {L"Expires=3600", std::nullopt},  // without a signature it may be anything
    };
    for (const auto& [query, expiry] : cases) {
        EXPECT_EQ(UrlExpiryMs(L"https://h.example/x?" + std::wstring(query)), expiry) << ToUtf8(query);
        EXPECT_EQ(UrlExpiryMs(L"https://h.example/x#" + std::wstring(query)), std::nullopt) << ToUtf8(query);
    }
}

// Quadratic work would take minutes here.
TEST(SignedUrl, LongUrlsTakeLinearTime) {
    constexpr std::size_t kLength = 1'000'000;
    for (const wchar_t* filling :
         {L"&", L";", L"?", L"/", L"%", L"%25", L"@", L":", L"#", L"a", L"sig=1&", L"=", L"%3Fsig%3D1/"}) {
        std::wstring url = L"https://h.example/x?";
        while (url.size() < kLength) {
            url += filling;
        }
        EXPECT_LE(ShownUrl(url + L"&sig=SECRET").size(), url.size()) << ToUtf8(filling);
        EXPECT_LE(ShownUrl(L"https://h.example/" + url.substr(20)).size(), url.size()) << ToUtf8(filling);
        EXPECT_EQ(UrlExpiryMs(url), std::nullopt) << ToUtf8(filling);
    }
}

}  // namespace
}  // namespace orvex
