// The CSV text of any file: decoding it to UTF-8 in any encoding, walking its records and
// splitting each one with any quote and delimiter; and the record reader on the same file.
// The decoded text is valid UTF-8 that keeps what the encoding promises, the records and
// their line ends make up the text, a record holds a line end only inside a quoted field,
// the splitter and the field count agree, and split values quoted again split back
// unchanged.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzScratch.h"

#include "common/misc/CsvDelimiter.h"
#include "common/misc/CsvEncoding.h"
#include "common/misc/CsvEncodingTable.h"
#include "common/misc/CsvRecordWalker.h"
#include "common/misc/CxFile.h"
#include "platform/WinCompat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

using fuzz_support::FuzzCheck;

namespace {

// The three delimiters the fuzzer chooses from, and the only ones detection may return.
constexpr std::string_view kDelimiters = ",;\t";

// The program's own quote marks, no quoting, and any ASCII character that is neither a
// delimiter nor a line end.
char ChooseQuote(fuzz_support::FuzzInput& input)
{
    switch (input.TakeByte() % 4) {
    case 0:
        return '"';
    case 1:
        return '\0';
    case 2:
        return '\'';
    default:
        // Masked to 7 bits, so any ASCII value; a delimiter or line end falls back to a double
        // quote, and so does zero, since strchr finds the string's own terminator.
        const char chQuote = static_cast<char>(input.TakeByte() & 0x7F);
        return std::strchr(",;\t\r\n", chQuote) == nullptr ? chQuote : '"';
    }
}

char ChooseDelimiter(fuzz_support::FuzzInput& input) { return kDelimiters[input.TakeByte() % kDelimiters.size()]; }

TCsvEncodingChoice ChooseEncoding(fuzz_support::FuzzInput& input)
{
    // Choices run to one past the table's rows.
    return static_cast<TCsvEncodingChoice>(input.TakeByte() % (CsvEncodingRows().size() + 1));
}

bool IsUtf8(std::string_view text)
{
    // MultiByteToWideChar with MB_ERR_INVALID_CHARS returns 0 for an invalid sequence; the empty
    // case is decided first, since a zero-length conversion also returns 0.
    return text.empty()
           || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) > 0;
}

// The rule for text: among its first 65,536 characters, at most one in 20 is a control
// character other than tab, CR and LF (a stray zero in a long file is no sign of a binary one).
bool FewControlCharacters(std::string_view utf8)
{
    constexpr std::size_t kSample = 65536;
    constexpr std::size_t kShare = 20;
    std::size_t nCharacters = 0;
    std::size_t nControls = 0;
    for (std::size_t nAt = 0; nAt < utf8.size() && nCharacters < kSample; ++nAt) {
        const auto lead = static_cast<unsigned char>(utf8[nAt]);
        // Continuation bytes (10xxxxxx) are skipped, so each character is counted once, at its
        // lead byte.
        if ((lead & 0xC0) == 0x80)
            continue;
        ++nCharacters;
        const unsigned second = nAt + 1 < utf8.size() ? static_cast<unsigned char>(utf8[nAt + 1]) : 0;
        // Only ASCII and two-byte sequences led by 0xC2 are decoded, because those cover U+0000 to
        // U+00BF, where every control character lies; e.g. C2 85 gives 0x85, a control. Any other
        // lead stands for 0x100, which is no control.
        const unsigned codePoint = lead < 0x80 ? lead : lead == 0xC2 ? second : 0x100;
        const bool bControl = (codePoint < 0x20 && codePoint != '\t' && codePoint != '\r' && codePoint != '\n') ||
                              (codePoint >= 0x7F && codePoint <= 0x9F);
        nControls += bControl ? 1 : 0;
    }
    // Compared by multiplication rather than division: 3 controls in 60 characters gives 60 <= 60
    // and is still text, while 4 gives 80 and is not.
    return nControls * kShare <= nCharacters;
}

std::string AsciiOf(std::string_view text)
{
    std::string ascii;
    std::copy_if(text.begin(), text.end(), std::back_inserter(ascii),
                 [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    return ascii;
}

std::string_view WithoutUtf8Mark(std::string_view bytes)
{
    // Strips a leading UTF-8 byte order mark, so comparisons are on content only.
    return bytes.starts_with(CsvUtf8ByteOrderMark()) ? bytes.substr(CsvUtf8ByteOrderMark().size()) : bytes;
}

bool AskedOrDetected(TCsvEncodingChoice choice, TCsvEncodingChoice asked)
{
    return choice == asked || choice == TCsvEncodingChoice::Detect;
}

bool IsUtf16(TCsvEncoding nEncoding)
{
    return nEncoding == TCsvEncoding::Utf16Le || nEncoding == TCsvEncoding::Utf16Be;
}

void CheckDecoded(std::string_view bytes, TCsvEncodingChoice choice, const TCsvFileText& decoded)
{
    FuzzCheck(IsUtf8(decoded.szText), "decoded text is UTF-8");
    FuzzCheck(!decoded.bDroppedOddByte || IsUtf16(decoded.nEncoding), "only UTF-16 drops an odd byte");
    FuzzCheck(decoded.bLooksLikeText == FewControlCharacters(decoded.szText),
              "text looks like text when at most one character in 20 of its start is a control character");
    if (bytes.empty())
        FuzzCheck(decoded.szText.empty() && decoded.bLooksLikeText, "an empty file is empty text");
    switch (decoded.nEncoding) {
    case TCsvEncoding::Utf8:
    case TCsvEncoding::Utf8Bom:
        FuzzCheck(AskedOrDetected(choice, TCsvEncodingChoice::Utf8), "UTF-8 when asked or found");
        // When detecting, UTF-8 without a mark must come from bytes that are valid UTF-8.
        FuzzCheck(choice != TCsvEncodingChoice::Detect || decoded.nEncoding == TCsvEncoding::Utf8Bom || IsUtf8(bytes),
                  "only valid UTF-8 without a mark is found to be UTF-8");
        // Compared only when the bytes after the mark are valid UTF-8, since invalid bytes need
        // not read back as they were.
        if (IsUtf8(WithoutUtf8Mark(bytes)))
            FuzzCheck(decoded.szText == WithoutUtf8Mark(bytes), "UTF-8 reads back unchanged but for its mark");
        break;
    case TCsvEncoding::Windows1252:
        FuzzCheck(AskedOrDetected(choice, TCsvEncodingChoice::Windows1252), "Windows-1252 when asked or found");
        FuzzCheck(choice != TCsvEncodingChoice::Detect || !IsUtf8(bytes),
                  "only text that is not UTF-8 is taken for Windows-1252");
        FuzzCheck(AsciiOf(decoded.szText) == AsciiOf(bytes), "Windows-1252 keeps every ASCII character in its place");
        break;
    case TCsvEncoding::Utf16Le:
    case TCsvEncoding::Utf16Be:
        FuzzCheck(AskedOrDetected(choice, TCsvEncodingChoice::Utf16), "UTF-16 when asked or found");
        // Each two-byte unit gives at most three UTF-8 bytes, e.g. 10 bytes give at most 15; a
        // surrogate pair is four bytes in and four out, within the same bound.
        FuzzCheck(decoded.szText.size() <= bytes.size() / 2 * 3, "a UTF-16 unit gives at most three bytes");
        break;
    default:
        // The remaining encodings are legacy ones: when detected, the bytes must not be valid
        // UTF-8, and when asked for, the decoded encoding's table row must hold the choice made.
        FuzzCheck(choice == TCsvEncodingChoice::Detect ? !IsUtf8(bytes) : CsvEncodingRowOf(decoded.nEncoding).nChoice == choice,
                  "a legacy encoding when asked, or found in text that is not UTF-8");
        FuzzCheck(choice != TCsvEncodingChoice::Detect || decoded.nReplacedBytes == 0,
                  "a legacy encoding is found only where it reads every byte");
        break;
    }
    FuzzCheck(!decoded.bEncodingUncertain || decoded.nEncoding == TCsvEncoding::Windows1252,
              "only Windows-1252 is assumed");
}

// An independent reading of the quoting rule, one character at a time: whether the record
// holds a line end outside a quoted field, and whether it ends inside one.
struct QuoteReading {
    // Set when a CR or LF appears outside quotes.
    bool bLineEndOutside = false;
    // Set when the record's last character leaves a quoted field open.
    bool bEndsInside = false;
};

QuoteReading ReadQuotes(std::string_view record, char chQuote, char chDelimiter)
{
    // FieldStart is before a field's first character, Bare is inside an unquoted field, Quoted is
    // inside quotes, and QuoteSeen is just after a quote inside them, where a doubled quote or the
    // field's end is decided.
    enum class State { FieldStart, Bare, Quoted, QuoteSeen };
    State state = State::FieldStart;
    QuoteReading reading;
    for (const char ch : record) {
        const bool bLineEnd = ch == '\r' || ch == '\n';
        switch (state) {
        case State::FieldStart:
        case State::Bare:
            // A quote opens a field only at its start; in a bare field it is an ordinary
            // character, and with no quote character (zero) nothing opens.
            if (state == State::FieldStart && chQuote != '\0' && ch == chQuote)
                state = State::Quoted;
            else if (ch == chDelimiter)
                state = State::FieldStart;
            else
                state = State::Bare;
            reading.bLineEndOutside |= bLineEnd && state != State::Quoted;
            break;
        case State::Quoted:
            if (ch == chQuote)
                state = State::QuoteSeen;
            break;
        case State::QuoteSeen:
            if (ch == chDelimiter) {
                state = State::FieldStart;
            } else if (bLineEnd) {
                reading.bLineEndOutside = true;
                state = State::Bare;
            } else {
                // Anything else after a quote, such as the second of a doubled quote, goes back
                // inside the quoted field.
                state = State::Quoted;
            }
            break;
        }
    }
    // Ending in QuoteSeen counts as closed, so a record that ends on its closing quote is not
    // inside quotes.
    reading.bEndsInside = state == State::Quoted;
    return reading;
}

void CheckRequoted(CSV& splitter, const std::vector<std::string>& fields, char chQuote, char chDelimiter)
{
    std::string line;
    for (const std::string& field : fields) {
        // Compared by address, so the delimiter goes before every field but the first even when
        // values repeat.
        if (&field != &fields.front())
            line += chDelimiter;
        line += QuoteCsvValue(field, chQuote);
    }
    TCsvRecordWalker walker(line, chQuote, chDelimiter);
    std::string_view record;
    FuzzCheck(walker.Next(record) && record == line, "a quoted row is one record");
    FuzzCheck(splitter.Parse(line) && splitter.GetCount() == fields.size(), "every quoted value is one field");
    for (std::uint32_t nItem = 0; nItem < splitter.GetCount(); ++nItem)
        FuzzCheck(fields[nItem] == splitter.GetItem(nItem), "a quoted value splits back unchanged");
}

void CheckSplit(CSV& splitter, std::string_view record, char chQuote, char chDelimiter)
{
    if (!splitter.Parse(record)) {
        FuzzCheck(record.empty(), "only an empty record fails to split");
        return;
    }
    FuzzCheck(splitter.GetCount() == CountCsvFields(record, chQuote, chDelimiter), "the field count is the split's");
    std::vector<std::string> fields;
    for (std::uint32_t nItem = 0; nItem < splitter.GetCount(); ++nItem) {
        fields.emplace_back(splitter.GetItem(nItem));
        FuzzCheck(fields.back().size() <= record.size(), "a field is part of its record");
        FuzzCheck(IsUtf8(fields.back()), "a field of UTF-8 text keeps whole characters");
    }
    // Asking for the item one past the last must give an empty string.
    FuzzCheck(splitter.GetItem(splitter.GetCount())[0] == '\0', "a field past the end is empty");
    if (chQuote != '\0')
        CheckRequoted(splitter, fields, chQuote, chDelimiter);
}

void CheckWalk(std::string_view text, char chQuote, char chDelimiter)
{
    CSV splitter;
    // The splitter takes the walker's quote and delimiter, so their field counts can be compared.
    splitter.SetQuote(chQuote);
    splitter.SetDelimiter(chDelimiter);
    TCsvRecordWalker walker(text, chQuote, chDelimiter);
    std::size_t nPos = 0;
    std::string_view record;
    while (walker.Next(record)) {
        // Each record must start exactly where the previous record and its line end stopped.
        FuzzCheck(record.data() == text.data() + nPos, "records come in order, nothing skipped");
        nPos += record.size();
        const QuoteReading reading = ReadQuotes(record, chQuote, chDelimiter);
        FuzzCheck(!reading.bLineEndOutside, "a record holds line ends only inside quoted fields");
        FuzzCheck(reading.bEndsInside == walker.EndsInsideQuotes(),
                  "the walker knows whether a record ends inside quotes");
        if (nPos < text.size()) {
            FuzzCheck(!reading.bEndsInside, "only the last record ends inside quotes");
            FuzzCheck(text[nPos] == '\r' || text[nPos] == '\n', "a line end follows a record");
            // CRLF is skipped as one line end, and a lone CR or LF as one character.
            nPos += text.compare(nPos, 2, "\r\n") == 0 ? 2 : 1;
        }
        CheckSplit(splitter, record, chQuote, chDelimiter);
    }
    FuzzCheck(nPos == text.size(), "the records reach the end of the text");
    // Detection runs on the whole text with the chosen quote and must give one of the three
    // delimiters whatever the text.
    FuzzCheck(kDelimiters.find(DetectCsvDelimiter(text, chQuote)) != std::string_view::npos,
              "the detected delimiter is one of the three");
}

// Values separated by zero bytes, which no value of a C string holds.
std::vector<std::string> ValuesOf(std::string_view bytes)
{
    std::vector<std::string> values;
    std::size_t nStart = 0;
    // Splits at each zero byte, so n zeros give n+1 values: empty input gives one empty value, and
    // "a\0" gives "a" and "".
    for (std::size_t nZero; (nZero = bytes.find('\0', nStart)) != std::string_view::npos; nStart = nZero + 1)
        values.emplace_back(bytes.substr(nStart, nZero - nStart));
    values.emplace_back(bytes.substr(nStart));
    return values;
}

// The values written as the export writes a row, read back as one record of the same values.
void CheckRoundTrip(std::string_view bytes, char chQuote, char chDelimiter)
{
    // The export always quotes, so no quote character becomes a double quote here.
    if (chQuote == '\0')
        chQuote = '"';
    const std::vector<std::string> values = ValuesOf(bytes);
    std::string line;
    for (const std::string& value : values) {
        if (&value != &values.front())
            line += chDelimiter;
        line += QuoteCsvValue(value, chQuote);
    }
    // Ends the row with CRLF.
    line += "\r\n";

    const std::string path = fuzz_support::WriteScratchFile("roundtrip.csv", line);
    TCsvFileText file;
    // The file is read as UTF-8 by request; the values need not be valid UTF-8, so only a valid
    // line is compared byte for byte.
    FuzzCheck(LoadCsvFileText(path.c_str(), TCsvEncodingChoice::Utf8, file), "the written file reads");
    TCsvRecordWalker walker(file.szText, chQuote, chDelimiter);
    std::string_view record;
    FuzzCheck(walker.Next(record), "the written line reads back");
    std::string_view after;
    FuzzCheck(!walker.Next(after), "the written line is the only record");
    if (IsUtf8(line))
        FuzzCheck(std::string(record) + "\r\n" == line, "a UTF-8 line reads back unchanged");

    CSV splitter;
    splitter.SetQuote(chQuote);
    splitter.SetDelimiter(chDelimiter);
    FuzzCheck(splitter.Parse(record) && splitter.GetCount() == values.size(), "every value read back is one field");
    // The whole line, line end included, must split the same way, so the trailing CRLF adds no
    // field and leaves the last value unchanged.
    FuzzCheck(splitter.Parse(line) && splitter.GetCount() == values.size(), "every quoted value is one field");
    for (std::uint32_t nItem = 0; nItem < splitter.GetCount(); ++nItem)
        FuzzCheck(values[nItem] == splitter.GetItem(nItem), "a quoted value splits back unchanged");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    fuzz_support::FuzzInput input(pData, nSize);
    const char chQuote = ChooseQuote(input);
    const char chDelimiter = ChooseDelimiter(input);
    const TCsvEncodingChoice encoding = ChooseEncoding(input);
    const std::string_view bytes = input.Rest();

    // The same bytes are decoded in memory here and loaded from a file below, and both must give
    // the same text.
    const TCsvFileText decoded = DecodeCsvBytes(bytes, encoding);
    CheckDecoded(bytes, encoding, decoded);
    CheckWalk(decoded.szText, chQuote, chDelimiter);

    const std::string path = fuzz_support::WriteScratchFile("records.csv", bytes);
    TCsvFileText loaded;
    FuzzCheck(LoadCsvFileText(path.c_str(), encoding, loaded) && loaded.szText == decoded.szText,
              "a file loads as its bytes decode");
    // The raw, undecoded bytes become the values of the round trip.
    CheckRoundTrip(bytes, chQuote, chDelimiter);
    return 0;
}
