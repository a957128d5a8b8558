// The text of a CSV file: the whole file decoded to UTF-8 once, in the encoding the user
// chose or the one its bytes show; and the byte-order mark an export may begin with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the user chose to read a CSV file as; stored in the settings by its number, in this
// order, which is also that of page 1's list.
enum class TCsvEncodingChoice {
    Detect,
    Utf8,
    Windows1252,
    Utf16,
    ShiftJis,
    EucJp,
    Gb18030,
    Big5,
    EucKr,
    Windows1250,
    Windows1251,
    Windows1253,
    Koi8R,
    Iso8859_1,
    Iso8859_2,
    Iso8859_5,
    Iso8859_7,
    Iso8859_15,
};

// What a CSV file was read as.
enum class TCsvEncoding {
    Utf8,
    Utf8Bom,
    Utf16Le,
    Utf16Be,
    Windows1252,
    ShiftJis,
    EucJp,
    Gb18030,
    Big5,
    EucKr,
    Windows1250,
    Windows1251,
    Windows1253,
    Koi8R,
    Iso8859_1,
    Iso8859_2,
    Iso8859_5,
    Iso8859_7,
    Iso8859_15,
};

struct TCsvFileText {
    std::string szText;  // the whole file in UTF-8, any byte-order mark removed
    TCsvEncoding nEncoding = TCsvEncoding::Utf8;
    // False when more than one character in twenty at its start is a control character other
    // than tab, CR and LF (a zero among them): a binary file, or one read in the wrong
    // encoding. A stray zero in a long text does not make it binary; the import drops it.
    bool bLooksLikeText = true;
    bool bDroppedOddByte = false;  // UTF-16 with an odd byte count lost its last byte
    // Detection found no UTF-8 and nothing it could trust, and read Windows-1252.
    bool bEncodingUncertain = false;
    // Bytes of a legacy encoding that began no character of it, each read as U+FFFD.
    std::size_t nReplacedBytes = 0;
};

// Detect: a byte-order mark wins; then UTF-16 without one, told by the zero bytes of
// Latin text; then UTF-8 when the bytes are valid UTF-8; then what uchardet names, when the
// bytes bear it out (CsvEncodingGuess.h); Windows-1252 otherwise, marked uncertain.
// UTF-8 read as such turns each invalid sequence into U+FFFD, UTF-16 each unpaired
// surrogate, a legacy encoding each byte that begins no character; Windows-1252 makes every
// byte a character.
TCsvFileText DecodeCsvBytes(std::string_view bytes, TCsvEncodingChoice choice);

// False when the file cannot be read: missing, no plain file (a folder, pipe or device),
// a read error, or too large for memory.
bool LoadCsvFileText(const char* szPath, TCsvEncodingChoice choice, TCsvFileText& out);

// The name shown to the user, such as "UTF-16 LE" or "Shift_JIS".
const char* CsvEncodingName(TCsvEncoding nEncoding);

// What page 1 and the command line say when detection had to fall back.
constexpr const char* kCsvEncodingUncertainNote = "Encoding uncertain: Windows-1252 assumed; check the preview";

// What an export writes first when asked for a byte-order mark; its text is UTF-8 anyway.
constexpr std::string_view CsvUtf8ByteOrderMark() { return "\xEF\xBB\xBF"; }
