#pragma once
// Filter expressions of the table engine: tokenizer, recursive-descent parser and
// evaluator. An expression is only ever interpreted by this parser, so a value can
// never become part of the expression's structure: 'x'' or ''1''=''1' is one text.
//
//   expr   := andexp { "or" andexp }
//   andexp := term { "and" term }
//   term   := "(" expr ")" | "not" term | column op value
//   column := name (letters, digits, "_") | "[" any text but "]" "]"
//   op     := "=" | "<>" | "<" | ">" | "<=" | ">="
//   value  := 'text with '' for a quote' | number
//
// Keywords and column names compare case-insensitively. Numbers may carry a sign
// and an exponent and use "." or the given decimal separator.
//
// How a condition compares, by column type:
// - text column and quoted text: text comparison, byte by byte (case-sensitive);
// - text column and number: the column's text read as a number (with "."); a text
//   that is no number matches nothing;
// - number or integer column and number: numeric; and quoted text: the text must be
//   a number ("." or the given separator), otherwise the expression is refused;
// - boolean column: false < true; the value is 0/1 or a quoted "true"/"false"/"1"/"0".
// Null values: an empty text column counts as the empty text (the file format hardly
// tells them apart). A null number or boolean matches only "<>" (it differs from
// every value) and nothing else.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataPacketTable.h"

namespace kdv {

/// Read access to one row, as the evaluator needs it.
class FilterRow {
public:
    virtual ~FilterRow() = default;
    virtual bool IsNull(int column) const = 0;
    virtual double Number(int column) const = 0;          // number, integer and boolean columns
    virtual std::string_view Text(int column) const = 0;  // text columns
};

/// A parsed filter expression. Parse() checks the syntax; Bind() resolves the
/// column names against a table's columns and converts the values to the column types.
class FilterExpression {
public:
    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression&&) noexcept;
    FilterExpression& operator=(FilterExpression&&) noexcept;
    FilterExpression(const FilterExpression&);
    FilterExpression& operator=(const FilterExpression&);

    /// Parses the text; throws TableError naming the position of a fault.
    /// An empty (or blank) text gives an empty expression that lets every row pass.
    static FilterExpression Parse(std::string_view text, char decimalSeparator);

    /// Resolves columns and values against `fields`; throws TableError for an unknown
    /// column or a value that does not fit its column. Changes nothing when it throws.
    void Bind(const std::vector<FieldDef>& fields);
    bool Bound() const;
    bool Empty() const;

    /// True when the row passes. The expression must be bound.
    bool Matches(const FilterRow& row) const;

private:
    struct Node;
    std::vector<Node> nodes_;
    int root_ = -1;
    bool bound_ = false;
    char separator_ = '.';
    friend class FilterParser;
};

/// Quotes a text for a filter expression: 'O''Neil' for O'Neil. Callers that build an
/// expression from a value must use this so the value stays a value.
std::string QuoteFilterText(std::string_view text);

}  // namespace kdv
