// Files in legacy encodings: what detection makes of them through uchardet and the evidence
// of their letters, and what reading them in a chosen encoding gives.
#include "common/misc/CsvEncoding.h"
#include "common/misc/CsvEncodingTable.h"
#include "common/misc/CsvOwnLetters.h"
#include "support/Wine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Each byte that begins no character in the chosen encoding becomes one of these in the decoded
// text. The expected texts below are built from it.
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Each text is the exact UTF-8 that decoding the matching kFiles bytes must yield. The
// Latin-script texts use semicolons as separators and the others use commas.
constexpr const char* kGerman = "Vorname;Nachname;Stadt\r\nJürgen;Müller;Köln\r\nGrüße;Straße;Äpfel\r\n";
constexpr const char* kFrench = "Prénom;Nom;Ville\r\nFrançois;Lefèvre;Besançon\r\nHélène;Crème brûlée;Orléans\r\n";
constexpr const char* kPolish = "Imię;Nazwisko;Miasto\r\nŁukasz;Wójcik;Łódź\r\nZażółć;gęślą jaźń;Kraków\r\n";
constexpr const char* kJapanese = "名前,会社\r\n山田太郎,株式会社テスト\r\n鈴木花子,東京都千代田区\r\n";
constexpr const char* kChinese = "姓名,公司\r\n张伟,北京市朝阳区\r\n李娜,上海科技有限公司\r\n";
constexpr const char* kTaiwanese = "姓名,公司\r\n張偉,台北市信義區\r\n李娜,台灣科技有限公司\r\n";
constexpr const char* kKorean = "이름,회사\r\n김민준,서울특별시 강남구\r\n이서연,한국전자주식회사\r\n";
constexpr const char* kRussian = "Имя,Фамилия,Город\r\nДмитрий,Иванов,Москва\r\nАнна,Смирнова,Санкт-Петербург\r\n";
constexpr const char* kGreek = "Όνομα,Επώνυμο\r\nΕλένη,Παπαδοπούλου\r\nΓιώργος,Νικολάου\r\n";

// nEncoding is what detection must report for bytes. nChoice is the manual choice that must read
// the same bytes to the same text.
struct EncodedFile {
    const char* szName;
    std::string bytes;  // the text beside it, made with iconv
    const char* szText;
    TCsvEncoding nEncoding;
    TCsvEncodingChoice nChoice;
};

// Makes failures name the file rather than dump its bytes.
void PrintTo(const EncodedFile& file, std::ostream* out) { *out << file.szName; }

// Adjacent literals are split where a hex escape would otherwise swallow a following letter that
// is also a hex digit, as in "\xDF" "e".
const EncodedFile kFiles[] = {
    {"German in Windows-1252",
     "Vorname;Nachname;Stadt\r\nJ\xFCrgen;M\xFCller;K\xF6ln\r\nGr\xFC\xDF" "e;Stra\xDF" "e;\xC4pfel\r\n", kGerman,
     TCsvEncoding::Windows1252, TCsvEncodingChoice::Windows1252},
    {"French in Windows-1252",
     "Pr\xE9nom;Nom;Ville\r\nFran\xE7ois;Lef\xE8vre;Besan\xE7on\r\nH\xE9l\xE8ne;Cr\xE8me br\xFBl\xE9" "e;Orl\xE9"
     "ans\r\n",
     kFrench, TCsvEncoding::Windows1252, TCsvEncodingChoice::Windows1252},
    {"Polish in Windows-1250",
     "Imi\xEA;Nazwisko;Miasto\r\n\xA3ukasz;W\xF3jcik;\xA3\xF3" "d\x9F\r\nZa\xBF\xF3\xB3\xE6;g\xEA\x9Cl\xB9 ja\x9F\xF1;"
     "Krak\xF3w\r\n",
     kPolish, TCsvEncoding::Windows1250, TCsvEncodingChoice::Windows1250},
    {"Polish in ISO-8859-2",
     "Imi\xEA;Nazwisko;Miasto\r\n\xA3ukasz;W\xF3jcik;\xA3\xF3" "d\xBC\r\nZa\xBF\xF3\xB3\xE6;g\xEA\xB6l\xB1 ja\xBC\xF1;"
     "Krak\xF3w\r\n",
     kPolish, TCsvEncoding::Iso8859_2, TCsvEncodingChoice::Iso8859_2},
    {"Japanese in Shift_JIS",
     "\x96\xBC\x91O,\x89\xEF\x8E\xD0\r\n\x8ER\x93" "c\x91\xBE\x98Y,\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0\x83" "e\x83X\x83g\r\n"
     "\x97\xE9\x96\xD8\x89\xD4\x8Eq,\x93\x8C\x8B\x9E\x93s\x90\xE7\x91\xE3\x93" "c\x8B\xE6\r\n",
     kJapanese, TCsvEncoding::ShiftJis, TCsvEncodingChoice::ShiftJis},
    {"Japanese in EUC-JP",
     "\xCC\xBE\xC1\xB0,\xB2\xF1\xBC\xD2\r\n\xBB\xB3\xC5\xC4\xC2\xC0\xCF\xBA,\xB3\xF4\xBC\xB0\xB2\xF1\xBC\xD2\xA5\xC6\xA5"
     "\xB9\xA5\xC8\r\n\xCE\xEB\xCC\xDA\xB2\xD6\xBB\xD2,\xC5\xEC\xB5\xFE\xC5\xD4\xC0\xE9\xC2\xE5\xC5\xC4\xB6\xE8\r\n",
     kJapanese, TCsvEncoding::EucJp, TCsvEncodingChoice::EucJp},
    {"Chinese in GB18030",
     "\xD0\xD5\xC3\xFB,\xB9\xAB\xCB\xBE\r\n\xD5\xC5\xCE\xB0,\xB1\xB1\xBE\xA9\xCA\xD0\xB3\xAF\xD1\xF4\xC7\xF8\r\n\xC0\xEE"
     "\xC4\xC8,\xC9\xCF\xBA\xA3\xBF\xC6\xBC\xBC\xD3\xD0\xCF\xDE\xB9\xAB\xCB\xBE\r\n",
     kChinese, TCsvEncoding::Gb18030, TCsvEncodingChoice::Gb18030},
    {"Chinese in Big5",
     "\xA9m\xA6W,\xA4\xBD\xA5q\r\n\xB1i\xB0\xB6,\xA5x\xA5_\xA5\xAB\xABH\xB8q\xB0\xCF\r\n\xA7\xF5\xAER,\xA5x\xC6W\xAC\xEC"
     "\xA7\xDE\xA6\xB3\xAD\xAD\xA4\xBD\xA5q\r\n",
     kTaiwanese, TCsvEncoding::Big5, TCsvEncodingChoice::Big5},
    {"Korean in EUC-KR",
     "\xC0\xCC\xB8\xA7,\xC8\xB8\xBB\xE7\r\n\xB1\xE8\xB9\xCE\xC1\xD8,\xBC\xAD\xBF\xEF\xC6\xAF\xBA\xB0\xBD\xC3 \xB0\xAD\xB3"
     "\xB2\xB1\xB8\r\n\xC0\xCC\xBC\xAD\xBF\xAC,\xC7\xD1\xB1\xB9\xC0\xFC\xC0\xDA\xC1\xD6\xBD\xC4\xC8\xB8\xBB\xE7\r\n",
     kKorean, TCsvEncoding::EucKr, TCsvEncodingChoice::EucKr},
    {"Russian in KOI8-R",
     "\xE9\xCD\xD1,\xE6\xC1\xCD\xC9\xCC\xC9\xD1,\xE7\xCF\xD2\xCF\xC4\r\n\xE4\xCD\xC9\xD4\xD2\xC9\xCA,\xE9\xD7\xC1\xCE\xCF"
     "\xD7,\xED\xCF\xD3\xCB\xD7\xC1\r\n\xE1\xCE\xCE\xC1,\xF3\xCD\xC9\xD2\xCE\xCF\xD7\xC1,\xF3\xC1\xCE\xCB\xD4-\xF0\xC5\xD4"
     "\xC5\xD2\xC2\xD5\xD2\xC7\r\n",
     kRussian, TCsvEncoding::Koi8R, TCsvEncodingChoice::Koi8R},
    {"Russian in Windows-1251",
     "\xC8\xEC\xFF,\xD4\xE0\xEC\xE8\xEB\xE8\xFF,\xC3\xEE\xF0\xEE\xE4\r\n\xC4\xEC\xE8\xF2\xF0\xE8\xE9,\xC8\xE2\xE0\xED\xEE"
     "\xE2,\xCC\xEE\xF1\xEA\xE2\xE0\r\n\xC0\xED\xED\xE0,\xD1\xEC\xE8\xF0\xED\xEE\xE2\xE0,\xD1\xE0\xED\xEA\xF2-\xCF\xE5\xF2"
     "\xE5\xF0\xE1\xF3\xF0\xE3\r\n",
     kRussian, TCsvEncoding::Windows1251, TCsvEncodingChoice::Windows1251},
    {"Greek in ISO-8859-7",
     "\xBC\xED\xEF\xEC\xE1,\xC5\xF0\xFE\xED\xF5\xEC\xEF\r\n\xC5\xEB\xDD\xED\xE7,\xD0\xE1\xF0\xE1\xE4\xEF\xF0\xEF\xFD\xEB"
     "\xEF\xF5\r\n\xC3\xE9\xFE\xF1\xE3\xEF\xF2,\xCD\xE9\xEA\xEF\xEB\xDC\xEF\xF5\r\n",
     kGreek, TCsvEncoding::Iso8859_7, TCsvEncodingChoice::Iso8859_7},
};

class EncodedFileTest : public ::testing::TestWithParam<EncodedFile> {};

// Detection must land on the exact encoding and text, not mark itself unsure, replace nothing, and
// judge the bytes to be text.
TEST_P(EncodedFileTest, DetectionFindsItsEncodingAndIsSure)
{
    const EncodedFile& file = GetParam();
    const TCsvFileText decoded = DecodeCsvBytes(file.bytes, TCsvEncodingChoice::Detect);
    EXPECT_EQ(decoded.nEncoding, file.nEncoding);
    EXPECT_EQ(decoded.szText, file.szText);
    EXPECT_FALSE(decoded.bEncodingUncertain);
    EXPECT_EQ(decoded.nReplacedBytes, 0u);
    EXPECT_TRUE(decoded.bLooksLikeText);
}

// A manual choice gives the same encoding and text as detection, and a choice made by hand is
// never reported as uncertain.
TEST_P(EncodedFileTest, ChosenByHandItReadsTheSame)
{
    const EncodedFile& file = GetParam();
    const TCsvFileText decoded = DecodeCsvBytes(file.bytes, file.nChoice);
    EXPECT_EQ(decoded.nEncoding, file.nEncoding);
    EXPECT_EQ(decoded.szText, file.szText);
    EXPECT_FALSE(decoded.bEncodingUncertain);
}

// There is no name generator, so cases are numbered by their index; PrintTo only changes how a
// failing parameter is printed.
INSTANTIATE_TEST_SUITE_P(CsvLegacyEncoding, EncodedFileTest, ::testing::ValuesIn(kFiles));

// When detection cannot settle on an encoding the program reads, the bytes are read as
// Windows-1252 and bEncodingUncertain is set, so the caller can say the encoding was assumed.
TEST(CsvLegacyEncoding, WhereDetectionIsUnsureWindows1252IsReadAndSaidToBeAssumed)
{
    const struct {
        const char* szName;
        std::string bytes;
        const char* szText;
    } cases[] = {
        // uchardet's guesses: ISO-8859-2, none, ISO-8859-3, MAC-CENTRALEUROPE.
        {"a guess without letters of its own", "s\xFC\xDF", "süß"},
        {"no guess at all", "s\xFC\xDF,\xE8", "süß,è"},
        {"a guess the program does not read", "M\xFCller", "Müller"},
        {"another guess the program does not read", "Zo\xEB", "Zoë"},
    };
    for (const auto& c : cases) {
        const TCsvFileText decoded = DecodeCsvBytes(c.bytes, TCsvEncodingChoice::Detect);
        EXPECT_EQ(decoded.nEncoding, TCsvEncoding::Windows1252) << c.szName;
        EXPECT_EQ(decoded.szText, c.szText) << c.szName;
        EXPECT_TRUE(decoded.bEncodingUncertain) << c.szName;
    }
    // The same bytes as the first case, named explicitly as either encoding, are never flagged,
    // even when UTF-8 is chosen for bytes that are not valid UTF-8.
    for (const TCsvEncodingChoice nChoice : {TCsvEncodingChoice::Windows1252, TCsvEncodingChoice::Utf8})
        EXPECT_FALSE(DecodeCsvBytes("s\xFC\xDF", nChoice).bEncodingUncertain);
    // Valid UTF-8 under Detect is reported as sure.
    EXPECT_FALSE(DecodeCsvBytes("s\xC3\xBC\xC3\x9F", TCsvEncodingChoice::Detect).bEncodingUncertain);
}

// HasOwnLetters compares raw bytes with their decoded text. Per these rows it is true only for a
// word of letters that Windows-1252 would not give. One or two such letters, letters Windows-1252
// shares, and accents read through the wrong table all count as no evidence.
TEST(CsvLegacyEncoding, ASingleByteGuessNeedsLettersWindows1252HasNot)
{
    const struct {
        const char* szName;
        std::string bytes;
        TCsvEncodingChoice nReadAs;
        bool bOwnLetters;
    } cases[] = {
        {"Polish letters that are symbols in Windows-1252", "Wa\xB3\xEAsa", TCsvEncodingChoice::Iso8859_2, true},
        {"Polish letters that are letters in Windows-1252 too", "g\xEA\x9C", TCsvEncodingChoice::Windows1250, false},
        {"such a letter standing alone", "\xB1 5", TCsvEncodingChoice::Iso8859_2, false},
        {"French accents read as ISO-8859-2", "Lef\xE8vre, cr\xE8me \xE0 la", TCsvEncodingChoice::Iso8859_2, false},
        {"German accents read as Windows-1251", "Gr\xFC\xDF" "e", TCsvEncodingChoice::Windows1251, false},
        {"a Cyrillic word", "\xED\xCF\xD3\xCB\xD7\xC1", TCsvEncodingChoice::Koi8R, true},
        {"two Cyrillic letters", "\xC4\xE0", TCsvEncodingChoice::Windows1251, false},
        {"a Greek word", "\xC5\xEB\xDD\xED\xE7", TCsvEncodingChoice::Iso8859_7, true},
        {"the letters ISO-8859-15 adds", "\xA6\xA8\xB4\xB8\xBC\xBD\xBE", TCsvEncodingChoice::Iso8859_15, false},
    };
    for (const auto& c : cases) {
        const TCsvFileText decoded = DecodeCsvBytes(c.bytes, c.nReadAs);
        // The letter check means something only on a clean decode. ASSERT stops at the first case
        // that has replacements.
        ASSERT_EQ(decoded.nReplacedBytes, 0u) << c.szName;
        EXPECT_EQ(HasOwnLetters(c.bytes, decoded.szText), c.bOwnLetters) << c.szName;
    }
}

// An incomplete lead byte is replaced by one replacement character, and the next byte is decoded
// afresh, so a comma or CR LF after it survives. In the cut-short GB18030 case, two bytes are
// replaced and the middle "0" is kept, which gives nReplaced 2.
TEST(CsvLegacyEncoding, BytesThatBeginNoCharacterBecomeReplacementCharacters)
{
    const struct {
        const char* szName;
        std::string bytes;
        TCsvEncodingChoice nReadAs;
        std::string text;
        std::size_t nReplaced;
    } cases[] = {
        {"Shift_JIS lead byte at the end", "a\x82", TCsvEncodingChoice::ShiftJis, "a" + kReplacement, 1},
        {"Shift_JIS lead byte before a comma", "\x82,b", TCsvEncodingChoice::ShiftJis, kReplacement + ",b", 1},
        {"Shift_JIS pair", "\x82\xA0", TCsvEncodingChoice::ShiftJis, "あ", 0},
        {"GB18030 four bytes", "\x94\x39\xFC\x36\xA2\xE3", TCsvEncodingChoice::Gb18030, "😀€", 0},
        {"GB18030 four bytes cut short", "\x81\x30\x81", TCsvEncodingChoice::Gb18030,
         kReplacement + "0" + kReplacement, 2},
        {"EUC-KR lead byte before a comma", "\xC0,\xC0\xCC", TCsvEncodingChoice::EucKr, kReplacement + ",이", 1},
        {"EUC-JP lead byte at the end", "x\xA4", TCsvEncodingChoice::EucJp, "x" + kReplacement, 1},
        {"Big5 lead byte before a line end", "\xA4\r\n", TCsvEncodingChoice::Big5, kReplacement + "\r\n", 1},
    };
    for (const auto& c : cases) {
        // Wine reads GB18030 as GBK, which has no four-byte characters.
        if (c.szName == std::string_view("GB18030 four bytes") && testing_support::UnderWine())
            continue;
        const TCsvFileText decoded = DecodeCsvBytes(c.bytes, c.nReadAs);
        EXPECT_EQ(decoded.szText, c.text) << c.szName;
        EXPECT_EQ(decoded.nReplacedBytes, c.nReplaced) << c.szName;
        EXPECT_FALSE(decoded.bEncodingUncertain) << c.szName;
    }
}

// Builds 30000 lines of 40 two-byte characters. Every even line, 15000 in all, ends in a lone lead
// byte, which shifts the pair alignment. Any piece boundary therefore falls mid-pair somewhere,
// and a decoder that splits pairs there would add replacements beyond 15000.
TEST(CsvLegacyEncoding, ALongFileIsReadWholeAcrossThePiecesItIsDecodedIn)
{
    std::string bytes;
    std::string expected;
    for (int nLine = 0; nLine < 30000; ++nLine) {
        for (int n = 0; n < 40; ++n) {
            bytes += "\x82\xA0";
            expected += "あ";
        }
        if (nLine % 2 == 0) {  // every other line ends in half a character
            bytes += "\x82";
            expected += kReplacement;
        }
        bytes += "\r\n";
        expected += "\r\n";
    }
    const TCsvFileText decoded = DecodeCsvBytes(bytes, TCsvEncodingChoice::ShiftJis);
    EXPECT_EQ(decoded.nReplacedBytes, 15000u);
    // EXPECT_TRUE on == avoids printing two texts of megabytes if they differ.
    EXPECT_TRUE(decoded.szText == expected);
}

// Each row must decode a plain ASCII header without uncertainty. The UTF-16 choice reports the
// little-endian encoding, and that encoding's display name is "UTF-16 LE" rather than the row's
// name.
TEST(CsvLegacyEncoding, EveryEncodingOfTheListIsKnownToTheSystem)
{
    for (const TCsvEncodingRow& row : CsvEncodingRows()) {
        const TCsvFileText decoded = DecodeCsvBytes("Name,City\r\n", row.nChoice);
        EXPECT_EQ(decoded.nEncoding, row.nChoice == TCsvEncodingChoice::Utf16 ? TCsvEncoding::Utf16Le : row.nEncoding)
            << row.szName;
        EXPECT_FALSE(decoded.bEncodingUncertain) << row.szName;
        EXPECT_STREQ(CsvEncodingName(row.nEncoding), row.nEncoding == TCsvEncoding::Utf16Le ? "UTF-16 LE" : row.szName);
    }
}

// The stored choice values run 1 to 17 in row order, so row n holds choice n+1. Reordering rows
// would change what saved choices mean. Detect has no row.
TEST(CsvLegacyEncoding, TheListIsInTheOrderOfTheStoredChoices)
{
    const auto rows = CsvEncodingRows();
    ASSERT_EQ(rows.size(), 17u);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(static_cast<std::size_t>(rows[n].nChoice), n + 1) << rows[n].szName;
        EXPECT_EQ(FindCsvEncodingRow(rows[n].nChoice), &rows[n]);
        // Every non-empty spelling must lead back to its own row, so no spelling is shared by two
        // rows.
        for (const std::string_view spelling : rows[n].spellings) {
            if (!spelling.empty()) {
                EXPECT_EQ(FindCsvEncodingNamed(spelling), &rows[n]) << spelling;
            }
        }
    }
    EXPECT_EQ(FindCsvEncodingRow(TCsvEncodingChoice::Detect), nullptr);
}

// Detector names are looked up by the rows' spellings. UHC reaches the EUC-KR row, and guesses
// with no row give null, which the detection fallback then treats as Windows-1252.
TEST(CsvLegacyEncoding, DetectorNamesMapThroughTheList)
{
    const struct {
        const char* szDetected;
        const char* szRow;  // null: no row
    } cases[] = {
        {"SHIFT_JIS", "Shift_JIS"},       {"EUC-JP", "EUC-JP"},           {"GB18030", "GB18030"},
        {"BIG5", "Big5"},                 {"EUC-KR", "EUC-KR"},           {"UHC", "EUC-KR"},
        {"WINDOWS-1250", "Windows-1250"}, {"WINDOWS-1251", "Windows-1251"}, {"WINDOWS-1252", "Windows-1252"},
        {"KOI8-R", "KOI8-R"},             {"ISO-8859-1", "ISO-8859-1"},   {"ISO-8859-2", "ISO-8859-2"},
        {"ISO-8859-7", "ISO-8859-7"},     {"UTF-8", "UTF-8"},             {"MAC-CENTRALEUROPE", nullptr},
        {"ISO-8859-3", nullptr},          {"", nullptr},
    };
    for (const auto& c : cases) {
        const TCsvEncodingRow* pRow = FindCsvEncodingNamed(c.szDetected);
        if (c.szRow == nullptr) {
            EXPECT_EQ(pRow, nullptr) << c.szDetected;
            continue;
        }
        // ASSERT so a missing row never reaches the dereference below.
        ASSERT_NE(pRow, nullptr) << c.szDetected;
        EXPECT_STREQ(pRow->szName, c.szRow);
    }
}

}  // namespace
