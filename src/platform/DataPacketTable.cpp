// The table engine keeps its rows column by column (one vector per column), in file
// order; a row is known by its position in those vectors ("row id"). Everything the
// cursor sees is the "view": the row ids that pass the filter, in the active order.
//
// Orders: file order (row ids ascending), a descending index over one or more columns,
// or an ascending order by one column for the grids. Every order breaks ties by row
// id, so it is a strict total order, rows with equal keys keep their file order, and
// binary search works on the view (a subsequence of the order) as well.
//
// Value comparison inside orders, key search and Locate:
// - text: byte order of the UTF-8 text (so case-sensitive); a null text counts as "";
// - numbers, integers, booleans (false < true): numerically; null sorts before every
//   value and equals only an empty key.
//
// Edits go to a buffer until Post, so orders, view and saved files only ever see
// posted values. The active order and the view are kept up to date by Post and Delete;
// other indexes are marked stale and re-sorted when they become active.
//
// Texts longer than a column's width are kept whole: cutting them would silently lose
// user data, and nothing in the program relies on the cut.
#include "platform/DataPacketTable.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

#include <pugixml.hpp>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

#include "platform/DecimalSeparator.h"
#include "platform/FilterExpression.h"
#include "platform/NumberText.h"

namespace kdv {

namespace {

namespace fs = std::filesystem;

// The byte goes to tolower as an unsigned char, so bytes of UTF-8 sequences never reach it as
// negative values; the result is cast back to char for the callers' byte comparisons.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Lengths are compared first, so "ab" and "abc" differ without a scan. After that, each byte pair
// is compared through Lower. This is used for column names, index names and the words "true" and
// "false".
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

// Gives a byte-wise lowered copy. LoadFile uses it to build the keys of its case-folded name map
// and to look up attribute names in that map.
std::string LowerText(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// Strips isspace characters from both ends. For example, "  12 " becomes "12". An all-blank input
// gives "", which the store functions and KeyCell read as null.
std::string Trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

/// `a` (zero-terminated) equals `b`; stops at the first difference.
bool SameName(const char* a, const std::string& b)
{
    // Compares against the attribute name pugixml hands out without building a std::string.
    // Reading stops at the first differing byte, so a shorter `a` ends at its '\0'. The last check
    // rejects a longer `a`: "Price2" against "Price" matches five bytes, then a[5] is '2', so the
    // result is false.
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return false;
    return a[n] == '\0';
}

/// The short decimals a catalog holds ("-12.5", "0.00767", "1e-3"): digits that make an
/// integer m of at most 2^53 and a power of ten e with |e| <= 22 are both exact doubles,
/// so m * 10^e (or m / 10^-e) is one correctly rounded operation, the same double that
/// from_chars gives. Anything else is left to from_chars (false).
bool ParseShortDecimal(const char* p, const char* end, double& out)
{
    // Every power from 1e0 to 1e22 is an exact double. That is why the exponent must stay within
    // plus or minus 22 for the one-step result to be correctly rounded.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = p != end && *p == '-';
    if (negative)
        ++p;
    // Leading zeros are skipped while m is still 0 and do not count as digits. In "0.00767", the
    // '0' before the point and the two after it add nothing to m, but each fraction digit lowers
    // the exponent. This gives m = 767 and exponent = -5, so the value is 767 / 1e5.
    uint64_t m = 0;
    int digits = 0;       // significant digits taken into m
    int exponent = 0;
    bool any = false;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        any = true;
        if (m == 0 && *p == '0')
            continue;
        // Twenty decimal digits can exceed the range of uint64_t, so the text is handed on to
        // from_chars instead.
        if (++digits > 19)
            return false;
        m = m * 10 + static_cast<uint64_t>(*p - '0');
    }
    if (p != end && *p == '.') {
        ++p;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            any = true;
            --exponent;
            if (m == 0 && *p == '0')
                continue;
            if (++digits > 19)
                return false;
            m = m * 10 + static_cast<uint64_t>(*p - '0');
        }
    }
    // At least one digit is required in the integer part or the fraction. "5." and ".5" pass; "-",
    // "." and "" fail.
    if (!any)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool minus = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        // An exponent marker with no digits after it, as in "1e" or "1e-", is refused. Other
        // non-digits after the marker leave p short of end and are refused below.
        if (p == end)
            return false;
        int e = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p) {
            // This caps the accumulated exponent so a long run of exponent digits cannot overflow
            // int. Any such value is far outside the plus-or-minus-22 window anyway.
            if (e > 1000)
                return false;
            e = e * 10 + (*p - '0');
        }
        exponent += minus ? -e : e;
    }
    // Refused here: trailing characters (spaces, letters, a second point), a mantissa above 2^53
    // that might not be exact as a double, and exponents outside the power table. For "1e-3", m =
    // 1 and exponent = -3, so the value is 1 / 1000.
    if (p != end || m > (uint64_t{1} << 53) || exponent < -22 || exponent > 22)
        return false;
    double v = static_cast<double>(m);
    // Negative exponents divide by an exact power of ten instead of multiplying by 1e-k, which is
    // not exact. A single division of two exact doubles is correctly rounded.
    v = exponent < 0 ? v / kPow10[-exponent] : v * kPow10[exponent];
    // The sign is applied last, so "-0" gives -0.0. NumberToFileText writes that as "0" again.
    out = negative ? -v : v;
    return true;
}

/// Number text as stored in the file ("."): the short-decimal path, then from_chars
/// (fast, no allocation), the general parser for everything it does not take whole.
std::optional<double> ParseStoredNumber(const char* text)
{
    // The text is a zero-terminated pugixml attribute value. Its end is found once and shared by
    // both fast paths.
    const char* end = text + std::strlen(text);
    const char* first = text;
    // Up to 16 characters hold at most 15 digits; longer texts (17 significant digits
    // written by a program) would be scanned twice, so they go to from_chars at once.
    if (double quick = 0; end - first <= 16 && ParseShortDecimal(first, end, quick))
        return quick;
    // Texts beginning with '+', a space or a tab skip from_chars, which does not accept those
    // characters, and go straight to the general parser.
    if (first != end && *first != '+' && *first != ' ' && *first != '\t') {
        double value = 0;
        const auto r = std::from_chars(first, end, value);
        // The value is taken only if the whole text was consumed and the result is finite. "1e400"
        // reports out of range, and "inf" or "nan" fail isfinite; both fall through to
        // ParseNumber.
        if (r.ec == std::errc() && r.ptr == end && std::isfinite(value))
            return value;
    }
    // The general parser with '.' as the separator has the last word. Its nullopt is what LoadFile
    // reports as "no number", unless the text is blank.
    return ParseNumber(text, '.');
}

// Accepts "true" or "false" in any case, and "1" or "0", after trimming. Texts such as "yes" or
// "2" give nullopt, which the store functions turn into an error and AsBoolean turns into false.
std::optional<bool> ParseBool(std::string_view text)
{
    const std::string t = Trim(text);
    if (EqualsNoCase(t, "true") || t == "1")
        return true;
    if (EqualsNoCase(t, "false") || t == "0")
        return false;
    return std::nullopt;
}

// Gives the fieldtype names written by BuildDocument; TypeFromName maps each of them back to the
// same type. The final return covers values outside the enum.
const char* TypeName(FieldType t)
{
    switch (t) {
    case FieldType::Text: return "string";
    case FieldType::Number: return "r8";
    case FieldType::Integer: return "i4";
    case FieldType::Boolean: return "boolean";
    }
    return "string";
}

// Many file type names collapse onto four types. On save every Number column is written as "r8",
// so a column loaded as "i8", "bcd" or "fixed" comes back as "r8".
FieldType TypeFromName(std::string_view name)
{
    const std::string n = LowerText(name);
    if (n == "r8" || n == "r4" || n == "fixed" || n == "bcd" || n == "i8" || n == "fixedfmt")
        return FieldType::Number;  // i8 may exceed an int, so it is kept as a number
    if (n == "i4" || n == "i2" || n == "i1" || n == "ui1" || n == "ui2")
        return FieldType::Integer;
    if (n == "boolean")
        return FieldType::Boolean;
    return FieldType::Text;  // "string", "string.uni" and anything unknown
}

// to_chars without a precision writes the shortest text that reads back as the same double, so a
// save followed by a load keeps every number exactly; 0.1 becomes "0.1". The zero test keeps -0
// from being written as "-0".
std::string NumberToFileText(double v)
{
    if (v == 0)
        return "0";  // also for -0
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A NaN never equals itself, so it is never whole. Callers that must reject infinities test
// isfinite as well.
bool IsWhole(double v) { return std::nearbyint(v) == v; }

/// A row's values are XML attributes named after their columns, so only a column whose
/// name is an XML name can hold a value in the file: a letter, "_" or ":" first, then
/// also digits, "-" and "."; bytes of UTF-8 sequences count as letters.
bool IsXmlName(std::string_view name)
{
    // Plain ranges rather than isalpha: the C locale may have been switched.
    auto letter = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
    };
    // An empty name, or one that starts with a digit, "-" or ".", fails. For example, "1st" is
    // refused and "_1st" is accepted.
    if (name.empty() || !letter(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

/// Checks a value for an integer column and gives it back as a double.
double CheckInteger(double v, std::string_view column)
{
    // NaN, infinities, fractions and values outside int are all refused. A non-finite value shows
    // as 0 in the message. The value is returned unchanged so the column keeps it as a double.
    if (!std::isfinite(v) || !IsWhole(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw TableError("Value " + FormatGeneral(std::isfinite(v) ? v : 0) + " does not fit the integer column \"" +
                         std::string(column) + "\"");
    return v;
}

// Rounds half to even, then checks the range. 2.5 becomes 2, 3.5 becomes 4, and 1e10 throws.
int ToInt(double v, std::string_view column)
{
    const double r = RoundHalfEven(v);
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw TableError("Value of column \"" + std::string(column) + "\" is too large for an integer");
    return static_cast<int>(r);
}

// For each column, only one of text or num is filled, chosen by its type; null has one byte per
// row in every column. A null numeric slot holds 0.0, and a null text slot holds "".
struct Column {
    std::vector<std::string> text;  // text columns ("" when null)
    std::vector<double> num;        // number, integer and boolean columns
    std::vector<uint8_t> null;
};

// Holds one value for the edit buffer, a row batch or a search key. It starts out null, so a
// freshly appended row or batch row has every column null until it is set.
struct Cell {
    bool null = true;
    double num = 0;
    std::string text;
};

/// A value as read, from the store or the edit buffer.
struct ValueRef {
    FieldType type = FieldType::Text;
    bool null = true;
    double num = 0;
    std::string_view text;
};

/// A number put into a cell of a column of type `def` (SetFloatAt and the row batches).
void StoreNumber(Cell& cell, const FieldDef& def, double v)
{
    // Infinities and NaN are refused for every type. Text columns get 15 significant digits, so
    // 0.1+0.2 is stored as "0.3". Integer columns round half to even and are range-checked, so 2.5
    // becomes 2. Boolean columns turn any nonzero value into 1.
    if (!std::isfinite(v))
        throw TableError("Column \"" + def.name + "\" cannot hold an infinite or undefined number");
    switch (def.type) {
    case FieldType::Text:
        cell.text = FormatGeneral(v, 15, '.');
        break;
    case FieldType::Integer:
        cell.num = CheckInteger(RoundHalfEven(v), def.name);
        break;
    case FieldType::Boolean:
        cell.num = v != 0 ? 1 : 0;
        break;
    case FieldType::Number:
        cell.num = v;
        break;
    }
    cell.null = false;
}

/// A text put into a cell of a column of type `def` (SetStringAt and the row batches).
void StoreText(Cell& cell, const FieldDef& def, std::string_view value)
{
    if (def.type == FieldType::Text) {
        // Longer than the column's width is kept whole: cutting would lose data.
        cell.text.assign(value);
        cell.null = false;
        return;
    }
    // For non-text columns, blank input means null rather than an error; " " into a Number column
    // clears it.
    const std::string t = Trim(value);
    if (t.empty()) {
        cell.null = true;
        cell.num = 0;
        return;
    }
    if (def.type == FieldType::Boolean) {
        const auto b = ParseBool(t);
        if (!b)
            throw TableError("\"" + t + "\" is no truth value for column \"" + def.name + "\"");
        cell.num = *b ? 1 : 0;
        cell.null = false;
        return;
    }
    // The point is always the separator here, whatever the user's setting. Only SetFilter parses
    // with the user's separator.
    const auto n = ParseNumber(t, '.');
    if (!n)
        throw TableError("\"" + t + "\" is no number for column \"" + def.name + "\"");
    // Integer columns refuse fractional text ("2.5" throws), whereas StoreNumber rounds a
    // fractional double.
    if (def.type == FieldType::Integer)
        CheckInteger(*n, def.name);
    cell.num = *n;
    cell.null = false;
}

/// Moves a row of cells to the end of the columns.
void PushRow(std::vector<Column>& cols, const std::vector<FieldDef>& defs, std::vector<Cell>& cells)
{
    // Texts are moved out of the cells, leaving them unspecified; each caller clears or reassigns
    // the cells afterwards. `cols` and `cells` must both have one entry per def.
    for (size_t c = 0; c < defs.size(); ++c) {
        Column& col = cols[c];
        Cell& cell = cells[c];
        if (defs[c].type == FieldType::Text)
            col.text.push_back(std::move(cell.text));
        else
            col.num.push_back(cell.null ? 0.0 : cell.num);
        col.null.push_back(cell.null ? 1 : 0);
    }
}

// fieldNames are kept so that cols can be resolved again when LoadFile or CreateDataSet brings new
// columns. perm lists every row id sorted by Before. When valid is false, EnsureOrder sorts again
// before use. descending is true for indexes and false for SetOrderBy.
struct Order {
    std::vector<std::string> fieldNames;
    std::vector<int> cols;  // resolved against the current columns
    bool descending = true;
    std::vector<uint32_t> perm;
    bool valid = false;
};

struct Index {
    std::string name;
    Order order;
};

// "Name; ;Price" gives {"Name", "Price"}. The loop runs while start <= size, so the piece after
// the last ';' is also examined; empty pieces are dropped.
std::vector<std::string> SplitFields(std::string_view fields)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= fields.size()) {
        size_t end = fields.find(';', start);
        if (end == std::string_view::npos)
            end = fields.size();
        std::string name = Trim(fields.substr(start, end - start));
        if (!name.empty())
            out.push_back(std::move(name));
        start = end + 1;
    }
    return out;
}

// The exact spelling is tried first, then any spelling that differs only in case. -1 means neither
// pass found the name.
int FindField(const std::vector<FieldDef>& defs, std::string_view name)
{
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name)
            return static_cast<int>(i);
    for (size_t i = 0; i < defs.size(); ++i)
        if (EqualsNoCase(defs[i].name, name))
            return static_cast<int>(i);
    return -1;
}

// Resolves every name or throws on the first unknown one, naming the index or order in the
// message. Callers resolve everything before they change any state.
std::vector<int> ResolveColumns(const std::vector<FieldDef>& defs, const std::vector<std::string>& names,
                                std::string_view what)
{
    std::vector<int> cols;
    for (const auto& n : names) {
        const int c = FindField(defs, n);
        if (c < 0)
            throw TableError(std::string(what) + ": unknown column \"" + n + "\"");
        cols.push_back(c);
    }
    return cols;
}

/// Writes through a C file so the data can be flushed to the disk before the rename.
struct FileWriter : pugi::xml_writer {
    std::FILE* file = nullptr;
    bool ok = true;
    void write(const void* data, size_t size) override
    {
        if (ok && std::fwrite(data, 1, size, file) != size)
            ok = false;
    }
};

void WriteAtomically(const std::string& target, const pugi::xml_document& doc)
{
    // The steady-clock stamp plus the process-wide counter give each temporary file a distinct
    // name, even for two saves within one clock tick. Because it sits in the target's own
    // directory, the final rename stays on one file system.
    static std::atomic<unsigned> counter{0};
    const fs::path path(target);
    fs::path dir = path.parent_path();
    if (dir.empty())
        dir = ".";
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path temp = dir / ("." + path.filename().string() + "." + std::to_string(stamp) + "." +
                                 std::to_string(counter++) + ".tmp");
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    if (!f)
        throw TableError("Cannot write table file \"" + target + "\": cannot create a file in \"" + dir.string() +
                         "\" (" + std::strerror(errno) + ")");
    FileWriter writer;
    writer.file = f;
    doc.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // Data is flushed, and on POSIX synced, before the rename. That way the name never points at a
    // file whose bytes have not reached the disk.
    bool ok = writer.ok && std::fflush(f) == 0;
#if defined(__unix__) || defined(__APPLE__)
    ok = ok && ::fsync(fileno(f)) == 0;
#endif
    // fclose runs even after a failed write so the handle is released; its result is combined with
    // the earlier ones.
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (!ok) {
        fs::remove(temp, ec);
        throw TableError("Cannot write table file \"" + target + "\": writing failed");
    }
    // fs::rename replaces an existing target. When it fails, the temporary file is removed and the
    // old file stays as it was.
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw TableError("Cannot write table file \"" + target + "\": " + ec.message());
    }
}

}  // namespace

/// ChangeCount values come from one counter for every table, so two tables (or a table
/// object made anew) never show the same value by chance.
uint64_t NextChangeStamp()
{
    // The counter starts at 0 and is incremented before it is returned, so the first stamp is 1.
    static std::atomic<uint64_t> stamp{0};
    return ++stamp;
}

/// Exact column names to positions; a name that differs only in case is found by the
/// slower scan of FindField (names are unique regardless of case).
struct NameHash {
    using is_transparent = void;
    // is_transparent together with std::equal_to<> lets names.find take a string_view without
    // building a std::string for each lookup.
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// The store is cols with rowCount. The orders are indexes and orderBy. The cursor is view, pos,
// eof and bof. The pending edit is state, buffer and editRow. The view holds exactly the rows that
// pass the filter, in the active order.
struct TDataPacketTable::Impl {
    enum class State { Browse, Insert, Edit };

    std::string fileName;
    std::vector<FieldDef> defs;
    NameMap names;  // follows defs (DefsChanged)
    bool active = false;
    bool modified = false;
    // Set to a fresh stamp whenever the rows change (load, reset, post, append, delete), so an
    // unchanged value means unchanged rows.
    uint64_t changes = NextChangeStamp();  // ChangeCount

    std::vector<Column> cols;
    uint32_t rowCount = 0;

    std::vector<Index> indexes;
    std::string indexName;
    // -1 means no index is chosen; the view is then in file order unless orderByName is set.
    int activeIndex = -1;
    std::string orderByName;
    Order orderBy;  // ascending, one column; in force while orderByName is not empty

    std::string filterText;
    FilterExpression filter;
    bool filtered = false;

    std::vector<uint32_t> view;
    // A position in view, not a row id; it is -1 only while the view is empty.
    int pos = -1;
    bool eof = true;
    bool bof = true;

    State state = State::Browse;
    std::vector<Cell> buffer;
    // A row id rather than a view position, so it still names the same row if the view is rebuilt
    // during the edit.
    uint32_t editRow = 0;
    // Saved by Append so that Cancel, or a posted row that the filter hides, can put the cursor
    // back, clamped to the view.
    int posBeforeInsert = -1;

    // --- helpers -------------------------------------------------------------------

    void RequireActive() const
    {
        if (!active)
            throw TableError("Table \"" + fileName + "\" is not open");
    }

    // Must run after every change to defs; FindColumn trusts the map.
    void DefsChanged()
    {
        names.clear();
        for (size_t c = 0; c < defs.size(); ++c)
            names.emplace(defs[c].name, static_cast<int>(c));
    }

    // A hash hit covers the exact spelling; anything else falls back to FindField's linear scans,
    // which also find case variants.
    int FindColumn(std::string_view name) const
    {
        const auto it = names.find(name);
        return it != names.end() ? it->second : FindField(defs, name);
    }

    int Col(std::string_view name) const
    {
        const int c = FindColumn(name);
        if (c < 0)
            throw TableError("Table \"" + fileName + "\" has no column \"" + std::string(name) + "\"");
        return c;
    }

    // An order by column set with SetOrderBy takes precedence over the chosen index. nullptr means
    // file order.
    Order* ActiveOrder()
    {
        if (!orderByName.empty())
            return &orderBy;
        if (activeIndex >= 0)
            return &indexes[activeIndex].order;
        return nullptr;
    }

    // Text is compared bytewise, and a null text is stored as "", so it equals an empty text.
    // Among numbers, null sorts first. The result is always -1, 0 or 1.
    int CompareStored(int c, uint32_t a, uint32_t b) const
    {
        const Column& col = cols[c];
        if (defs[c].type == FieldType::Text) {
            const int r = col.text[a].compare(col.text[b]);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        const bool na = col.null[a], nb = col.null[b];
        if (na || nb)
            return na == nb ? 0 : (na ? -1 : 1);
        const double x = col.num[a], y = col.num[b];
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    // The first column that differs decides, flipped for descending orders. A full tie falls back
    // to ascending row id even in descending orders: on a descending Price index with rows 3 and 7
    // both at 10.0, row 3 comes first.
    bool Before(const Order* o, uint32_t a, uint32_t b) const
    {
        if (o)
            for (int c : o->cols) {
                const int r = CompareStored(c, a, b);
                if (r != 0)
                    return o->descending ? r > 0 : r < 0;
            }
        return a < b;
    }

    // Sorts only when the order is stale or its length no longer matches rowCount. Otherwise the
    // perm kept up to date by Post, Append and Delete is reused.
    void EnsureOrder(Order& o)
    {
        if (o.valid && o.perm.size() == rowCount)
            return;
        o.perm.resize(rowCount);
        std::iota(o.perm.begin(), o.perm.end(), 0u);
        std::sort(o.perm.begin(), o.perm.end(), [&](uint32_t a, uint32_t b) { return Before(&o, a, b); });
        o.valid = true;
    }

    // Reads only stored columns, never the edit buffer, so the filter always judges posted values.
    struct RowAdapter : FilterRow {
        const Impl* t = nullptr;
        uint32_t row = 0;
        bool IsNull(int c) const override { return t->cols[c].null[row] != 0; }
        double Number(int c) const override { return t->cols[c].num[row]; }
        std::string_view Text(int c) const override { return t->cols[c].text[row]; }
    };

    // The filter applies only while filtering is switched on and the expression is not empty;
    // setting an expression alone hides nothing.
    bool Passes(uint32_t row) const
    {
        if (!filtered || filter.Empty())
            return true;
        RowAdapter a;
        a.t = this;
        a.row = row;
        return filter.Matches(a);
    }

    // Walks the order's perm, or the row ids when there is no order, and keeps the rows that pass.
    // The view therefore inherits the order with ties broken by row id.
    void RebuildView()
    {
        view.clear();
        Order* o = ActiveOrder();
        if (o)
            EnsureOrder(*o);
        view.reserve(rowCount);
        for (uint32_t i = 0; i < rowCount; ++i) {
            const uint32_t r = o ? o->perm[i] : i;
            if (Passes(r))
                view.push_back(r);
        }
    }

    // p is not range-checked; callers pass 0, a clamped position or the last index. An empty view
    // sets both eof and bof and pos -1; otherwise both flags are cleared.
    void SetCursor(int p)
    {
        pos = view.empty() ? -1 : p;
        eof = bof = view.empty();
    }

    /// Rebuilds the view and keeps the current row current when it is still visible.
    void RebuildKeepingRow()
    {
        // The position is checked before view is rebuilt. If the row is filtered out or the view
        // was empty, the cursor goes to the first row.
        const bool had = pos >= 0 && pos < static_cast<int>(view.size());
        const uint32_t row = had ? view[pos] : 0;
        RebuildView();
        int p = 0;
        if (had) {
            const auto it = std::find(view.begin(), view.end(), row);
            if (it != view.end())
                p = static_cast<int>(it - view.begin());
        }
        SetCursor(p);
    }

    // Drops every row but keeps the columns, the index and order definitions and the filter. Every
    // perm is cleared and marked stale.
    void ResetRows(size_t columnCount)
    {
        cols.assign(columnCount, Column{});
        rowCount = 0;
        changes = NextChangeStamp();
        for (auto& ix : indexes) {
            ix.order.perm.clear();
            ix.order.valid = false;
        }
        orderBy.perm.clear();
        orderBy.valid = false;
        view.clear();
        pos = -1;
        eof = bof = true;
    }

    // While a row is being edited, reads of that row id come from the buffer, so unposted values
    // are visible through StringAtRow and the At readers as well.
    ValueRef StoredValue(uint32_t row, int c) const
    {
        ValueRef v;
        v.type = defs[c].type;
        if (state == State::Edit && row == editRow) {
            const Cell& cell = buffer[c];
            v.null = cell.null;
            v.num = cell.num;
            v.text = cell.text;
            return v;
        }
        const Column& col = cols[c];
        v.null = col.null[row] != 0;
        if (v.type == FieldType::Text)
            v.text = col.text[row];
        else
            v.num = col.num[row];
        return v;
    }

    // During an insert there is no stored row yet; the values come straight from the buffer.
    ValueRef Current(int c) const
    {
        RequireActive();
        if (state == State::Insert) {
            ValueRef v;
            v.type = defs[c].type;
            v.null = buffer[c].null;
            v.num = buffer[c].num;
            v.text = buffer[c].text;
            return v;
        }
        if (state == State::Edit)
            return StoredValue(editRow, c);
        if (pos < 0 || pos >= static_cast<int>(view.size()))
            throw TableError("Table \"" + fileName + "\" has no current row");
        return StoredValue(view[pos], c);
    }

    ValueRef At(int position, int c) const
    {
        RequireActive();
        if (position < 0 || position >= static_cast<int>(view.size()))
            throw TableError("Row " + std::to_string(position) + " is outside table \"" + fileName + "\"");
        if (c < 0 || c >= static_cast<int>(defs.size()))
            throw TableError("Column " + std::to_string(c) + " is outside table \"" + fileName + "\"");
        return StoredValue(view[position], c);
    }

    // Null gives "", booleans give "TRUE" or "FALSE", and numbers give up to 15 significant digits
    // with '.'.
    std::string ToText(const ValueRef& v) const
    {
        if (v.null)
            return {};
        switch (v.type) {
        case FieldType::Text: return std::string(v.text);
        case FieldType::Boolean: return v.num != 0 ? "TRUE" : "FALSE";
        default: return FormatGeneral(v.num, 15, '.');
        }
    }

    // Null and blank text read as 0. Other text is parsed with '.', and text that is no number
    // throws with the column's name.
    double ToFloat(const ValueRef& v, std::string_view column) const
    {
        if (v.null)
            return 0;
        if (v.type != FieldType::Text)
            return v.num;
        const std::string t = Trim(v.text);
        if (t.empty())
            return 0;
        const auto n = ParseNumber(t, '.');
        if (!n)
            throw TableError("Value \"" + t + "\" of column \"" + std::string(column) + "\" is not a number");
        return *n;
    }

    Cell& EditCell(std::string_view field, int& c)
    {
        RequireActive();
        c = Col(field);
        return EditCellAt(c);
    }

    // In Browse state this throws, so every Set call needs a preceding Append or Edit.
    Cell& EditCellAt(int c)
    {
        RequireActive();
        CheckColumn(c);
        if (state == State::Browse)
            throw TableError("Table \"" + fileName + "\" is not being edited (call Append or Edit first)");
        return buffer[c];
    }

    void CheckStoredRow(int row, int c) const
    {
        RequireActive();
        if (row < 0 || static_cast<uint32_t>(row) >= rowCount)
            throw TableError("Row id " + std::to_string(row) + " is outside table \"" + fileName + "\"");
        CheckColumn(c);
    }

    void CheckColumn(int c) const
    {
        if (c < 0 || c >= static_cast<int>(defs.size()))
            throw TableError("Column " + std::to_string(c) + " is outside table \"" + fileName + "\"");
    }

    /// Posts a pending edit before the cursor moves, as a classic dataset does.
    void CheckBrowse()
    {
        if (state != State::Browse)
            PostPending();
    }

    void PostPending();
    void AppendColumns(std::vector<Column>& add, uint32_t n);
    void DeleteRow(uint32_t r);
    void LoadFile();
    pugi::xml_document BuildDocument() const;
};

// --- loading and saving --------------------------------------------------------------

void TDataPacketTable::Impl::LoadFile()
{
    // Everything up to the state replacement only builds new local values. Any throw before it
    // leaves the open table, or the closed table's settings, untouched.
    if (fileName.empty())
        throw TableError("Table has no file name");
    pugi::xml_document doc;
    // The path's native string (wide on Windows) lets pugixml open file names with non-ASCII
    // characters.
    const pugi::xml_parse_result res = doc.load_file(fs::path(fileName).c_str(), pugi::parse_default);
    if (res.status == pugi::status_file_not_found)
        throw TableError("Table file \"" + fileName + "\" not found");
    if (res.status == pugi::status_io_error || res.status == pugi::status_out_of_memory)
        throw TableError("Table file \"" + fileName + "\" cannot be read: " + res.description());
    if (!res)
        throw TableError("Table file \"" + fileName + "\" is malformed: " + res.description() + " at offset " +
                         std::to_string(res.offset));
    // An empty document or a different root element is refused here, before any columns are read.
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "DATAPACKET") != 0)
        throw TableError("Table file \"" + fileName + "\" is no data packet (root element \"" + root.name() + "\")");
    const pugi::xml_node fieldsNode = root.child("METADATA").child("FIELDS");
    if (!fieldsNode)
        throw TableError("Table file \"" + fileName + "\" has no METADATA/FIELDS");

    std::vector<FieldDef> newDefs;
    for (pugi::xml_node f = fieldsNode.child("FIELD"); f; f = f.next_sibling("FIELD")) {
        FieldDef d;
        d.name = f.attribute("attrname").value();
        if (d.name.empty())
            throw TableError("Table file \"" + fileName + "\" has a FIELD without attrname");
        if (FindField(newDefs, d.name) >= 0)
            throw TableError("Table file \"" + fileName + "\" defines column \"" + d.name + "\" twice");
        d.type = TypeFromName(f.attribute("fieldtype").value());
        // The width attribute is matched in any case, while BuildDocument writes "WIDTH". Only
        // text columns keep a width, and a negative width becomes 0.
        for (pugi::xml_attribute a = f.first_attribute(); a; a = a.next_attribute())
            if (EqualsNoCase(a.name(), "width") && d.type == FieldType::Text)
                d.width = std::max(0, a.as_int());
        // The display format is a matter of the program, not of the file: keep ours.
        const int old = FindField(defs, d.name);
        if (old >= 0)
            d.displayFormat = defs[old].displayFormat;
        newDefs.push_back(std::move(d));
    }
    if (newDefs.empty())
        throw TableError("Table file \"" + fileName + "\" defines no columns");

    // Everything that depends on the columns is resolved before anything is replaced.
    FilterExpression newFilter = filter;
    newFilter.Bind(newDefs);
    std::vector<std::vector<int>> indexCols;
    for (const auto& ix : indexes)
        indexCols.push_back(ResolveColumns(newDefs, ix.order.fieldNames, "Index \"" + ix.name + "\""));
    std::vector<int> orderCols;
    if (!orderByName.empty())
        orderCols = ResolveColumns(newDefs, orderBy.fieldNames, "Order");

    const size_t n = newDefs.size();
    std::vector<Column> newCols(n);
    const pugi::xml_node rowData = root.child("ROWDATA");
    std::vector<pugi::xml_node> rowNodes;
    // Only children named exactly "ROW" are rows. The bytes are checked in place to avoid a strcmp
    // per row.
    for (pugi::xml_node r = rowData.first_child(); r; r = r.next_sibling()) {
        const char* name = r.name();
        if (name[0] == 'R' && name[1] == 'O' && name[2] == 'W' && name[3] == '\0')
            rowNodes.push_back(r);
    }
    const size_t rows = rowNodes.size();
    // The limit keeps every row id and rowCount within uint32_t.
    if (rows > std::numeric_limits<uint32_t>::max() - 1)
        throw TableError("Table file \"" + fileName + "\" has too many rows");
    // Every cell starts as null, so a column whose attribute is missing from a ROW stays null.
    for (size_t c = 0; c < n; ++c) {
        if (newDefs[c].type == FieldType::Text)
            newCols[c].text.resize(rows);
        else
            newCols[c].num.assign(rows, 0.0);
        newCols[c].null.assign(rows, 1);
    }
    // Names are looked up exactly first; folded holds lower-case names, so attributes that differ
    // from a column only in case still find it.
    std::unordered_map<std::string, int> exact, folded;
    for (size_t c = 0; c < n; ++c) {
        exact.emplace(newDefs[c].name, static_cast<int>(c));
        folded.emplace(LowerText(newDefs[c].name), static_cast<int>(c));
    }

    for (size_t row = 0; row < rows; ++row) {
        size_t expect = 0;  // attributes usually come in column order
        for (pugi::xml_attribute a = rowNodes[row].first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            int c = -1;
            // When attributes follow the column order, each one costs a single comparison: "Id"
            // matches column 0, expect becomes 1, and "Name" then matches column 1 directly.
            if (expect < n && SameName(name, newDefs[expect].name)) {
                c = static_cast<int>(expect);
            } else {
                auto it = exact.find(name);
                if (it != exact.end()) {
                    c = it->second;
                } else {
                    auto jt = folded.find(LowerText(name));
                    if (jt == folded.end())
                        continue;  // e.g. a row state of another writer: not a column
                    c = jt->second;
                }
            }
            expect = static_cast<size_t>(c) + 1;
            Column& col = newCols[c];
            const char* value = a.value();
            switch (newDefs[c].type) {
            case FieldType::Text:
                // The attribute text is taken as is; an empty attribute gives a non-null "".
                col.text[row] = value;
                col.null[row] = 0;
                break;
            case FieldType::Boolean: {
                // A blank truth value leaves the cell null instead of failing.
                if (Trim(value).empty())
                    break;
                const auto b = ParseBool(value);
                if (!b)
                    throw TableError("Table file \"" + fileName + "\", row " + std::to_string(row + 1) + ": \"" +
                                     value + "\" is no truth value for column \"" + newDefs[c].name + "\"");
                col.num[row] = *b ? 1 : 0;
                col.null[row] = 0;
                break;
            }
            case FieldType::Number:
            case FieldType::Integer: {
                const auto v = ParseStoredNumber(value);
                // A blank numeric value leaves the cell null. Any other unreadable text stops the
                // load with its 1-based row number.
                if (!v) {
                    if (Trim(value).empty())
                        break;
                    throw TableError("Table file \"" + fileName + "\", row " + std::to_string(row + 1) + ": \"" +
                                     value + "\" is no number for column \"" + newDefs[c].name + "\"");
                }
                // Integer columns must hold whole numbers here. The int range is checked only when
                // values are stored through the Set calls.
                if (newDefs[c].type == FieldType::Integer && !IsWhole(*v))
                    throw TableError("Table file \"" + fileName + "\", row " + std::to_string(row + 1) + ": \"" +
                                     value + "\" is no whole number for column \"" + newDefs[c].name + "\"");
                col.num[row] = *v;
                col.null[row] = 0;
                break;
            }
            }
        }
    }

    // Nothing below throws: replace the table's state.
    defs = std::move(newDefs);
    DefsChanged();
    cols = std::move(newCols);
    rowCount = static_cast<uint32_t>(rows);
    changes = NextChangeStamp();
    filter = std::move(newFilter);
    for (size_t i = 0; i < indexes.size(); ++i) {
        indexes[i].order.cols = std::move(indexCols[i]);
        indexes[i].order.perm.clear();
        indexes[i].order.valid = false;
    }
    orderBy.cols = std::move(orderCols);
    orderBy.perm.clear();
    orderBy.valid = false;
    // Loading discards any pending Append or Edit without posting it.
    state = State::Browse;
    buffer.clear();
    active = true;
    modified = false;
    RebuildView();
    // The cursor goes to the first visible row, or to -1 if the view is empty.
    SetCursor(0);
}

// Only non-null values are written; a null is an absent attribute, which LoadFile reads back as
// null. An empty text is written as "" and comes back as a non-null empty text.
pugi::xml_document TDataPacketTable::Impl::BuildDocument() const
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node root = doc.append_child("DATAPACKET");
    root.append_attribute("Version") = "2.0";
    pugi::xml_node meta = root.append_child("METADATA");
    pugi::xml_node fields = meta.append_child("FIELDS");
    for (const auto& d : defs) {
        pugi::xml_node f = fields.append_child("FIELD");
        f.append_attribute("attrname") = d.name.c_str();
        f.append_attribute("fieldtype") = TypeName(d.type);
        if (d.type == FieldType::Text && d.width > 0)
            f.append_attribute("WIDTH") = d.width;
    }
    // An empty PARAMS element is written so the metadata keeps its usual shape.
    meta.append_child("PARAMS");
    pugi::xml_node data = root.append_child("ROWDATA");
    // Each name is checked once per column rather than once per cell.
    std::vector<bool> nameable(defs.size());
    for (size_t c = 0; c < defs.size(); ++c)
        nameable[c] = IsXmlName(defs[c].name);
    for (uint32_t r = 0; r < rowCount; ++r) {
        pugi::xml_node row = data.append_child("ROW");
        for (size_t c = 0; c < defs.size(); ++c) {
            const Column& col = cols[c];
            if (col.null[r])
                continue;
            // Written anyway, the file could not be read again; the old file stays.
            if (!nameable[c])
                throw TableError("Table \"" + fileName + "\" cannot be saved: column \"" + defs[c].name +
                                 "\" holds values but its name cannot name them in the file");
            pugi::xml_attribute a = row.append_attribute(defs[c].name.c_str());
            switch (defs[c].type) {
            case FieldType::Text: a.set_value(col.text[r].c_str()); break;
            case FieldType::Boolean: a.set_value(col.num[r] != 0 ? "TRUE" : "FALSE"); break;
            // Numbers, integer columns included, use the shortest round-trip text; 42.0 is written
            // as "42".
            default: a.set_value(NumberToFileText(col.num[r]).c_str()); break;
            }
        }
    }
    return doc;
}

// --- editing ----------------------------------------------------------------------------

void TDataPacketTable::Impl::PostPending()
{
    // place binary-searches the slot for row r under the active order and inserts it there. The
    // same search works on the view because the view is a subsequence of that order. It returns
    // the slot as an index.
    Order* o = ActiveOrder();
    auto place = [&](std::vector<uint32_t>& v, uint32_t r) {
        const auto it = std::lower_bound(v.begin(), v.end(), r, [&](uint32_t a, uint32_t b) { return Before(o, a, b); });
        const auto at = it - v.begin();  // a position: insert may reallocate
        v.insert(it, r);
        return static_cast<int>(at);
    };
    if (state == State::Insert) {
        // The new row gets the next row id and goes to the end of every column, so existing row
        // ids keep their meaning.
        const uint32_t r = rowCount;
        PushRow(cols, defs, buffer);
        ++rowCount;
        changes = NextChangeStamp();
        state = State::Browse;
        buffer.clear();
        // Every other order is marked stale and sorted when it becomes active. The active order,
        // if it is already sorted, takes the row in place.
        for (auto& ix : indexes)
            if (&ix.order != o)
                ix.order.valid = false;
        if (&orderBy != o)
            orderBy.valid = false;
        if (o && o->valid)
            place(o->perm, r);
        modified = true;
        // A visible new row becomes the current row at its sorted slot.
        if (Passes(r)) {
            pos = place(view, r);
            eof = bof = false;
        } else {
            // The new row is hidden by the filter: stay where the cursor was.
            SetCursor(std::clamp(posBeforeInsert, 0, std::max(0, static_cast<int>(view.size()) - 1)));
        }
        return;
    }
    if (state != State::Edit)
        return;
    const uint32_t r = editRow;
    // Tracks per column whether the posted value differs from the stored one, null state included.
    // Only orders over changed columns need attention.
    std::vector<bool> changed(defs.size(), false);
    for (size_t c = 0; c < defs.size(); ++c) {
        Column& col = cols[c];
        Cell& cell = buffer[c];
        const bool wasNull = col.null[r] != 0;
        if (defs[c].type == FieldType::Text) {
            changed[c] = col.text[r] != cell.text || wasNull != cell.null;
            col.text[r] = std::move(cell.text);
        } else {
            const double v = cell.null ? 0.0 : cell.num;
            changed[c] = col.num[r] != v || wasNull != cell.null;
            col.num[r] = v;
        }
        col.null[r] = cell.null ? 1 : 0;
    }
    state = State::Browse;
    buffer.clear();
    bool anyChange = false;
    for (bool b : changed)
        anyChange = anyChange || b;
    // When nothing changed, posting leaves modified, ChangeCount and every order untouched.
    if (!anyChange)
        return;
    modified = true;
    changes = NextChangeStamp();
    auto keyChanged = [&](const Order& ord) {
        return std::any_of(ord.cols.begin(), ord.cols.end(), [&](int c) { return changed[c]; });
    };
    for (auto& ix : indexes)
        if (&ix.order != o && keyChanged(ix.order))
            ix.order.valid = false;
    if (&orderBy != o && keyChanged(orderBy))
        orderBy.valid = false;
    // The row changes place only if a key column of the active order changed. Orders that are
    // inactive and keyed on changed columns are merely marked stale.
    const bool moves = o && keyChanged(*o);
    if (moves && o->valid) {
        // The row is taken out of the sorted perm and placed again under its new key.
        o->perm.erase(std::find(o->perm.begin(), o->perm.end(), r));
        place(o->perm, r);
    }
    // The edited row was the current, visible row: take it out and put it back where
    // it now belongs (if it still passes the filter).
    int old = pos;
    // The cursor usually sits on the edited row; when it does not, the row is searched for in the
    // view.
    if (old < 0 || old >= static_cast<int>(view.size()) || view[old] != r) {
        const auto it = std::find(view.begin(), view.end(), r);
        old = it == view.end() ? -1 : static_cast<int>(it - view.begin());
    }
    const bool stays = Passes(r);
    // A row that is still visible and whose key is unchanged keeps its place and the cursor.
    if (old >= 0 && stays && !moves)
        return;
    if (old >= 0)
        view.erase(view.begin() + old);
    if (stays) {
        pos = place(view, r);
        eof = bof = false;
    } else {
        const int n = static_cast<int>(view.size());
        if (n == 0) {
            SetCursor(0);
        } else {
            // When the row is hidden, the cursor stays at the same position, clamped to the view,
            // so it lands on the row that followed it.
            pos = std::min(std::max(old, 0), n - 1);
            eof = bof = false;
        }
    }
}

// Does what Append, the values and Post do for each row in turn (see PostPending), with
// one sort and merge in place of a binary search and an insertion per row. The orders
// are strict (row ids break ties), so the places are the same.
void TDataPacketTable::Impl::AppendColumns(std::vector<Column>& add, uint32_t n)
{
    // Posts any pending edit first. Then the batch's columns are moved onto the end of the store,
    // so the new rows take ids from rowCount onward.
    if (n == 0)
        return;
    CheckBrowse();
    const int cursorBefore = pos;
    const uint32_t first = rowCount;
    for (size_t c = 0; c < defs.size(); ++c) {
        Column& col = cols[c];
        Column& from = add[c];
        if (defs[c].type == FieldType::Text)
            col.text.insert(col.text.end(), std::make_move_iterator(from.text.begin()),
                            std::make_move_iterator(from.text.end()));
        else
            col.num.insert(col.num.end(), from.num.begin(), from.num.end());
        col.null.insert(col.null.end(), from.null.begin(), from.null.end());
    }
    rowCount += n;
    changes = NextChangeStamp();
    modified = true;

    Order* o = ActiveOrder();
    for (auto& ix : indexes)
        if (&ix.order != o)
            ix.order.valid = false;
    if (&orderBy != o)
        orderBy.valid = false;
    // With no active order, Before compares row ids, and the added ids are already ascending, so
    // no sort is needed.
    auto before = [&](uint32_t a, uint32_t b) { return Before(o, a, b); };
    auto mergeInto = [&](std::vector<uint32_t>& v, const std::vector<uint32_t>& sorted) {
        const auto middle = static_cast<std::ptrdiff_t>(v.size());
        v.insert(v.end(), sorted.begin(), sorted.end());
        std::inplace_merge(v.begin(), v.begin() + middle, v.end(), before);
    };
    std::vector<uint32_t> added(n);
    std::iota(added.begin(), added.end(), first);
    if (o)
        std::sort(added.begin(), added.end(), before);
    // The active order merges the sorted new ids into its perm in one pass. A stale active order
    // is left for EnsureOrder.
    if (o && o->valid)
        mergeInto(o->perm, added);

    std::vector<uint32_t> shown;
    shown.reserve(n);
    uint32_t last = 0;  // the last appended row that passes the filter
    for (uint32_t r : added)
        if (Passes(r)) {
            shown.push_back(r);
            last = std::max(last, r);
        }
    if (shown.empty()) {
        // Every new row is hidden by the filter: the cursor stays where it was.
        SetCursor(std::clamp(cursorBefore, 0, std::max(0, static_cast<int>(view.size()) - 1)));
        return;
    }
    mergeInto(view, shown);
    // The cursor goes to the visible appended row with the highest row id, where row-by-row
    // posting would leave it. Because the order is strict, lower_bound lands exactly on that row.
    pos = static_cast<int>(std::lower_bound(view.begin(), view.end(), last, before) - view.begin());
    eof = bof = false;
}

// Erasing shifts every later row id down by one, so each perm and view entry above r is
// decremented. Every delete therefore costs a pass over the columns and the view.
void TDataPacketTable::Impl::DeleteRow(uint32_t r)
{
    for (auto& col : cols) {
        if (!col.text.empty())
            col.text.erase(col.text.begin() + r);
        if (!col.num.empty())
            col.num.erase(col.num.begin() + r);
        col.null.erase(col.null.begin() + r);
    }
    --rowCount;
    changes = NextChangeStamp();
    auto fix = [r](std::vector<uint32_t>& v) {
        v.erase(std::remove(v.begin(), v.end(), r), v.end());
        for (auto& x : v)
            if (x > r)
                --x;
    };
    Order* o = ActiveOrder();
    for (auto& ix : indexes)
        if (&ix.order != o)
            ix.order.valid = false;
    if (&orderBy != o)
        orderBy.valid = false;
    if (o && o->valid)
        fix(o->perm);
    fix(view);
    modified = true;
}

// --- public interface --------------------------------------------------------------------

TDataPacketTable::TDataPacketTable(std::string fileName) : d(std::make_unique<Impl>())
{
    // Construction only stores the file name; nothing is read until Open or CreateDataSet.
    d->fileName = std::move(fileName);
}

// Like a classic dataset, a table that is destroyed while open with changes writes
// them to its file. A failure cannot be reported from here; callers who need to
// know call Close() first.
TDataPacketTable::~TDataPacketTable()
{
    try {
        if (d->active)
            Close();
    } catch (...) {
    }
}

void TDataPacketTable::SetFileName(std::string fileName) { d->fileName = std::move(fileName); }
const std::string& TDataPacketTable::FileName() const { return d->fileName; }

void TDataPacketTable::Open()
{
    // Opening an open table does nothing; use Close first to read the file again.
    if (d->active)
        return;
    d->LoadFile();
}

void TDataPacketTable::Close()
{
    // Posts any pending edit and saves when there are changes. If Save throws, the table stays
    // open with its rows and its modified flag.
    if (!d->active)
        return;
    d->CheckBrowse();
    if (d->modified)
        Save();
    d->ResetRows(d->defs.size());
    d->active = false;
    d->modified = false;
}

bool TDataPacketTable::Active() const { return d->active; }

void TDataPacketTable::CreateDataSet()
{
    // The filter, indexes and order are resolved before anything is reset, so a throw leaves the
    // table as it was. The table is marked modified so Close writes a file even if no row is
    // added.
    if (d->defs.empty())
        throw TableError("Table \"" + d->fileName + "\" has no columns to create");
    FilterExpression newFilter = d->filter;
    newFilter.Bind(d->defs);
    std::vector<std::vector<int>> indexCols;
    for (const auto& ix : d->indexes)
        indexCols.push_back(ResolveColumns(d->defs, ix.order.fieldNames, "Index \"" + ix.name + "\""));
    std::vector<int> orderCols;
    if (!d->orderByName.empty())
        orderCols = ResolveColumns(d->defs, d->orderBy.fieldNames, "Order");
    d->state = Impl::State::Browse;
    d->buffer.clear();
    d->ResetRows(d->defs.size());
    d->filter = std::move(newFilter);
    for (size_t i = 0; i < d->indexes.size(); ++i)
        d->indexes[i].order.cols = std::move(indexCols[i]);
    d->orderBy.cols = std::move(orderCols);
    d->active = true;
    d->modified = true;
}

void TDataPacketTable::EmptyTable()
{
    // Drops all rows and any pending edit; the next Save or Close writes an empty table.
    d->RequireActive();
    d->state = Impl::State::Browse;
    d->buffer.clear();
    d->ResetRows(d->defs.size());
    d->modified = true;
}

void TDataPacketTable::Save()
{
    d->RequireActive();
    // Posts any pending edit, so it is saved. modified is cleared only after the write and rename
    // succeed.
    d->CheckBrowse();
    if (d->fileName.empty())
        throw TableError("Table has no file name");
    WriteAtomically(d->fileName, d->BuildDocument());
    d->modified = false;
}

void TDataPacketTable::SaveAs(const std::string& fileName) const
{
    // Writes the stored rows to another file without posting a pending edit. It changes neither
    // FileName nor the modified flag.
    d->RequireActive();
    if (fileName.empty())
        throw TableError("Table has no file name");
    WriteAtomically(fileName, d->BuildDocument());
}

bool TDataPacketTable::Modified() const { return d->modified; }

// --- columns ------------------------------------------------------------------------------

void TDataPacketTable::ClearFieldDefs()
{
    // Columns can change only while the table is closed; an open table must be closed first.
    if (d->active)
        throw TableError("Columns of the open table \"" + d->fileName + "\" cannot be changed");
    d->defs.clear();
    d->DefsChanged();
}

void TDataPacketTable::AddFieldDef(std::string name, FieldType type, int width)
{
    if (d->active)
        throw TableError("Columns of the open table \"" + d->fileName + "\" cannot be changed");
    if (name.empty())
        throw TableError("A column needs a name");
    // The duplicate test ignores case, so "price" is refused when "Price" exists.
    if (FindField(d->defs, name) >= 0)
        throw TableError("Column \"" + name + "\" is defined twice");
    FieldDef def;
    def.name = std::move(name);
    def.type = type;
    // Only text columns keep a width; negative widths become 0.
    def.width = type == FieldType::Text ? std::max(0, width) : 0;
    d->defs.push_back(std::move(def));
    d->DefsChanged();
}

const std::vector<FieldDef>& TDataPacketTable::FieldDefs() const { return d->defs; }
int TDataPacketTable::FieldCount() const { return static_cast<int>(d->defs.size()); }
int TDataPacketTable::FieldIndex(std::string_view name) const { return d->FindColumn(name); }

void TDataPacketTable::SetDisplayFormat(std::string_view field, std::string format)
{
    // Allowed while open; LoadFile carries display formats over to the reloaded columns of the
    // same name.
    d->defs[d->Col(field)].displayFormat = std::move(format);
}

// --- navigation ----------------------------------------------------------------------------

void TDataPacketTable::First()
{
    d->RequireActive();
    d->CheckBrowse();
    // SetCursor(0) clears bof for a non-empty view, so it is set again to mark the start.
    d->SetCursor(0);
    d->bof = true;
}

void TDataPacketTable::Next()
{
    d->RequireActive();
    d->CheckBrowse();
    if (d->view.empty()) {
        d->SetCursor(0);
        return;
    }
    // At the last row the position stays and only eof is raised, so a "while not Eof" loop reads
    // the last row once.
    if (d->pos + 1 < static_cast<int>(d->view.size())) {
        ++d->pos;
        d->bof = d->eof = false;
    } else {
        d->eof = true;
    }
}

void TDataPacketTable::Prior()
{
    d->RequireActive();
    d->CheckBrowse();
    if (d->view.empty()) {
        d->SetCursor(0);
        return;
    }
    // At the first row the position stays and only bof is raised.
    if (d->pos > 0) {
        --d->pos;
        d->bof = d->eof = false;
    } else {
        d->bof = true;
    }
}

void TDataPacketTable::Last()
{
    d->RequireActive();
    d->CheckBrowse();
    // On an empty view, SetCursor gives -1; otherwise the cursor is on the last row with eof
    // raised.
    d->SetCursor(static_cast<int>(d->view.size()) - 1);
    d->eof = true;
}

// A closed table reports both ends as reached, so loops over it end at once.
bool TDataPacketTable::Eof() const { return !d->active || d->eof; }
bool TDataPacketTable::Bof() const { return !d->active || d->bof; }
int TDataPacketTable::RecordCount() const { return d->active ? static_cast<int>(d->view.size()) : 0; }

int TDataPacketTable::RecNo() const
{
    // The 0-based position in the view. During an insert there is none, so -1.
    if (!d->active || d->state == Impl::State::Insert)
        return -1;
    return d->pos;
}

void TDataPacketTable::SetRecNo(int position)
{
    d->RequireActive();
    d->CheckBrowse();
    // Out-of-range positions throw instead of clamping; the cursor is left unchanged.
    if (position < 0 || position >= static_cast<int>(d->view.size()))
        throw TableError("Row " + std::to_string(position) + " is outside table \"" + d->fileName + "\"");
    d->pos = position;
    d->bof = d->eof = false;
}

// --- rows by file position ----------------------------------------------------------------

int TDataPacketTable::RowId() const
{
    // The stored row id of the current row. This is the edited row during an edit, and -1 during
    // an insert or with no current row.
    if (!d->active || d->state == Impl::State::Insert)
        return -1;
    if (d->state == Impl::State::Edit)
        return static_cast<int>(d->editRow);
    if (d->pos < 0 || d->pos >= static_cast<int>(d->view.size()))
        return -1;
    return static_cast<int>(d->view[d->pos]);
}

int TDataPacketTable::RowIdAt(int position) const
{
    d->RequireActive();
    if (position < 0 || position >= static_cast<int>(d->view.size()))
        throw TableError("Row " + std::to_string(position) + " is outside table \"" + d->fileName + "\"");
    return static_cast<int>(d->view[position]);
}

bool TDataPacketTable::GoToRowId(int row)
{
    d->RequireActive();
    d->CheckBrowse();
    // Out-of-range ids return false rather than throwing.
    if (row < 0 || static_cast<uint32_t>(row) >= d->rowCount)
        return false;
    // The view is sorted by the active order (row ids break ties), so a binary search finds the row.
    const Order* o = d->ActiveOrder();
    const auto r = static_cast<uint32_t>(row);
    // This finds the first view entry that is not before r. A row hidden by the filter yields a
    // different entry or the end, so false is returned and the cursor stays.
    const auto it = std::partition_point(d->view.begin(), d->view.end(),
                                         [&](uint32_t x) { return d->Before(o, x, r); });
    if (it == d->view.end() || *it != r)
        return false;
    d->pos = static_cast<int>(it - d->view.begin());
    d->bof = d->eof = false;
    return true;
}

uint64_t TDataPacketTable::ChangeCount() const { return d->changes; }

std::vector<int> TDataPacketTable::VisibleRowIds() const
{
    if (!d->active)
        return {};
    // A copy of the view as row ids, in view order; empty while closed.
    return std::vector<int>(d->view.begin(), d->view.end());
}

int TDataPacketTable::StoredRowCount() const { return d->active ? static_cast<int>(d->rowCount) : 0; }

std::string TDataPacketTable::StringAtRow(int row, int column) const
{
    // Reads by row id, whatever the filter and order. The row under edit shows its pending values.
    d->CheckStoredRow(row, column);
    return d->ToText(d->StoredValue(static_cast<uint32_t>(row), column));
}

double TDataPacketTable::FloatAtRow(int row, int column) const
{
    d->CheckStoredRow(row, column);
    return d->ToFloat(d->StoredValue(static_cast<uint32_t>(row), column), d->defs[column].name);
}

// --- values ----------------------------------------------------------------------------------

bool TDataPacketTable::IsNull(std::string_view field) const { return d->Current(d->Col(field)).null; }

std::string TDataPacketTable::AsString(std::string_view field) const
{
    return d->ToText(d->Current(d->Col(field)));
}

double TDataPacketTable::AsFloat(std::string_view field) const
{
    const int c = d->Col(field);
    return d->ToFloat(d->Current(c), d->defs[c].name);
}

std::string TDataPacketTable::AsStringAt(int column) const
{
    d->CheckColumn(column);
    return d->ToText(d->Current(column));
}

double TDataPacketTable::AsFloatAt(int column) const
{
    d->CheckColumn(column);
    return d->ToFloat(d->Current(column), d->defs[column].name);
}

int TDataPacketTable::AsInteger(std::string_view field) const
{
    const int c = d->Col(field);
    const ValueRef v = d->Current(c);
    const double x = d->ToFloat(v, d->defs[c].name);
    // Text must hold a whole number. Numeric values round half to even instead: Number 2.5 gives
    // 2, while the text "2.5" throws.
    if (v.type == FieldType::Text && !IsWhole(x))
        throw TableError("Value \"" + std::string(v.text) + "\" of column \"" + d->defs[c].name +
                         "\" is not a whole number");
    return ToInt(x, d->defs[c].name);
}

bool TDataPacketTable::AsBoolean(std::string_view field) const
{
    const ValueRef v = d->Current(d->Col(field));
    if (v.null)
        return false;
    if (v.type == FieldType::Text)
        return ParseBool(v.text).value_or(false);
    return v.num != 0;
}

// Reads by view position, unlike StringAtRow, which reads by row id.
std::string TDataPacketTable::StringAt(int position, int column) const { return d->ToText(d->At(position, column)); }

double TDataPacketTable::FloatAt(int position, int column) const
{
    const ValueRef v = d->At(position, column);
    return d->ToFloat(v, d->defs[column].name);
}

bool TDataPacketTable::IsNullAt(int position, int column) const { return d->At(position, column).null; }

// --- editing ---------------------------------------------------------------------------------

void TDataPacketTable::Append()
{
    d->RequireActive();
    d->CheckBrowse();
    // The current position is kept for Cancel. The buffer starts with every column null.
    d->posBeforeInsert = d->pos;
    d->buffer.assign(d->defs.size(), Cell{});
    d->state = Impl::State::Insert;
    d->eof = d->bof = false;
}

void TDataPacketTable::Edit()
{
    d->RequireActive();
    // Calling Edit while inserting or editing is ignored, leaving the buffer as it is.
    if (d->state != Impl::State::Browse)
        return;
    if (d->pos < 0 || d->pos >= static_cast<int>(d->view.size()))
        throw TableError("Table \"" + d->fileName + "\" has no current row to edit");
    const uint32_t r = d->view[d->pos];
    d->buffer.assign(d->defs.size(), Cell{});
    // The stored row is copied into the buffer, so columns that are not set keep their values when
    // posted.
    for (size_t c = 0; c < d->defs.size(); ++c) {
        const Column& col = d->cols[c];
        Cell& cell = d->buffer[c];
        cell.null = col.null[r] != 0;
        if (d->defs[c].type == FieldType::Text)
            cell.text = col.text[r];
        else
            cell.num = col.num[r];
    }
    d->editRow = r;
    d->state = Impl::State::Edit;
}

void TDataPacketTable::SetString(std::string_view field, std::string_view value)
{
    SetStringAt(d->Col(field), value);
}

void TDataPacketTable::SetStringAt(int column, std::string_view value)
{
    StoreText(d->EditCellAt(column), d->defs[column], value);
}

void TDataPacketTable::SetFloat(std::string_view field, double value)
{
    SetFloatAt(d->Col(field), value);
}

void TDataPacketTable::SetFloatAt(int column, double value)
{
    StoreNumber(d->EditCellAt(column), d->defs[column], value);
}

void TDataPacketTable::SetInteger(std::string_view field, int value)
{
    int c = 0;
    Cell& cell = d->EditCell(field, c);
    if (d->defs[c].type == FieldType::Text) {
        // Text columns get plain decimal digits from std::to_string rather than FormatGeneral.
        cell.text = std::to_string(value);
        cell.null = false;
        return;
    }
    StoreNumber(cell, d->defs[c], value);
}

void TDataPacketTable::SetBoolean(std::string_view field, bool value)
{
    int c = 0;
    Cell& cell = d->EditCell(field, c);
    if (d->defs[c].type == FieldType::Text) {
        // Text columns get the same "TRUE" and "FALSE" that ToText gives for boolean columns.
        cell.text = value ? "TRUE" : "FALSE";
        cell.null = false;
        return;
    }
    StoreNumber(cell, d->defs[c], value ? 1.0 : 0.0);
}

void TDataPacketTable::SetNull(std::string_view field)
{
    int c = 0;
    Cell& cell = d->EditCell(field, c);
    cell.null = true;
    cell.num = 0;
    cell.text.clear();
}

void TDataPacketTable::Post()
{
    d->RequireActive();
    // Does nothing in Browse state; see PostPending for where the cursor goes.
    d->PostPending();
}

void TDataPacketTable::Cancel()
{
    // Works even while the table is closed. After Edit, the cursor is already on the edited row
    // and stays there.
    if (d->state == Impl::State::Insert) {
        const int n = static_cast<int>(d->view.size());
        d->state = Impl::State::Browse;
        d->buffer.clear();
        d->SetCursor(std::clamp(d->posBeforeInsert, 0, std::max(0, n - 1)));
        return;
    }
    d->state = Impl::State::Browse;
    d->buffer.clear();
}

void TDataPacketTable::Delete()
{
    d->RequireActive();
    // During an insert, nothing stored is deleted; the new row is just dropped.
    if (d->state == Impl::State::Insert) {
        Cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the current row is deleted.
    Cancel();
    if (d->pos < 0 || d->pos >= static_cast<int>(d->view.size()))
        throw TableError("Table \"" + d->fileName + "\" has no current row to delete");
    const int old = d->pos;
    d->DeleteRow(d->view[old]);
    const int n = static_cast<int>(d->view.size());
    if (n == 0) {
        d->SetCursor(0);
    } else if (old >= n) {
        d->pos = n - 1;
        d->bof = false;
        d->eof = true;  // the last row went: a "while not Eof" loop ends here
    } else {
        // The row that followed moves into the deleted row's position and becomes current.
        d->pos = old;
        d->bof = d->eof = false;
    }
}

// --- row batches -------------------------------------------------------------------------------

struct TRowBatch::Impl {
    // Rows are gathered in the same column-wise layout as the table, so AppendColumns can move
    // them in whole.
    std::vector<FieldDef> defs;
    std::vector<Column> cols;
    std::vector<Cell> current;  // the row begun last
    bool building = false;
    // Counts rows already moved into cols. The row in current is counted only by RowCount while
    // building.
    uint32_t rows = 0;          // rows moved to cols

    void Commit()
    {
        if (!building)
            return;
        PushRow(cols, defs, current);
        ++rows;
        building = false;
    }
    void Reset()
    {
        cols.assign(defs.size(), Column{});
        rows = 0;
        building = false;
    }
    Cell& CellAt(int column)
    {
        if (!building)
            throw TableError("A row batch has no row begun to take a value");
        if (column < 0 || column >= static_cast<int>(defs.size()))
            throw TableError("Column " + std::to_string(column) + " is outside the row batch");
        return current[static_cast<size_t>(column)];
    }
};

TRowBatch::TRowBatch(const TDataPacketTable& table) : d(std::make_unique<Impl>())
{
    // The column definitions are copied now. If the table's columns change later, AppendRows
    // refuses the batch.
    d->defs = table.FieldDefs();
    d->current.assign(d->defs.size(), Cell{});
    d->Reset();
}

TRowBatch::~TRowBatch() = default;

void TRowBatch::AddRow()
{
    // The row begun before is moved into the batch, and current is then cleared to nulls for the
    // next row.
    d->Commit();
    for (Cell& cell : d->current) {
        cell.null = true;
        cell.num = 0;
        cell.text.clear();
    }
    d->building = true;
}

void TRowBatch::SetStringAt(int column, std::string_view value)
{
    StoreText(d->CellAt(column), d->defs[static_cast<size_t>(column)], value);
}

void TRowBatch::SetFloatAt(int column, double value)
{
    StoreNumber(d->CellAt(column), d->defs[static_cast<size_t>(column)], value);
}

// Drops only the row begun last; rows already committed stay in the batch.
void TRowBatch::CancelRow() { d->building = false; }

// Includes the row still being built.
int TRowBatch::RowCount() const { return static_cast<int>(d->rows) + (d->building ? 1 : 0); }

void TDataPacketTable::AppendRows(TRowBatch& rows)
{
    d->RequireActive();
    TRowBatch::Impl& b = *rows.d;
    // The open row is committed first, so it is appended as well.
    b.Commit();
    bool same = b.defs.size() == d->defs.size();
    for (size_t c = 0; same && c < b.defs.size(); ++c)
        same = b.defs[c].name == d->defs[c].name && b.defs[c].type == d->defs[c].type;
    if (!same)
        throw TableError("Rows for other columns cannot be appended to table \"" + d->fileName + "\"");
    d->AppendColumns(b.cols, b.rows);
    // AppendColumns moved the batch's values out, so the batch is reset to an empty state and can
    // be used for the next rows.
    b.Reset();
}

// --- indexes and order -------------------------------------------------------------------------

void TDataPacketTable::AddIndex(std::string name, std::string fields)
{
    // Indexes always sort descending. Columns are checked now when they are known; otherwise they
    // are checked when the table is opened or created.
    if (name.empty())
        throw TableError("An index needs a name");
    Order order;
    order.fieldNames = SplitFields(fields);
    order.descending = true;
    if (order.fieldNames.empty())
        throw TableError("Index \"" + name + "\" names no column");
    if (d->active || !d->defs.empty())
        order.cols = ResolveColumns(d->defs, order.fieldNames, "Index \"" + name + "\"");
    d->CheckBrowse();
    // A name that matches in any case replaces that index's definition and keeps the old spelling.
    // The view is rebuilt only if that index is the order in force.
    for (size_t i = 0; i < d->indexes.size(); ++i)
        if (EqualsNoCase(d->indexes[i].name, name)) {
            d->indexes[i].order = std::move(order);
            if (d->active && static_cast<int>(i) == d->activeIndex && d->orderByName.empty())
                d->RebuildKeepingRow();
            return;
        }
    d->indexes.push_back(Index{std::move(name), std::move(order)});
}

bool TDataPacketTable::HasIndex(std::string_view name) const
{
    return std::any_of(d->indexes.begin(), d->indexes.end(), [&](const Index& ix) { return EqualsNoCase(ix.name, name); });
}

void TDataPacketTable::SetIndexName(std::string_view name)
{
    // An empty name selects file order. When names repeat in any case, the last match wins.
    int found = -1;
    if (!name.empty()) {
        for (size_t i = 0; i < d->indexes.size(); ++i)
            if (EqualsNoCase(d->indexes[i].name, name))
                found = static_cast<int>(i);
        if (found < 0)
            throw TableError("Table \"" + d->fileName + "\" has no index \"" + std::string(name) + "\"");
    }
    d->CheckBrowse();
    // Asking again for the order in force changes nothing; rebuilding the view would
    // cost a sort of the whole table on every key search of the combination walk.
    if (found == d->activeIndex && d->orderByName.empty())
        return;
    d->activeIndex = found;
    // IndexName reports the index's own spelling, not the caller's.
    d->indexName = found >= 0 ? d->indexes[found].name : std::string();
    // Choosing an index ends any order set with SetOrderBy.
    d->orderByName.clear();
    if (d->active)
        d->RebuildKeepingRow();
}

const std::string& TDataPacketTable::IndexName() const { return d->indexName; }

void TDataPacketTable::SetOrderBy(std::string_view field)
{
    Order order;
    // One column, ascending. When the column is known, the name is stored in its own spelling. An
    // empty field clears the order, leaving the chosen index, or file order, in force.
    order.descending = false;
    std::string name;
    if (!field.empty()) {
        order.fieldNames = {std::string(field)};
        if (d->active || !d->defs.empty()) {
            order.cols = ResolveColumns(d->defs, order.fieldNames, "Order");
            name = d->defs[order.cols.front()].name;
        } else {
            name = std::string(field);
        }
    }
    d->CheckBrowse();
    d->orderBy = std::move(order);
    d->orderByName = std::move(name);
    if (d->active)
        d->RebuildKeepingRow();
}

const std::string& TDataPacketTable::OrderBy() const { return d->orderByName; }

// --- searching ----------------------------------------------------------------------------------

namespace {

/// A search value converted to a column's type; nullopt when it cannot equal any value.
std::optional<Cell> KeyCell(FieldType type, std::string_view value)
{
    // Text keys are taken as given, untrimmed. A blank non-text key is a null key and matches only
    // null values. Unreadable numbers or truth values give nullopt, meaning no match.
    Cell k;
    if (type == FieldType::Text) {
        k.text.assign(value);
        k.null = false;
        return k;
    }
    const std::string t = Trim(value);
    if (t.empty())
        return k;  // null
    if (type == FieldType::Boolean) {
        const auto b = ParseBool(t);
        if (!b)
            return std::nullopt;
        k.num = *b ? 1 : 0;
    } else {
        const auto n = ParseNumber(t, '.');
        if (!n)
            return std::nullopt;
        k.num = *n;
    }
    k.null = false;
    return k;
}

}  // namespace

bool TDataPacketTable::FindKey(const std::vector<std::string>& values)
{
    d->RequireActive();
    d->CheckBrowse();
    Order* o = d->ActiveOrder();
    // Without an active order or key values, the search fails without moving the cursor.
    if (!o || values.empty())
        return false;
    // Fewer values than key columns search on the leading columns only and find the first row
    // matching that partial key.
    if (values.size() > o->cols.size())
        throw TableError("Key search on table \"" + d->fileName + "\" with more values than key columns");
    if (values.size() == 1 && d->defs[o->cols.front()].type == FieldType::Text) {
        // The usual search (one text key, an item number): compared in place, nothing copied.
        const std::vector<std::string>& text = d->cols[o->cols.front()].text;
        const std::string& k = values.front();
        const bool descending = o->descending;
        // In descending order, rows whose text sorts above the key come first. The first row that
        // is not before the key is the first candidate, because ties keep row-id order.
        const auto it = std::partition_point(d->view.begin(), d->view.end(), [&](uint32_t r) {
            const int x = text[r].compare(k);
            return descending ? x > 0 : x < 0;
        });
        // A candidate that differs from the key means no row holds it; the cursor stays where it
        // was.
        if (it == d->view.end() || text[*it] != k)
            return false;
        d->pos = static_cast<int>(it - d->view.begin());
        d->bof = d->eof = false;
        return true;
    }
    std::vector<Cell> key;
    for (size_t i = 0; i < values.size(); ++i) {
        auto k = KeyCell(d->defs[o->cols[i]].type, values[i]);
        if (!k)
            return false;
        key.push_back(std::move(*k));
    }
    // Row key compared with the searched key, in the order's direction.
    auto compare = [&](uint32_t r) {
        for (size_t i = 0; i < key.size(); ++i) {
            const int c = o->cols[i];
            const Column& col = d->cols[c];
            int cmp;
            if (d->defs[c].type == FieldType::Text) {
                const int x = col.text[r].compare(key[i].text);
                cmp = x < 0 ? -1 : (x > 0 ? 1 : 0);
            } else {
                const bool na = col.null[r] != 0;
                if (na || key[i].null)
                    cmp = na == key[i].null ? 0 : (na ? -1 : 1);
                else
                    cmp = col.num[r] < key[i].num ? -1 : (col.num[r] > key[i].num ? 1 : 0);
            }
            if (cmp != 0)
                return o->descending ? -cmp : cmp;
        }
        return 0;
    };
    // partition_point finds the first row not before the key. Equal keys keep their file order, so
    // this is the earliest matching row.
    const auto it = std::partition_point(d->view.begin(), d->view.end(), [&](uint32_t r) { return compare(r) < 0; });
    if (it == d->view.end() || compare(*it) != 0)
        return false;
    d->pos = static_cast<int>(it - d->view.begin());
    d->bof = d->eof = false;
    return true;
}

bool TDataPacketTable::FindKeyPrefix(std::string_view prefix)
{
    d->RequireActive();
    d->CheckBrowse();
    const Order* o = d->ActiveOrder();
    // Prefix search needs an active order whose first column is text; otherwise it returns false.
    if (!o || o->cols.empty() || d->defs[o->cols.front()].type != FieldType::Text)
        return false;
    const std::vector<std::string>& text = d->cols[o->cols.front()].text;
    auto hasPrefix = [&](uint32_t r) { return std::string_view(text[r]).substr(0, prefix.size()) == prefix; };
    // The rows with the prefix form one block of the order. Ascending, the rows before it
    // are those below the prefix; descending, those above it that do not begin with it.
    auto beforeBlock = [&](uint32_t r) {
        const int cmp = std::string_view(text[r]).compare(prefix);
        return o->descending ? cmp > 0 && !hasPrefix(r) : cmp < 0;
    };
    // Ascending view "Ab","Bc","Bd","C" with prefix "B": only "Ab" is before the block, so "Bc" is
    // found. Descending view "C","Bd","Bc","Ab": "C" is above "B" without the prefix, so it is
    // before the block, and "Bd" is found.
    const auto it = std::partition_point(d->view.begin(), d->view.end(), beforeBlock);
    if (it == d->view.end() || !hasPrefix(*it))
        return false;
    d->pos = static_cast<int>(it - d->view.begin());
    d->bof = d->eof = false;
    return true;
}

bool TDataPacketTable::Locate(std::string_view field, std::string_view value)
{
    d->RequireActive();
    // Unlike the key searches, this needs no order. It scans the view in its current order and
    // stops at the first match.
    const int c = d->Col(field);
    d->CheckBrowse();
    const auto key = KeyCell(d->defs[c].type, value);
    if (!key)
        return false;
    const Column& col = d->cols[c];
    const bool text = d->defs[c].type == FieldType::Text;
    for (size_t p = 0; p < d->view.size(); ++p) {
        const uint32_t r = d->view[p];
        const bool hit = text ? col.text[r] == key->text
                              : (col.null[r] != 0) == key->null && (key->null || col.num[r] == key->num);
        if (hit) {
            d->pos = static_cast<int>(p);
            d->bof = d->eof = false;
            return true;
        }
    }
    return false;
}

// --- filter --------------------------------------------------------------------------------------

void TDataPacketTable::SetFilter(std::string_view expression)
{
    // Parsed with the user's decimal separator. A parse or Bind failure throws before the pending
    // edit is posted or the old filter is replaced.
    FilterExpression parsed = FilterExpression::Parse(expression, UserDecimalSeparator());
    // Columns are checked now when they are known; a table that never had columns
    // checks them when it is opened.
    if (d->active || !d->defs.empty())
        parsed.Bind(d->defs);
    d->CheckBrowse();
    d->filterText = std::string(expression);
    d->filter = std::move(parsed);
    // The view is rebuilt only while filtering is on; the cursor goes to the first row, not the
    // previous one.
    if (d->active && d->filtered) {
        d->RebuildView();
        d->SetCursor(0);
    }
}

const std::string& TDataPacketTable::Filter() const { return d->filterText; }

void TDataPacketTable::SetFiltered(bool on)
{
    // A repeated setting does nothing: no post and no rebuild.
    if (on == d->filtered)
        return;
    if (d->active)
        d->CheckBrowse();
    d->filtered = on;
    if (d->active) {
        d->RebuildView();
        d->SetCursor(0);
    }
}

bool TDataPacketTable::Filtered() const { return d->filtered; }

}  // namespace kdv
