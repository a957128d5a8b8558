// The encoding of a CSV file that is neither UTF-8 nor UTF-16, as uchardet names it, taken
// only where the bytes bear the name out; Windows-1252 otherwise, marked uncertain.
#pragma once

#include "common/misc/CsvEncoding.h"

#include <string>
#include <string_view>

struct TCsvGuess {
    TCsvEncoding nEncoding = TCsvEncoding::Windows1252;
    bool bUncertain = true;
    std::string szText;  // the bytes decoded, for a guess other than Windows-1252
};

// A name of uchardet's is taken through its row's trust (CsvEncodingTable.h): Western names
// as Windows-1252; a multi-byte encoding when every byte decodes in it; another single-byte
// one when the bytes decode and show letters of its own (CsvOwnLetters.h).
TCsvGuess GuessCsvEncoding(std::string_view bytes);

// uchardet's name for the start of bytes; empty when it has none.
std::string DetectorName(std::string_view bytes);
