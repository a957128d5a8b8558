// The command line's import without --fields places a file's columns as the wizard's field
// page was last told to for the same titles.
#include "cli/CliTest.h"

#include "main/engine/Apputil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/PlacementMemory.h"

TEST_F(CliTest, AnImportWithoutFieldsTakesThePlacementKeptForItsTitles)
{
    const std::string file = Path("db-export.csv");
    WriteFile(file, "cust_fname,cust_lname,cust_mail\r\nIrma,Quist,irma@example.org\r\n");
    const cli_test::ProgramRun refused = Brindle({"import", "contacts", file});
    EXPECT_EQ(refused.nExit, 2) << "no title row names fields of contacts";

    // First Name, Last Name, Email 1, as page 2 keeps them.
    ASSERT_TRUE(RememberPlacement(*FindConvKind(FLAG_ADDR), {"cust_fname", "cust_lname", "cust_mail"}, {32, 47, 23}));
    const cli_test::ProgramRun imported = Brindle({"import", "contacts", file});
    ASSERT_EQ(imported.nExit, 0) << imported.err;
    EXPECT_NE(imported.err.find("placed as you placed them"), std::string::npos) << imported.err;
    const QJsonArray items = Items("contacts");
    const auto irma = std::find_if(items.begin(), items.end(), [](const QJsonValue& item) {
        return item.toObject().value("LastName").toString() == "Quist";
    });
    ASSERT_NE(irma, items.end());
    EXPECT_EQ(irma->toObject().value("Email1Address").toString(), "irma@example.org");
    EXPECT_EQ(irma->toObject().value("FirstName").toString(), "Irma");
}
