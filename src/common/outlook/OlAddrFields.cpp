// The contact field table: the numbered fields a CSV column can carry, what each exports
// from a contact's item image and where each stores a CSV text in a contact record.
#include "common/outlook/OlAddrUtil.h"

#include "common/misc/CxDateTime.h"
#include "common/outlook/CsvDateRead.h"
#include "common/outlook/FieldEntry.h"
#include "common/outlook/OlAddrItem.h"
#include "common/outlook/OlComm.h"
#include "common/outlook/OlItemSupport.h"
#include "platform/WinCompat.h"
#include "records/CommAddrRec.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>

namespace {

// How GetFieldText renders a row's image member: Text returns a pointer straight into the image,
// Date and DateTime format the member's DATE into the shared s_szFieldText buffer, and Gender
// returns whatever CsvGenderWord gives for the LONG code.
enum class Export {
    Nothing,   // null
    Text,      // the image member's text
    Date,      // the image member's DATE as a date text
    DateTime,  // the image member's DATE as a date and time text
    Gender,    // the image member's OlGender code as Outlook's word for it
};

// Fields Outlook computes itself (the folder, creation and modification times) are never
// imported: a value for them could not be stored.
enum class Import {
    // StoreFieldText answers NotImported for these rows before it looks at the text; in kRows they
    // are rows 0, 69, 79 and 80.
    Never,
    Always,  // overwrites the text member, also with an empty text
    Date,    // a date into the DATE member; a blank or an exporter's "no date" stores nothing
    Gender,  // a code or word into the LONG member; a blank stores nothing
};

// Short names for the field types, so each kRows line stays one row wide; they end up in
// CsvFieldEntry and say only what the field page shows, not how the value is exported or stored.
constexpr int kInteger = FIELD_TYPE_NUMBER;
constexpr int kText = FIELD_TYPE_TEXT;
constexpr int kDate = FIELD_TYPE_DATE;

// One numbered field: where GetFieldText reads it in an OlAddrItem and where StoreFieldText writes
// it in a CommAddrRec. The row's index in kRows is also its id, which RowsAreInIdOrder checks at
// compile time.
struct AddrFieldRow {
    CsvFieldEntry entry;  // id, title, value type and length: what the field page shows
    Export nExport;
    // Byte offset of the member inside OlAddrItem, taken with offsetof; the member's type must
    // match nExport, e.g. a DATE for Export::Date and a LONG for Export::Gender.
    std::size_t nImageOffset;
    Import nImport;
    // Byte offset and size of the record member; both come from one RECORD(...) argument, as
    // NO_RECORD's two zeros show, and nRecSize limits how much text StoreCutText writes.
    std::size_t nRecOffset;
    std::size_t nRecSize;
};

// IMAGE gives only an offset, filling one field, while RECORD gives OL_MEMBER's pair for
// nRecOffset and nRecSize; swapping them would shift every later initializer in the row.
#define IMAGE(Member) offsetof(OlAddrItem, Member)
#define RECORD(Member) OL_MEMBER(CommAddrRec, Member)
// For rows that never import: both record fields are zero, and StoreFieldText turns those rows
// away before using the offset.
#define NO_RECORD 0, 0

// clang-format off
constexpr AddrFieldRow kRows[] = {
    {{0, "None", kInteger, 4, {}},                             Export::Nothing, 0,                                           Import::Never,                NO_RECORD},
    {{1, "Account", kText, 32, {}},                            Export::Text,    IMAGE(Account),                              Import::Always,               RECORD(szAccount)},
    {{2, "Anniversary", kDate, 8, {}},                         Export::Date,    IMAGE(Anniversary),                          Import::Date,                 RECORD(dAnniversary)},
    {{3, "Assistant Name", kText, 64, {}},                     Export::Text,    IMAGE(AssistantName),                        Import::Always,               RECORD(szAssistantName)},
    {{4, "Assistant Phone", kText, 24, {}},                    Export::Text,    IMAGE(AssistantTelephoneNumber),             Import::Always,               RECORD(szAssistantPhone)},
    {{5, "Birthday", kDate, 8, {}},                            Export::Date,    IMAGE(Birthday),                             Import::Date,                 RECORD(dBirthday)},
    {{6, "Business Phone 2", kText, 24, {}},                   Export::Text,    IMAGE(Business2TelephoneNumber),             Import::Always,               RECORD(szWorkPhone2)},
    {{7, "Business City", kText, 24, {}},                      Export::Text,    IMAGE(BusinessAddressCity),                  Import::Always,               RECORD(szWorkCity)},
    {{8, "Business Country", kText, 24, {}},                   Export::Text,    IMAGE(BusinessAddressCountry),               Import::Always,               RECORD(szWorkCountry)},
    {{9, "Business Postal", kText, 12, {}},                    Export::Text,    IMAGE(BusinessAddressPostalCode),            Import::Always,               RECORD(szWorkPostal)},
    {{10, "Business P/O Box", kText, 12, {}},                  Export::Text,    IMAGE(BusinessAddressPostOfficeBox),         Import::Always,               RECORD(szWorkPoBox)},
    {{11, "Business State", kText, 24, {}},                    Export::Text,    IMAGE(BusinessAddressState),                 Import::Always,               RECORD(szWorkState)},
    {{12, "Business Street", kText, 128, {}},                  Export::Text,    IMAGE(BusinessAddressStreet),                Import::Always,               RECORD(szWorkStreet)},
    {{13, "Business Fax", kText, 24, {}},                      Export::Text,    IMAGE(BusinessFaxNumber),                    Import::Always,               RECORD(szWorkFax)},
    {{14, "Business Home Page", kText, 256, {}},               Export::Text,    IMAGE(BusinessHomePage),                     Import::Always,               RECORD(szWorkHomePage)},
    {{15, "Business Phone", kText, 24, {}},                    Export::Text,    IMAGE(BusinessTelephoneNumber),              Import::Always,               RECORD(szWorkPhone)},
    {{16, "Callback Phone", kText, 24, {}},                    Export::Text,    IMAGE(CallbackTelephoneNumber),              Import::Always,               RECORD(szCallbackPhone)},
    {{17, "Car Phone", kText, 24, {}},                         Export::Text,    IMAGE(CarTelephoneNumber),                   Import::Always,               RECORD(szCarPhone)},
    {{18, "Company Phone", kText, 24, {}},                     Export::Text,    IMAGE(CompanyMainTelephoneNumber),           Import::Always,               RECORD(szCompanyPhone)},
    {{19, "Company Name", kText, 64, {}},                      Export::Text,    IMAGE(CompanyName),                          Import::Always,               RECORD(szCompany)},
    {{20, "Computer Name", kText, 32, {}},                     Export::Text,    IMAGE(ComputerNetworkName),                  Import::Always,               RECORD(szComputerName)},
    {{21, "Customer ID", kText, 24, {}},                       Export::Text,    IMAGE(CustomerID),                           Import::Always,               RECORD(szCustomerId)},
    {{22, "Department", kText, 32, {}},                        Export::Text,    IMAGE(Department),                           Import::Always,               RECORD(szDepartment)},
    {{23, "Email 1", kText, 64, {}},                           Export::Text,    IMAGE(Email1Address),                        Import::Always,               RECORD(szEmail)},
    {{24, "Email 1 Type", kInteger, 4, {}},                    Export::Text,    IMAGE(Email1AddressType),                    Import::Always,               RECORD(szEmailType[0])},
    {{25, "Email 1 Display Name", kText, 64, {}},              Export::Text,    IMAGE(Email1DisplayName),                    Import::Always,               RECORD(szEmailName[0])},
    {{26, "Email 2", kText, 64, {}},                           Export::Text,    IMAGE(Email2Address),                        Import::Always,               RECORD(szEmail2)},
    {{27, "Email 2 Type", kInteger, 4, {}},                    Export::Text,    IMAGE(Email2AddressType),                    Import::Always,               RECORD(szEmailType[1])},
    {{28, "Email 2 Display Name", kText, 64, {}},              Export::Text,    IMAGE(Email2DisplayName),                    Import::Always,               RECORD(szEmailName[1])},
    {{29, "Email 3", kText, 64, {}},                           Export::Text,    IMAGE(Email3Address),                        Import::Always,               RECORD(szEmail3)},
    {{30, "Email 3 Type", kInteger, 4, {}},                    Export::Text,    IMAGE(Email3AddressType),                    Import::Always,               RECORD(szEmailType[2])},
    {{31, "Email 3 Display Name", kText, 64, {}},              Export::Text,    IMAGE(Email3DisplayName),                    Import::Always,               RECORD(szEmailName[2])},
    {{32, "First Name", kText, 64, {}},                        Export::Text,    IMAGE(FirstName),                            Import::Always,               RECORD(szFirstName)},
    {{33, "FTP Site", kText, 256, {}},                         Export::Text,    IMAGE(FTPSite),                              Import::Always,               RECORD(szFtpSite)},
    {{34, "Gender", kInteger, 4, {}},                          Export::Gender,  IMAGE(Gender),                               Import::Gender,               RECORD(nGender)},
    {{35, "Hobbies", kText, 128, {}},                          Export::Text,    IMAGE(Hobby),                                Import::Always,               RECORD(szHobby)},
    {{36, "Home Phone 2", kText, 24, {}},                      Export::Text,    IMAGE(Home2TelephoneNumber),                 Import::Always,               RECORD(szHomePhone2)},
    {{37, "Home City", kText, 24, {}},                         Export::Text,    IMAGE(HomeAddressCity),                      Import::Always,               RECORD(szHomeCity)},
    {{38, "Home Country", kText, 24, {}},                      Export::Text,    IMAGE(HomeAddressCountry),                   Import::Always,               RECORD(szHomeCountry)},
    {{39, "Home Postal", kText, 12, {}},                       Export::Text,    IMAGE(HomeAddressPostalCode),                Import::Always,               RECORD(szHomePostal)},
    {{40, "Home P/O Box", kText, 12, {}},                      Export::Text,    IMAGE(HomeAddressPostOfficeBox),             Import::Always,               RECORD(szHomePoBox)},
    {{41, "Home State", kText, 24, {}},                        Export::Text,    IMAGE(HomeAddressState),                     Import::Always,               RECORD(szHomeState)},
    {{42, "Home Street", kText, 128, {}},                      Export::Text,    IMAGE(HomeAddressStreet),                    Import::Always,               RECORD(szHomeStreet)},
    {{43, "Home Fax", kText, 24, {}},                          Export::Text,    IMAGE(HomeFaxNumber),                        Import::Always,               RECORD(szHomeFax)},
    {{44, "Home Phone", kText, 24, {}},                        Export::Text,    IMAGE(HomeTelephoneNumber),                  Import::Always,               RECORD(szHomePhone)},
    {{45, "ISDN Number", kText, 24, {}},                       Export::Text,    IMAGE(ISDNNumber),                           Import::Always,               RECORD(szIsdn)},
    {{46, "Job Title", kText, 32, {}},                         Export::Text,    IMAGE(JobTitle),                             Import::Always,               RECORD(szTitle)},
    {{47, "Last Name", kText, 64, {}},                         Export::Text,    IMAGE(LastName),                             Import::Always,               RECORD(szLastName)},
    {{48, "Mail City", kText, 24, {}},                         Export::Text,    IMAGE(MailingAddressCity),                   Import::Always,               RECORD(szMailCity)},
    {{49, "Mail Country", kText, 24, {}},                      Export::Text,    IMAGE(MailingAddressCountry),                Import::Always,               RECORD(szMailCountry)},
    {{50, "Mail Postal", kText, 12, {}},                       Export::Text,    IMAGE(MailingAddressPostalCode),             Import::Always,               RECORD(szMailPostal)},
    {{51, "Mail P/O Box", kText, 12, {}},                      Export::Text,    IMAGE(MailingAddressPostOfficeBox),          Import::Always,               RECORD(szMailPoBox)},
    {{52, "Mail State", kText, 24, {}},                        Export::Text,    IMAGE(MailingAddressState),                  Import::Always,               RECORD(szMailState)},
    {{53, "Mail Street", kText, 128, {}},                      Export::Text,    IMAGE(MailingAddressStreet),                 Import::Always,               RECORD(szMailStreet)},
    {{54, "Manager Name", kText, 64, {}},                      Export::Text,    IMAGE(ManagerName),                          Import::Always,               RECORD(szManagerName)},
    {{55, "Middle Name", kText, 64, {}},                       Export::Text,    IMAGE(MiddleName),                           Import::Always,               RECORD(szMiddleName)},
    {{56, "Mobile Phone", kText, 24, {}},                      Export::Text,    IMAGE(MobileTelephoneNumber),                Import::Always,               RECORD(szMobilePhone)},
    {{57, "Nick Name", kText, 64, {}},                         Export::Text,    IMAGE(NickName),                             Import::Always,               RECORD(szNickName)},
    {{58, "Other City", kText, 24, {}},                        Export::Text,    IMAGE(OtherAddressCity),                     Import::Always,               RECORD(szOtherCity)},
    {{59, "Other Country", kText, 24, {}},                     Export::Text,    IMAGE(OtherAddressCountry),                  Import::Always,               RECORD(szOtherCountry)},
    {{60, "Other Postal", kText, 12, {}},                      Export::Text,    IMAGE(OtherAddressPostalCode),               Import::Always,               RECORD(szOtherPostal)},
    {{61, "Other P/O Box", kText, 12, {}},                     Export::Text,    IMAGE(OtherAddressPostOfficeBox),            Import::Always,               RECORD(szOtherPoBox)},
    {{62, "Other State", kText, 24, {}},                       Export::Text,    IMAGE(OtherAddressState),                    Import::Always,               RECORD(szOtherState)},
    {{63, "Other Street", kText, 128, {}},                     Export::Text,    IMAGE(OtherAddressStreet),                   Import::Always,               RECORD(szOtherStreet)},
    {{64, "Home Page", kText, 256, {}},                        Export::Text,    IMAGE(PersonalHomePage),                     Import::Always,               RECORD(szPersonalHomePage)},
    {{65, "Phone Number", kText, 24, {}},                      Export::Text,    IMAGE(PrimaryTelephoneNumber),               Import::Always,               RECORD(szPrimaryPhone)},
    {{66, "Profession", kText, 32, {}},                        Export::Text,    IMAGE(Profession),                           Import::Always,               RECORD(szProfession)},
    {{67, "Web", kText, 256, {}},                              Export::Text,    IMAGE(WebPage),                              Import::Always,               RECORD(szWebPage)},
    {{68, "Notes", kText, 2048, {}},                           Export::Text,    IMAGE(Body),                                 Import::Always,               RECORD(szNote)},
    {{69, "Folder Name", kText, 32, {}},                       Export::Text,    IMAGE(FolderName),                           Import::Never,                NO_RECORD},
    {{70, "Other Phone", kText, 24, {}},                       Export::Text,    IMAGE(OtherTelephoneNumber),                 Import::Always,               RECORD(szOtherPhone)},
    {{71, "Radio Phone", kText, 24, {}},                       Export::Text,    IMAGE(RadioTelephoneNumber),                 Import::Always,               RECORD(szRadioPhone)},
    {{72, "Pager", kText, 24, {}},                             Export::Text,    IMAGE(PagerNumber),                          Import::Always,               RECORD(szPager)},
    {{73, "Full Name", kText, 64, {}},                         Export::Text,    IMAGE(FullName),                             Import::Always,               RECORD(szDisplayName)},
    {{74, "Spouse Name", kText, 64, {}},                       Export::Text,    IMAGE(Spouse),                               Import::Always,               RECORD(szSpouseName)},
    {{75, "Suffix", kText, 64, {}},                            Export::Text,    IMAGE(Suffix),                               Import::Always,               RECORD(szSuffix)},
    {{76, "Language", kText, 8, {}},                           Export::Text,    IMAGE(Language),                             Import::Always,               RECORD(szLanguage)},
    {{77, "IM Address", kText, 32, {}},                        Export::Text,    IMAGE(IMAddress),                            Import::Always,               RECORD(szIM1)},
    {{78, "Category", kText, 256, {}},                         Export::Text,    IMAGE(Categories),                           Import::Always,               RECORD(szCategory)},
    {{79, "Creation Time", kDate, 8, {}},                      Export::DateTime, IMAGE(CreationTime),                         Import::Never,                NO_RECORD},
    {{80, "Last Modification Time", kDate, 8, {}},             Export::DateTime, IMAGE(LastModificationTime),                 Import::Never,                NO_RECORD},
    {{81, "Title", kText, 32, {}},                             Export::Text,    IMAGE(Title),                                Import::Always,               RECORD(szPrefix)},
    {{82, "Initials", kText, 16, {}},                          Export::Text,    IMAGE(Initials),                             Import::Always,               RECORD(szInitials)},
    {{83, "Office Location", kText, 64, {}},                   Export::Text,    IMAGE(OfficeLocation),                       Import::Always,               RECORD(szLocation)},
    {{84, "User 1", kText, 64, {}},                            Export::Text,    IMAGE(User1),                                Import::Always,               RECORD(szUser[0])},
    {{85, "User 2", kText, 64, {}},                            Export::Text,    IMAGE(User2),                                Import::Always,               RECORD(szUser[1])},
    {{86, "User 3", kText, 64, {}},                            Export::Text,    IMAGE(User3),                                Import::Always,               RECORD(szUser[2])},
    {{87, "User 4", kText, 64, {}},                            Export::Text,    IMAGE(User4),                                Import::Always,               RECORD(szUser[3])},
};
// clang-format on

#undef IMAGE
#undef RECORD
#undef NO_RECORD

// 88 rows: ids 0 to 87, where row 0 ("None") exports and imports nothing.
constexpr std::size_t kFieldCount = std::size(kRows);
// Fails the build if a row is added or removed without this count being revisited.
static_assert(kFieldCount == 88);

// Checks at compile time that row i carries id i (for example row 34 must be "Gender" with id 34),
// since FindRow looks up an id by indexing kRows directly rather than searching.
constexpr bool RowsAreInIdOrder()
{
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        if (kRows[i].entry.nId != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(RowsAreInIdOrder(), "a field's id is its row");

// Enough for every date text, with room to spare.
constexpr int kTextBufferSize = 64;
// The one buffer all GetFieldText date and empty results are written into: each call clears or
// overwrites it, so a returned pointer stays valid only until the next call.
char s_szFieldText[kTextBufferSize];

// Direct index, O(1); any id of 88 or more yields null, and being unsigned an id cannot be
// negative.
const AddrFieldRow* FindRow(unsigned nId)
{
    return nId < kFieldCount ? &kRows[nId] : nullptr;
}

// Copies the bytes instead of casting the char pointer, so nothing is assumed about the alignment
// of the member at its offset.
DATE MemberDate(const char* pMember)
{
    DATE dDate = 0.0;
    std::memcpy(&dDate, pMember, sizeof dDate);
    return dDate;
}

// Writes a CSV date into a DATE member, reading it month first, so "03/04/2020" is 4 March. Only a
// real date writes; a blank or a "no date" text leaves the member as it was and still reports
// Stored, and any other text reports NotUnderstood without writing.
TFieldStore StoreDate(const char* szText, char* pMember)
{
    const TCsvDateRead read = ReadCsvDate(szText, TDayOrder::MonthFirst);
    // Stored without touching pMember: an empty Birthday cell keeps the record's earlier dBirthday
    // rather than clearing it.
    if (read.nKind == TCsvDateKind::Blank || read.nKind == TCsvDateKind::NoDate)
        return TFieldStore::Stored;
    if (read.nKind != TCsvDateKind::Date)
        return TFieldStore::NotUnderstood;
    // Value-initialised, so hour, minute, second and millisecond stay zero; only the day read from
    // the text is carried into the CxDateTime conversion.
    SYSTEMTIME stDay{};
    stDay.wYear = read.day.wYear;
    stDay.wMonth = read.day.wMonth;
    stDay.wDay = read.day.wDay;
    CxDateTime moment;
    moment.SetSystemTime(&stDay);
    const DATE dDate = moment.GetDate();
    // memcpy for the same reason as in MemberDate: the record member is reached through a char
    // pointer at an offset.
    std::memcpy(pMember, &dDate, sizeof dDate);
    return TFieldStore::Stored;
}

// Writes a gender code into a LONG member: a blank keeps the old value and reports Stored; text
// ParseCsvGender cannot read reports NotUnderstood and writes nothing.
TFieldStore StoreGender(const char* szText, char* pMember)
{
    if (IsBlankCsvValue(szText))
        return TFieldStore::Stored;
    const std::optional<LONG> nGender = ParseCsvGender(szText);
    if (!nGender)
        return TFieldStore::NotUnderstood;
    // Copies the parsed LONG byte for byte into the record's nGender, whose width has to match
    // LONG.
    std::memcpy(pMember, &*nGender, sizeof *nGender);
    return TFieldStore::Stored;
}

}  // namespace

// Counts row 0 too, so callers see 88 fields.
int OlAddrUtil::GetFieldCount()
{
    return static_cast<int>(kFieldCount);
}

// Positions here are one-based: nPos 1 gives row 0 ("None") and nPos 88 gives row 87 ("User 4");
// nPos 0 or anything above 88 gives null. GetFieldText and StoreFieldText instead take the id
// itself.
const CsvFieldEntry* OlAddrUtil::GetFieldDef(unsigned nPos)
{
    const AddrFieldRow* pRow = nPos >= 1 ? FindRow(nPos - 1) : nullptr;
    return pRow ? &pRow->entry : nullptr;
}

const char* OlAddrUtil::GetFieldText(const OlAddrItem* pItem, unsigned nId)
{
    // Cleared first, so a null item yields an empty text rather than what the buffer held from the
    // last call.
    s_szFieldText[0] = 0;
    if (pItem == nullptr)
        return s_szFieldText;
    // An id of 88 or more returns null, as does row 0 through Export::Nothing; only a null item
    // returns the empty buffer.
    const AddrFieldRow* pRow = FindRow(nId);
    if (pRow == nullptr)
        return nullptr;
    // The member is reached by offset, so pItem has to point to a whole OlAddrItem for the row
    // offsets to land on the right fields.
    const char* pMember = reinterpret_cast<const char*>(pItem) + pRow->nImageOffset;
    switch (pRow->nExport) {
    case Export::Nothing:
        return nullptr;
    case Export::Text:
        // No copy: the pointer aims into the caller's image and lives as long as that image does.
        return pMember;
    case Export::Date:
        // kTextBufferSize bounds the write; date and date-time texts take the buffer's place,
        // replacing any earlier result.
        FormatOleDate(MemberDate(pMember), s_szFieldText, kTextBufferSize);
        return s_szFieldText;
    case Export::DateTime:
        FormatOleDateTime(MemberDate(pMember), s_szFieldText, kTextBufferSize);
        return s_szFieldText;
    // The code is copied out by memcpy like the DATE members, then turned into the word
    // CsvGenderWord returns for it.
    case Export::Gender: {
        LONG nGender = 0;
        std::memcpy(&nGender, pMember, sizeof nGender);
        return CsvGenderWord(nGender);
    }
    }
    // Every enumerator returns inside the switch, so this is reached only when nExport holds a
    // value that is not one of them.
    return nullptr;
}

// Stores one CSV text into a contact record by its row. Ids index kRows directly, not one-based:
// id 0 is refused, and for example id 69 ("Folder Name") gives NotImported because the row is
// Import::Never.
TFieldStore OlAddrUtil::StoreFieldText(unsigned nId, const char* szText, CommAddrRec* pRec)
{
    const AddrFieldRow* pRow = nId >= 1 ? FindRow(nId) : nullptr;
    // The refusal comes before any text is looked at, so a refused field never touches the record.
    if (pRow == nullptr || pRec == nullptr || pRow->nImport == Import::Never)
        return TFieldStore::NotImported;
    char* pMember = reinterpret_cast<char*>(pRec) + pRow->nRecOffset;
    // A null text writes nothing yet reports Stored, which tells an importable field apart from
    // the NotImported cases above.
    if (szText == nullptr)
        return TFieldStore::Stored;
    switch (pRow->nImport) {
    case Import::Never:
        break;
    case Import::Always:
        // Every text row lands here, including the Email Type rows typed as integers; the text is
        // cut to fit the record member's size that RECORD supplied.
        return StoreCutText(szText, pMember, pRow->nRecSize);
    case Import::Date:
        return StoreDate(szText, pMember);
    case Import::Gender:
        return StoreGender(szText, pMember);
    }
    // Reached only through Import::Never, which the check above already refuses, or through a
    // value that is no enumerator.
    return TFieldStore::NotImported;
}
