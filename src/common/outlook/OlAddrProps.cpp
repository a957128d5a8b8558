/*
 * Describes, one row per Outlook contact property, how the address adapter moves a value between
 * Outlook, the contact image OlAddrItem and the record CommAddrRec. Each row gives the property's
 * name, its kind, its flags for reading, writing and carrying, the image member's offset, a buffer
 * width for text and the record member. OlAddrUtil.cpp reads Outlook through this table after the
 * EntryID and before the user properties, writes with it, and copies image to record and back with
 * it. The user properties are copied there by hand.
 */
#include "common/outlook/OlAddrProps.h"

#include "common/outlook/OlAddrItem.h"
#include "records/CommAddrRec.h"

namespace {

// A text property read with a buffer of its image width and carried to the record member.
#define TEXT_ROW(Property, RecMember) \
    {OLESTR(#Property), OlPropKind::Text, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlAddrItem, Property), \
     sizeof(OlAddrItem::Property), OL_MEMBER(CommAddrRec, RecMember)}
// Dates pass a width of 0, since a DATE has a fixed size. Like text rows, they are read, written
// and carried both ways between image and record.
#define DATE_ROW(Property, RecMember) \
    {OLESTR(#Property), OlPropKind::Date, OL_READ_WRITE | OL_CARRY, OL_MEMBER(OlAddrItem, Property), 0, \
     OL_MEMBER(CommAddrRec, RecMember)}

// The Outlook property's name is the macro argument turned into a string, so it must stay the same
// token as the OlAddrItem member. The record member is named apart and often differs, as with
// FullName into szDisplayName, Title into szPrefix and JobTitle into szTitle. The three e-mail
// types and display names land in slots 0 to 2 of record arrays, and User1 to User4 in slots 0 to
// 3. CreationTime and LastModificationTime are only read from Outlook and go only into the record,
// so an import cannot set them.
const OlPropDef kAddrItemProperties[] = {
    TEXT_ROW(Account, szAccount),
    DATE_ROW(Anniversary, dAnniversary),
    TEXT_ROW(AssistantName, szAssistantName),
    TEXT_ROW(AssistantTelephoneNumber, szAssistantPhone),
    DATE_ROW(Birthday, dBirthday),
    TEXT_ROW(Business2TelephoneNumber, szWorkPhone2),
    TEXT_ROW(BusinessAddressCity, szWorkCity),
    TEXT_ROW(BusinessAddressCountry, szWorkCountry),
    TEXT_ROW(BusinessAddressPostalCode, szWorkPostal),
    TEXT_ROW(BusinessAddressPostOfficeBox, szWorkPoBox),
    TEXT_ROW(BusinessAddressState, szWorkState),
    TEXT_ROW(BusinessAddressStreet, szWorkStreet),
    TEXT_ROW(BusinessFaxNumber, szWorkFax),
    TEXT_ROW(BusinessHomePage, szWorkHomePage),
    TEXT_ROW(BusinessTelephoneNumber, szWorkPhone),
    TEXT_ROW(CallbackTelephoneNumber, szCallbackPhone),
    TEXT_ROW(CarTelephoneNumber, szCarPhone),
    TEXT_ROW(CompanyMainTelephoneNumber, szCompanyPhone),
    TEXT_ROW(CompanyName, szCompany),
    TEXT_ROW(ComputerNetworkName, szComputerName),
    TEXT_ROW(CustomerID, szCustomerId),
    TEXT_ROW(Department, szDepartment),
    TEXT_ROW(Email1Address, szEmail),
    TEXT_ROW(Email1AddressType, szEmailType[0]),
    TEXT_ROW(Email1DisplayName, szEmailName[0]),
    TEXT_ROW(Email2Address, szEmail2),
    TEXT_ROW(Email2AddressType, szEmailType[1]),
    TEXT_ROW(Email2DisplayName, szEmailName[1]),
    TEXT_ROW(Email3Address, szEmail3),
    TEXT_ROW(Email3AddressType, szEmailType[2]),
    TEXT_ROW(Email3DisplayName, szEmailName[2]),
    TEXT_ROW(FirstName, szFirstName),
    TEXT_ROW(FTPSite, szFtpSite),
    TEXT_ROW(FullName, szDisplayName),
    // To the image only when known (OlAddrUtil.cpp): a record without one leaves Outlook's be.
    {OLESTR("Gender"), OlPropKind::Long, OL_READ_WRITE | OL_TO_RECORD, OL_MEMBER(OlAddrItem, Gender), 0,
     OL_MEMBER(CommAddrRec, nGender)},
    TEXT_ROW(Hobby, szHobby),
    TEXT_ROW(Home2TelephoneNumber, szHomePhone2),
    TEXT_ROW(HomeAddressCity, szHomeCity),
    TEXT_ROW(HomeAddressCountry, szHomeCountry),
    TEXT_ROW(HomeAddressPostalCode, szHomePostal),
    TEXT_ROW(HomeAddressPostOfficeBox, szHomePoBox),
    TEXT_ROW(HomeAddressState, szHomeState),
    TEXT_ROW(HomeAddressStreet, szHomeStreet),
    TEXT_ROW(HomeFaxNumber, szHomeFax),
    TEXT_ROW(HomeTelephoneNumber, szHomePhone),
    TEXT_ROW(IMAddress, szIM1),
    TEXT_ROW(Initials, szInitials),
    TEXT_ROW(ISDNNumber, szIsdn),
    TEXT_ROW(JobTitle, szTitle),
    TEXT_ROW(Language, szLanguage),
    TEXT_ROW(LastName, szLastName),
    TEXT_ROW(MailingAddressCity, szMailCity),
    TEXT_ROW(MailingAddressCountry, szMailCountry),
    TEXT_ROW(MailingAddressPostalCode, szMailPostal),
    TEXT_ROW(MailingAddressPostOfficeBox, szMailPoBox),
    TEXT_ROW(MailingAddressState, szMailState),
    TEXT_ROW(MailingAddressStreet, szMailStreet),
    TEXT_ROW(ManagerName, szManagerName),
    TEXT_ROW(MiddleName, szMiddleName),
    TEXT_ROW(MobileTelephoneNumber, szMobilePhone),
    TEXT_ROW(NickName, szNickName),
    TEXT_ROW(OfficeLocation, szLocation),
    TEXT_ROW(OtherAddressCity, szOtherCity),
    TEXT_ROW(OtherAddressCountry, szOtherCountry),
    TEXT_ROW(OtherAddressPostalCode, szOtherPostal),
    TEXT_ROW(OtherAddressPostOfficeBox, szOtherPoBox),
    TEXT_ROW(OtherAddressState, szOtherState),
    TEXT_ROW(OtherAddressStreet, szOtherStreet),
    TEXT_ROW(OtherTelephoneNumber, szOtherPhone),
    TEXT_ROW(PagerNumber, szPager),
    TEXT_ROW(PersonalHomePage, szPersonalHomePage),
    TEXT_ROW(PrimaryTelephoneNumber, szPrimaryPhone),
    TEXT_ROW(Profession, szProfession),
    TEXT_ROW(RadioTelephoneNumber, szRadioPhone),
    TEXT_ROW(Spouse, szSpouseName),
    TEXT_ROW(Suffix, szSuffix),
    TEXT_ROW(Title, szPrefix),
    TEXT_ROW(User1, szUser[0]),
    TEXT_ROW(User2, szUser[1]),
    TEXT_ROW(User3, szUser[2]),
    TEXT_ROW(User4, szUser[3]),
    TEXT_ROW(WebPage, szWebPage),
    TEXT_ROW(Body, szNote),
    {OLESTR("CreationTime"), OlPropKind::Date, OL_READ | OL_TO_RECORD, OL_MEMBER(OlAddrItem, CreationTime), 0,
     OL_MEMBER(CommAddrRec, dCreationTime)},
    {OLESTR("LastModificationTime"), OlPropKind::Date, OL_READ | OL_TO_RECORD,
     OL_MEMBER(OlAddrItem, LastModificationTime), 0, OL_MEMBER(CommAddrRec, dLastModificationTime)},
    TEXT_ROW(Categories, szCategory),
};

#undef TEXT_ROW
#undef DATE_ROW

}  // namespace

// Hands out a view of the namespace-scope table, which lives for the whole run, so the view never
// dangles.
OlPropTable AddrItemProperties()
{
    return kAddrItemProperties;
}
