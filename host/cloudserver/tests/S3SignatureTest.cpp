#include "host/cloudserver/S3Signature.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace std::chrono_literals;

// The keys of the published examples.
const S3Credentials kKey = {"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", ""};

constexpr std::chrono::sys_seconds At(int year, int month, int day, std::chrono::seconds time) {
    return std::chrono::sys_days(std::chrono::year(year) / month / day) + time;
}

constexpr auto kMay = At(2024, 5, 17, 9h + 30min);

struct SigningCase {
    const char* name;
    S3Request request;
    std::chrono::sys_seconds time;
    std::chrono::seconds expires;
    const char* signature;
    const char* sessionToken = "";
};

S3Request Of(const std::string& path, const std::string& host = "examplebucket.s3.amazonaws.com") {
    S3Request request;
    request.host = host;
    request.path = path;
    return request;
}

S3Request With(S3Request request, auto member, const auto& value) {
    request.*member = value;
    return request;
}

// Signatures computed by botocore 1.29.27 (S3SigV4QueryAuth); the first is also the published example.
std::vector<SigningCase> SigningCases() {
    const std::vector<std::pair<std::string, std::string>> parameters = {
        {"versionId", "a+b/c=="},
        {"response-content-disposition", "attachment; filename=\"a b.las\""},
        {"partNumber", "10"},
        {"Zeta", ""},
        {"alpha", "2"}};
    return {
        {"example", Of("/test.txt"), At(2013, 5, 24, 0s), 86400s,
         "aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404"},
        {"spaces, end of a leap day", Of("/flight 12/tile  3.laz"), At(2024, 2, 29, 24h - 1s), 3600s,
         "982d1dcdef8ff675033e083f05c07e2f9e4b4c8655d5247650087a4dd4ea15de"},
        {"unicode",
         With(Of("/Überflug/点群/été.las", "examplebucket.s3.eu-central-1.amazonaws.com"), &S3Request::region,
              "eu-central-1"),
         kMay, 3600s, "230fd02b470e5ca7a9da61ee1d6a08b1b56550796a52920136c3934e26549548"},
        {"plus, equals and ampersand", Of("/a+b=c&d.las"), kMay, 1s,
         "a13cf886886fb65ff39d236739f4b28f98f2d4811f9f9e0d64f7229009292d2c"},
        {"unreserved", Of("/~user/a-b_c.d~e.las"), kMay, 604800s,
         "924ed31cd7a654ad71f98ba3a64315897e7c6ae58669e779e5402adba060e1e3"},
        {"reserved, and a percent sign", Of("/x!'()*;:@$,[]%20?#.las"), kMay, 60s,
         "b45792240e3fe107d8ec99b9998282f4a2cb67f466b484dc75f6cc4a02d501ed"},
        {"slashes and dots are kept", Of("//a//./b.las"), kMay, 60s,
         "5849e8cc13d9932f672eec45b32be6391cd302ef9ce904c0e70ada4b654cf2ea"},
        {"parameters are sorted", With(Of("/test.las"), &S3Request::parameters, parameters), kMay, 60s,
         "4b122d1fd2759fa700bff22fcb3318571b1df9b9e2b000825f8664395d9e4d65"},
        {"session token", With(Of("/test.las"), &S3Request::region, "us-west-2"), kMay, 60s,
         "bb433664fc0a019f3ce75d099a3cacbb0d8689955edfbc2b7ef9694ab44c4060",
         "IQoJb3JpZ2luX2VjEXAMPLE//token+with/=="},
        {"HEAD", With(Of("/test.las"), &S3Request::method, "HEAD"), kMay, 60s,
         "ba72ebdd5b31ce65998bf6d162152857bef14c155560992e3d0b22fa7eee6730"},
        {"port, last second of a century",
         With(Of("/bucket/test.las", "127.0.0.1:9000"), &S3Request::region, "local"),
         At(1999, 12, 31, 24h - 1s), 60s, "30bcd85e5a0a1cd513394e319170c59ec98b50cb5ce151a827ea518fef72912f"},
        {"host in upper case", Of("/test.las", "ExampleBucket.S3.amazonaws.com"), kMay, 60s,
         "1f2cca20782905037637d592b74a8c9012d797df09559f30fe2403090d36111f"},
        {"another service",
         With(Of("/test.las", "examplebucket.s3-outposts.us-east-1.amazonaws.com"), &S3Request::service,
              "s3-outposts"),
         kMay, 60s, "bfa55b2e5aff02febbf8ce746f2206fe09976a7854d864c413ec8f172b88e3da"},
        {"bucket", Of("/"), kMay, 60s, "e9c4b65722a986520f35b7acf41a06b6c1cecc8973601a43bb8965c4dba16fca"},
    };
}

S3Credentials KeyWith(const std::string& sessionToken) {
    S3Credentials key = kKey;
    key.sessionToken = sessionToken;
    return key;
}

/// The part of a URL behind its host.
std::string TargetOf(const std::string& url) {
    return url.substr(url.find('/', url.find("//") + 2));
}

TEST(S3Signature, IsThatOfAnIndependentImplementationAndVerifies) {
    for (const SigningCase& c : SigningCases()) {
        const S3Credentials key = KeyWith(c.sessionToken);
        const std::string url = PresignS3Url(c.request, key, c.time, c.expires);
        EXPECT_TRUE(url.ends_with(std::string("&X-Amz-Signature=") + c.signature)) << c.name << "\n" << url;
        EXPECT_EQ(S3Verdict::Valid,
                  VerifyS3Request(c.request.method, c.request.host, TargetOf(url), key, c.time + c.expires))
            << c.name;
        EXPECT_EQ(S3Verdict::Expired, VerifyS3Request(c.request.method, c.request.host, TargetOf(url), key,
                                                      c.time + c.expires + 1s))
            << c.name;
    }
}

TEST(S3Signature, WritesAUrlThatEveryServerReads) {
    EXPECT_EQ(
        "https://examplebucket.s3.amazonaws.com/a%20b/%C3%BC%2B.las?X-Amz-Algorithm=AWS4-HMAC-SHA256"
        "&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20240517%2Fus-east-1%2Fs3%2Faws4_request&X-Amz-Date="
        "20240517T093000Z&X-Amz-Expires=60&X-Amz-SignedHeaders=host&z=1&X-Amz-Signature=",
        [] {
            const std::string url =
                PresignS3Url(With(Of("/a b/ü+.las"), &S3Request::parameters,
                                  std::vector<std::pair<std::string, std::string>>{{"z", "1"}}),
                             kKey, kMay, 60s);
            return url.substr(0, url.size() - 64);
        }());
}

/// The text with one part replaced.
std::string Replaced(std::string text, const std::string& part, const std::string& by) {
    return text.replace(text.find(part), part.size(), by);
}

TEST(S3Signature, RefusesWhatWasNotSigned) {
    const std::string host = "examplebucket.s3.amazonaws.com";
    const std::string good = TargetOf(PresignS3Url(Of("/a b.las"), kKey, kMay, 60s));
    const struct {
        S3Verdict expected;
        std::string target;
        std::string host = "examplebucket.s3.amazonaws.com";
        const char* method = "GET";
    } cases[] = {
        {S3Verdict::Valid, good},
        {S3Verdict::Valid, Replaced(good, "%20", " ")},  // the same path, written otherwise
        {S3Verdict::Valid, good, "EXAMPLEBUCKET.s3.amazonaws.com"},
        {S3Verdict::Wrong, good, "other.example"},
        {S3Verdict::Wrong, good, host, "PUT"},
        {S3Verdict::Wrong, Replaced(good, "/a", "/A")},
        {S3Verdict::Wrong, good + "&versionId=1"},
        {S3Verdict::Wrong, Replaced(good, "X-Amz-Expires=60", "X-Amz-Expires=61")},
        {S3Verdict::Wrong, Replaced(good, "us-east-1", "us-east-2")},
        {S3Verdict::Wrong, Replaced(good, "20240517T093000Z", "20240517T093001Z")},
        {S3Verdict::Wrong, good + "&X-Amz-Security-Token=x"},
        {S3Verdict::Wrong, good.substr(0, good.size() - 1)},
        {S3Verdict::NotSigned, "/a%20b.las"},
        {S3Verdict::NotSigned, good + "&X-Amz-Signature=" + std::string(64, '0')},
        {S3Verdict::NotSigned, good + "&X-Amz-Expires=600"},
        {S3Verdict::NotSigned, Replaced(good, "X-Amz-Expires=60", "X-Amz-Expires=604801")},
        {S3Verdict::NotSigned, Replaced(good, "X-Amz-Expires=60", "X-Amz-Expires=-60")},
        {S3Verdict::NotSigned, Replaced(good, "X-Amz-Expires=60", "X-Amz-Expires=99999999999999999999")},
        {S3Verdict::NotSigned, Replaced(good, "20240517T093000Z", "20240532T093000Z")},
        {S3Verdict::NotSigned, Replaced(good, "20240517T093000Z", "20240517T0930-1Z")},
        {S3Verdict::NotSigned, Replaced(good, "AKIA", "BKIA")},
        {S3Verdict::NotSigned, Replaced(good, "aws4_request", "aws4_request%2Fx")},
        {S3Verdict::NotSigned, Replaced(good, "SHA256", "SHA1")},
        {S3Verdict::NotSigned, Replaced(good, "SignedHeaders=host", "SignedHeaders=")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, VerifyS3Request(c.method, c.host, c.target, kKey, kMay + 1s)) << c.target;
    }
    EXPECT_EQ(S3Verdict::Valid, VerifyS3Request("GET", host, good, kKey, kMay - 15min));
    EXPECT_EQ(S3Verdict::Wrong, VerifyS3Request("GET", host, good, kKey, kMay - 15min - 1s));
    EXPECT_EQ(S3Verdict::Wrong, VerifyS3Request("GET", host, good, {kKey.accessKey, "other", ""}, kMay));
}

TEST(PercentCode, IsReadAsItIsWritten) {
    const struct {
        const char* encoded;
        const char* decoded;
    } cases[] = {{"a%2fb%2Fc", "a/b/c"}, {"100%", "100%"}, {"%4", "%4"}, {"%4g%41", "%4gA"},
                 {"a+b", "a+b"},         {"%C3%BC", "ü"},  {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.decoded, PercentDecoded(c.encoded));
    }
    EXPECT_EQ("%2Fa%20%FF", PercentEncoded("/a \xff"));
    EXPECT_EQ("/a%20%00", PercentEncoded(std::string_view("/a \0", 4), true));
}

}  // namespace
}  // namespace orvex
