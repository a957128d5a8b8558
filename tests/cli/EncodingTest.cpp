// The encoding of an import file on the command line: named with --encoding or detected, told
// in the JSON counts, and a detection that had to assume Windows-1252 noted as such.
#include "cli/CliTest.h"

#include <algorithm>
#include <string_view>

namespace {

// The exact note an unsure detection must print on standard error, and must not print otherwise.
const std::string kUncertainNote = "note: Encoding uncertain: Windows-1252 assumed; check the preview.";

class EncodingTest : public CliTest {};

}  // namespace

TEST_F(EncodingTest, TheFileIsReadInTheEncodingNamedOrFoundAndTheCountsSayWhich)
{
    // One encoded file, the options added to the import, and the encoding the JSON counts must
    // report.
    const struct {
        const char* szName;
        std::string bytes;  // made with iconv from the names below
        std::vector<std::string> options;
        const char* szEncoding;
        // Whether the counts must mark the encoding as uncertain and the note must appear.
        bool bUncertain;
        // The first names expected in the folder, already in sorted order.
        std::vector<std::string> firstNames;
    } cases[] = {
        {"Shift_JIS, detected",
         "First Name,Last Name\r\n\x91\xBE\x98Y,\x8ER\x93" "c\r\n\x89\xD4\x8Eq,\x97\xE9\x96\xD8\r\n",
         {},
         "Shift_JIS",
         false,
         {"太郎", "花子"}},
        {"KOI8-R, named", "First Name,Last Name\r\n\xE4\xCD\xC9\xD4\xD2\xC9\xCA,\xE9\xD7\xC1\xCE\xCF\xD7\r\n",
         {"--encoding", "KOI8-R"}, "KOI8-R", false, {"Дмитрий"}},
        {"Western, detection unsure", "First Name,Last Name\r\ns\xFC\xDF,\xE8\r\n", {}, "Windows-1252", true, {"süß"}},
    };
    // All cases share the one test and the one profile. Clearing contacts first leaves only the
    // rows of the current case in the folder.
    for (const auto& c : cases) {
        Tool({"clear", "contacts"});
        // The same path serves every case; WriteFile truncates it, so no bytes from an earlier
        // case remain.
        const std::string file = Path("encoded.csv");
        WriteFile(file, c.bytes);
        std::vector<std::string> args = {"import", "contacts", file, "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const cli_test::ProgramRun run = Brindle(args);
        ASSERT_EQ(run.nExit, 0) << c.szName << ": " << run.err;
        const QJsonObject counts = JsonOf(run);
        EXPECT_EQ(counts.value("encoding").toString().toStdString(), c.szEncoding) << c.szName;
        // The default of toBool is the opposite of the expected value, so a missing
        // "encoding_uncertain" key fails instead of passing.
        EXPECT_EQ(counts.value("encoding_uncertain").toBool(!c.bUncertain), c.bUncertain) << c.szName;
        EXPECT_EQ(run.err.find(kUncertainNote) != std::string::npos, c.bUncertain) << c.szName << ": " << run.err;
        std::vector<std::string> firstNames;
        for (const QJsonValue& item : Items("contacts"))
            firstNames.push_back(item.toObject().value("FirstName").toString().toStdString());
        // Sorted because the folder's order is not what is compared.
        std::sort(firstNames.begin(), firstNames.end());
        EXPECT_EQ(firstNames, c.firstNames) << c.szName;
    }
}

TEST_F(EncodingTest, BytesTheNamedEncodingCannotReadAreCountedInANote)
{
    // The last data byte is one that Shift_JIS cannot read, so exactly one byte is expected in the
    // note.
    WriteFile(Path("cut.csv"), "First Name,Last Name\r\nHana,Mori\x82\r\n");
    const cli_test::ProgramRun run =
        Brindle({"import", "contacts", Path("cut.csv"), "--encoding", "shift_jis", "--dry-run"});
    ASSERT_EQ(run.nExit, 0) << run.err;
    // The expected note shows the unreadable byte as the replacement character U+FFFD, written in
    // UTF-8.
    EXPECT_NE(run.err.find("note: 1 byte could not be read as Shift_JIS; it shows as \xEF\xBF\xBD."), std::string::npos)
        << run.err;
}

TEST_F(EncodingTest, EveryEncodingIsTakenByItsNameInAnyCase)
{
    // A plain ASCII file with a title row, so any encoding except UTF-16 reads it without trouble.
    WriteFile(Path("plain.csv"), "First Name,Last Name\r\nAda,Quill\r\n");
    // Read as UTF-16, the file has no title row, which is another problem than the name.
    for (const char* szName : {"detect", "UTF-8", "windows-1252", "utf-16", "Shift_JIS", "sjis", "euc-jp", "GB18030",
                               "big5", "euc-kr", "uhc", "windows-1250", "cp1251", "windows-1253", "koi8-r",
                               "iso-8859-1", "latin2", "iso-8859-5", "iso-8859-7", "ISO-8859-15"}) {
        const cli_test::ProgramRun run =
            Brindle({"import", "contacts", Path("plain.csv"), "--encoding", szName, "--dry-run"});
        // The list mixes cases and other names for the same encodings, such as sjis, cp1251 and
        // latin2. Each one must get past option checking, which would otherwise print "--encoding
        // takes …".
        EXPECT_EQ(run.err.find("--encoding takes"), std::string::npos) << szName << ": " << run.err;
        if (std::string_view(szName) != "utf-16") {
            EXPECT_EQ(run.nExit, 0) << szName << ": " << run.err;
        }
    }
}
