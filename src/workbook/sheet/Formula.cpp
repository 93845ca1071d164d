/*
 * Turns formula text into a tree of Node values, prints trees back to text, and moves the
 * references inside them. Parser is a recursive-descent parser with one token of lookahead: Next
 * fills tok_ from src_ at pos_, and Expr, Term, Power, Unary and Primary bind from loosest to
 * tightest. Each level checks a depth limit, and Grown caps the tree height. ParseFormula drops a
 * leading "=" and keeps the text; OffsetFormula and OffsetFormulaText move relative references for
 * a copied formula, and ShiftArea moves a reference when rows or columns are inserted or deleted.
 * ParseCorner is the shared reader of "A1"-style cells.
 */
#include "workbook/sheet/Formula.h"

#include <algorithm>
#include <cctype>

#include "workbook/common/Error.h"
#include "workbook/common/NumberText.h"
#include "workbook/common/StringFunc.h"

namespace fundara::sheet {
namespace {

// Each nested parenthesis passes through Expr, Term, Power, Unary and Primary, costing five
// levels, so roughly forty levels of parentheses fit under this limit.
constexpr int kMaxDepth = 200;
constexpr int kMaxHeight = 512;
// Largest row and column a parsed reference may name; 16384 is XFD, since 24*676 + 6*26 + 4 =
// 16384.
constexpr int kParseRows = 1048576;
constexpr int kParseCols = 16384;

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// '$' is a name character, so "$A$1" lexes as one identifier that ParseCorner then splits. Bytes
// of 0x80 and above are accepted so that multibyte names pass.
bool IsNameChar(char c) {
    return IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// "$AB$12" -> corner; nothing when the text is not exactly one cell.
std::optional<RefCorner> ParseCorner(std::string_view s, int maxRows, int maxCols) {
    RefCorner c;
    std::size_t p = 0;
    if (p < s.size() && s[p] == '$') {
        c.absCol = true;
        ++p;
    }
    std::size_t ls = p;
    long col = 0;
    while (p < s.size() && IsLetter(s[p])) {
        // Letters count in bijective base 26: "AB" gives 1*26 + 2 = 28.
        col = col * 26 + (std::toupper(static_cast<unsigned char>(s[p])) - 'A' + 1);
        ++p;
        // More than three letters is rejected here; the range check below then rejects anything
        // past maxCols.
        if (p - ls > 3) return std::nullopt;
    }
    if (p == ls) return std::nullopt;
    if (p < s.size() && s[p] == '$') {
        c.absRow = true;
        ++p;
    }
    std::size_t ds = p;
    long row = 0;
    while (p < s.size() && IsDigit(s[p])) {
        row = row * 10 + (s[p] - '0');
        ++p;
        // At most eight digits, so the row cannot overflow long before the range check.
        if (p - ds > 8) return std::nullopt;
    }
    // The text must end right after the digits: "A1B", "A" and "1A" all give nothing.
    if (p == ds || p != s.size()) return std::nullopt;
    // Row 0 is rejected as well, so "A0" is not a cell.
    if (row < 1 || row > maxRows || col < 1 || col > maxCols) return std::nullopt;
    c.row = static_cast<int>(row);
    c.col = static_cast<int>(col);
    return c;
}

// Each coordinate is swapped together with its '$' flag: B2:$A1 becomes $A1:B2.
void Order(AreaRef& r) {
    if (r.a.row > r.b.row) std::swap(r.a.row, r.b.row), std::swap(r.a.absRow, r.b.absRow);
    if (r.a.col > r.b.col) std::swap(r.a.col, r.b.col), std::swap(r.a.absCol, r.b.absCol);
}

// True when the bare name would not be written as one identifier. A name that reads as a cell,
// such as "AB12", is quoted as well.
bool SheetNeedsQuotes(const std::string& name) {
    if (name.empty()) return true;
    // Unquoted, the name must read as one identifier.
    char f = name[0];
    if (!(IsLetter(f) || f == '_' || static_cast<unsigned char>(f) >= 0x80)) return true;
    for (char c : name)
        if (!(IsLetter(c) || IsDigit(c) || c == '_' || c == '.' ||
              static_cast<unsigned char>(c) >= 0x80))
            return true;
    return ParseCorner(name, kParseRows, kParseCols).has_value();
}

// s holds the source spelling for numbers and identifiers, the unescaped content for strings and
// sheet names, and the canonical error text for errors.
struct Token {
    enum class T { End, Number, String, Ident, Sheet, Error, Op } t = T::End;
    std::string s;
    double num = 0;
};

class Parser {
public:
    // Primes the first token, so tok_ always holds the lookahead before any parse method runs.
    explicit Parser(std::string_view src) : src_(src) { Next(); }

    Node ParseAll() {
        Node n = Expr(0);
        // A complete expression followed by more input fails: "1)" stops at the unmatched ")".
        if (tok_.t != Token::T::End) Fail("unexpected \"" + tok_.s + "\"");
        return n;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw FundaraError("Invalid formula \"" + std::string(src_) + "\": " + what,
                           ErrorKind::BadInput);
    }

    void SkipBlanks() {
        while (pos_ < src_.size() && (src_[pos_] == ' ' || src_[pos_] == '\t' ||
                                      src_[pos_] == '\r' || src_[pos_] == '\n'))
            ++pos_;
    }

    void Next() {
        SkipBlanks();
        // Resetting the token first means the end of input is reported as End.
        tok_ = Token{};
        if (pos_ >= src_.size()) return;
        char c = src_[pos_];
        // ".5" starts a number, but a lone "." falls through to the unexpected-character failure.
        if (IsDigit(c) || (c == '.' && pos_ + 1 < src_.size() && IsDigit(src_[pos_ + 1]))) {
            std::size_t s = pos_;
            while (pos_ < src_.size() && IsDigit(src_[pos_])) ++pos_;
            if (pos_ < src_.size() && src_[pos_] == '.') {
                ++pos_;
                while (pos_ < src_.size() && IsDigit(src_[pos_])) ++pos_;
            }
            if (pos_ < src_.size() && (src_[pos_] == 'E' || src_[pos_] == 'e')) {
                // The exponent is taken only when digits follow. For "1E", pos_ goes back to the
                // "E", which then lexes as an identifier, so ParseAll fails on "E".
                std::size_t save = pos_++;
                if (pos_ < src_.size() && (src_[pos_] == '+' || src_[pos_] == '-')) ++pos_;
                if (pos_ < src_.size() && IsDigit(src_[pos_])) {
                    while (pos_ < src_.size() && IsDigit(src_[pos_])) ++pos_;
                } else {
                    pos_ = save;
                }
            }
            tok_.t = Token::T::Number;
            tok_.s = std::string(src_.substr(s, pos_ - s));
            auto v = ParseNumber(tok_.s);
            if (!v) Fail("bad number " + tok_.s);
            tok_.num = *v;
            return;
        }
        if (c == '"') {
            std::string out;
            ++pos_;
            for (;;) {
                if (pos_ >= src_.size()) Fail("text without closing quote");
                if (src_[pos_] == '"') {
                    // A doubled quote inside the text is one literal quote: "a""b" yields a"b.
                    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '"') {
                        out.push_back('"');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                out.push_back(src_[pos_++]);
            }
            tok_.t = Token::T::String;
            tok_.s = std::move(out);
            return;
        }
        if (c == '\'') {
            std::string out;
            ++pos_;
            for (;;) {
                if (pos_ >= src_.size()) Fail("sheet name without closing quote");
                if (src_[pos_] == '\'') {
                    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '\'') {
                        out.push_back('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                out.push_back(src_[pos_++]);
            }
            // A quoted sheet name must be followed at once by "!", as in 'My Sheet'!A1.
            if (pos_ >= src_.size() || src_[pos_] != '!') Fail("quoted sheet name without \"!\"");
            ++pos_;
            tok_.t = Token::T::Sheet;
            tok_.s = std::move(out);
            return;
        }
        if (c == '#') {
            // Matching ignores case, and the token keeps the canonical spelling so that
            // ErrorFromText in Primary recognises it.
            static const char* const kErrors[] = {"#DIV/0!", "#N/A",   "#VALUE!",
                                                  "#REF!",   "#NAME?", "#NUM!"};
            for (const char* e : kErrors) {
                std::string_view ev(e);
                if (src_.size() - pos_ >= ev.size() &&
                    EqualsNoCase(src_.substr(pos_, ev.size()), ev)) {
                    pos_ += ev.size();
                    tok_.t = Token::T::Error;
                    tok_.s = std::string(ev);
                    return;
                }
            }
            Fail("unknown error value");
        }
        if (IsLetter(c) || c == '_' || c == '$' || c == '\\' ||
            static_cast<unsigned char>(c) >= 0x80) {
            std::size_t s = pos_;
            ++pos_;
            while (pos_ < src_.size() && IsNameChar(src_[pos_])) ++pos_;
            tok_.s = std::string(src_.substr(s, pos_ - s));
            // An identifier directly followed by "!" becomes a sheet prefix, so "Sheet1!A1" lexes
            // as Sheet, then Ident.
            if (pos_ < src_.size() && src_[pos_] == '!') {
                ++pos_;
                tok_.t = Token::T::Sheet;
            } else {
                tok_.t = Token::T::Ident;
            }
            return;
        }
        static const std::string_view kOps = "+-*/^(),:";
        if (kOps.find(c) != std::string_view::npos) {
            ++pos_;
            tok_.t = Token::T::Op;
            tok_.s = std::string(1, c);
            return;
        }
        Fail(std::string("unexpected character \"") + c + "\"");
    }

    // An Op token always holds exactly one character, so reading s[0] is within bounds.
    bool IsOp(char c) const { return tok_.t == Token::T::Op && tok_.s[0] == c; }

    void Expect(char c) {
        if (!IsOp(c)) Fail(std::string("\"") + c + "\" expected");
        Next();
    }

    // Grown is applied to each new operator node, so the height limit is checked as the tree
    // grows.
    Node Binary(Node::Kind k, Node l, Node r) {
        Node n;
        n.kind = k;
        n.kids.push_back(std::move(l));
        n.kids.push_back(std::move(r));
        return Grown(std::move(n));
    }

    // The height of a new inner node. A chain of operators grows the tree without
    // nesting the parser, and every walk over the tree recurses: the height is bounded.
    Node Grown(Node n) const {
        int h = 0;
        for (const Node& k : n.kids) h = std::max(h, k.height);
        n.height = h + 1;
        if (n.height > kMaxHeight) Fail("too long or nested too deeply");
        return n;
    }

    void Enter(int depth) const {
        if (depth > kMaxDepth) Fail("nested too deeply");
    }

    Node Expr(int depth) {
        Enter(depth);
        Node l = Term(depth + 1);
        // The loop builds left-associative chains: "1-2-3" becomes Sub(Sub(1,2),3).
        while (IsOp('+') || IsOp('-')) {
            Node::Kind k = IsOp('+') ? Node::Kind::Add : Node::Kind::Sub;
            Next();
            l = Binary(k, std::move(l), Term(depth + 1));
        }
        return l;
    }

    Node Term(int depth) {
        Enter(depth);
        Node l = Power(depth + 1);
        while (IsOp('*') || IsOp('/')) {
            Node::Kind k = IsOp('*') ? Node::Kind::Mul : Node::Kind::Div;
            Next();
            l = Binary(k, std::move(l), Power(depth + 1));
        }
        return l;
    }

    Node Power(int depth) {
        Enter(depth);
        Node l = Unary(depth + 1);
        // "^" is left-associative and binds looser than the unary signs: "2^3^2" is
        // Pow(Pow(2,3),2), and "-2^2" is Pow(Neg(2),2).
        while (IsOp('^')) {
            Next();
            l = Binary(Node::Kind::Pow, std::move(l), Unary(depth + 1));
        }
        return l;
    }

    Node Unary(int depth) {
        Enter(depth);
        // Signs recurse, so "--1" nests Neg(Neg(1)).
        if (IsOp('-') || IsOp('+')) {
            Node n;
            n.kind = IsOp('-') ? Node::Kind::Neg : Node::Kind::Plus;
            Next();
            n.kids.push_back(Unary(depth + 1));
            return Grown(std::move(n));
        }
        return Primary(depth + 1);
    }

    Node RefNode(AreaRef ref) {
        Node n;
        n.kind = Node::Kind::Ref;
        n.ref = std::move(ref);
        return n;
    }

    // A cell after an optional sheet prefix, then an optional ":" and a second cell.
    Node Reference(bool hasSheet, const std::string& sheet) {
        // This branch is reached only after a sheet prefix. "Sheet1!#REF!" becomes a deleted
        // reference that keeps its sheet, while a bare "#REF!" becomes an Error node in Primary.
        if (tok_.t == Token::T::Error && tok_.s == "#REF!") {
            Next();
            AreaRef r;
            r.hasSheet = hasSheet;
            r.sheet = sheet;
            r.deleted = true;
            return RefNode(r);
        }
        if (tok_.t != Token::T::Ident) Fail("cell reference expected");
        auto a = ParseCorner(tok_.s, kParseRows, kParseCols);
        // An identifier that is not a cell becomes a defined name, unless a sheet prefix came
        // before it.
        if (!a) {
            if (hasSheet) Fail("bad cell reference " + tok_.s);
            // A defined name.
            Node n;
            n.kind = Node::Kind::Name;
            n.text = tok_.s;
            Next();
            return n;
        }
        Next();
        AreaRef r;
        r.hasSheet = hasSheet;
        r.sheet = sheet;
        r.a = *a;
        r.b = *a;
        // The second corner must also be a cell, not a name. Order normalises "B2:A1" to "A1:B2".
        if (IsOp(':')) {
            Next();
            if (tok_.t != Token::T::Ident) Fail("cell reference expected after \":\"");
            auto b = ParseCorner(tok_.s, kParseRows, kParseCols);
            if (!b) Fail("bad cell reference " + tok_.s);
            Next();
            r.b = *b;
            r.isArea = true;
            Order(r);
        }
        return RefNode(r);
    }

    Node Primary(int depth) {
        Enter(depth);
        switch (tok_.t) {
        // Fail never returns, so no case falls through into the next.
        case Token::T::End: Fail("unexpected end");
        case Token::T::Number: {
            Node n;
            n.kind = Node::Kind::Number;
            n.number = tok_.num;
            n.text = tok_.s;
            Next();
            return n;
        }
        case Token::T::String: {
            Node n;
            n.kind = Node::Kind::Text;
            n.text = tok_.s;
            Next();
            return n;
        }
        case Token::T::Error: {
            Node n;
            n.kind = Node::Kind::Error;
            n.error = ErrorFromText(tok_.s);
            Next();
            return n;
        }
        case Token::T::Sheet: {
            std::string sheet = tok_.s;
            Next();
            return Reference(true, sheet);
        }
        case Token::T::Op:
            if (IsOp('(')) {
                Next();
                Node n;
                n.kind = Node::Kind::Paren;
                n.kids.push_back(Expr(depth + 1));
                Expect(')');
                return Grown(std::move(n));
            }
            Fail("unexpected \"" + tok_.s + "\"");
        case Token::T::Ident: {
            // Peeks past blanks for "(" without consuming anything, then restores pos_, because
            // tok_ already holds the identifier and Next continues from pos_. "SUM (1)" is
            // therefore a call.
            std::size_t save = pos_;
            SkipBlanks();
            bool call = pos_ < src_.size() && src_[pos_] == '(';
            pos_ = save;
            if (call) return Function(depth);
            // TRUE and FALSE are constants only when no "(" follows, so "TRUE()" is parsed as a
            // function call.
            if (EqualsNoCase(tok_.s, "TRUE") || EqualsNoCase(tok_.s, "FALSE")) {
                Node n;
                n.kind = Node::Kind::Logical;
                n.logical = EqualsNoCase(tok_.s, "TRUE");
                Next();
                return n;
            }
            return Reference(false, "");
        }
        }
        Fail("unexpected token");
    }

    Node Function(int depth) {
        Node n;
        n.kind = Node::Kind::Func;
        // The name is stored in upper case, so "sum(1)" prints back as "SUM(1)".
        n.text = ToUpper(tok_.s);
        Next();
        Expect('(');
        if (!IsOp(')')) {
            for (;;) {
                n.kids.push_back(Expr(depth + 1));
                if (IsOp(',')) {
                    Next();
                    continue;
                }
                break;
            }
        }
        Expect(')');
        // Argument counts are checked only for the names listed below; any other function accepts
        // any count. "SUM()" fails with "SUM takes 1 to 255 arguments", and "SUM(1,)" fails
        // earlier on the unexpected ")".
        std::size_t argc = n.kids.size();
        auto need = [&](std::size_t lo, std::size_t hi) {
            if (argc < lo || argc > hi)
                Fail(n.text + " takes " + std::to_string(lo) +
                     (hi != lo ? " to " + std::to_string(hi) : std::string()) + " arguments");
        };
        if (n.text == "VLOOKUP")
            need(3, 3);
        else if (n.text == "INDEX")
            need(2, 3);
        else if (n.text == "MATCH")
            need(2, 3);
        else if (n.text == "SUM")
            need(1, 255);
        else if (n.text == "PI")
            need(0, 0);
        return Grown(std::move(n));
    }

    std::string_view src_;
    std::size_t pos_ = 0;
    Token tok_;
};

// A reference moved by (dRows, dCols) as OffsetFormula moves it.
AreaRef Shifted(const AreaRef& ref, int dRows, int dCols, int maxRows, int maxCols) {
    AreaRef r = ref;
    if (r.deleted || (dRows == 0 && dCols == 0)) return r;
    for (RefCorner* c : {&r.a, &r.b}) {
        if (!c->absRow) c->row += dRows;
        if (!c->absCol) c->col += dCols;
        if (c->row < 1 || c->row > maxRows || c->col < 1 || c->col > maxCols) r.deleted = true;
    }
    Order(r);
    return r;
}

// Prints a tree; with an offset, as its copy by (dRows, dCols) prints (`left` tells that a
// reference left the sheet).
struct PrintShift {
    // left stays false unless a shifted reference falls outside maxRows or maxCols.
    int dRows = 0, dCols = 0, maxRows = kParseRows, maxCols = kParseCols;
    bool left = false;
};

void Print(const Node& n, std::string& out, PrintShift* shift = nullptr) {
    auto bin = [&](const char* op) {
        Print(n.kids[0], out, shift);
        out += op;
        Print(n.kids[1], out, shift);
    };
    switch (n.kind) {
    // A parsed number prints its source spelling, so "1.50" comes back unchanged; only a node
    // without text uses NumToText.
    case Node::Kind::Number: out += n.text.empty() ? NumToText(n.number) : n.text; break;
    case Node::Kind::Text: out += QuoteText(n.text); break;
    case Node::Kind::Logical: out += n.logical ? "TRUE" : "FALSE"; break;
    case Node::Kind::Error: out += ErrorText(n.error); break;
    case Node::Kind::Ref:
        // A reference that is already deleted prints as it is; only live references are moved and
        // can set left.
        if (shift && (shift->dRows || shift->dCols) && !n.ref.deleted) {
            const AreaRef r =
                Shifted(n.ref, shift->dRows, shift->dCols, shift->maxRows, shift->maxCols);
            shift->left = shift->left || r.deleted;
            out += AreaText(r);
        } else {
            out += AreaText(n.ref);
        }
        break;
    case Node::Kind::Name: out += n.text; break;
    case Node::Kind::Func:
        out += n.text + "(";
        for (std::size_t i = 0; i < n.kids.size(); ++i) {
            if (i) out += ",";
            Print(n.kids[i], out, shift);
        }
        out += ")";
        break;
    case Node::Kind::Neg:
        out += "-";
        Print(n.kids[0], out, shift);
        break;
    case Node::Kind::Plus:
        out += "+";
        Print(n.kids[0], out, shift);
        break;
    case Node::Kind::Paren:
        out += "(";
        Print(n.kids[0], out, shift);
        out += ")";
        break;
    case Node::Kind::Add: bin("+"); break;
    case Node::Kind::Sub: bin("-"); break;
    case Node::Kind::Mul: bin("*"); break;
    case Node::Kind::Div: bin("/"); break;
    case Node::Kind::Pow: bin("^"); break;
    }
}

}  // namespace

// The stored text is the source without "=", not a reprint of the tree. Invalid input throws
// FundaraError with ErrorKind::BadInput from the Parser.
std::shared_ptr<const Formula> ParseFormula(std::string_view text) {
    auto f = std::make_shared<Formula>();
    std::string_view t = text;
    if (!t.empty() && t.front() == '=') t.remove_prefix(1);
    f->text = std::string(t);
    Parser p(t);
    f->root = p.ParseAll();
    return f;
}

std::string PrintFormula(const Node& root) {
    std::string out;
    Print(root, out);
    return out;
}

// Unlike the parser, this accepts only a reference: no names, no operators, and a sheet split at
// the last "!". Surrounding spaces are trimmed.
std::optional<AreaRef> ParseReference(std::string_view text, int maxRows, int maxCols) {
    std::string_view s = text;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (!s.empty() && s.front() == '=') s.remove_prefix(1);
    AreaRef r;
    auto bang = s.rfind('!');
    if (bang != std::string_view::npos) {
        std::string_view sh = s.substr(0, bang);
        if (sh.size() >= 2 && sh.front() == '\'' && sh.back() == '\'') {
            std::string name;
            for (std::size_t i = 1; i + 1 < sh.size(); ++i) {
                name.push_back(sh[i]);
                // A doubled quote inside a quoted name is read as one: 'It''s'!A1 gives the sheet
                // It's.
                if (sh[i] == '\'' && i + 2 < sh.size() && sh[i + 1] == '\'') ++i;
            }
            r.sheet = name;
        } else {
            r.sheet = std::string(sh);
        }
        // A prefix such as "!A1" or "''!A1" leaves an empty sheet name and is rejected.
        if (r.sheet.empty()) return std::nullopt;
        r.hasSheet = true;
        s = s.substr(bang + 1);
    }
    auto colon = s.find(':');
    auto a = ParseCorner(s.substr(0, colon), maxRows, maxCols);
    if (!a) return std::nullopt;
    r.a = *a;
    r.b = *a;
    if (colon != std::string_view::npos) {
        auto b = ParseCorner(s.substr(colon + 1), maxRows, maxCols);
        if (!b) return std::nullopt;
        r.b = *b;
        r.isArea = true;
        Order(r);
    }
    return r;
}

// Bijective base 26: 28 gives (27 % 26) = 1, so 'B', then 27 / 26 = 1 gives 'A', making "AB". A
// column of 0 or less gives "".
std::string ColumnLetters(int col) {
    std::string s;
    while (col > 0) {
        int m = (col - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + m));
        col = (col - 1) / 26;
    }
    return s;
}

std::string CornerText(const RefCorner& c) {
    std::string s;
    if (c.absCol) s += "$";
    s += ColumnLetters(c.col);
    if (c.absRow) s += "$";
    s += std::to_string(c.row);
    return s;
}

// Quotes inside the name are doubled, the inverse of what the lexer and ParseReference undo.
std::string SheetPrefix(const std::string& sheetName) {
    if (!SheetNeedsQuotes(sheetName)) return sheetName + "!";
    std::string q = "'";
    for (char c : sheetName) {
        q.push_back(c);
        if (c == '\'') q.push_back('\'');
    }
    return q + "'!";
}

std::string AreaText(const AreaRef& ref) {
    std::string s = ref.hasSheet ? SheetPrefix(ref.sheet) : std::string();
    // A deleted reference prints as "#REF!" after any sheet prefix, which Reference parses back
    // into a deleted reference.
    if (ref.deleted) return s + "#REF!";
    s += CornerText(ref.a);
    if (ref.isArea) s += ":" + CornerText(ref.b);
    return s;
}

// Rejects TRUE, FALSE and any text that reads as a cell, such as "AB12", so a name can never be
// mistaken for a constant or a reference. Unlike the lexer, '$' is not allowed.
bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    char f = name[0];
    if (!(IsLetter(f) || f == '_' || f == '\\' || static_cast<unsigned char>(f) >= 0x80))
        return false;
    for (char c : name.substr(1))
        if (!(IsLetter(c) || IsDigit(c) || c == '_' || c == '.' || c == '\\' ||
              static_cast<unsigned char>(c) >= 0x80))
            return false;
    if (EqualsNoCase(name, "TRUE") || EqualsNoCase(name, "FALSE")) return false;
    return !ParseCorner(name, kParseRows, kParseCols).has_value();
}

// Insert adds n = p2 - p1 + 1 lines at p1: inserting 3..4 moves 2..5 to 2..7. Delete removes
// p1..p2: with 3..4 deleted, 2..5 becomes 2..3, and 3..4 collapses to 3..2, so the function
// returns false.
bool ShiftSpan(int& a, int& b, bool insert, int p1, int p2) {
    int n = p2 - p1 + 1;
    if (insert) {
        if (a >= p1) a += n;
        if (b >= p1) b += n;
        return true;
    }
    int na = a < p1 ? a : (a > p2 ? a - n : p1);
    int nb = b < p1 ? b : (b > p2 ? b - n : p1 - 1);
    if (nb < na) return false;
    a = na;
    b = nb;
    return true;
}

// vertical means rows move and q1..q2 is the band of columns affected; otherwise the roles are
// swapped. The result is true when the reference moved or became deleted, and false when it is
// left as it was.
bool ShiftArea(AreaRef& ref, const Shift& s) {
    if (ref.deleted) return false;
    // Only a reference lying wholly inside the band across the shift moves.
    int qa = s.vertical ? ref.a.col : ref.a.row;
    int qb = s.vertical ? ref.b.col : ref.b.row;
    if (qa < s.q1 || qb > s.q2) return false;
    int a = s.vertical ? ref.a.row : ref.a.col;
    int b = s.vertical ? ref.b.row : ref.b.col;
    int oa = a, ob = b;
    if (!ShiftSpan(a, b, s.insert, s.p1, s.p2)) {
        ref.deleted = true;
        return true;
    }
    if (a == oa && b == ob) return false;
    // Nothing lies beyond the last row or column a reference can name.
    int last = s.vertical ? kParseRows : kParseCols;
    if (a > last) {
        ref.deleted = true;
        return true;
    }
    // When an insertion pushes the end past the last line, the area is cut at the last line
    // instead of being deleted.
    b = std::min(b, last);
    if (s.vertical) {
        ref.a.row = a;
        ref.b.row = b;
    } else {
        ref.a.col = a;
        ref.b.col = b;
    }
    return true;
}

// Returns the same pointer when no reference moves, so an unchanged formula is shared. Otherwise
// the copy's text is reprinted from the moved tree. A reference that falls off the sheet becomes
// "#REF!" here, whereas OffsetFormulaText refuses the whole move.
std::shared_ptr<const Formula> OffsetFormula(const std::shared_ptr<const Formula>& f, int dRows,
                                             int dCols, int maxRows, int maxCols) {
    if (dRows == 0 && dCols == 0) return f;
    auto copy = std::make_shared<Formula>(*f);
    // A callback returning true means that reference moved; changed is then used to decide whether
    // the copy is needed.
    bool changed = ForEachRef(copy->root, [&](AreaRef& r) {
        if (r.deleted) return false;
        bool moved = false;
        for (RefCorner* c : {&r.a, &r.b}) {
            if (!c->absRow && dRows) {
                c->row += dRows;
                moved = true;
            }
            if (!c->absCol && dCols) {
                c->col += dCols;
                moved = true;
            }
            if (c->row < 1 || c->row > maxRows || c->col < 1 || c->col > maxCols) r.deleted = true;
        }
        Order(r);  // an absolute and a relative corner may pass each other
        return moved;
    });
    if (!changed) return f;
    copy->text = PrintFormula(copy->root);
    return copy;
}

// Uses the full parse limits, so the resulting range reflects a reference that falls past them.
CellRange ShiftedRange(const AreaRef& ref, int dRows, int dCols) {
    if (dRows == 0 && dCols == 0) return ref.Range();
    return Shifted(ref, dRows, dCols, kParseRows, kParseCols).Range();
}

std::optional<std::string> OffsetFormulaText(const Formula& f, int dRows, int dCols, int maxRows,
                                             int maxCols) {
    // With no offset the stored source text is returned unchanged, not a reprint.
    if (dRows == 0 && dCols == 0) return f.text;
    PrintShift shift{dRows, dCols, maxRows, maxCols, false};
    std::string out;
    Print(f.root, out, &shift);
    if (shift.left) return std::nullopt;
    return out;
}

// Doubles each quote: a"b becomes "a""b", which the lexer reads back as a"b.
std::string QuoteText(std::string_view text) {
    std::string q = "\"";
    for (char c : text) {
        q.push_back(c);
        if (c == '"') q.push_back('"');
    }
    return q + "\"";
}

}  // namespace fundara::sheet
