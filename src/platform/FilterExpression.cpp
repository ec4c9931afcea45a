/*
 * Parses a table filter text into a flat array of nodes, binds its column names to a table's
 * columns, then tests rows against it. Tokenize turns the text into tokens ending with one End
 * token. FilterParser builds nodes by recursive descent, each child before its parent, and the
 * index of the root is recorded. Bind resolves column indexes and types and converts quoted values
 * for number and boolean columns once, so Matches only compares. Every error throws TableError
 * naming the expression and, where known, a 1-based position.
 */
#include "platform/FilterExpression.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "platform/NumberText.h"

namespace kdv {

namespace {

// Deeper nesting than this is refused instead of risking the stack.
constexpr int kMaxDepth = 200;

enum class Op { Eq, Ne, Lt, Gt, Le, Ge };
enum class TokKind { End, Name, Text, Number, LParen, RParen, Op, And, Or, Not };

struct Token {
    TokKind kind = TokKind::End;
    std::string text;  // name, unquoted text or number text
    Op op = Op::Eq;
    size_t pos = 0;    // 1-based position in the expression, for messages
};

// ASCII case-insensitive comparison, used for keywords and column names.
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A position of 0 leaves the position out of the message; tokens always carry 1 or more.
[[noreturn]] void Fail(std::string_view expression, size_t pos, const std::string& what)
{
    throw TableError("Filter expression \"" + std::string(expression) + "\": " + what +
                     (pos > 0 ? " at position " + std::to_string(pos) : std::string()));
}

// The vector always ends with one End token, positioned after the trailing blanks, so the parser
// can Peek without bounds checks.
std::vector<Token> Tokenize(std::string_view s, char separator)
{
    std::vector<Token> out;
    size_t i = 0;
    while (true) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        Token t;
        t.pos = i + 1;
        if (i >= s.size()) {
            out.push_back(t);
            return out;
        }
        const char c = s[i];
        if (c == '(') {
            t.kind = TokKind::LParen;
            ++i;
        } else if (c == ')') {
            t.kind = TokKind::RParen;
            ++i;
        } else if (c == '\'') {
            t.kind = TokKind::Text;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == '\'') {
                    // A doubled quote inside quoted text stands for one quote: 'it''s' gives it's.
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        t.text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += s[i++];
            }
            if (!closed)
                Fail(s, t.pos, "unterminated quoted text");
        } else if (c == '[') {
            t.kind = TokKind::Name;
            // A bracketed name may hold any character but "]", e.g. [Item Nr]; a "]" cannot be
            // written inside one.
            const size_t close = s.find(']', i + 1);
            if (close == std::string_view::npos)
                Fail(s, t.pos, "missing \"]\"");
            t.text = std::string(s.substr(i + 1, close - i - 1));
            if (t.text.empty())
                Fail(s, t.pos, "empty column name");
            i = close + 1;
        } else if (c == '=' || c == '<' || c == '>') {
            t.kind = TokKind::Op;
            if (c == '=') {
                t.op = Op::Eq;
                ++i;
            } else if (c == '<' && i + 1 < s.size() && s[i + 1] == '>') {
                t.op = Op::Ne;
                i += 2;
            } else if (i + 1 < s.size() && s[i + 1] == '=') {
                t.op = c == '<' ? Op::Le : Op::Ge;
                i += 2;
            } else {
                t.op = c == '<' ? Op::Lt : Op::Gt;
                ++i;
            }
        } else if (IsDigit(c) || ((c == '-' || c == '+' || c == '.' || c == separator) && i + 1 < s.size() &&
                                  (IsDigit(s[i + 1]) || ((c == '-' || c == '+') && (s[i + 1] == '.' || s[i + 1] == separator) &&
                                                         i + 2 < s.size() && IsDigit(s[i + 2]))))) {
            // A number: [sign] digits [sep digits] [e [sign] digits]; "." or the separator.
            t.kind = TokKind::Number;
            const size_t start = i;
            if (s[i] == '-' || s[i] == '+')
                ++i;
            while (i < s.size() && IsDigit(s[i]))
                ++i;
            if (i < s.size() && (s[i] == '.' || s[i] == separator)) {
                ++i;
                while (i < s.size() && IsDigit(s[i]))
                    ++i;
            }
            // An exponent is taken only when digits follow it; in "1e" the index stays on the "e",
            // which the check below refuses as a malformed number.
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                size_t j = i + 1;
                if (j < s.size() && (s[j] == '+' || s[j] == '-'))
                    ++j;
                if (j < s.size() && IsDigit(s[j])) {
                    while (j < s.size() && IsDigit(s[j]))
                        ++j;
                    i = j;
                }
            }
            // A number directly followed by a name character, another separator, a quote or a
            // bracket is refused, e.g. "1.2.3" or "12abc".
            if (i < s.size() && (IsNameChar(s[i]) || s[i] == '.' || s[i] == separator || s[i] == '\'' || s[i] == '['))
                Fail(s, i + 1, "malformed number");
            std::string number(s.substr(start, i - start));
            // The user's separator becomes ".", so number tokens are always parsed with "."; with
            // ',' as separator, "3,5" becomes "3.5".
            for (char& ch : number)
                if (ch == separator)
                    ch = '.';
            t.text = std::move(number);
        } else if (IsNameStart(c)) {
            const size_t start = i;
            while (i < s.size() && IsNameChar(s[i]))
                ++i;
            t.text = std::string(s.substr(start, i - start));
            // Keywords match in any case, so a column named and, or or not can only be written in
            // brackets.
            if (EqualsNoCase(t.text, "and"))
                t.kind = TokKind::And;
            else if (EqualsNoCase(t.text, "or"))
                t.kind = TokKind::Or;
            else if (EqualsNoCase(t.text, "not"))
                t.kind = TokKind::Not;
            else
                t.kind = TokKind::Name;
        } else {
            Fail(s, t.pos, std::string("unexpected character \"") + c + "\"");
        }
        out.push_back(std::move(t));
    }
}

int CompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Maps a three-way result to the operator: Le holds for -1 and 0, Ne for -1 and 1.
bool Holds(Op op, int cmp)
{
    switch (op) {
    case Op::Eq: return cmp == 0;
    case Op::Ne: return cmp != 0;
    case Op::Lt: return cmp < 0;
    case Op::Gt: return cmp > 0;
    case Op::Le: return cmp <= 0;
    case Op::Ge: return cmp >= 0;
    }
    return false;
}

// Accepts true or false in any case, and 1 or 0; the result is a number so boolean columns compare
// like numbers, true 1 above false 0.
std::optional<double> ParseBoolean(std::string_view text)
{
    if (EqualsNoCase(text, "true") || text == "1")
        return 1.0;
    if (EqualsNoCase(text, "false") || text == "0")
        return 0.0;
    return std::nullopt;
}

}  // namespace

// Children are indexes into nodes_, not pointers, so the defaulted copy of a FilterExpression
// copies the tree intact.
struct FilterExpression::Node {
    enum class Kind { And, Or, Not, Compare } kind = Kind::Compare;
    std::vector<int> children;  // And, Or: all operands; Not: the one operand
    // Compare:
    std::string column;
    size_t pos = 0;
    Op op = Op::Eq;
    bool valueIsText = false;
    std::string text;     // the quoted text, or the number as written (with ".")
    double number = 0;    // the number, or the text converted for a number column
    // after Bind:
    int columnIndex = -1;
    FieldType columnType = FieldType::Text;
};

class FilterParser {
public:
    FilterParser(std::string_view expression, std::vector<Token> tokens, FilterExpression& target)
        : expr_(expression), tokens_(std::move(tokens)), out_(target)
    {
    }

    // Anything left after the whole or-chain except End is refused, e.g. the stray ")" in "a =
    // 1)".
    int ParseAll()
    {
        const int root = ParseOr(0);
        if (Peek().kind != TokKind::End)
            Fail(expr_, Peek().pos, "unexpected \"" + Describe(Peek()) + "\"");
        return root;
    }

private:
    using Node = FilterExpression::Node;

    const Token& Peek() const { return tokens_[at_]; }
    // Never steps past the last token, which is End, so Take at the end keeps returning End.
    const Token& Take() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }

    static std::string Describe(const Token& t)
    {
        switch (t.kind) {
        case TokKind::End: return "end of expression";
        case TokKind::LParen: return "(";
        case TokKind::RParen: return ")";
        case TokKind::Text: return "'" + t.text + "'";
        case TokKind::Op: return "operator";
        default: return t.text;
        }
    }

    // Nodes are appended after their children, so the root is the last node added.
    int Add(Node n)
    {
        out_.nodes_.push_back(std::move(n));
        return static_cast<int>(out_.nodes_.size()) - 1;
    }

    // "and" and "or" chains become one node with all operands, so a long chain does
    // not make the tree (and the evaluation) deep.
    int ParseOr(int depth)
    {
        const int first = ParseAnd(depth);
        if (Peek().kind != TokKind::Or)
            return first;
        Node n;
        n.kind = Node::Kind::Or;
        n.children.push_back(first);
        while (Peek().kind == TokKind::Or) {
            Take();
            n.children.push_back(ParseAnd(depth));
        }
        return Add(std::move(n));
    }

    int ParseAnd(int depth)
    {
        const int first = ParseTerm(depth);
        if (Peek().kind != TokKind::And)
            return first;
        Node n;
        n.kind = Node::Kind::And;
        n.children.push_back(first);
        while (Peek().kind == TokKind::And) {
            Take();
            n.children.push_back(ParseTerm(depth));
        }
        return Add(std::move(n));
    }

    int ParseTerm(int depth)
    {
        // Depth grows only on "(" and "not", so long and/or chains stay at one depth while nesting
        // beyond kMaxDepth is refused before it uses more stack.
        if (depth > kMaxDepth)
            Fail(expr_, Peek().pos, "nested too deeply");
        const Token& t = Peek();
        if (t.kind == TokKind::LParen) {
            Take();
            const int inner = ParseOr(depth + 1);
            if (Peek().kind != TokKind::RParen)
                Fail(expr_, Peek().pos, "expected \")\" but found \"" + Describe(Peek()) + "\"");
            Take();
            return inner;
        }
        if (t.kind == TokKind::Not) {
            Take();
            Node n;
            n.kind = Node::Kind::Not;
            n.children.push_back(ParseTerm(depth + 1));
            return Add(std::move(n));
        }
        if (t.kind != TokKind::Name)
            Fail(expr_, t.pos, "expected a column name but found \"" + Describe(t) + "\"");
        Node n;
        n.kind = Node::Kind::Compare;
        n.column = Take().text;
        n.pos = t.pos;
        const Token& op = Peek();
        if (op.kind != TokKind::Op)
            Fail(expr_, op.pos, "expected a comparison after \"" + n.column + "\"");
        n.op = Take().op;
        const Token& value = Peek();
        if (value.kind == TokKind::Text) {
            n.valueIsText = true;
            n.text = Take().text;
        } else if (value.kind == TokKind::Number) {
            // Tokenize already replaced the user's separator, so one parse with "." suffices; the
            // written text is kept beside the number.
            const auto parsed = ParseNumber(value.text, '.');
            if (!parsed)
                Fail(expr_, value.pos, "malformed number \"" + value.text + "\"");
            n.text = Take().text;
            n.number = *parsed;
        } else {
            Fail(expr_, value.pos, "expected a value after the comparison but found \"" + Describe(value) + "\"");
        }
        return Add(std::move(n));
    }

    std::string_view expr_;
    std::vector<Token> tokens_;
    size_t at_ = 0;
    FilterExpression& out_;
};

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;
FilterExpression::FilterExpression(const FilterExpression&) = default;
FilterExpression& FilterExpression::operator=(const FilterExpression&) = default;

FilterExpression FilterExpression::Parse(std::string_view text, char decimalSeparator)
{
    FilterExpression result;
    result.separator_ = decimalSeparator;
    std::vector<Token> tokens = Tokenize(text, decimalSeparator);
    // Only the End token is present: a blank expression sets no root and counts as bound without a
    // Bind.
    if (tokens.size() == 1) {  // only the end: no filter
        result.bound_ = true;
        return result;
    }
    FilterParser parser(text, std::move(tokens), result);
    result.root_ = parser.ParseAll();
    return result;
}

void FilterExpression::Bind(const std::vector<FieldDef>& fields)
{
    // Works on a copy and assigns it only when every column is found and every value converts, so
    // a failed Bind leaves the expression as it was.
    std::vector<Node> bound = nodes_;
    for (Node& n : bound) {
        if (n.kind != Node::Kind::Compare)
            continue;
        int index = -1;
        // Column names compare case-insensitively, and the first matching column wins.
        for (size_t i = 0; i < fields.size(); ++i)
            if (EqualsNoCase(fields[i].name, n.column)) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0)
            throw TableError("Filter expression: unknown column \"" + n.column + "\"");
        n.columnIndex = index;
        n.columnType = fields[index].type;
        // Number tokens need no more work; only quoted values may need converting to the column's
        // type.
        if (!n.valueIsText)
            continue;
        if (n.columnType == FieldType::Number || n.columnType == FieldType::Integer) {
            // Quoted text for a number column is tried with "." first, then with the user's
            // separator: with ',' as separator, '3,5' gives 3.5.
            auto parsed = ParseNumber(n.text, '.');
            if (!parsed && separator_ != '.')
                parsed = ParseNumber(n.text, separator_);
            if (!parsed)
                throw TableError("Filter expression: '" + n.text + "' is not a number for column \"" +
                                 fields[index].name + "\"");
            n.number = *parsed;
        } else if (n.columnType == FieldType::Boolean) {
            const auto parsed = ParseBoolean(n.text);
            if (!parsed)
                throw TableError("Filter expression: '" + n.text + "' is not a truth value for column \"" +
                                 fields[index].name + "\"");
            n.number = *parsed;
        }
    }
    nodes_ = std::move(bound);
    bound_ = true;
}

bool FilterExpression::Bound() const { return bound_; }
bool FilterExpression::Empty() const { return root_ < 0; }

bool FilterExpression::Matches(const FilterRow& row) const
{
    // With no root, every row passes.
    if (root_ < 0)
        return true;
    // Recursion depth is bounded by the parser's nesting limit.
    struct Eval {
        const std::vector<Node>& nodes;
        const FilterRow& row;
        bool operator()(int i) const
        {
            const Node& n = nodes[i];
            switch (n.kind) {
            case Node::Kind::And:
                for (int c : n.children)
                    if (!(*this)(c))
                        return false;
                return true;
            case Node::Kind::Or:
                for (int c : n.children)
                    if ((*this)(c))
                        return true;
                return false;
            case Node::Kind::Not: return !(*this)(n.children.front());
            case Node::Kind::Compare: break;
            }
            // Text columns compare byte by byte with quoted values; against a number the row's
            // text is parsed with ".", and text that is no number fails every operator, "<>"
            // included.
            if (n.columnType == FieldType::Text) {
                const std::string_view text = row.Text(n.columnIndex);
                if (n.valueIsText) {
                    const int cmp = text.compare(n.text);
                    return Holds(n.op, cmp < 0 ? -1 : (cmp > 0 ? 1 : 0));
                }
                const auto value = ParseNumber(text, '.');
                if (!value)
                    return false;
                return Holds(n.op, CompareNumbers(*value, n.number));
            }
            // In number, integer and boolean columns a null value matches only "<>": "Qty <> 5"
            // keeps null rows, while "Qty = 5" and "Qty < 5" do not.
            if (row.IsNull(n.columnIndex))
                return n.op == Op::Ne;
            // Bind converted quoted values for these columns, so n.number holds the comparand in
            // every case.
            return Holds(n.op, CompareNumbers(row.Number(n.columnIndex), n.number));
        }
    };
    return Eval{nodes_, row}(root_);
}

// Doubles each quote and wraps the result in quotes, the inverse of the tokenizer's quoted text:
// it's gives 'it''s'.
std::string QuoteFilterText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    out += '\'';
    return out;
}

}  // namespace kdv
