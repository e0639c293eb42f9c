#include "cloud/RemoteLas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "las/LasColumns.h"
#include "las/testing/LasFiles.h"
#include "support/ByteReader.h"
#include "support/Text.h"

namespace orvex {
namespace {

using ::testing::ElementsAre;
using testing::LasBuilder;

constexpr const wchar_t* kName = L"https://h.example/a.las";

/// A remote file in memory.
class MemoryReader final : public RangeReader {
  public:
    explicit MemoryReader(std::string bytes) : bytes_(std::move(bytes)), size_(bytes_.size()) {}

    /// The file is of `size` bytes, all zeros behind those of the beginning.
    MemoryReader& Sparse(std::uint64_t size) {
        size_ = size;
        return *this;
    }
    /// The outcome of the request after the first `good` ones.
    MemoryReader& Fail(std::size_t good, CloudOutcome outcome, std::size_t read = 0) {
        good_ = good;
        outcome_ = std::move(outcome);
        failedRead_ = read;
        return *this;
    }
    const std::vector<std::pair<std::uint64_t, std::uint64_t>>& Requests() const { return requests_; }

    CloudOutcome Read(std::uint64_t offset, std::span<std::byte> buffer, std::size_t& read,
                      const CloudCall& call) override {
        if (call.isCancelled()) {
            return {CloudStatus::Cancelled};
        }
        const bool isGood = requests_.size() < good_;
        requests_.emplace_back(offset, buffer.size());
        const std::uint64_t there = size_ - std::min(size_, offset);
        read = isGood ? static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), there)) : failedRead_;
        const auto piece = ByteReader(std::as_bytes(std::span(bytes_))).Bytes(offset, read);
        std::ranges::copy(piece, buffer.begin());
        transferred_ += read;
        return isGood ? CloudOutcome() : outcome_;
    }
    std::optional<std::uint64_t> FileSize() const override {
        return requests_.empty() || good_ == 0 ? std::nullopt : std::optional(size_);
    }
    std::uint64_t Transferred() const override { return transferred_; }

  private:
    std::string bytes_;
    std::uint64_t size_;
    std::size_t good_ = ~std::size_t{0};
    CloudOutcome outcome_;
    std::size_t failedRead_ = 0;
    std::uint64_t transferred_ = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> requests_;
};

bool Has(const LasRow& row, const FindingKind& kind) {
    return std::ranges::any_of(row.findings, [&](const Finding& f) { return f.code == kind.code; });
}

TEST(RemoteLas, RowIsThatOfTheLocalFile) {
    const testing::LasFolder folder;
    std::vector<LasBuilder> files = testing::LyingLasFiles();
    files.push_back(testing::RichLas());
    files.push_back(LasBuilder(12, 3).AddPoints(20'000).ProjectedEpsg(25832));
    // Not every system maps an empty file.
    for (const std::size_t size : {1U, 226U, 300U, 500U}) {
        files.push_back(testing::RichLas().Cut(size));
    }
    files.push_back(testing::RichLas().Lie(0, 'X'));
    // The WKT lies behind more VLRs than the first request gives, and across the end of one.
    LasBuilder large(14, 6);
    for (int i = 0; i < 300; ++i) {
        large.AddVlr("filler", 1, std::string(200, 'v'));
    }
    files.push_back(large.AddVlr("filler", 2, std::string(9'000, 'v')).ProjectedEpsg(25832).AddPoints(9));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::wstring path = folder.Write(files[i]);
        MemoryReader reader(files[i].Build());
        const RemoteLas remote = InspectRemoteLas(reader, path);
        EXPECT_EQ(testing::RowText(remote.row, false), testing::RowText(InspectLasFile(path), false)) << i;
        EXPECT_EQ(remote.status, CloudStatus::Ok) << i;
        EXPECT_EQ(remote.transferred, reader.Transferred()) << i;
    }
}

/// A LAS 1.4 file with EVLRs at its end, whose points are left out.
std::string WithEvlrsAt(std::uint64_t start, std::uint32_t count) {
    return LasBuilder(14, 6)
        .AddPoints(1)
        .Lie(235, start)
        .Lie(243, count)
        .Lie(247, std::uint64_t{1} << 24U)
        .Build();
}

TEST(RemoteLas, OnlyHeaderAndRecordsAreRequested) {
    // The points lie between the first request and the EVLRs; the data of the first EVLR is skipped.
    constexpr std::uint64_t kPoints = 50'000'000;
    std::string hierarchy;
    hierarchy.resize(20'000'000, 'h');
    const std::string bytes = LasBuilder(14, 6)
                                  .MarkCompressed()
                                  .AddPoints(1)
                                  .AddVlr("copc", 1, std::string(160, 'c'))
                                  .Gap(std::string(kPoints, 'p'))
                                  .AddEvlr("copc", 1000, hierarchy)
                                  .Wkt("GEOGCS[\"WGS 84\"]", true)
                                  .Build();
    MemoryReader reader(bytes);
    const RemoteLas remote = InspectRemoteLas(reader, kName);
    ASSERT_TRUE(remote.row.loadable);
    EXPECT_EQ(remote.row.file->GetEVLRs().size(), 2U);
    EXPECT_TRUE(remote.row.file->HasProjectionRecords());
    constexpr std::uint64_t kWktRecord = las::kEvlrHeaderSize + sizeof("GEOGCS[\"WGS 84\"]");
    const std::uint64_t wkt = bytes.size() - kWktRecord;
    const std::uint64_t evlrs = wkt - hierarchy.size() - las::kEvlrHeaderSize;
    EXPECT_THAT(reader.Requests(),
                ElementsAre(std::pair(0U, 65'536U), std::pair(evlrs, 8'192U), std::pair(wkt, kWktRecord)));
}

// However the records lie, a look ends; what it has left out is a finding and not a defect.
TEST(RemoteLas, HostileFilesCostNoMoreThanTheLimit) {
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 60U;
    std::string spread = WithEvlrsAt(100'000, 10'000);
    for (std::uint64_t i = 0; i < 100; ++i) {
        std::string evlr(las::kEvlrHeaderSize, '\0');
        evlr[20] = '\x40';  // 1,000,000 bytes of data, so that each takes a request of its own
        evlr[21] = '\x42';
        evlr[22] = '\x0f';
        spread.resize(100'000 + i * (1'000'000 + las::kEvlrHeaderSize));
        spread += evlr;
    }
    std::string largeWkt = LasBuilder(14, 6).AddPoints(9'000).Wkt(std::string(600'000, 'w'), true).Build();
    struct Case {
        const char* what;
        MemoryReader reader;
        bool isLoadable, isIncomplete;
    } cases[] = {
        {"4 billion VLRs before the points",
         MemoryReader(LasBuilder(14, 6).AddPoints(1).Lie(96, ~0U).Lie(100, ~0U).Build()).Sparse(kHuge), true,
         true},
        {"4 billion EVLRs of zeros", MemoryReader(WithEvlrsAt(70'000, ~0U)).Sparse(kHuge), true, true},
        {"EVLRs at 2^60 of a file of 2^61", MemoryReader(WithEvlrsAt(kHuge, ~0U)).Sparse(2 * kHuge), true,
         true},
        {"EVLRs at 2^60 of a small file", MemoryReader(WithEvlrsAt(kHuge, ~0U)), false, false},
        {"EVLRs beyond any position",
         MemoryReader(WithEvlrsAt(~std::uint64_t{0}, ~0U)).Sparse(~std::uint64_t{0}), false, false},
        {"EVLRs spread over the file", MemoryReader(spread), true, true},
        {"WKT beyond the limit", MemoryReader(largeWkt), true, true},
    };
    for (Case& c : cases) {
        const RemoteLas remote = InspectRemoteLas(c.reader, kName);
        EXPECT_EQ(remote.status, CloudStatus::Ok) << c.what;
        EXPECT_EQ(remote.row.loadable, c.isLoadable) << c.what;
        EXPECT_EQ(Has(remote.row, las_finding::kRecordsNotRead), c.isIncomplete) << c.what;
        EXPECT_FALSE(Has(remote.row, las_finding::kVlrCount) || Has(remote.row, las_finding::kEvlrCount))
            << c.what;
        EXPECT_LE(remote.transferred, kMostRemoteBytes) << c.what;
        EXPECT_LE(c.reader.Requests().size(), static_cast<std::size_t>(kMostRemoteReads)) << c.what;
    }
}

TEST(RemoteLas, OfNoLasFileOnlyTheStartIsRequested) {
    MemoryReader reader(WithEvlrsAt(100'000, ~0U).replace(0, 4, "MUCH"));
    EXPECT_FALSE(InspectRemoteLas(reader.Sparse(1'000'000'000), kName).row.loadable);
    EXPECT_EQ(reader.Requests().size(), 1U);
}

// Each case with the number of requests that succeed before.
TEST(RemoteLas, FailureIsTheRowsReason) {
    const CloudOutcome lost{CloudStatus::Unreachable, L"'h.example' did not answer in time."};
    std::string bytes = LasBuilder(14, 6).AddPoints(9'000).Wkt("GEOGCS[\"WGS 84\"]", true).Build();
    for (const std::size_t good : {0U, 1U}) {
        MemoryReader reader(bytes);
        const RemoteLas remote = InspectRemoteLas(reader.Fail(good, lost, 100), kName);
        EXPECT_EQ(remote.status, lost.status);
        EXPECT_FALSE(remote.row.loadable);
        EXPECT_EQ(remote.row.path, kName);
        EXPECT_EQ(remote.row.summary, lost.message);
        EXPECT_EQ(remote.row.fileSize, good == 0 ? 0 : bytes.size());
        EXPECT_EQ(remote.transferred, good * 65'536 + 100);
        EXPECT_EQ(reader.Requests().size(), good + 1) << "no attempt after a failure";
    }
    MemoryReader shortened(bytes);
    EXPECT_EQ(InspectRemoteLas(shortened.Fail(1, {}, 10), kName).status, CloudStatus::BadAnswer);
}

TEST(RemoteLas, EndsWhenCancelledAndWhenItsTimeIsUp) {
    using std::chrono::milliseconds;
    const CloudCall cancelled{.isCancelled = [] { return true; }};
    const struct {
        CloudCall call;
        milliseconds most;
        CloudStatus status;
        StringId reason;
    } cases[] = {
        {cancelled, kMostRemoteTime, CloudStatus::Cancelled, text::kRemoteCancelled},
        {{}, milliseconds(0), CloudStatus::Unreachable, text::kRemoteTooSlow},
    };
    for (const auto& [call, most, status, reason] : cases) {
        MemoryReader reader(testing::RichLas().Build());
        const RemoteLas remote = InspectRemoteLas(reader, kName, call, most);
        EXPECT_EQ(remote.status, status);
        EXPECT_FALSE(remote.row.loadable);
        EXPECT_EQ(remote.row.summary, Text(reason));
        EXPECT_TRUE(reader.Requests().empty());
    }
}

// The reader of the library runs, and answers that there is no such thing.
TEST(RemoteLas, UrlIsShownWithoutItsSignature) {
    const RemoteLas remote =
        InspectRemoteLas(L"nothing://user:SECRET@h.example/a.las?versionId=1/2&sig=SECRET#SECRET");
    EXPECT_NE(remote.status, CloudStatus::Ok);
    EXPECT_EQ(remote.row.path, L"nothing://h.example/a.las?versionId=1/2");
    EXPECT_EQ(CellText(ColumnNamed(LasColumns(), "fileName"), remote.row), L"a.las");
    EXPECT_EQ(CellText(ColumnNamed(LasColumns(), "folder"), remote.row), L"nothing://h.example");
    EXPECT_FALSE(remote.row.summary.empty());
    EXPECT_EQ(testing::RowText(remote.row).find(L"SECRET"), std::wstring::npos);
}

}  // namespace
}  // namespace orvex
