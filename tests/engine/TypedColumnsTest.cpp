// Typed and multi-valued columns of web address books, imported through the engine: each
// value lands in the field its type names, a second of a type in the next free one, and
// what finds no field, or has a type no table knows, is counted.
#include "common/misc/CxFile.h"
#include "common/misc/CxList.h"
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvImport.h"
#include "main/engine/CsvSource.h"
#include "main/engine/TypedColumns.h"
#include "records/CommAddrRec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Keeps the loaded source, the report and copies of the records, so that all of them outlive the
// lists the import filled.
struct Imported {
    TCsvSource source;
    TCsvImportReport report;
    std::vector<CommAddrRec> contacts;
};

// Reads the file as the wizard and the command line do when its titles are matched.
Imported Import(const std::string& csv)
{
    testing_support::TempDir folder;
    const std::string path = folder.file("contacts.csv");
    std::ofstream(path, std::ios::binary) << csv;
    const TConvKind& kind = *FindConvKind(FLAG_ADDR);
    Imported imported;
    EXPECT_TRUE(LoadCsvSource(path.c_str(), kind, {'"', DELIMITER_DETECT, ENCODING_DETECT}, imported.source));
    // Column ids count from 0 while GetFieldDef counts from 1, so each id is shifted by one; a
    // column with no field is given the definition at position 1.
    CxList fields;
    for (const int nId : imported.source.titles.columnFields)
        fields.Add(CopyFieldEntry(kind.GetFieldDef(static_cast<unsigned>(nId == kNoTitleField ? 0 : nId) + 1)));
    CSV splitter;
    CxList records;
    imported.report = ImportCsvRecords(kind, imported.source, fields, true, splitter, records);
    for (void* pRec = records.GetFirst(); pRec != nullptr; pRec = records.GetNext())
        imported.contacts.push_back(*static_cast<const CommAddrRec*>(pRec));
    records.RemoveAll(true);
    fields.RemoveAll(true);
    return imported;
}

// Numbered groups, each with a Type column and a Value or part columns, then a group membership
// column and an event; both tests below share this title row.
const std::string kTitles =
    "Name,Given Name,Family Name,Group Membership,E-mail 1 - Type,E-mail 1 - Value,E-mail 2 - Type,E-mail 2 - Value,"
    "Phone 1 - Type,Phone 1 - Value,Phone 2 - Type,Phone 2 - Value,Phone 3 - Type,Phone 3 - Value,"
    "Address 1 - Type,Address 1 - Formatted,Address 1 - Street,Address 1 - City,Address 1 - PO Box,"
    "Address 1 - Region,Address 1 - Postal Code,Address 1 - Country,Address 1 - Extended Address,"
    "Address 2 - Type,Address 2 - Street,Address 2 - City,Website 1 - Type,Website 1 - Value,Event 1 - Type,"
    "Event 1 - Value\r\n";

TEST(TypedColumns, EachValueLandsInTheFieldItsTypeNames)
{
    // "* Home" holds two addresses split by " ::: ", so the second goes to the next free email
    // field and the Work address takes the third. In the same way, three work numbers fill
    // WorkPhone, WorkPhone2 and then Other.
    const Imported imported = Import(
        kTitles
        + "Ann Baker,Ann,Baker,* myContacts ::: Clients ::: * Starred,* Home,ann@example.org ::: ann@home.example,"
          "Work,ann@acme.example,Mobile,555-0100,Work,555-0101 ::: 555-0102 ::: 555-0103,Work Fax,555-0109,"
          "Work,,1 Main St,Springfield,PO 7,IL,62701,USA,Suite 4,Home,9 Elm Rd,Shelbyville,Blog,"
          "https://ann.example,Anniversary,2010-06-12\r\n");
    ASSERT_EQ(imported.contacts.size(), 1u);
    const CommAddrRec& ann = imported.contacts.front();
    EXPECT_STREQ(ann.szFirstName, "Ann");
    EXPECT_STREQ(ann.szEmail, "ann@example.org");
    EXPECT_STREQ(ann.szEmail2, "ann@home.example");
    EXPECT_STREQ(ann.szEmail3, "ann@acme.example");
    EXPECT_STREQ(ann.szMobilePhone, "555-0100");
    EXPECT_STREQ(ann.szWorkPhone, "555-0101");
    EXPECT_STREQ(ann.szWorkPhone2, "555-0102");
    EXPECT_STREQ(ann.szOtherPhone, "555-0103") << "a third work number goes to Other";
    EXPECT_STREQ(ann.szWorkFax, "555-0109");
    // The extended address is joined to the street on a new line, not dropped or given a field of
    // its own.
    EXPECT_STREQ(ann.szWorkStreet, "1 Main St\r\nSuite 4");
    EXPECT_STREQ(ann.szWorkCity, "Springfield");
    EXPECT_STREQ(ann.szWorkPoBox, "PO 7");
    EXPECT_STREQ(ann.szWorkState, "IL");
    EXPECT_STREQ(ann.szWorkPostal, "62701");
    EXPECT_STREQ(ann.szWorkCountry, "USA");
    EXPECT_STREQ(ann.szHomeStreet, "9 Elm Rd");
    EXPECT_STREQ(ann.szHomeCity, "Shelbyville");
    EXPECT_STREQ(ann.szPersonalHomePage, "https://ann.example");
    // The leading "* " marks are stripped, the myContacts group is dropped, and the rest are
    // joined with ", ".
    EXPECT_STREQ(ann.szCategory, "Clients, Starred");
    EXPECT_NE(ann.dAnniversary, 0.0);
    EXPECT_EQ(imported.report.nLeftOver, 0);
    EXPECT_EQ(imported.report.nUnknownTypes, 0);
}

TEST(TypedColumns, WhatFindsNoFieldOrHasAnUnknownTypeIsCounted)
{
    const Imported imported = Import(
        kTitles
        + "Bob Cole,Bob,Cole,,,a@x.org ::: b@x.org ::: c@x.org ::: d@x.org,,,Google Voice,555-0200,Other,555-0201,"
          "Satellite,555-0202,Holiday Home,1 Beach Rd,,,,,,,,,Summer House,2 Lake Rd,,,,Graduation,2001-05-05\r\n");
    ASSERT_EQ(imported.contacts.size(), 1u);
    const CommAddrRec& bob = imported.contacts.front();
    EXPECT_STREQ(bob.szEmail3, "c@x.org");
    EXPECT_STREQ(bob.szOtherPhone, "555-0200") << "an unknown type goes to Other";
    EXPECT_STREQ(bob.szOtherStreet, "1 Beach Rd") << "an unknown address type goes to Other";
    // d@x.org; the Other phone and the second Other address taken; the graduation.
    EXPECT_EQ(imported.report.nLeftOver, 5);
    EXPECT_EQ(imported.report.firstLeftOver.field, "E-mail 1 - Value");
    // Rows count the title row as row 1, so the first record is row 2.
    EXPECT_EQ(imported.report.firstLeftOver.nRow, 2);
    EXPECT_EQ(imported.report.nUnknownTypes, 2);
    // The first column with an unknown type is reported, and Google Voice in Phone 1 is the first
    // of them.
    EXPECT_EQ(imported.report.firstUnknownType.field, "Phone 1 - Type");
}

TEST(TypedColumns, TheTitleRowPlacesTypedColumnsByTypeAndNamesThem)
{
    // "Phone 1 - Label" is accepted as the type column of its group, just as "- Type" is.
    const TTypedColumns typed = FindTypedColumns({"Name", "E-mail 1 - Type", "E-mail 1 - Value", "Phone 1 - Label",
                                                  "Phone 1 - Value", "Phone 2 - Value", "Address 1 - Street",
                                                  "Labels"});
    // Phone 2 and the address have no type column: the title table places them.
    ASSERT_EQ(typed.groups.size(), 2u);
    EXPECT_EQ(typed.groups[0].nKind, TTypedGroupKind::Email);
    EXPECT_EQ(typed.groups[1].nKind, TTypedGroupKind::Phone);
    // Indexes count from 0, so 3 is the fourth title, "Phone 1 - Label", and 7 is "Labels", read
    // as the group column.
    EXPECT_EQ(typed.groups[1].nTypeColumn, 3);
    EXPECT_EQ(typed.nGroupColumn, 7);
}

TEST(TypedColumns, GroupsBecomeCategoriesWithoutTheSystemGroup)
{
    const std::pair<const char*, const char*> cases[] = {
        {"* myContacts ::: Clients", "Clients"},
        {"Friends ::: * My Contacts ::: Family", "Friends, Family"},
        {"* Starred", "Starred"},
        {"* myContacts", ""},
        {"", ""},
    };
    // Only the system group is dropped, whatever its spelling ("myContacts" or "My Contacts").
    // Other starred groups keep their name without the star, and an empty value gives an empty
    // string.
    for (const auto& [szValue, szCategories] : cases)
        EXPECT_EQ(CategoriesOfGroups(szValue), szCategories) << szValue;
}

}  // namespace
