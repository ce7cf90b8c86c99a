/*
 * Checks the framing layer: a package is a four-byte head, type and length, followed by the body.
 * Encoding is compared byte by byte and at its size limit. Decoding is table-driven: each case
 * feeds its chunks to one decoder and compares the packages that come out, however the reads were
 * cut, along with whether the decoder failed or is still waiting for more.
 */
#include "net/protocol/Package.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace banked::net::pomelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::initializer_list<int> v) {
    Bytes out;
    for (int x : v) out.push_back(static_cast<std::uint8_t>(x));
    return out;
}

TEST(PackageEncode, HeadIsTypeAndBigEndianLength) {
    // The three length bytes differ, so a wrong byte order would show.
    const Bytes body(0x012345, 0xab);  // a length that uses all three bytes
    const Bytes out = EncodePackage(PackageType::Data, body);
    ASSERT_EQ(out.size(), 4 + body.size());
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 0x01);
    EXPECT_EQ(out[2], 0x23);
    EXPECT_EQ(out[3], 0x45);
    EXPECT_EQ(EncodePackage(PackageType::Heartbeat), B({3, 0, 0, 0}));
}

TEST(PackageEncode, RefusesBodiesOverTheCap) {
    Bytes body(kMaxPackageBody + 1, 0);
    // A real package has at least its four head bytes, so an empty result can only mean a refusal.
    EXPECT_TRUE(EncodePackage(PackageType::Data, body).empty());
}

struct DecodeCase {
    const char* name;
    std::vector<Bytes> chunks;  // fed one after another
    bool ok;
    std::vector<std::pair<int, std::string>> packages;  // type, body
    bool pendingAfter;
};

class PackageDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PackageDecode, Table) {
    const DecodeCase& c = GetParam();
    PackageDecoder decoder(16);  // a small cap keeps the oversized case short
    std::vector<Package> out;
    bool ok = true;
    // Feed stands before && so that it is called even after a failure; nothing_after_failure
    // depends on this.
    for (const auto& chunk : c.chunks) ok = decoder.Feed(chunk, out) && ok;
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(decoder.Failed(), !c.ok);
    ASSERT_EQ(out.size(), c.packages.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(static_cast<int>(out[i].type), c.packages[i].first);
        EXPECT_EQ(std::string(out[i].body.begin(), out[i].body.end()), c.packages[i].second);
    }
    // After a failure the pending state is left unchecked, so the table's value means nothing
    // there.
    if (c.ok) {
        EXPECT_EQ(decoder.Pending(), c.pendingAfter);
    }
}

// The test's cap is 16, so a length of 16 passes and 17 is refused from the head alone, before any
// body arrives. Types 0 and 6 lie just outside the accepted range of 1 to 5. In
// garbage_after_a_good_one the letter G is read as a type and refused, but the package before it
// is still delivered. After a failure even a valid heartbeat yields nothing.
INSTANTIATE_TEST_SUITE_P(
    Framing, PackageDecode,
    ::testing::Values(
        DecodeCase{"one_whole", {B({4, 0, 0, 2, 'h', 'i'})}, true, {{4, "hi"}}, false},
        DecodeCase{"empty_body", {B({3, 0, 0, 0})}, true, {{3, ""}}, false},
        DecodeCase{"two_in_one_read", {B({3, 0, 0, 0, 5, 0, 0, 1, 'k'})}, true, {{3, ""}, {5, "k"}}, false},
        DecodeCase{"split_in_head", {B({4, 0}), B({0, 1, 'x'})}, true, {{4, "x"}}, false},
        DecodeCase{"split_in_body", {B({4, 0, 0, 3, 'a'}), B({'b'}), B({'c'})}, true, {{4, "abc"}}, false},
        DecodeCase{"byte_by_byte", {B({1}), B({0}), B({0}), B({1}), B({'z'})}, true, {{1, "z"}}, false},
        DecodeCase{"truncated_head", {B({4, 0, 0})}, true, {}, true},
        DecodeCase{"truncated_body", {B({4, 0, 0, 5, 'a', 'b'})}, true, {}, true},
        DecodeCase{"at_the_cap",
                   {[] {
                       Bytes b = B({4, 0, 0, 16});
                       // Four head bytes and 16 of body.
                       b.resize(20, 'q');
                       return b;
                   }()},
                   true,
                   {{4, std::string(16, 'q')}},
                   false},
        DecodeCase{"over_the_cap", {B({4, 0, 0, 17})}, false, {}, false},
        DecodeCase{"huge_length", {B({4, 0xff, 0xff, 0xff})}, false, {}, false},
        DecodeCase{"type_zero", {B({0, 0, 0, 0})}, false, {}, false},
        DecodeCase{"type_six", {B({6, 0, 0, 0})}, false, {}, false},
        DecodeCase{"garbage_after_a_good_one", {B({3, 0, 0, 0, 'G', 'E', 'T'})}, false, {{3, ""}}, false},
        DecodeCase{"nothing_after_failure", {B({9}), B({3, 0, 0, 0})}, false, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace banked::net::pomelo
