// The contact field table: its rows, the export text of an item image and the CSV texts
// stored into a contact record.
#include "common/outlook/OlAddrUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Returns the variant DATE of a calendar day, as SystemTimeToVariantTime gives it. A failed
// conversion fails the calling test and returns 0.
DATE DateOf(int year, int month, int day)
{
    SYSTEMTIME st = platform::MakeSystemTime(static_cast<WORD>(year), static_cast<WORD>(month), static_cast<WORD>(day));
    DATE date = 0.0;
    EXPECT_TRUE(SystemTimeToVariantTime(&st, &date));
    return date;
}

// Zeroes every byte, so memcmp between two such records shows only what a call wrote, padding
// included.
std::unique_ptr<CommAddrRec> EmptyRecord()
{
    auto pRec = std::make_unique<CommAddrRec>();
    std::memset(static_cast<void*>(pRec.get()), 0, sizeof(CommAddrRec));
    return pRec;
}

// Zeroed image: every text member is empty, both dates are 0 and Gender is 0.
std::unique_ptr<OlAddrItem> EmptyImage()
{
    auto pItem = std::make_unique<OlAddrItem>();
    std::memset(static_cast<void*>(pItem.get()), 0, sizeof(OlAddrItem));
    return pItem;
}

// ---- rows ----

TEST(OlAddrFieldTable, PositionsCountFromOneAndGiveTheRowOfIdPositionMinusOne)
{
    // Positions 1 to 88 are valid and give ids 0 to 87; every row has a non-empty title and an
    // empty variant value. Positions 0, 89 and far beyond give null.
    ASSERT_EQ(OlAddrUtil::GetFieldCount(), 88);
    for (unsigned nPos = 1; nPos <= 88; ++nPos) {
        const CsvFieldEntry* pDef = OlAddrUtil::GetFieldDef(nPos);
        ASSERT_NE(pDef, nullptr) << nPos;
        EXPECT_EQ(pDef->nId, static_cast<int>(nPos) - 1);
        EXPECT_NE(pDef->szName[0], 0) << nPos;
        EXPECT_EQ(pDef->vValue.vt, VT_EMPTY) << nPos;
    }
    EXPECT_EQ(OlAddrUtil::GetFieldDef(0), nullptr);
    EXPECT_EQ(OlAddrUtil::GetFieldDef(89), nullptr);
    EXPECT_EQ(OlAddrUtil::GetFieldDef(100000), nullptr);
}

// Pins one row's id, title, type code and length exactly as the table holds them, so reordering or
// resizing rows fails here.
struct RowCase {
    unsigned nPos;
    int nId;
    const char* szName;
    int nType;
    int nLength;
};

TEST(OlAddrFieldTable, RowsCarryTitleTypeAndLength)
{
    const RowCase cases[] = {
        {1, 0, "None", 1, 4},
        {2, 1, "Account", 2, 32},
        {3, 2, "Anniversary", 4, 8},
        {11, 10, "Business P/O Box", 2, 12},
        {25, 24, "Email 1 Type", 1, 4},
        {35, 34, "Gender", 1, 4},
        {36, 35, "Hobbies", 2, 128},
        {65, 64, "Home Page", 2, 256},
        {69, 68, "Notes", 2, 2048},
        {76, 75, "Suffix", 2, 64},
        {79, 78, "Category", 2, 256},
        {81, 80, "Last Modification Time", 4, 8},
        {82, 81, "Title", 2, 32},
        {88, 87, "User 4", 2, 64},
    };
    for (const RowCase& c : cases) {
        const CsvFieldEntry* pDef = OlAddrUtil::GetFieldDef(c.nPos);
        ASSERT_NE(pDef, nullptr) << c.nPos;
        EXPECT_EQ(pDef->nId, c.nId);
        EXPECT_STREQ(pDef->szName, c.szName);
        EXPECT_EQ(pDef->nType, c.nType) << c.szName;
        EXPECT_EQ(pDef->nLength, c.nLength) << c.szName;
    }
}

// ---- export ----

TEST(OlAddrFieldText, TextFieldsPointIntoTheImage)
{
    // GetFieldText returns pointers into the image for text fields, so the cases compare
    // addresses, not contents. Suffix and Body stay empty but must still give their own members.
    auto pItem = EmptyImage();
    std::strcpy(pItem->CompanyName, "Acme");
    std::strcpy(pItem->BusinessHomePage, "https://acme.example");
    std::strcpy(pItem->PersonalHomePage, "https://home.example");
    std::strcpy(pItem->WebPage, "https://web.example");
    std::strcpy(pItem->FolderName, "Contacts");
    std::strcpy(pItem->Email1AddressType, "SMTP");
    const std::pair<unsigned, const char*> cases[] = {
        {19, pItem->CompanyName},
        {14, pItem->BusinessHomePage},
        {64, pItem->PersonalHomePage},
        {67, pItem->WebPage},
        {75, pItem->Suffix},
        {69, pItem->FolderName},
        {24, pItem->Email1AddressType},
        {68, pItem->Body},
    };
    for (const auto& [nId, pExpected] : cases)
        EXPECT_EQ(OlAddrUtil::GetFieldText(pItem.get(), nId), pExpected) << nId;
    // Id 64 must give the personal home page, not the business one at id 14, so the text is
    // checked as well as the address.
    EXPECT_STREQ(OlAddrUtil::GetFieldText(pItem.get(), 64), "https://home.example");
}

// Birthday is exported through id 5 and anniversary through id 2; each case sets both and gives
// the text expected for each.
struct DateCase {
    const char* szWhat;
    DATE dBirthday;
    DATE dAnniversary;
    const char* szBirthday;
    const char* szAnniversary;
};

TEST(OlAddrFieldText, DatesPrintMonthFirstAndNothingForNoDate)
{
    // The 0.75 day of time on the anniversary does not show, because these dates export as the day
    // alone. Zero and the value the case names as no date both export as empty text.
    const DateCase cases[] = {
        {"both set", DateOf(1970, 3, 5), DateOf(1999, 12, 31) + 0.75, "03/05/1970", "12/31/1999"},
        {"zero dates", 0.0, 0.0, "", ""},
        {"Outlook's none date", 949998.0, 949998.0, "", ""},
        {"old birthday", DateOf(1928, 11, 2), DateOf(2031, 1, 9), "11/02/1928", "01/09/2031"},
    };
    for (const DateCase& c : cases) {
        auto pItem = EmptyImage();
        pItem->Birthday = c.dBirthday;
        pItem->Anniversary = c.dAnniversary;
        const char* szBirthday = OlAddrUtil::GetFieldText(pItem.get(), 5);
        // ASSERT stops before STREQ is handed a null pointer.
        ASSERT_NE(szBirthday, nullptr) << c.szWhat;
        EXPECT_STREQ(szBirthday, c.szBirthday) << c.szWhat;
        const char* szAnniversary = OlAddrUtil::GetFieldText(pItem.get(), 2);
        ASSERT_NE(szAnniversary, nullptr) << c.szWhat;
        EXPECT_STREQ(szAnniversary, c.szAnniversary) << c.szWhat;
    }
}

TEST(OlAddrFieldText, GenderAndComputedTimesExportWhatTheItemHolds)
{
    auto pItem = EmptyImage();
    // Half a day past midnight prints as 12:00:00, so the creation time exports with its time,
    // while the zero modification time exports as empty text.
    pItem->CreationTime = DateOf(2020, 1, 2) + 0.5;
    pItem->LastModificationTime = 0.0;
    const std::pair<unsigned, const char*> cases[] = {
        {79, "01/02/2020 12:00:00"},
        {80, ""},
        {34, "Unspecified"},
    };
    for (const auto& [nId, szExpected] : cases) {
        const char* szText = OlAddrUtil::GetFieldText(pItem.get(), nId);
        ASSERT_NE(szText, nullptr) << nId;
        EXPECT_STREQ(szText, szExpected) << nId;
    }
    // Codes 1 and 2 export as words; the zeroed Gender above exported as Unspecified.
    for (const auto& [nGender, szWord] : {std::pair{1, "Female"}, std::pair{2, "Male"}}) {
        pItem->Gender = nGender;
        EXPECT_STREQ(OlAddrUtil::GetFieldText(pItem.get(), 34), szWord);
    }
    // For a real image, ids 0, 88 and 4000 give null. A null image instead gives an empty text for
    // any id, as the next test shows.
    for (const unsigned nId : {0u, 88u, 4000u})
        EXPECT_EQ(OlAddrUtil::GetFieldText(pItem.get(), nId), nullptr) << nId;
}

TEST(OlAddrFieldText, NoImageGivesEmptyText)
{
    for (const unsigned nId : {0u, 5u, 19u, 80u}) {
        const char* szText = OlAddrUtil::GetFieldText(nullptr, nId);
        ASSERT_NE(szText, nullptr) << nId;
        EXPECT_STREQ(szText, "") << nId;
    }
}

// ---- import ----

using MemberOf = char* (*)(CommAddrRec&);
// Turns a member name, array element included, into a captureless lambda that converts to
// MemberOf, so each table row can reach its member in any record.
#define MEMBER(m) [](CommAddrRec& r) -> char* { return r.m; }

struct ImportCase {
    unsigned nId;
    MemberOf member;
};

// Every imported field and the member it fills; each must leave the rest of the record alone.
const ImportCase kImported[] = {
    {1, MEMBER(szAccount)},       {3, MEMBER(szAssistantName)},  {4, MEMBER(szAssistantPhone)},
    {6, MEMBER(szWorkPhone2)},    {7, MEMBER(szWorkCity)},       {8, MEMBER(szWorkCountry)},
    {9, MEMBER(szWorkPostal)},    {10, MEMBER(szWorkPoBox)},     {11, MEMBER(szWorkState)},
    {12, MEMBER(szWorkStreet)},   {13, MEMBER(szWorkFax)},       {14, MEMBER(szWorkHomePage)},
    {15, MEMBER(szWorkPhone)},    {16, MEMBER(szCallbackPhone)}, {17, MEMBER(szCarPhone)},
    {18, MEMBER(szCompanyPhone)}, {19, MEMBER(szCompany)},       {20, MEMBER(szComputerName)},
    {21, MEMBER(szCustomerId)},   {22, MEMBER(szDepartment)},    {23, MEMBER(szEmail)},
    {24, MEMBER(szEmailType[0])}, {25, MEMBER(szEmailName[0])},  {26, MEMBER(szEmail2)},
    {27, MEMBER(szEmailType[1])}, {28, MEMBER(szEmailName[1])},  {29, MEMBER(szEmail3)},
    {30, MEMBER(szEmailType[2])}, {31, MEMBER(szEmailName[2])},  {32, MEMBER(szFirstName)},
    {33, MEMBER(szFtpSite)},      {35, MEMBER(szHobby)},         {36, MEMBER(szHomePhone2)},
    {37, MEMBER(szHomeCity)},     {38, MEMBER(szHomeCountry)},   {39, MEMBER(szHomePostal)},
    {40, MEMBER(szHomePoBox)},    {41, MEMBER(szHomeState)},     {42, MEMBER(szHomeStreet)},
    {43, MEMBER(szHomeFax)},      {44, MEMBER(szHomePhone)},     {45, MEMBER(szIsdn)},
    {46, MEMBER(szTitle)},        {47, MEMBER(szLastName)},      {48, MEMBER(szMailCity)},
    {49, MEMBER(szMailCountry)},  {50, MEMBER(szMailPostal)},    {51, MEMBER(szMailPoBox)},
    {52, MEMBER(szMailState)},    {53, MEMBER(szMailStreet)},    {54, MEMBER(szManagerName)},
    {55, MEMBER(szMiddleName)},   {56, MEMBER(szMobilePhone)},   {57, MEMBER(szNickName)},
    {58, MEMBER(szOtherCity)},    {59, MEMBER(szOtherCountry)},  {60, MEMBER(szOtherPostal)},
    {61, MEMBER(szOtherPoBox)},   {62, MEMBER(szOtherState)},    {63, MEMBER(szOtherStreet)},
    {64, MEMBER(szPersonalHomePage)}, {65, MEMBER(szPrimaryPhone)}, {66, MEMBER(szProfession)},
    {67, MEMBER(szWebPage)},      {68, MEMBER(szNote)},          {70, MEMBER(szOtherPhone)},
    {71, MEMBER(szRadioPhone)},   {72, MEMBER(szPager)},         {73, MEMBER(szDisplayName)},
    {74, MEMBER(szSpouseName)},   {75, MEMBER(szSuffix)},        {76, MEMBER(szLanguage)},
    {77, MEMBER(szIM1)},          {78, MEMBER(szCategory)},      {81, MEMBER(szPrefix)},
    {82, MEMBER(szInitials)},     {83, MEMBER(szLocation)},      {84, MEMBER(szUser[0])},
    {85, MEMBER(szUser[1])},      {86, MEMBER(szUser[2])},       {87, MEMBER(szUser[3])},
};

// Each id gets its own text, t followed by the id. The record must then equal a zeroed record with
// only that member written, so a write into any other member or into padding fails the memcmp.
TEST(OlAddrSetFieldText, EachImportedFieldFillsItsMemberOnly)
{
    for (const ImportCase& c : kImported) {
        const std::string text = "t" + std::to_string(c.nId);
        auto pRec = EmptyRecord();
        auto pExpected = EmptyRecord();
        std::strcpy(c.member(*pExpected), text.c_str());
        EXPECT_TRUE(OlAddrUtil::SetFieldText(c.nId, text.c_str(), pRec.get())) << c.nId;
        // The whole-record compare catches stray writes; the member check below shows that the
        // text landed where expected.
        EXPECT_EQ(std::memcmp(pRec.get(), pExpected.get(), sizeof(CommAddrRec)), 0) << c.nId;
        EXPECT_STREQ(c.member(*pRec), text.c_str()) << c.nId;
    }
}

// Every one of these ids returns false and leaves the zeroed record unchanged byte for byte. A
// null record also returns false for an imported id.
TEST(OlAddrSetFieldText, FieldsNotImportedAndBadArgumentsChangeNothing)
{
    // What Outlook computes itself, and ids that name no field.
    const unsigned notImported[] = {0, 69, 79, 80, 88, 10000};
    for (const unsigned nId : notImported) {
        auto pRec = EmptyRecord();
        auto pUntouched = EmptyRecord();
        EXPECT_FALSE(OlAddrUtil::SetFieldText(nId, "12/24/1990", pRec.get())) << nId;
        EXPECT_EQ(std::memcmp(pRec.get(), pUntouched.get(), sizeof(CommAddrRec)), 0) << nId;
    }
    EXPECT_FALSE(OlAddrUtil::SetFieldText(1, "text", nullptr));
}

// A null text still returns true for an imported id but writes nothing, so earlier values survive,
// including the members ids 1 and 68 would fill. The untouched szOtherPostal shows that nothing
// was written anywhere else either.
TEST(OlAddrSetFieldText, NullTextStoresNothingButCounts)
{
    for (const unsigned nId : {1u, 10u, 61u, 68u}) {
        auto pRec = EmptyRecord();
        std::strcpy(pRec->szAccount, "kept");
        std::strcpy(pRec->szWorkPostal, "kept");
        std::strcpy(pRec->szNote, "kept");
        EXPECT_TRUE(OlAddrUtil::SetFieldText(nId, nullptr, pRec.get())) << nId;
        EXPECT_STREQ(pRec->szAccount, "kept");
        EXPECT_STREQ(pRec->szWorkPostal, "kept");
        EXPECT_STREQ(pRec->szNote, "kept");
        EXPECT_STREQ(pRec->szOtherPostal, "");
    }
}

// Adjacent ids whose members are easy to swap each land in their own member: postal code and PO
// box, work and primary phone, and the three web pages. Storing an empty text afterwards clears
// the field, unlike a null text.
TEST(OlAddrSetFieldText, NeighbouringColumnsKeepTheirOwnMembers)
{
    auto pRec = EmptyRecord();
    const std::pair<unsigned, const char*> columns[] = {
        {9, "12345"}, {10, "PO 7"}, {15, "111"}, {65, "222"}, {14, "a.example"}, {64, "b.example"}, {67, "c.example"},
    };
    for (const auto& [nId, szText] : columns)
        EXPECT_TRUE(OlAddrUtil::SetFieldText(nId, szText, pRec.get())) << nId;
    EXPECT_STREQ(pRec->szWorkPostal, "12345");
    EXPECT_STREQ(pRec->szWorkPoBox, "PO 7");
    EXPECT_STREQ(pRec->szWorkPhone, "111");
    EXPECT_STREQ(pRec->szPrimaryPhone, "222");
    EXPECT_STREQ(pRec->szWorkHomePage, "a.example");
    EXPECT_STREQ(pRec->szPersonalHomePage, "b.example");
    EXPECT_STREQ(pRec->szWebPage, "c.example");
    EXPECT_TRUE(OlAddrUtil::SetFieldText(19, "Acme", pRec.get()));
    EXPECT_TRUE(OlAddrUtil::SetFieldText(19, "", pRec.get()));
    EXPECT_STREQ(pRec->szCompany, "") << "a text field stores an empty text too";
}

struct ValueCase {
    const char* szWhat;
    unsigned nId;
    const char* szText;
    TFieldStore result;
    DATE dBirthday;
    DATE dAnniversary;
    LONG nGender;
};

TEST(OlAddrStoreFieldText, DatesAndGenderAreReadOrCountedAsNotUnderstood)
{
    // A date field accepts any form the CSV date reader takes. An exporter's no date or a blank
    // returns Stored but leaves the date at 0, while a text that is no date returns NotUnderstood
    // and also leaves it at 0. Gender words and codes set nGender, Keine Angabe gives 0, and an
    // unknown word is NotUnderstood.
    const ValueCase cases[] = {
        {"birthday month first", 5, "03/05/1970", TFieldStore::Stored, DateOf(1970, 3, 5), 0.0, 0},
        {"birthday ISO", 5, "1970-03-05", TFieldStore::Stored, DateOf(1970, 3, 5), 0.0, 0},
        {"birthday with its time", 5, "3/5/1970 00:00:00", TFieldStore::Stored, DateOf(1970, 3, 5), 0.0, 0},
        {"anniversary in words", 2, "Dec 14, 2016", TFieldStore::Stored, 0.0, DateOf(2016, 12, 14), 0},
        {"an exporter's no date", 5, "0.0.00", TFieldStore::Stored, 0.0, 0.0, 0},
        {"a blank date", 2, "  ", TFieldStore::Stored, 0.0, 0.0, 0},
        {"a date without a year", 5, "14 Dec", TFieldStore::NotUnderstood, 0.0, 0.0, 0},
        {"a day that does not exist", 5, "31.02.2020", TFieldStore::NotUnderstood, 0.0, 0.0, 0},
        {"gender word", 34, "Weiblich", TFieldStore::Stored, 0.0, 0.0, 1},
        {"gender code", 34, "2", TFieldStore::Stored, 0.0, 0.0, 2},
        {"gender left open", 34, "Keine Angabe", TFieldStore::Stored, 0.0, 0.0, 0},
        {"gender unknown", 34, "Robot", TFieldStore::NotUnderstood, 0.0, 0.0, 0},
    };
    for (const ValueCase& c : cases) {
        // A fresh zeroed record per case, so fields the case does not set must stay 0.
        auto pRec = EmptyRecord();
        EXPECT_EQ(OlAddrUtil::StoreFieldText(c.nId, c.szText, pRec.get()), c.result) << c.szWhat;
        EXPECT_EQ(pRec->dBirthday, c.dBirthday) << c.szWhat;
        EXPECT_EQ(pRec->dAnniversary, c.dAnniversary) << c.szWhat;
        EXPECT_EQ(pRec->nGender, c.nGender) << c.szWhat;
    }
}

struct CutCase {
    const char* szWhat;
    unsigned nId;
    std::string text;
    MemberOf member;
    std::string expected;
};

TEST(OlAddrSetFieldText, LongTextsAreCutToWholeCharacters)
{
    // Account holds 31 bytes of text and the work postal code 15, so 40 a's become 31 and 20 nines
    // become 15. Twenty two-byte characters take 40 bytes; only 15 whole ones (30 bytes) fit,
    // since a sixteenth would need bytes 31 and 32. A 9000-byte note is cut to 8191 bytes.
    const std::string forty(40, 'a');
    std::string accents;
    for (int i = 0; i < 20; ++i)
        accents += "\xC3\xA9";  // é, two bytes each
    const CutCase cases[] = {
        {"40 characters into Account", 1, forty, MEMBER(szAccount), std::string(31, 'a')},
        {"a text that fits exactly", 1, std::string(31, 'b'), MEMBER(szAccount), std::string(31, 'b')},
        {"two-byte characters stop before the one that does not fit", 1, accents, MEMBER(szAccount),
         accents.substr(0, 30)},
        {"a postal code of 20 characters", 9, std::string(20, '9'), MEMBER(szWorkPostal), std::string(15, '9')},
        {"a note longer than the record holds", 68, std::string(9000, 'n'), MEMBER(szNote), std::string(8191, 'n')},
    };
    for (const CutCase& c : cases) {
        auto pRec = EmptyRecord();
        // SetFieldText returns true even when it cut the text; only StoreFieldText reports the
        // cut.
        EXPECT_TRUE(OlAddrUtil::SetFieldText(c.nId, c.text.c_str(), pRec.get())) << c.szWhat;
        EXPECT_EQ(std::string(c.member(*pRec)), c.expected) << c.szWhat;
    }
}

#undef MEMBER

}  // namespace
