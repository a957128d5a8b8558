// Whether text read in a single-byte code page other than Windows-1252 shows letters of that
// code page's own: what a guess of such a code page must show to be taken.
//
// A detector readily takes a few German or French accents for ISO-8859-2 or another
// single-byte code page. Western bytes read in one give, for an accented letter, another one
// (è becomes č in ISO-8859-2, ü becomes ь in Windows-1251): alone among Latin letters, or two
// in a row at most (üß). So a guess is taken only when the text holds a letter Windows-1252
// has not that no Western text gives:
// - one where Windows-1252 reads no letter at all (Polish ą ł ż are ¹ ³ ¿ there), with a
//   letter beside it, so inside a word, not a symbol standing alone; or
// - three such letters in a row: a word in Cyrillic or Greek.
// Czech in Windows-1250 shows neither as a rule (č ř ě are è ø ì in Windows-1252) and stays
// uncertain; ISO-8859-15 has no letter Windows-1252 lacks and is never taken.
#pragma once

#include <string_view>

// text is bytes as read in the code page, one character for each byte.
bool HasOwnLetters(std::string_view bytes, std::string_view text);
