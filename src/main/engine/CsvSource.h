// An import file as the import reads it: the whole file decoded to UTF-8, the quote
// character and delimiter its records are split with, and what its first record says about
// the columns. Page 1 reads it, page 2 matches its titles, the import makes records of it.
#pragma once

#include "common/misc/CsvEncoding.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvTitles.h"

#include <string>
#include <vector>
#include <vector>

struct TConvKind;

// How to read an import file: the settings' quote character (0 for none: values that begin
// with a double quote are still read as enclosed in them), delimiter and encoding codes.
struct TCsvReadOptions {
    char chQuote = '\0';
    int nDelimiter = 0;
    int nEncoding = 0;
};

// The options the settings hold now.
TCsvReadOptions SettingsReadOptions();

// A stored code the program does not know counts as the default.
int KnownDelimiterChoice(int nDelimiter);
int KnownEncodingChoice(int nEncoding);

// The delimiter an export writes for a stored code: detection has nothing to read there, so
// it writes commas.
char ExportDelimiter(int nDelimiter);

struct TCsvSource {
    TCsvFileText file;
    char chQuote = '\0';
    char chDelimiter = ',';
    std::size_t nColumns = 0;  // fields of the title row, else of the first record
    // Records before the title row, blank ones not counted: notes and file information some
    // exporters write first. None when there is no title row.
    std::size_t nRecordsBeforeTitles = 0;
    // Of the title row, against the kind's field names and the titles other programs use;
    // of the first record when no record of the file's start is a title row.
    TCsvTitleMatch titles;
    std::vector<std::string> titleTexts;  // the title row's values, when there is one
    std::vector<std::string> firstRecord;  // the values of the first record that is not blank
    // The title row is one a placement by hand was kept for (PlacementMemory.h).
    bool bRecalledPlacement = false;
    // Whether a record follows the title row, or the file's notes when it has no title row.
    bool bHasRows = false;
    // What the last reading of the file into records met.
    TCsvImportReport lastRead;
};

// What page 1 and the command line say of a file without such records.
inline constexpr const char* kNoRowsToImport = "The file has no rows to import";

// Reads and decodes the whole file, settles the delimiter and finds the title row among the
// first records; false, source emptied, when the file cannot be read.
bool LoadCsvSource(const char* szPath, const TConvKind& kind, const TCsvReadOptions& options, TCsvSource& source);

struct TCsvFileDescription {
    std::string szText;
    bool bEncodingUncertain = false;  // detection fell back to Windows-1252
};

// What the start of the file shows, in a line for the user, such as "Semicolon-separated,
// Windows-1252, 21 columns, first row looks like column titles"; reads no more than the
// start, so it can follow the user's typing. Empty when the file cannot be read.
TCsvFileDescription DescribeCsvFile(const char* szPath, const TConvKind& kind, const TCsvReadOptions& options);

// What reading the file in its encoding left uncertain or could not read, a sentence each, as
// the record page and the command line tell them.
std::vector<std::string> EncodingNotes(const TCsvFileText& file);
