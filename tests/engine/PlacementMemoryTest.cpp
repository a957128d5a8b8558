// A placement made by hand for a file whose titles name no field is offered again for a file
// with the same titles, of the same kind, and for no other.
#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvSource.h"
#include "main/engine/PlacementMemory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TCsvSource Loaded(int nFlag, const std::string& csv)
{
    testing_support::TempDir folder;
    const std::string path = folder.file("export.csv");
    std::ofstream(path, std::ios::binary) << csv;
    TCsvSource source;
    EXPECT_TRUE(LoadCsvSource(path.c_str(), *FindConvKind(nFlag), {'"', DELIMITER_DETECT, ENCODING_DETECT}, source));
    return source;
}

const std::vector<std::string> kTitles = {"cust_fname", "cust_lname", "cust_mail", "cust_shoe"};
// First Name, Last Name, Email 1, and nothing for the shoe size.
const std::vector<int> kPlaced = {32, 47, 23, kNoTitleField};

TEST(PlacementMemory, AFileWithTheSameTitlesGetsThePlacementBack)
{
    const TConvKind& contacts = *FindConvKind(FLAG_ADDR);
    const std::string csv = "cust_fname,cust_lname,cust_mail,cust_shoe\r\nAnn,Baker,ann@example.org,38\r\n";
    const TCsvSource before = Loaded(FLAG_ADDR, csv);
    EXPECT_FALSE(before.titles.bTitleRow);
    EXPECT_EQ(before.firstRecord, kTitles);

    ASSERT_TRUE(RememberPlacement(contacts, kTitles, kPlaced));
    const TCsvSource after = Loaded(FLAG_ADDR, csv);
    EXPECT_TRUE(after.titles.bTitleRow);
    EXPECT_TRUE(after.bRecalledPlacement);
    EXPECT_EQ(after.titles.columnFields, kPlaced);
    EXPECT_EQ(after.titles.nMatched, 3);
    EXPECT_TRUE(after.bHasRows);

    // Another title row, another kind, a row of titles alone.
    EXPECT_FALSE(Loaded(FLAG_ADDR, "cust_fname,cust_lname,cust_email,cust_shoe\r\nAnn,Baker,a@x.org,38\r\n")
                     .titles.bTitleRow);
    EXPECT_FALSE(Loaded(FLAG_TASK, csv).bRecalledPlacement);
    EXPECT_FALSE(Loaded(FLAG_ADDR, "cust_fname,cust_lname,cust_mail,cust_shoe\r\n").bHasRows);
}

TEST(PlacementMemory, APlacementChangedByHandReplacesTheOldOne)
{
    const TConvKind& contacts = *FindConvKind(FLAG_ADDR);
    ASSERT_TRUE(RememberPlacement(contacts, kTitles, kPlaced));
    const std::vector<int> changed = {47, 32, kNoTitleField, kNoTitleField};
    ASSERT_TRUE(RememberPlacement(contacts, kTitles, changed));
    EXPECT_EQ(RecalledPlacement(contacts, kTitles), changed);
    EXPECT_FALSE(RecalledPlacement(contacts, {"cust_fname", "cust_lname"}));
    EXPECT_FALSE(RememberPlacement(contacts, kTitles, {32}));
}

}  // namespace
