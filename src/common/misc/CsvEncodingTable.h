// The encodings a CSV file can be read in, one row each: what page 1's list, the command
// line's --encoding, the decoder and detection know of each.
#pragma once

#include "common/misc/CsvEncoding.h"
#include "platform/LegacyText.h"

#include <array>
#include <span>
#include <string_view>

// How detection takes uchardet's name for bytes that are not UTF-8 (CsvEncodingGuess.h).
enum class TCsvGuessTrust {
    Never,          // UTF-8 and UTF-16: the bytes have shown they are neither
    AsWindows1252,  // Western: read as Windows-1252, which a detector names by a subset
    OwnLetters,     // single-byte: only with letters Windows-1252 has not (CsvOwnLetters.h)
    CleanDecoding,  // multi-byte: when every byte decodes
};

struct TCsvEncodingRow {
    TCsvEncodingChoice nChoice;  // its number in the settings and its place in page 1's list
    TCsvEncoding nEncoding;      // what a file read in it was read as (UTF-8 and UTF-16: without a mark)
    const char* szName;          // shown to the user
    // Its names for iconv and Windows; UTF-8, UTF-16 and Windows-1252 are decoded by the
    // program itself.
    platform::TLegacyCodePage codePage;
    // What --encoding takes, in lower case, the first as help shows it; they and the two
    // names above are what uchardet's names are matched against.
    std::array<std::string_view, 3> spellings;
    TCsvGuessTrust nTrust;
};

// In the order of their choices, from UTF-8 (choice 1) on; Detect is no row.
std::span<const TCsvEncodingRow> CsvEncodingRows();

// Null for Detect and for a number no row has.
const TCsvEncodingRow* FindCsvEncodingRow(TCsvEncodingChoice nChoice);
// The row a file read as nEncoding came from; UTF-8 and UTF-16 with a mark give their row.
const TCsvEncodingRow& CsvEncodingRowOf(TCsvEncoding nEncoding);
// The row whose name, iconv name or spelling is name, in any case; null when none is.
const TCsvEncodingRow* FindCsvEncodingNamed(std::string_view name);
