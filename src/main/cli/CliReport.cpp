/*
 * Turns a run's outcome into what a command prints: the counts as JSON, the result line in the
 * wizard's words, the import's count lines and the notes about the import file. CountsJson always
 * writes the fixed counts and "stopped", and adds the other members only when the counts carry
 * them, so a reader must allow those to be missing. FileNotes collects one sentence for each kind
 * of loss or change while reading the file, and each sentence names the first row or value that
 * was affected.
 */
#include "main/cli/CliReport.h"

#include "common/misc/CsvEncoding.h"
#include "common/misc/JsonText.h"
#include "main/engine/ConversionRun.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"

#include <string_view>
#include <utility>

namespace {

// "file" and "rows" are always written, and "error" only when the failure text is not empty, e.g.
// {"file": "people.rejected.csv", "rows": 2}.
std::string RejectedJson(const TRejectedRows& rejected)
{
    std::string json =
        "{\"file\": " + JsonString(rejected.path) + ", \"rows\": " + std::to_string(rejected.nRows);
    if (!rejected.failure.empty())
        json += ", \"error\": " + JsonString(rejected.failure);
    return json + "}";
}

std::string Counted(int nCount, const char* szOne, const char* szMore)
{
    // Only 1 takes the singular. Counted(1, "value", "values") gives "1 value"; 0 and 2 give "0
    // values" and "2 values".
    return std::to_string(nCount) + " " + (nCount == 1 ? szOne : szMore);
}

// "2 values did not fit ... (the first: Notes in row 3 of the file)."
std::string ValueNote(int nCount, const char* szOne, const char* szMore, const TCsvValuePlace& first)
{
    // With 2 values, the field Notes and row 3 this gives "2 values did not fit their fields and
    // were cut (the first: Notes in row 3 of the file)." For one value it has no "the first: ".
    return Counted(nCount, "value", "values") + " " + (nCount == 1 ? szOne : szMore) + " ("
           + (nCount == 1 ? "" : "the first: ") + first.field + " in row " + std::to_string(first.nRow)
           + " of the file).";
}

}  // namespace

std::string CountsJson(const TCliCounts& counts)
{
    const std::pair<const char*, int> members[] = {
        {"read", counts.nRead},       {"added", counts.nAdded},     {"updated", counts.nUpdated},
        {"skipped", counts.nSkipped}, {"refused", counts.nRefused}, {"written", counts.nWritten},
    };
    std::string json = "{";
    for (const auto& [szName, nValue] : members)
        json += (json.size() > 1 ? ", \"" : "\"") + std::string(szName) + "\": " + std::to_string(nValue);
    // Written whenever the optional holds a value, even zero, and left out when the run does not
    // count these values.
    if (counts.nShortened)
        json += ", \"shortened\": " + std::to_string(*counts.nShortened);
    if (counts.nNotUnderstood)
        json += ", \"not_understood\": " + std::to_string(*counts.nNotUnderstood);
    // "stopped" is always written, after the counts.
    json += std::string(", \"stopped\": ") + (counts.bStopped ? "true" : "false");
    // The two encoding members go together, only when the import set szEncoding.
    if (counts.szEncoding != nullptr)
        json += ", \"encoding\": " + JsonString(counts.szEncoding) + ", \"encoding_uncertain\": "
                + (counts.bEncodingUncertain ? "true" : "false");
    // The rejected object appears only when some rows failed to reach Outlook.
    if (counts.rejected.nRows > 0)
        json += ", \"rejected\": " + RejectedJson(counts.rejected);
    return json + "}";
}

std::string ResultLine(const TRunResult& result)
{
    // A failure wins over a cancellation when both flags are set.
    const char* szResult = result.bFailed      ? "Conversion failed."
                           : result.bCancelled ? "Conversion cancelled."
                                               : "Convesion succeeded.";
    return std::string(szResult) + " " + std::to_string(result.nConverted) + " records were converted";
}

std::string ImportCountLines(const TRunResult& result)
{
    // The counts text gets its own newline. The line about skipped records is added only when at
    // least one was identical.
    std::string lines = ImportCountsText(result) + '\n';
    if (result.nIdentical > 0)
        lines += std::to_string(result.nIdentical) + " records were already in Outlook and were skipped\n";
    return lines;
}

std::vector<std::string> FileNotes(const TCsvFileText& file, const TCsvImportReport& report)
{
    // The notes keep this order: title row, odd last byte, encoding, extra fields, value problems,
    // refused rows.
    std::vector<std::string> notes = TitleRowNotes(report);
    if (file.bDroppedOddByte)
        notes.emplace_back("The file ends in half a character: its last byte is ignored.");
    for (std::string& note : EncodingNotes(file))
        notes.push_back(std::move(note));
    // One row names its own row number; more rows name the first of them.
    if (report.nRowsWithExtraFields == 1)
        notes.push_back("1 row has more fields than there are columns; its extra fields are ignored (row "
                        + std::to_string(report.nFirstRowWithExtraFields) + " of the file).");
    else if (report.nRowsWithExtraFields > 1)
        notes.push_back(std::to_string(report.nRowsWithExtraFields)
                        + " rows have more fields than there are columns; their extra fields are ignored (the first "
                          "is row "
                        + std::to_string(report.nFirstRowWithExtraFields) + " of the file).");
    if (report.nShortened > 0)
        notes.push_back(ValueNote(report.nShortened, "did not fit its field and was cut",
                                  "did not fit their fields and were cut", report.firstShortened));
    if (report.nNotUnderstood > 0)
        notes.push_back(ValueNote(report.nNotUnderstood, "could not be understood and was not imported",
                                  "could not be understood and were not imported", report.firstNotUnderstood));
    if (report.nLeftOver > 0)
        notes.push_back(ValueNote(report.nLeftOver, "found no free field of its type and was not imported",
                                  "found no free field of their type and were not imported", report.firstLeftOver));
    if (report.nUnknownTypes > 0)
        notes.push_back(ValueNote(report.nUnknownTypes, "had a type this program does not know and went to Other",
                                  "had a type this program does not know and went to Other",
                                  report.firstUnknownType));
    // szFirstRefusal is built into a std::string here, so it must not be null whenever rows were
    // refused.
    if (report.nRefusedRows == 1)
        notes.push_back("1 row was not imported: " + std::string(report.szFirstRefusal) + " (row "
                        + std::to_string(report.nFirstRefusedRow) + " of the file).");
    else if (report.nRefusedRows > 1)
        notes.push_back(std::to_string(report.nRefusedRows) + " rows were not imported (the first: "
                        + report.szFirstRefusal + ", row " + std::to_string(report.nFirstRefusedRow)
                        + " of the file).");
    return notes;
}
