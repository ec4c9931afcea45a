#pragma once
// The user's decimal separator. Display texts and typed numbers use it; catalog,
// unit and default texts never do (they are always parsed with ".").
// It is read once from the environment's locale (LC_ALL, LC_NUMERIC, LANG) and can
// be set by the program or by tests.

namespace kdv {

char UserDecimalSeparator();
void SetUserDecimalSeparator(char separator);

/// The separator the locale names in the environment: ',' for locales whose numbers
/// use a comma (de, fr, es, it, ...), '.' otherwise.
char DecimalSeparatorFromEnvironment();

}  // namespace kdv
