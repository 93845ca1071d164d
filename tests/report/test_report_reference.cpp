// The report of a stable run against a recorded reference: the file text (BookContent) of
// every report sheet (the design sheets included), of the report's names and of every sheet of the
// diagram data, on the template project with every section and the unfactored pass. A change that
// is not meant to alter what a stable run reports must leave all of it exactly as it was.
//
// The reference (tests/report/data/report_reference.txt) holds one digest per sheet. To
// record it again after a change that is meant to alter the report, run this test with
// FUNDARA_RECORD_REPORT_REFERENCE set to the file to write; FUNDARA_DUMP_REPORT set to a
// folder writes each sheet's text there, for a diff.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ReportRunFixture.h"
#include "report/DesignSections.h"
#include "support/BookContent.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// FNV-1a of a text, as 16 hex digits.
std::string Digest(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 0; i < 16; ++i)
        out[static_cast<std::size_t>(i)] = digits[(h >> (60 - 4 * i)) & 0xF];
    return out;
}

// "book<TAB>part" -> the part's text: every sheet by name, and the names.
std::map<std::string, std::string> Parts(const char* label, const Book& book) {
    const nlohmann::json content = BookContent(book);
    std::map<std::string, std::string> out;
    for (const auto& sheet : content["sheets"])
        out[std::string(label) + "\t" + sheet["name"].get<std::string>()] = sheet.dump(1);
    out[std::string(label) + "\t(names)"] =
        content.contains("names") ? content["names"].dump(1) : "";
    return out;
}

}  // namespace

TEST_F(ReportTest, StableRunMatchesTheRecordedReport) {
    setDesignSections(std::make_unique<AciDesignSections>());
    Run(8191);
    std::map<std::string, std::string> parts = Parts("report", report());
    parts.merge(Parts("plot", plot()));

    if (const char* dir = std::getenv("FUNDARA_DUMP_REPORT")) {
        for (const auto& [key, text] : parts) {
            std::string file = key;
            for (char& c : file)
                if (c == '\t' || c == ' ' || c == '/') c = '_';
            std::ofstream(std::string(dir) + "/" + file + ".json") << text << "\n";
        }
    }
    std::ostringstream listing;
    for (const auto& [key, text] : parts) listing << key << "\t" << Digest(text) << "\n";
    if (const char* file = std::getenv("FUNDARA_RECORD_REPORT_REFERENCE")) {
        std::ofstream(file) << listing.str();
        GTEST_SKIP() << "recorded " << file;
    }

    std::ifstream in(std::string(FUNDARA_SOURCE_DIR) + "/tests/report/data/report_reference.txt");
    ASSERT_TRUE(in) << "the recorded reference is missing";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(listing.str(), expected.str());
}
