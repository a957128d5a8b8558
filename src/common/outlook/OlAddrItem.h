// The contacts adapter's image of one Outlook contact: every property it reads, at fixed
// widths, so a record can carry a flat copy of it. Members are named after the properties.
#pragma once

#include "platform/WinCompat.h"

#include <cstddef>
#include <type_traits>

// Ten user-defined properties, each name and each value held in 64 bytes; these sizes fix the
// widths of UserPropValue and UserPropName below.
constexpr std::size_t OL_ADDR_USER_PROPS = 10;
constexpr std::size_t OL_ADDR_USER_PROP_WIDTH = 64;

// Holds only fixed-size arrays, a LONG and DATEs, with no pointers, so sizeof is constant and the
// whole image can be copied as one block; OlAddrFields reaches members by offsetof, so renaming a
// member here means changing its row there too.
struct OlAddrItem {
    // EntryID and StoreID have no row in the contact field table, so GetFieldText never exports
    // them.
    char EntryID[1024];
    char StoreID[1024];
    char Account[32];
    // Read as a raw DATE by MemberDate and formatted by FormatOleDate for export; an import writes
    // it only when the CSV text is a real date.
    DATE Anniversary;
    char AssistantName[64];
    char AssistantTelephoneNumber[24];
    DATE Birthday;
    char Business2TelephoneNumber[24];
    char BusinessAddressCity[24];
    char BusinessAddressCountry[24];
    char BusinessAddressPostalCode[12];
    char BusinessAddressPostOfficeBox[12];
    char BusinessAddressState[24];
    char BusinessAddressStreet[128];
    char BusinessFaxNumber[24];
    char BusinessHomePage[256];
    char BusinessTelephoneNumber[24];
    char CallbackTelephoneNumber[24];
    char CarTelephoneNumber[24];
    char CompanyMainTelephoneNumber[24];
    char CompanyName[64];
    char ComputerNetworkName[32];
    char CustomerID[24];
    char Department[32];
    char Email1Address[64];
    char Email1AddressType[16];
    char Email1DisplayName[64];
    char Email2Address[64];
    char Email2AddressType[16];
    char Email2DisplayName[64];
    char Email3Address[64];
    char Email3AddressType[16];
    char Email3DisplayName[64];
    char FirstName[64];
    char FTPSite[256];
    char FullName[64];
    // Held as a LONG code, not a word; export turns it into Outlook's word and import turns a code
    // or word back into a code.
    LONG Gender;
    char Hobby[128];
    char Home2TelephoneNumber[24];
    char HomeAddressCity[24];
    char HomeAddressCountry[24];
    char HomeAddressPostalCode[12];
    char HomeAddressPostOfficeBox[12];
    char HomeAddressState[24];
    char HomeAddressStreet[128];
    char HomeFaxNumber[24];
    char HomeTelephoneNumber[24];
    char IMAddress[32];
    char Initials[16];
    char ISDNNumber[24];
    char JobTitle[32];
    char Language[8];
    char LastName[64];
    char MailingAddressCity[24];
    char MailingAddressCountry[24];
    char MailingAddressPostalCode[12];
    char MailingAddressPostOfficeBox[12];
    char MailingAddressState[24];
    char MailingAddressStreet[128];
    char ManagerName[64];
    char MiddleName[64];
    char MobileTelephoneNumber[24];
    char NickName[64];
    char OfficeLocation[64];
    char OtherAddressCity[24];
    char OtherAddressCountry[24];
    char OtherAddressPostalCode[12];
    char OtherAddressPostOfficeBox[12];
    char OtherAddressState[24];
    char OtherAddressStreet[128];
    char OtherTelephoneNumber[24];
    char PagerNumber[24];
    char PersonalHomePage[256];
    char PrimaryTelephoneNumber[24];
    char Profession[32];
    char RadioTelephoneNumber[24];
    char Spouse[64];
    char Suffix[32];
    char Title[32];  // the courtesy title before the name, not the job title
    char User1[64];
    char User2[64];
    char User3[64];
    char User4[64];
    char WebPage[256];
    char Body[2048];
    // Row i of UserPropValue pairs with row i of UserPropName; the contact field table has no row
    // for either.
    char UserPropValue[OL_ADDR_USER_PROPS][OL_ADDR_USER_PROP_WIDTH];
    char UserPropName[OL_ADDR_USER_PROPS][OL_ADDR_USER_PROP_WIDTH];
    // Outlook fills these itself: the field table exports them (the two times as date and time)
    // but marks them Import::Never.
    char FolderName[32];
    char Categories[256];
    DATE CreationTime;
    DATE LastModificationTime;
};

// offsetof is well-defined only on a standard-layout type, and copying the image byte for byte
// into a record needs it trivially copyable; adding a std::string or a virtual function would fail
// here.
static_assert(std::is_standard_layout_v<OlAddrItem> && std::is_trivially_copyable_v<OlAddrItem>,
              "records carry the image as a flat block");
