// The report against a recorded reference: the file text (BookContent) of every report sheet
// (the design sheets included), of the report's names and of every sheet of the diagram data,
// on the template project with every section and the unfactored pass, and on generated models
// (US and SI units, with springs released in tension and without, vReportWhat 851 and 8191).
// A change that is not meant to alter what a run reports must leave all of it exactly as it was.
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
#include "support/AnalysisChain.h"
#include "support/BookContent.h"
#include "workbook/units/ParamUnits.h"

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

// Each model's lines ("<model> report<TAB><sheet><TAB><digest>"), as recorded so far.
std::map<std::string, std::string>& Recorded() {
    static std::map<std::string, std::string> r;
    return r;
}

std::string ReferencePath() {
    return std::string(FUNDARA_SOURCE_DIR) + "/tests/report/data/report_reference.txt";
}

// The report and diagram data of the run just made, against the reference lines of the model
// (the template's lines carry no model name).
void Check(const std::string& model) {
    std::map<std::string, std::string> parts = Parts("report", ReportBook());
    parts.merge(Parts("plot", TheContainer().PlotData()));
    const std::string prefix = model.empty() ? "" : model + " ";

    if (const char* dir = std::getenv("FUNDARA_DUMP_REPORT")) {
        for (const auto& [key, text] : parts) {
            std::string file = prefix + key;
            for (char& c : file)
                if (c == '\t' || c == ' ' || c == '/') c = '_';
            std::ofstream(std::string(dir) + "/" + file + ".json") << text << "\n";
        }
    }
    std::ostringstream listing;
    for (const auto& [key, text] : parts) listing << prefix << key << "\t" << Digest(text) << "\n";
    if (const char* file = std::getenv("FUNDARA_RECORD_REPORT_REFERENCE")) {
        Recorded()[model] = listing.str();
        std::ofstream out(file);
        for (const auto& [name, lines] : Recorded()) out << lines;
        return;
    }

    std::ifstream in(ReferencePath());
    ASSERT_TRUE(in) << "the recorded reference is missing";
    std::string expected, line;
    while (std::getline(in, line)) {
        const bool templateLine = line.rfind("report\t", 0) == 0 || line.rfind("plot\t", 0) == 0;
        if (model.empty() ? templateLine : line.rfind(prefix, 0) == 0) expected += line + "\n";
    }
    ASSERT_FALSE(expected.empty()) << "no reference for " << model;
    EXPECT_EQ(listing.str(), expected);
}

}  // namespace

TEST_F(ReportTest, StableRunMatchesTheRecordedReport) {
    setDesignSections(std::make_unique<AciDesignSections>());
    Run(8191);
    Check("");
}

TEST_F(ReportTest, GeneratedModelsMatchTheRecordedReport) {
    setDesignSections(std::make_unique<AciDesignSections>());
    struct Model {
        const char* name;
        bool si, released, onNodes = false;
    };
    for (const Model& m : {Model{"uplift", false, true}, Model{"uplift-si", true, true},
                           Model{"plain", false, false}, Model{"plain-si", true, false},
                           Model{"on-nodes", false, true, true}}) {
        for (int what : {851, 8191}) {
            const std::string name = std::string(m.name) + "-" + std::to_string(what);
            SCOPED_TRACE(name);
            LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
            ModelSpec spec;
            spec.nodes = 41;
            spec.sections = 3;
            spec.cases = 5;
            spec.combinations = 4;
            spec.everyOtherCombinationInactive = true;
            spec.offGridLocation = !m.onNodes;
            spec.columnsOnNodes = m.onNodes;
            spec.upliftLoads = m.released;
            spec.removedSprings = m.released;
            WriteGeneratedModel(spec);
            if (m.si) {
                ConvertSystemUnits(RurururDataBook(), 1);
                SetCellInt(RurururDataBook(), "vSystem", 1);
            }
            ClearBook(ReportBook());
            LoadBuiltinBook(TheContainer().PlotData(), kPlotDataBook);
            platform.prompter.shown.clear();
            Run(what);
            Check(name);
        }
    }
}
