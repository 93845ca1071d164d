// The whole analysis chain against a recorded reference: every cell (kind, value to the bit,
// text, formula) of every sheet of the project, Calc and ElementData after a run, the text
// tables handed to the engine and the messages shown, on the template project and on
// generated models. A change inside the workbook component or the load assembly must leave
// all of it exactly as it was.
//
// The reference (tests/analysis/data/chain_reference.txt) holds one digest per sheet. To
// record it again after a change that is meant to alter a result, run this test with
// FUNDARA_RECORD_CHAIN_REFERENCE set to the file to write; FUNDARA_DUMP_CHAIN set to a folder
// writes the full cell listings there, for a diff.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "ModelFixture.h"
#include "support/AnalysisChain.h"
#include "workbook/units/ParamUnits.h"

using namespace fundara;
using namespace fundara::test;

namespace {

// FNV-1a over the listing.
struct Digest {
    // One Digest starts from this fixed value for each sheet and for each other group of fields,
    // so equal listings always give equal hex strings.
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        // The extra byte after each field keeps field boundaries in the hash: adding "ab" then "c"
        // differs from adding "a" then "bc".
        h ^= 0xFF;  // field end
        h *= 1099511628211ull;
    }
    std::string Hex() const {
        char buf[17];
        static const char* digits = "0123456789abcdef";
        // The top nibble comes first (i = 0 shifts by 60), so the result is always 16 lowercase
        // digits, zero-padded; h = 0x1f gives "000000000000001f".
        for (int i = 0; i < 16; ++i) buf[i] = digits[(h >> (60 - 4 * i)) & 0xF];
        buf[16] = 0;
        return buf;
    }
};

// Writes the raw bit pattern as a decimal integer, so values that differ only in the last bit, or
// 0.0 and -0.0 ("0" against "9223372036854775808"), give different fields.
std::string Bits(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return std::to_string(u);
}

std::string KindText(CellType t) {
    switch (t) {
    case CellType::Blank: return "blank";
    case CellType::Number: return "number";
    case CellType::Text: return "text";
    case CellType::Logical: return "logical";
    case CellType::Formula: return "formula";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// One line per sheet: "<label> <sheet name> <rows> <cols> <digest>", and the full listing
// when asked for.
void DigestBook(Book& b, const std::string& label, std::vector<std::string>& lines,
                std::ostream* dump) {
    // The loop below switches the current sheet, so the caller's current sheet is kept here and
    // restored at the end; sheets are numbered from 1 to SheetCount.
    const int current = b.CurrentSheet();
    for (int s = 1; s <= b.SheetCount(); ++s) {
        b.SetCurrentSheet(s);
        Digest d;
        // Only the rectangle up to the last used row and column is scanned, so cells outside it
        // never reach the digest.
        const int rows = b.LastUsedRow(), cols = b.LastUsedCol();
        auto add = [&](const std::string& field) {
            d.Add(field);
            if (dump) *dump << field << '\t';
        };
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                const CellType t = b.GetCellType(r, c);
                // Blank cells add nothing; the "row,col" field that opens each other cell keeps a
                // cell that moves from matching its old digest.
                if (t == CellType::Blank) continue;
                add(std::to_string(r) + "," + std::to_string(c));
                add(KindText(t));
                add(b.CellText(r, c));
                const CellValue v = b.Value(r, c);
                // The value kind goes in as an integer, followed by the number's bits or, for any
                // other kind, its text.
                add(std::to_string(static_cast<int>(v.kind)) + ":" +
                    (v.IsNumber() ? Bits(v.number) : v.ToText()));
                if (t == CellType::Formula) add(b.CellFormula(r, c));
                if (dump) *dump << '\n';
            }
        }
        // At least one heading is hashed, so a sheet with no used columns still records the
        // heading of column 1.
        for (int c = 1; c <= std::max(cols, 1); ++c) add(b.ColumnHeading(c));
        add(b.Selection());
        add(std::to_string(b.ActiveRow()) + "," + std::to_string(b.ActiveCol()));
        if (dump) *dump << "\n== end of " << label << " " << b.SheetName(s) << "\n";
        lines.push_back(label + "\t" + b.SheetName(s) + "\t" + std::to_string(rows) + "\t" +
                        std::to_string(cols) + "\t" + d.Hex());
    }
    Digest cur;
    cur.Add(std::to_string(current));
    // The current sheet goes into the reference as a plain number rather than as a digest.
    lines.push_back(label + "\tcurrent sheet\t" + std::to_string(current));
    b.SetCurrentSheet(current);
}

// Lines come in a fixed order: project, calc and elements sheets, then engine inputs, messages and
// how the run ended. Each starts with the model name and a tab, which is what ReferenceLines
// filters on.
std::vector<std::string> DigestRun(const std::string& model, const ChainRun& run,
                                   const ScriptedPrompter& prompter, std::ostream* dump) {
    std::vector<std::string> lines;
    DigestBook(RurururDataBook(), model + "\tproject", lines, dump);
    DigestBook(CalcBook(), model + "\tcalc", lines, dump);
    DigestBook(ElementDataBook(), model + "\telements", lines, dump);
    Digest inputs;
    for (const std::string& t : run.engineInputs) {
        inputs.Add(t);
        if (dump) *dump << t << "\n== engine input\n";
    }
    lines.push_back(model + "\tengine inputs\t" + std::to_string(run.engineInputs.size()) + "\t" +
                    inputs.Hex());
    Digest messages;
    // Each message adds three fields, text, title and icon, in the order shown, so reordering the
    // messages changes the digest.
    for (const MessageRequest& m : prompter.shown) {
        messages.Add(m.text);
        messages.Add(m.title);
        messages.Add(std::to_string(static_cast<int>(m.icon)));
    }
    lines.push_back(model + "\tmessages\t" + std::to_string(prompter.shown.size()) + "\t" +
                    messages.Hex());
    lines.push_back(model + "\tend\t" + std::to_string(static_cast<int>(run.end)));
    return lines;
}

double FixedOffsetA() { return 0.0000317; }

class ChainReference : public ModelTest {
protected:
    // Every test of this fixture gets FixedOffsetA as its load offset source, so each run draws
    // the same value.
    ChainReference() { SetLoadOffsetSource(&FixedOffsetA); }

    // Each call runs the chain on a fresh engine. When FUNDARA_DUMP_CHAIN is set, the listing goes
    // to <dir>/<model>.txt, overwriting any earlier file of that name.
    std::vector<std::string> Run(const std::string& model, bool unfactored) {
        feEngine e;
        const ChainRun run = RunAnalysisChain(e, unfactored);
        std::unique_ptr<std::ofstream> dump;
        if (const char* dir = std::getenv("FUNDARA_DUMP_CHAIN"))
            dump = std::make_unique<std::ofstream>(std::string(dir) + "/" + model + ".txt");
        return DigestRun(model, run, platform.prompter, dump.get());
    }
};

std::map<std::string, std::vector<std::string>>& Recorded() {
    // The map lives for the whole test process and is keyed and sorted by model name, so the
    // recorded file holds every model checked so far in this process.
    static std::map<std::string, std::vector<std::string>> r;
    return r;
}

std::vector<std::string> ReferenceLines(const std::string& model) {
    // The file is read again on each call; a missing file yields no lines, and Check then fails
    // with "no reference".
    std::ifstream in(std::string(FUNDARA_SOURCE_DIR) + "/tests/analysis/data/chain_reference.txt");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(model + "\t", 0) == 0) out.push_back(line);
    return out;
}

void Check(const std::string& model, const std::vector<std::string>& lines) {
    // In recording mode nothing is compared, and the whole file is rewritten on each call, so a
    // partial test run records only the models it reached.
    if (const char* path = std::getenv("FUNDARA_RECORD_CHAIN_REFERENCE")) {
        Recorded()[model] = lines;
        std::ofstream out(path);
        for (const auto& [name, ls] : Recorded())
            for (const std::string& l : ls) out << l << "\n";
        return;
    }
    const std::vector<std::string> expected = ReferenceLines(model);
    ASSERT_FALSE(expected.empty()) << "no reference for " << model;
    // The lines are compared as a whole vector, so their order and count must match too.
    EXPECT_EQ(lines, expected);
}

struct GeneratedCase {
    const char* name;
    ModelSpec spec;
    bool si;
};

ModelSpec Spec(int nodes, int sections, int cases, int combinations) {
    ModelSpec s;
    s.nodes = nodes;
    s.sections = sections;
    s.cases = cases;
    s.combinations = combinations;
    return s;
}

TEST_F(ChainReference, TemplateProject) { Check("template", Run("template", true)); }

TEST_F(ChainReference, GeneratedModels) {
    std::vector<GeneratedCase> models;
    {
        ModelSpec s = Spec(41, 3, 5, 4);
        s.everyOtherCombinationInactive = true;
        s.offGridLocation = true;
        models.push_back({"tapered", s, false});
        models.push_back({"tapered-si", s, true});
    }
    {
        ModelSpec s = Spec(41, 3, 5, 4);
        s.columnsOnNodes = true;
        models.push_back({"columns-on-nodes", s, false});
        models.push_back({"columns-on-nodes-si", s, true});
    }
    {
        ModelSpec s = Spec(400, 4, 12, 30);
        s.supports = false;
        models.push_back({"large", s, false});
    }
    {
        ModelSpec s = Spec(25, 1, 3, 3);
        s.tapered = false;
        s.removedSprings = false;
        models.push_back({"straight", s, false});
    }
    // Each case reloads the template book and clears the shown messages, so nothing from the
    // previous model carries over.
    for (const GeneratedCase& m : models) {
        SCOPED_TRACE(m.name);
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        platform.prompter.shown.clear();
        WriteGeneratedModel(m.spec);
        if (m.si) {
            // Units are converted first, then vSystem is set to 1.
            ConvertSystemUnits(RurururDataBook(), 1);
            SetCellInt(RurururDataBook(), "vSystem", 1);
        }
        Check(m.name, Run(m.name, true));
    }
}

TEST_F(ChainReference, RunsThatStopEarly) {
    {
        SCOPED_TRACE("bounds");
        // This case does not reload the template; it writes its model over the book the fixture
        // provides.
        WriteGeneratedModel(Spec(30, 2, 3, 2));
        Book& p = RurururDataBook();
        p.SetSheetCellNumber(p.SheetIndex("PointLoads"), 1, 5, 99);
        p.SetSheetCellNumber(p.SheetIndex("UniformLoads"), 2, 5, 14.6);
        // Both runs here pass false where the other tests pass true.
        Check("bounds", Run("bounds", false));
    }
    {
        SCOPED_TRACE("inactive");
        LoadBuiltinBook(RurururDataBook(), kProjectTemplateBook);
        platform.prompter.shown.clear();
        Book& p = RurururDataBook();
        const int combos = p.SheetIndex("Combinations");
        // Row 2, columns 1 to 4 of Combinations are set to the entry "FALSE".
        for (int i = 1; i <= 4; ++i) p.SetSheetCellEntry(combos, 2, i, "FALSE");
        Check("inactive", Run("inactive", false));
    }
}

}  // namespace
