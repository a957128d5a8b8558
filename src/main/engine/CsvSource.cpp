#include "main/engine/CsvSource.h"

#include "common/misc/CsvDelimiter.h"
#include "common/misc/CsvEncodingTable.h"
#include "common/misc/CsvRecordWalker.h"
#include "common/misc/CxFile.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/PlacementMemory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// The start of a file that page 1 describes while the user types its name.
constexpr std::size_t kDescribedBytes = 64 * 1024;

char ChosenDelimiter(int nDelimiter, std::string_view text, char chQuote)
{
    switch (KnownDelimiterChoice(nDelimiter)) {
    case DELIMITER_SEMICOLON:
        return ';';
    case DELIMITER_TAB:
        return '\t';
    case DELIMITER_DETECT:
        return DetectCsvDelimiter(text, chQuote);
    default:
        return ',';
    }
}

const char* DelimiterName(char chDelimiter)
{
    switch (chDelimiter) {
    case ';':
        return "Semicolon-separated";
    case '\t':
        return "Tab-separated";
    default:
        return "Comma-separated";
    }
}

// The title row is looked for among this many records that are not blank: exporters put a
// few lines of notes or file information before it.
constexpr std::size_t kTitleSearchRecords = 20;

// The values of the first kTitleSearchRecords records that are not blank.
std::vector<std::vector<std::string>> LeadingRecords(const TCsvSource& source)
{
    std::vector<std::vector<std::string>> records;
    TCsvRecordWalker walker(source.file.szText, source.chQuote, source.chDelimiter);
    CSV splitter;
    splitter.SetQuote(source.chQuote);
    splitter.SetDelimiter(source.chDelimiter);
    std::string_view record;
    while (records.size() < kTitleSearchRecords && walker.Next(record)) {
        if (record.empty())
            continue;
        std::vector<std::string>& values = records.emplace_back();
        if (!splitter.Parse(record))
            continue;
        for (std::uint32_t nField = 0; nField < splitter.GetCount(); ++nField)
            values.emplace_back(splitter.GetItem(nField));
    }
    return records;
}

// The record naming the most fields, the first of equals; never one of a single value when
// others have several, as the "Notes:" line before a network's export has.
void FindTitleRecord(const TConvKind& kind, const std::vector<std::vector<std::string>>& records,
                     TCsvSource& source)
{
    source.nRecordsBeforeTitles = 0;
    source.nColumns = records.empty() ? 0 : records.front().size();
    source.titles = {};
    source.titleTexts.clear();
    source.bRecalledPlacement = false;
    source.firstRecord = records.empty() ? std::vector<std::string>() : records.front();
    source.titles.columnFields.assign(source.nColumns, kNoTitleField);
    std::size_t nMostValues = 0;
    for (const auto& values : records)
        nMostValues = std::max(nMostValues, values.size());
    const TCsvTitleLookup lookup(kind);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].size() <= 1 && nMostValues > 1)
            continue;
        TCsvTitleMatch match = lookup.Match(std::vector<std::string_view>(records[i].begin(), records[i].end()));
        if (!match.bTitleRow || (source.titles.bTitleRow && match.nMatched <= source.titles.nMatched))
            continue;
        source.nRecordsBeforeTitles = i;
        source.nColumns = records[i].size();
        source.titles = std::move(match);
        source.titleTexts = records[i];
    }
    source.bHasRows = records.size() > source.nRecordsBeforeTitles + (source.titles.bTitleRow ? 1 : 0);
}

// A first record that names no field may be titles a placement by hand was kept for.
void RecallPlacement(const TConvKind& kind, std::size_t nRecords, TCsvSource& source)
{
    if (source.titles.bTitleRow || source.firstRecord.empty())
        return;
    const std::optional<std::vector<int>> fields = RecalledPlacement(kind, source.firstRecord);
    if (!fields)
        return;
    source.bRecalledPlacement = true;
    source.titles.bTitleRow = true;
    source.titles.columnFields = *fields;
    source.titles.nMatched = static_cast<int>(
        std::count_if(fields->begin(), fields->end(), [](int nField) { return nField != kNoTitleField; }));
    source.titles.notes = {"The columns are placed as you placed them for a file with these titles before."};
    source.titleTexts = source.firstRecord;
    source.bHasRows = nRecords > 1;
}

// Without a quote character of its own a file is read as every CSV reader reads it: a value
// that begins with a double quote is enclosed in them. That is how the export writes a bare
// value that would otherwise break its row, and how other programs quote.
char ReadingQuote(char chQuote) { return chQuote != '\0' ? chQuote : '"'; }

// Settles the delimiter and finds the title row of a decoded text.
void InspectText(const TConvKind& kind, const TCsvReadOptions& options, TCsvSource& source)
{
    source.chQuote = ReadingQuote(options.chQuote);
    source.chDelimiter = ChosenDelimiter(options.nDelimiter, source.file.szText, source.chQuote);
    const std::vector<std::vector<std::string>> records = LeadingRecords(source);
    FindTitleRecord(kind, records, source);
    RecallPlacement(kind, records.size(), source);
}

// The start of a plain file, cut after its last line feed so that no character or record is
// cut in two; the whole file when it is shorter.
bool ReadFileStart(const char* szPath, std::string& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(szPath, error))
        return false;
    std::ifstream in(szPath, std::ios::binary);
    if (!in)
        return false;
    bytes.resize(kDescribedBytes);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (bytes.size() == kDescribedBytes) {
        const std::size_t nLastLineFeed = bytes.rfind('\n');
        if (nLastLineFeed != std::string::npos)
            bytes.resize(nLastLineFeed + 1);
    }
    return true;
}

}  // namespace

TCsvReadOptions SettingsReadOptions()
{
    return {AppSettings.QuoteMark[0], AppSettings.Delimiter, AppSettings.Encoding};
}

int KnownDelimiterChoice(int nDelimiter)
{
    return nDelimiter >= DELIMITER_COMMA && nDelimiter <= DELIMITER_DETECT ? nDelimiter : DELIMITER_COMMA;
}

int KnownEncodingChoice(int nEncoding)
{
    const bool bKnown = FindCsvEncodingRow(static_cast<TCsvEncodingChoice>(nEncoding)) != nullptr;
    return bKnown ? nEncoding : ENCODING_DETECT;
}

char ExportDelimiter(int nDelimiter)
{
    return ChosenDelimiter(nDelimiter == DELIMITER_DETECT ? DELIMITER_COMMA : nDelimiter, {}, '\0');
}

bool LoadCsvSource(const char* szPath, const TConvKind& kind, const TCsvReadOptions& options, TCsvSource& source)
{
    source = {};
    if (!LoadCsvFileText(szPath, static_cast<TCsvEncodingChoice>(KnownEncodingChoice(options.nEncoding)), source.file))
        return false;
    InspectText(kind, options, source);
    return true;
}

TCsvFileDescription DescribeCsvFile(const char* szPath, const TConvKind& kind, const TCsvReadOptions& options)
{
    std::string bytes;
    if (szPath == nullptr || !ReadFileStart(szPath, bytes))
        return {};
    TCsvSource source;
    source.file = DecodeCsvBytes(bytes, static_cast<TCsvEncodingChoice>(KnownEncodingChoice(options.nEncoding)));
    if (!source.file.bLooksLikeText)
        return {"This file does not look like a CSV file"};
    // The file is described as it is; a delimiter chosen by hand that does not fit it is named.
    const char chChosen = ChosenDelimiter(options.nDelimiter, source.file.szText, ReadingQuote(options.chQuote));
    InspectText(kind, {options.chQuote, DELIMITER_DETECT, options.nEncoding}, source);
    std::string description = std::string(DelimiterName(source.chDelimiter)) + ", "
                              + CsvEncodingName(source.file.nEncoding) + ", " + std::to_string(source.nColumns)
                              + (source.nColumns == 1 ? " column" : " columns");
    if (source.titles.bTitleRow && source.nRecordsBeforeTitles == 0)
        description += ", first row looks like column titles";
    else if (source.titles.bTitleRow)
        description += ", row " + std::to_string(source.nRecordsBeforeTitles + 1) + " looks like column titles";
    if (chChosen != source.chDelimiter && source.nColumns > 1)
        description += std::string(" (read as ") + DelimiterName(chChosen) + " now: choose another Delimiter or Detect)";
    return {description, source.file.bEncodingUncertain};
}

std::vector<std::string> EncodingNotes(const TCsvFileText& file)
{
    std::vector<std::string> notes;
    if (file.bEncodingUncertain)
        notes.push_back(std::string(kCsvEncodingUncertainNote) + ".");
    const std::string encoding = CsvEncodingName(file.nEncoding);
    if (file.nReplacedBytes == 1)
        notes.push_back("1 byte could not be read as " + encoding + "; it shows as \xEF\xBF\xBD.");
    else if (file.nReplacedBytes > 1)
        notes.push_back(std::to_string(file.nReplacedBytes) + " bytes could not be read as " + encoding
                        + "; they show as \xEF\xBF\xBD.");
    return notes;
}
