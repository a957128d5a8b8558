/*
 * Reads single CSV values (times, dates, yes/no flags, counts and genders), each by matching the
 * trimmed text against a fixed form or word table and giving nothing when no form fits. Dates and
 * whole moments go through ReadCsvDate, which in turn hands its time text back to ParseCsvTime.
 * The word tables are compared after LowerLatinText, which lowers ASCII, Latin-1 and Cyrillic
 * capitals in UTF-8 text, so mixed-case words match their lower-case rows.
 */
#include "common/outlook/CsvValueParse.h"

#include "common/outlook/CsvDateRead.h"
#include "common/outlook/CsvTextScan.h"

#include <iterator>
#include <limits>
#include <string>

namespace {

using namespace csvscan;

constexpr int kHoursOnTwelveHourClock = 12;

bool EqualIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (LowerAscii(text[i]) != lowerWord[i])
            return false;
    }
    return true;
}

// The hour on the 24-hour clock of an hour followed by AM or PM; nothing when the rest is
// neither or the hour is not one of the 12-hour clock.
std::optional<long long> TwelveHourClock(long long hour, std::string_view rest)
{
    const std::string_view marker = Trimmed(rest);
    const bool bAm = EqualIgnoringCase(marker, "am");
    if ((!bAm && !EqualIgnoringCase(marker, "pm")) || hour < 1 || hour > kHoursOnTwelveHourClock)
        return std::nullopt;
    // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13; an hour of 0 or 13 before a marker is
    // rejected.
    return hour % kHoursOnTwelveHourClock + (bAm ? 0 : kHoursOnTwelveHourClock);
}

}  // namespace

bool IsBlankCsvValue(std::string_view text) { return Trimmed(text).empty(); }

std::optional<CsvDay> ParseCsvDate(std::string_view text)
{
    // Only a Date kind counts, so blanks and no-date markers give nothing and any time is dropped.
    // Month first applies only to slash and dash dates: 12/25/2016 reads and 25/12/2016 does not.
    const TCsvDateRead read = ReadCsvDate(text, TDayOrder::MonthFirst);
    if (read.nKind != TCsvDateKind::Date)
        return std::nullopt;
    return read.day;
}

namespace {

std::optional<CsvTimeOfDay> ParseTimeAlone(std::string_view text)
{
    std::string_view rest = Trimmed(text);
    // Minutes and seconds need exactly two digits and seconds may be left out, so 9:05 and 9:05:07
    // read but 9:5 does not.
    auto hour = TakeNumber(rest, 1, 2);
    if (!hour || !TakeChar(rest, ':'))
        return std::nullopt;
    const auto minute = TakeNumber(rest, 2, 2);
    if (!minute)
        return std::nullopt;
    std::optional<long long> second = 0;
    if (TakeChar(rest, ':'))
        second = TakeNumber(rest, 2, 2);
    if (!second)
        return std::nullopt;
    // Text after the time must be an AM or PM marker: 9:05 pm reads as 21:05:00.
    if (!rest.empty())
        hour = TwelveHourClock(*hour, rest);
    if (!hour || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return CsvTimeOfDay{static_cast<WORD>(*hour), static_cast<WORD>(*minute), static_cast<WORD>(*second)};
}

}  // namespace

std::optional<CsvTimeOfDay> ParseCsvTime(std::string_view text)
{
    if (const auto time = ParseTimeAlone(text))
        return time;
    // Some exporters write the whole moment into a time column.
    const TCsvDateRead read = ReadCsvDate(text, TDayOrder::MonthFirst);
    return read.nKind == TCsvDateKind::Date ? read.time : std::nullopt;
}

// Mail clients write their flags in the language of the user: "Ein" and "Aus", "Vrai" and
// "Faux". Lower case; compared with LowerLatinText's result.
constexpr std::string_view kYesWords[] = {"1",    "true",      "yes",  "ein",  "wahr", "ja",    "vrai",
                                          "oui",  "verdadero", "sí",   "si",   "vero", "sì",    "waar",
                                          "verdadeiro", "sim", "prawda", "tak", "истина", "да",  "sant"};
constexpr std::string_view kNoWords[] = {"0",     "false", "no",    "aus",  "falsch", "nein", "faux",
                                         "non",   "falso", "onwaar", "nee", "não",    "nao",  "fałsz",
                                         "nie",   "ложь",  "нет",   "falskt", "nej"};

std::optional<bool> ParseCsvYesNo(std::string_view text)
{
    // The lowered text must equal a row whole, so Wahr and ИСТИНА match while yes please does not.
    const std::string value = LowerLatinText(Trimmed(text));
    for (const std::string_view yes : kYesWords) {
        if (value == yes)
            return true;
    }
    for (const std::string_view no : kNoWords) {
        if (value == no)
            return false;
    }
    return std::nullopt;
}

std::optional<LONG> ParseCsvCount(std::string_view text)
{
    std::string_view rest = Trimmed(text);
    // As many digits as the largest LONG has: a longer run could not fit.
    constexpr std::size_t kMaxDigits = std::numeric_limits<LONG>::digits10 + 1;
    const auto count = TakeNumber(rest, 1, kMaxDigits);
    if (!count || !rest.empty() || *count > std::numeric_limits<LONG>::max())
        return std::nullopt;
    return static_cast<LONG>(*count);
}

std::string_view TrimmedCsvValue(std::string_view text) { return Trimmed(text); }

std::string LowerLatinText(std::string_view text)
{
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(lower[i]);
        if (c < 0x80) {
            c = static_cast<unsigned char>(LowerAscii(static_cast<char>(c)));
            continue;
        }
        // A byte of 0x80 or above at the very end has no partner and is left as it is.
        if (i + 1 >= lower.size())
            break;
        auto& next = reinterpret_cast<unsigned char&>(lower[i + 1]);
        // The pair is decoded as UTF-8's two-byte form; bytes of longer characters never have 110
        // as their top three bits, so the tests below leave them as they are.
        const unsigned nCode = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
        // Two-byte capitals only: Latin-1 (U+00C0 to U+00DE but U+00D7), Cyrillic U+0410 to U+042F.
        unsigned nLower = nCode;
        if ((c & 0xE0u) == 0xC0u && nCode >= 0xC0 && nCode <= 0xDE && nCode != 0xD7)
            nLower = nCode + 0x20;
        else if ((c & 0xE0u) == 0xC0u && nCode >= 0x410 && nCode <= 0x42F)
            nLower = nCode + 0x20;
        if (nLower != nCode) {
            // Both bytes are rewritten because the lead byte can change: Р (D0 A0, U+0420) becomes
            // р (D1 80, U+0440), while É (C3 89) becomes é (C3 A9).
            c = static_cast<unsigned char>(0xC0u | (nLower >> 6));
            next = static_cast<unsigned char>(0x80u | (nLower & 0x3Fu));
        }
        ++i;
    }
    return lower;
}

namespace {

struct GenderWord {
    LONG nGender;
    std::string_view word;  // lower case
};

// Outlook's codes, the words exporters of the title languages write, and their initials
// where an exporter writes those.
constexpr GenderWord kGenderWords[] = {
    {kGenderUnspecified, "0"}, {kGenderFemale, "1"}, {kGenderMale, "2"},
    {kGenderUnspecified, "unspecified"}, {kGenderUnspecified, "unknown"}, {kGenderUnspecified, "none"},
    {kGenderFemale, "female"}, {kGenderFemale, "f"}, {kGenderFemale, "woman"},
    {kGenderMale, "male"}, {kGenderMale, "m"}, {kGenderMale, "man"},
    {kGenderUnspecified, "keine angabe"}, {kGenderUnspecified, "unbekannt"}, {kGenderUnspecified, "nicht angegeben"},
    {kGenderFemale, "weiblich"}, {kGenderFemale, "w"}, {kGenderFemale, "frau"},
    {kGenderMale, "männlich"}, {kGenderMale, "mann"},
    {kGenderUnspecified, "non spécifié"}, {kGenderUnspecified, "non specifie"}, {kGenderUnspecified, "inconnu"},
    {kGenderFemale, "féminin"}, {kGenderFemale, "feminin"}, {kGenderFemale, "femme"},
    {kGenderMale, "masculin"}, {kGenderMale, "homme"},
    {kGenderUnspecified, "sin especificar"}, {kGenderUnspecified, "no especificado"}, {kGenderUnspecified, "desconocido"},
    {kGenderFemale, "femenino"}, {kGenderFemale, "mujer"},
    {kGenderMale, "masculino"}, {kGenderMale, "hombre"},
    {kGenderUnspecified, "non specificato"}, {kGenderFemale, "femmina"}, {kGenderFemale, "donna"},
    {kGenderMale, "maschio"}, {kGenderMale, "uomo"},
    {kGenderUnspecified, "onbekend"}, {kGenderFemale, "vrouw"}, {kGenderFemale, "vrouwelijk"},
    {kGenderMale, "mannelijk"},
    {kGenderUnspecified, "não especificado"}, {kGenderFemale, "feminino"}, {kGenderFemale, "mulher"},
    {kGenderMale, "homem"},
    {kGenderUnspecified, "nieokreślona"}, {kGenderFemale, "kobieta"}, {kGenderFemale, "żeńska"},
    {kGenderMale, "mężczyzna"}, {kGenderMale, "męska"},
    {kGenderUnspecified, "не указан"}, {kGenderFemale, "женский"}, {kGenderFemale, "ж"},
    {kGenderMale, "мужской"}, {kGenderMale, "м"},
    {kGenderUnspecified, "ospecificerat"}, {kGenderFemale, "kvinna"}, {kGenderFemale, "kvinnlig"},
    {kGenderMale, "manlig"},
    {kGenderFemale, "女"}, {kGenderFemale, "女性"}, {kGenderMale, "男"}, {kGenderMale, "男性"},
    {kGenderFemale, "여"}, {kGenderFemale, "여성"}, {kGenderMale, "남"}, {kGenderMale, "남성"},
};

}  // namespace

std::optional<LONG> ParseCsvGender(std::string_view text)
{
    const std::string value = LowerLatinText(Trimmed(text));
    // The first row equal to the lowered text wins; single letters such as m, w and ж match only
    // when they are the whole value.
    for (const GenderWord& row : kGenderWords) {
        if (value == row.word)
            return row.nGender;
    }
    return std::nullopt;
}

const char* CsvGenderWord(LONG nGender)
{
    // Indexed by Outlook's code, as Outlook's own export writes them.
    constexpr const char* kWords[] = {"Unspecified", "Female", "Male"};
    // Codes outside the table's three entries give its first word.
    return nGender >= 0 && nGender < static_cast<LONG>(std::size(kWords)) ? kWords[nGender] : kWords[0];
}
