#pragma once
// Edits of a data-packet XML file's text, for tests that damage catalog tables the
// way a hand edit or another program's version would.
#include <string>

namespace kdv::test {

/// The file without the column: its definition and its value in every row. Throws
/// std::runtime_error when the file has no such column.
std::string DropColumn(const std::string& xml, const std::string& column);

}  // namespace kdv::test
