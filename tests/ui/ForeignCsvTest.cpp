// CSV files as other programs write them, through the real pages: other delimiters and
// encodings, titles that place the columns, and the preview of what the run will do.
#include "WizardDriver.h"

#include "common/misc/CsvEncodingTable.h"
#include "common/outlook/FieldEntry.h"
#include "common/outlook/OlAddrUtil.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvSource.h"
#include "main/Addrdata.h"
#include "main/Finish.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <cstring>
#include <filesystem>

namespace {

// One contact as five UTF-8 strings, in the same order as kFields and kProperties, so Expected can
// place member n into column n.
struct Person {
    const char* szFirst;
    const char* szLast;
    const char* szEmail;
    const char* szNotes;
    const char* szCompany;
};

// Commas, quote characters, line breaks, delimiters and text of several scripts.
const Person kWorldPeople[] = {
    {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7", "\xCE\xA0\xCE\xB1\xCF\x80\xCE\xB1\xCE\xB4\xCF\x8C\xCF\x80\xCE\xBF\xCF\x85\xCE\xBB\xCE\xBF\xCF\x85",
     "eleni@example.gr", "say \"hi\"; then \"bye\"", "Acme, Inc."},
    {"\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2",
     "dima@example.ru", "line 1\r\nline 2\ttabbed", "\"Quoted\" Ltd"},
    {"\xE5\xA4\xAA\xE9\x83\x8E", "\xE5\xB1\xB1\xE7\x94\xB0", "taro@example.jp", "\xF0\x9F\x98\x80 emoji, too", "\xE5\xB1\xB1\xE7\x94\xB0;KK"},
};

// Letters Windows-1252 has, the euro sign among them.
const Person kWesternPeople[] = {
    {"J\xC3\xBCrgen", "M\xC3\xBCller", "jm@example.de", "Stra\xC3\x9F" "e 5, 10 \xE2\x82\xAC", "B\xC3\xA4" "ckerei"},
    {"Zo\xC3\xAB", "Dupont", "zd@example.fr", "caf\xC3\xA9 \"cr\xC3\xA8me\"", "Soci\xC3\xA9t\xC3\xA9"},
};

// Position n here, kProperties[n] and the n-th member of Person name the same value. Export
// chooses these fields in this order, and Stored reads the properties in the matching order, so
// reordering one list without the others breaks every comparison.
const QStringList kFields = {"First Name", "Last Name", "Email 1", "Notes", "Company Name"};
const char* const kProperties[] = {"FirstName", "LastName", "Email1Address", "Body", "CompanyName"};

// Fixture helpers build contacts through the address adapter, run exports and imports through the
// wizard pages, and turn UTF-8 text into other byte encodings. The tests compare column vectors
// from Expected against those from Stored.
class ForeignCsv : public WizardDriverTest {
protected:
    // Each text is copied with strcpy into the record's fixed buffers, so it must fit its buffer
    // with its terminator. An ASSERT inside this void helper ends only the helper, not the calling
    // test.
    static void AddContact(const Person& person)
    {
        OlAddrUtil adapter;
        const auto pRec = std::make_unique<CommAddrRec>();
        std::strcpy(pRec->szFirstName, person.szFirst);
        std::strcpy(pRec->szLastName, person.szLast);
        std::strcpy(pRec->szEmail, person.szEmail);
        std::strcpy(pRec->szNote, person.szNotes);
        std::strcpy(pRec->szCompany, person.szCompany);
        ASSERT_TRUE(adapter.SaveRecord(pRec.get()));
    }

    // Taking the table by array reference lets N be deduced, so any fixed Person table can be
    // passed without a separate count.
    template <std::size_t N>
    static void AddContacts(const Person (&people)[N])
    {
        for (const Person& person : people)
            AddContact(person);
    }

    // Transposes rows into columns, one vector per property, in table order. For kWorldPeople's 3
    // people this gives 5 columns of 3 strings, the same shape Stored returns.
    template <std::size_t N>
    static std::vector<std::vector<std::string>> Expected(const Person (&people)[N])
    {
        std::vector<std::vector<std::string>> columns(std::size(kProperties));
        for (const Person& person : people) {
            // Listed in kProperties order, so values[n] lands in the column Stored fills from
            // kProperties[n].
            const char* values[] = {person.szFirst, person.szLast, person.szEmail, person.szNotes, person.szCompany};
            for (std::size_t n = 0; n < columns.size(); ++n)
                columns[n].push_back(values[n]);
        }
        return columns;
    }

    // Reads every contact once and extracts each property in kProperties order. Comparing the
    // result with Expected therefore also compares the order in which items come back.
    static std::vector<std::vector<std::string>> Stored()
    {
        const QJsonArray items = Items("contacts");
        std::vector<std::vector<std::string>> columns;
        for (const char* szProperty : kProperties)
            columns.push_back(Texts(items, szProperty));
        return columns;
    }

    // Always starts again from step 0, so it can be called after any earlier run. The field choice
    // is kFields, which makes the written columns match the order Expected uses.
    void Export(const FileOptions& options)
    {
        Wizard().GoToStep(0);
        ChooseConversion(MODE_O2C, FLAG_ADDR);
        SetFileOptions(options);
        ChooseFields(kFields);
        Convert();
    }

    // Imports into an emptied contacts folder with the columns the titles place.
    void ImportIntoEmptyFolder(const FileOptions& options)
    {
        // Empties the folder first, so the counts and Stored reflect only this import and not
        // earlier contacts.
        Tool({"clear", "contacts"});
        Wizard().GoToStep(0);
        ChooseConversion(MODE_C2O, FLAG_ADDR);
        SetFileOptions(options);
        // Moving on without calling ChooseFields keeps whatever placement the page made from the
        // file's title row.
        Next();
        Convert();
    }

    // QString turns the UTF-8 text into UTF-16 code units, with characters beyond 16 bits already
    // split into two units. Each unit is then written as two bytes in the chosen order. Example:
    // U+0041 becomes 41 00 little-endian and 00 41 big-endian, and the prefixed U+FEFF becomes FF
    // FE or FE FF.
    static std::string Utf16(const std::string& utf8, bool bBigEndian, bool bByteOrderMark)
    {
        std::u16string units = QString::fromStdString(utf8).toStdU16String();
        if (bByteOrderMark)
            units.insert(units.begin(), u'\xFEFF');
        std::string bytes;
        for (const char16_t unit : units) {
            // The cast keeps only the low 8 bits, so hi is the unit's upper byte and lo its lower
            // byte.
            const char hi = static_cast<char>(unit >> 8);
            const char lo = static_cast<char>(unit & 0xFF);
            bytes += bBigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    }

    // Writes one byte per UTF-16 unit. U+20AC becomes 0x80 and every other unit is cut to its low
    // byte, so the result is right only for text whose other characters lie at U+00FF or below.
    // That is why only kWesternPeople's export is passed in here.
    static std::string Windows1252(const std::string& utf8)
    {
        std::string bytes;
        for (const QChar ch : QString::fromStdString(utf8))
            bytes += ch.unicode() == 0x20AC ? '\x80' : static_cast<char>(ch.unicode());
        return bytes;
    }
};

// Seven delimiter, quote and byte-order-mark combinations are each exported and then imported
// twice. The stored columns must match the table every time.
TEST_F(ForeignCsv, EachDelimiterAndQuoteChoiceRoundTripsEveryCharacter)
{
    const struct {
        int nDelimiter;
        char chQuote;
        bool bByteOrderMark;
    } cases[] = {
        {DELIMITER_COMMA, '"', false},   {DELIMITER_SEMICOLON, '"', true}, {DELIMITER_TAB, '"', false},
        {DELIMITER_COMMA, '\0', true},   {DELIMITER_SEMICOLON, '\0', false}, {DELIMITER_TAB, '\0', false},
        {DELIMITER_SEMICOLON, '\'', false},
    };
    // The contacts are checked right after saving, so a later mismatch can only come from the
    // export or import, not from AddContact.
    AddContacts(kWorldPeople);
    const auto expected = Expected(kWorldPeople);
    ASSERT_EQ(Stored(), expected);
    for (const auto& c : cases) {
        // The quote is printed as an int because the '\0' choice would otherwise print nothing
        // readable.
        SCOPED_TRACE(testing::Message() << "delimiter " << c.nDelimiter << ", quote " << int(c.chQuote));
        const std::string file = TempFile("world.csv");
        Export({file, c.chQuote, false, true, c.nDelimiter, ENCODING_DETECT, c.bByteOrderMark});
        // 3 is the number of entries in kWorldPeople.
        ASSERT_EQ(fmFinish->lblResult->text(), "Convesion succeeded. 3 records were converted");
        EXPECT_EQ(ReadFile(file).starts_with("\xEF\xBB\xBF"), c.bByteOrderMark);

        // Each file is read once with the delimiter it was written with and once with detection,
        // so detection must find the same delimiter the export used.
        for (const int nImportDelimiter : {c.nDelimiter, DELIMITER_DETECT}) {
            ImportIntoEmptyFolder({file, c.chQuote, false, false, nImportDelimiter});
            // The folder is emptied before each import, so all 3 rows must be added and none
            // counted as updated or identical.
            EXPECT_EQ(fmFinish->lblCounts->text(), "3 added, 0 updated, 0 identical");
            EXPECT_EQ(Stored(), expected) << "imported with delimiter " << nImportDelimiter;
        }
    }
}

// What the export writes without a quotation mark is read by other programs row for row:
// Python's csv module stands for them.
TEST_F(ForeignCsv, BareExportsReadBackRowForRowInOtherReaders)
{
    AddContacts(kWorldPeople);
    const std::string file = TempFile("bare.csv");
    // '\0' as the quote choice is the export without a quotation mark that the comment above
    // describes.
    Export({file, '\0', false, true});
    const std::string script = TempFile("read.py");
    // newline='' leaves line breaks to the csv module, so a CRLF inside a field stays part of that
    // field. Each row is printed as one JSON array of strings.
    WriteFile(script, "import csv, json, sys\n"
                      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                      "    print(json.dumps(list(csv.reader(f))))\n");
    QProcess python;
    // Runs python3 from the search path with the script and the exported file as arguments.
    python.start("python3", {QString::fromStdString(script), QString::fromStdString(file)});
    // The run gets 30 seconds; if it does not finish, the ASSERT ends the test before any output
    // is read.
    ASSERT_TRUE(python.waitForFinished(30000));
    // On a nonzero exit, the script's error output is shown with the failure.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The JSON text becomes an array of rows, each an array of strings, which the loop below
    // copies into plain vectors.
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();

    std::vector<std::vector<std::string>> read;
    for (const QJsonValue& row : rows) {
        read.emplace_back();
        for (const QJsonValue& value : row.toArray())
            read.back().push_back(value.toString().toStdString());
    }
    // The export writes a title row, so the reader must see the kFields captions first and then
    // one row per person. For kWorldPeople that is 4 rows in all.
    std::vector<std::vector<std::string>> expected = {{"First Name", "Last Name", "Email 1", "Notes", "Company Name"}};
    for (const Person& person : kWorldPeople)
        expected.push_back({person.szFirst, person.szLast, person.szEmail, person.szNotes, person.szCompany});
    // Equality requires every comma, quote, semicolon, tab and CRLF in kWorldPeople to come back
    // inside its own field, with no row split or merged.
    EXPECT_EQ(read, expected);
}

TEST_F(ForeignCsv, EachEncodingImportsEveryCharacterDetectedOrChosen)
{
    // The first export holds western and world contacts together, so it contains characters that
    // Windows-1252 cannot hold.
    AddContacts(kWesternPeople);
    AddContacts(kWorldPeople);
    const std::string utf8File = TempFile("utf8.csv");
    Export({utf8File, '"', false, true, DELIMITER_SEMICOLON});
    const std::string utf8 = ReadFile(utf8File);

    // The second export holds only kWesternPeople, whose characters Windows1252 can map byte for
    // byte.
    Tool({"clear", "contacts"});
    AddContacts(kWesternPeople);
    const std::string westernFile = TempFile("western.csv");
    Export({westernFile, '"', false, true, DELIMITER_SEMICOLON});
    const std::string western = ReadFile(westernFile);

    // Western columns followed by world columns, matching the order the contacts were added, which
    // Stored's item order must also follow.
    auto world = Expected(kWesternPeople);
    const auto others = Expected(kWorldPeople);
    for (std::size_t n = 0; n < world.size(); ++n)
        world[n].insert(world[n].end(), others[n].begin(), others[n].end());
    // Each case pairs the bytes of a file with the encoding that names it and the columns that
    // importing it must store. The Windows-1252 case expects only the western contacts.
    const struct {
        const char* szName;
        std::string bytes;
        int nEncoding;
        std::vector<std::vector<std::string>> expected;
    } cases[] = {
        {"UTF-8", utf8, ENCODING_UTF8, world},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" + utf8, ENCODING_UTF8, world},
        {"UTF-16 LE", Utf16(utf8, false, true), ENCODING_UTF16, world},
        {"UTF-16 BE", Utf16(utf8, true, true), ENCODING_UTF16, world},
        {"UTF-16 LE without byte-order mark", Utf16(utf8, false, false), ENCODING_UTF16, world},
        {"Windows-1252", Windows1252(western), ENCODING_WINDOWS_1252, Expected(kWesternPeople)},
    };
    for (const auto& c : cases) {
        const std::string file = TempFile("encoded.csv");
        WriteFile(file, c.bytes);
        // Each file is read once with detection and once with its named encoding. The two must
        // store the same columns, and this includes UTF-16 with no byte-order mark to go by.
        for (const int nEncoding : {ENCODING_DETECT, c.nEncoding}) {
            ImportIntoEmptyFolder({file, '"', false, false, DELIMITER_DETECT, nEncoding});
            EXPECT_EQ(Stored(), c.expected) << c.szName << " read with encoding " << nEncoding;
        }
    }
}

TEST_F(ForeignCsv, PageOneSaysWhatTheFileIsBeforeItIsLeft)
{
    const std::string semicolons = TempFile("semicolons.csv");
    // The names hold single high bytes that are not valid UTF-8; the expected label reports this
    // file as Windows-1252 with 3 columns.
    WriteFile(semicolons, "Vorname;Nachname;E-Mail-Adresse\r\nJ\xFCrgen;M\xFCller;jm@example.de\r\n");
    const std::string binary = TempFile("picture.csv");
    // The length argument keeps all 20 bytes; building the string from the literal alone would
    // stop at its first zero byte.
    WriteFile(binary, std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20));

    ChooseConversion(MODE_C2O, FLAG_ADDR);
    // Each case gives a file, a delimiter choice and the exact text the detection label must show
    // for them.
    const struct {
        const std::string& file;
        int nDelimiter;
        const char* szDetected;
    } cases[] = {
        {semicolons, DELIMITER_DETECT, "Semicolon-separated, Windows-1252, 3 columns, first row looks like column titles"},
        {semicolons, DELIMITER_COMMA,
         "Semicolon-separated, Windows-1252, 3 columns, first row looks like column titles (read as "
         "Comma-separated now: choose another Delimiter or Detect)"},
        {binary, DELIMITER_DETECT, "This file does not look like a CSV file"},
    };
    for (const auto& c : cases) {
        // The delimiter is set before the path. The second case shows that the label still reports
        // the semicolons it found and adds that the chosen comma is what will be used.
        fmSource->cbDelimiter->setCurrentIndex(c.nDelimiter);
        fmSource->edtCSVFile->setText(QString::fromStdString(c.file));
        EXPECT_EQ(fmSource->lblDetected->text().toStdString(), c.szDetected);
    }

    // With a file that is not CSV, Next must keep the wizard on page 1 and show exactly one error,
    // whose text repeats the detection label.
    fmSource->edtCSVFile->setText(QString::fromStdString(binary));
    Next();
    EXPECT_EQ(Step(), 1);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "This file does not look like a CSV file");
    EXPECT_EQ(messages.Messages()[0].caption, "Brindle Error");
}

// Page 1 lists every encoding in the order of the stored choices, names the one it found,
// and says so beside the list when it had to assume Windows-1252; the record page repeats it.
TEST_F(ForeignCsv, PageOneNamesTheEncodingFoundAndSaysWhenItIsUnsure)
{
    const std::string japanese = TempFile("japanese.csv");
    // "First Name,Last Name", 太郎,山田 and 花子,鈴木 in Shift_JIS, made with iconv.
    WriteFile(japanese, "First Name,Last Name\r\n\x91\xBE\x98Y,\x8ER\x93" "c\r\n\x89\xD4\x8Eq,\x97\xE9\x96\xD8\r\n");
    const std::string unsure = TempFile("unsure.csv");
    // The two names are single high bytes. The expected result is a guess of Windows-1252 with the
    // uncertainty note, while the Shift_JIS file gets no note.
    WriteFile(unsure, "First Name,Last Name\r\ns\xFC\xDF,\xE8\r\n");
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    // The list holds one row per CsvEncodingRows entry plus the Detect entry at ENCODING_DETECT.
    // The loop below then checks that each row's nChoice is its index in the list.
    ASSERT_EQ(fmSource->cbEncoding->count(), static_cast<int>(CsvEncodingRows().size()) + 1);
    EXPECT_EQ(fmSource->cbEncoding->itemText(ENCODING_DETECT), "Detect");
    for (const TCsvEncodingRow& row : CsvEncodingRows())
        EXPECT_EQ(fmSource->cbEncoding->itemText(static_cast<int>(row.nChoice)), row.szName);

    fmSource->cbDelimiter->setCurrentIndex(DELIMITER_DETECT);
    const struct {
        const std::string& file;
        const char* szDetected;
        const char* szNote;
    } cases[] = {
        {japanese, "Comma-separated, Shift_JIS, 2 columns, first row looks like column titles", ""},
        {unsure, "Comma-separated, Windows-1252, 2 columns, first row looks like column titles",
         kCsvEncodingUncertainNote},
    };
    for (const auto& c : cases) {
        fmSource->edtCSVFile->setText(QString::fromStdString(c.file));
        EXPECT_EQ(fmSource->lblDetected->text().toStdString(), c.szDetected);
        EXPECT_EQ(fmSource->lblEncodingNote->text().toStdString(), c.szNote);
    }

    // The unsure file is still entered from the last case, so pages 2 and 3 are reached with that
    // file.
    Next();
    ASSERT_EQ(Step(), 2);
    Next();
    ASSERT_EQ(Step(), 3);
    // The record page repeats the uncertainty note, followed by a period, among its file notes.
    EXPECT_TRUE(fmAddrData->lblFileNotes->text().contains(QString(kCsvEncodingUncertainNote) + "."))
        << fmAddrData->lblFileNotes->text().toStdString();

    // The Shift_JIS file is imported with detection, and the names must come back as the
    // characters the comment above the file lists.
    ImportIntoEmptyFolder({japanese, '"', false, false, DELIMITER_DETECT, ENCODING_DETECT});
    EXPECT_EQ(Texts(Items("contacts"), "FirstName"), (std::vector<std::string>{"太郎", "花子"}));
    EXPECT_EQ(Texts(Items("contacts"), "LastName"), (std::vector<std::string>{"山田", "鈴木"}));
}

// The preview runs the run's own duplicate test, so its counts are the result page's.
TEST_F(ForeignCsv, ThePreviewShowsWhatTheRunThenDoes)
{
    // Ann is stored exactly as row 1 of the file; Bob is stored with a note that row 2 changes.
    AddContact({"Ann", "Baker", "ann@example.com", "same", ""});
    AddContact({"Bob", "Smith", "bob@example.com", "old note", ""});
    const std::string file = TempFile("mixed.csv");
    // Expected actions: Ann is identical, Bob is updated, the first Cy is added, the second Cy
    // repeats the first and is identical, and Dee is added. That gives 2 to add, 1 to update and 2
    // identical.
    WriteFile(file,
              "First Name,Last Name,E-mail Address,Notes\r\n"
              "Ann,Baker,ann@example.com,same\r\n"
              "Bob,Smith,bob@example.com,new note\r\n"
              "Cy,Young,cy@example.com,\r\n"
              "Cy,Young,cy@example.com,\r\n"
              "Dee,Evans,dee@example.com,x\r\n");
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({file, '"', false, false});
    // SetFileOptions stops on page 2, so this Next leads to the record page, step 3.
    Next();
    ASSERT_EQ(Step(), 3);
    // The action is the last column of the record list.
    const int nAction = fmAddrData->lvAddrData->model()->columnCount() - 1;
    EXPECT_EQ(ColumnCaption(fmAddrData->lvAddrData, nAction), "Action");
    EXPECT_EQ(Captions(fmAddrData->lvAddrData, nAction),
              (QStringList{"Skip (identical)", "Update: Bob Smith", "Add", "Skip (identical)", "Add"}));
    EXPECT_EQ(fmAddrData->lblPreview->text(), "2 to add, 1 to update, 2 identical");

    // Leaving Dee out changes the counts of the checked records only.
    SetRowCheck(fmAddrData->lvAddrData, 4, Qt::Unchecked);
    // Pending events are handled first, so the preview has been brought up to date before its
    // label is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(fmAddrData->lblPreview->text(), "1 to add, 1 to update, 2 identical");
    EXPECT_EQ(CellText(fmAddrData->lvAddrData, 4, nAction), "");

    // Leaving the first Cy out makes the second one the one the run adds.
    SetRowCheck(fmAddrData->lvAddrData, 2, Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(Captions(fmAddrData->lvAddrData, nAction),
              (QStringList{"Skip (identical)", "Update: Bob Smith", "", "Add", ""}));
    EXPECT_EQ(fmAddrData->lblPreview->text(), "1 to add, 1 to update, 1 identical");
    // Checking the first Cy again gives the Add back to it and makes the second Cy identical. Dee
    // stays unchecked and empty.
    SetRowCheck(fmAddrData->lvAddrData, 2, Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_EQ(Captions(fmAddrData->lvAddrData, nAction),
              (QStringList{"Skip (identical)", "Update: Bob Smith", "Add", "Skip (identical)", ""}));

    // The result matches the last preview: Cy added, Bob updated, and Ann plus the second Cy
    // identical. Dee is not imported because she is unchecked.
    Convert();
    EXPECT_EQ(fmFinish->lblCounts->text(),
              "1 added, 1 updated, 2 identical\n2 records were already in Outlook and were skipped");
    // Dee is missing and Cy appears once, so the unchecked row and the repeated row were both left
    // out.
    EXPECT_EQ(Texts(Items("contacts"), "FirstName"), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
}

// Odd files each end in a stated rule: only titles, titles repeated or missing, rows longer
// than the titles, UTF-16 cut in the middle of a character.
TEST_F(ForeignCsv, OddFilesGetAClearNoteAndLoseNothingUnseen)
{
    const std::string onlyTitles = TempFile("titles-only.csv");
    WriteFile(onlyTitles, "First Name,Last Name,E-mail Address\r\n");
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({onlyTitles, '"', false, false});
    // A file with titles but no data rows must keep the wizard on page 1 and show one message.
    EXPECT_EQ(Step(), 1);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "The file has no rows to import");

    const std::string odd = TempFile("odd.csv");
    // UTF-16 little-endian with a byte-order mark, plus one trailing byte that cannot form a whole
    // unit. The titles leave column 3 blank and repeat Nachname in column 4. Ann's row has 5
    // fields, and Bob's has only 2.
    WriteFile(odd, Utf16("Vorname,Nachname,,Nachname\r\nAnn,Baker,x,Other,extra\r\nBob,Smith\r\n", false, true) + "Z");
    Wizard().GoToStep(0);
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({odd, '"', false, false});
    ASSERT_EQ(Step(), 2);
    // The two titles that name fields are placed; the blank title and the repeated one are left as
    // None.
    EXPECT_EQ(Captions(fmCSVField->lvSel), (QStringList{"First Name", "Last Name", "None", "None"}));
    EXPECT_EQ(fmCSVField->lblTitleNotes->text(),
              "Column 3 has no title; it is skipped.\nColumn 4 \"Nachname\" names Last Name again; it is skipped.");
    Next();
    // Row 2 of the file is Ann's row, counting the title row as row 1.
    EXPECT_EQ(Captions(fmAddrData->lvAddrData), (QStringList{"Ann", "Bob"}));
    EXPECT_EQ(fmAddrData->lblFileNotes->text(),
              "Column titles in the first row are not imported.\n"
              "The file ends in half a character: its last byte is ignored.\n"
              "1 row has more fields than there are columns; its extra fields are ignored (row 2 of the file).");
    Convert();
    // Ann keeps Baker because the repeated Nachname column, which holds Other, is skipped; Bob's
    // short row still imports.
    EXPECT_EQ(Texts(Items("contacts"), "LastName"), (std::vector<std::string>{"Baker", "Smith"}));
}

// A value longer than its field is cut at a whole character, and both record page and
// result page say so before and after the run.
TEST_F(ForeignCsv, ShortenedValuesAreNamedBeforeAndAfterTheRun)
{
    // 30 ASCII bytes followed by two characters of two bytes each.
    const std::string longName = std::string(30, 'a') + "\xC3\xA9\xC3\xA9";  // 34 bytes
    const std::string file = TempFile("long.csv");
    WriteFile(file, "First Name,Last Name\r\nAnn,Baker\r\n" + longName + ",Smith\r\n");
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({file, '"', false, false});
    Next();
    // Row 3 of the file is the long name, after the title row and Ann's row.
    const QString note = "1 value was shortened to fit its field (for example First Name of row 3).";
    EXPECT_TRUE(fmAddrData->lblFileNotes->text().endsWith(note)) << fmAddrData->lblFileNotes->text().toStdString();
    // With 31 bytes of room, the 30 a's fit, but the first accented character would need bytes 31
    // and 32, so both accented characters are dropped.
    Convert();
    EXPECT_TRUE(fmFinish->lblCounts->text().endsWith(note)) << fmFinish->lblCounts->text().toStdString();
    // The field holds 31 bytes: the cut falls before the character it would split.
    EXPECT_EQ(Texts(Items("contacts"), "FirstName"), (std::vector<std::string>{"Ann", std::string(30, 'a')}));
}

// Builds the path from this source file's own path. Going up twice from tests/ui reaches tests, so
// fixtures are read from tests/data/titles in the source tree, whatever the working directory.
std::string TitleFixture(const char* szName)
{
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "titles" / szName).string();
}

// The name of field nId in the kind's table; "None" stands for a column that stores nothing.
QString FieldName(int nFlag, int nId)
{
    // The kind found for nFlag is dereferenced without a check, so nFlag must be a flag that
    // FindConvKind knows.
    const TConvKind& kind = *FindConvKind(nFlag);
    // Field positions run from 1 to GetFieldCount inclusive.
    for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
        const CsvFieldEntry* pRow = kind.GetFieldDef(static_cast<unsigned>(nPos));
        // Null rows are passed over. The first row whose nId matches gives the name, which is the
        // caption the field page shows.
        if (pRow != nullptr && pRow->nId == nId)
            return QString::fromUtf8(pRow->szName);
    }
    return "None";
}

using Values = std::vector<std::pair<const char*, std::vector<std::string>>>;

// Files in the shapes other programs write, imported with no hand placement: the titles
// place every column, and each value reaches the item property of its field.
TEST_F(ForeignCsv, ExportsOfOtherProgramsImportWithoutHandPlacement)
{
    // Each case is a fixture file, the conversion flag and tool kind it imports into, and the
    // expected property values of its two items in the order they are stored.
    const struct {
        const char* szFile;
        int nFlag;
        const char* szToolKind;
        Values values;
    } cases[] = {
        {"mailclient-contacts-de.csv", FLAG_ADDR, "contacts",
         {{"FirstName", {"Jonas", "Lieselotte"}},
          {"MiddleName", {"", "Maria"}},
          {"LastName", {"Br\xC3\xBC" "ckner", "Sch\xC3\xA4" "fer"}},
          {"CompanyName", {"Feldmark G\xC3\xA4rten GmbH", ""}},
          {"Department", {"Einkauf", ""}},
          {"JobTitle", {"Einkaufsleiter", ""}},
          {"BusinessAddressStreet", {"Lindenallee 12", ""}},
          {"BusinessAddressCity", {"G\xC3\xB6rlitz", ""}},
          {"BusinessAddressState", {"Sachsen", ""}},
          {"BusinessAddressPostalCode", {"02826", ""}},
          {"BusinessAddressCountry", {"Deutschland", ""}},
          {"HomeAddressStreet", {"", "Am M\xC3\xBChlbach 3"}},
          {"HomeAddressCity", {"", "Bamberg"}},
          {"HomeAddressState", {"", "Bayern"}},
          {"HomeAddressPostalCode", {"", "96047"}},
          {"HomeAddressCountry", {"", "Deutschland"}},
          {"BusinessTelephoneNumber", {"+49 3581 555012", ""}},
          {"MobileTelephoneNumber", {"+49 170 5550123", ""}},
          {"HomeTelephoneNumber", {"", "0951 555 4471"}},
          {"Email1Address", {"j.brueckner@feldmark.example", "lilo.schaefer@post.example"}},
          {"Categories", {"Lieferanten", ""}},
          {"Body", {"R\xC3\xBC" "ckruf nach 14 Uhr", ""}},
          {"Hobby", {"", "Chorgesang"}}}},
        {"addressbook-contacts.csv", FLAG_ADDR, "contacts",
         {{"FirstName", {"Keiko", "Olu"}},
          {"LastName", {"Yamada", "Adeyemi"}},
          {"NickName", {"kei", ""}},
          {"Email1Address", {"keiko@yamada.example", "olu@adeyemi.example"}},
          {"Email2Address", {"k.yamada@foundry.example", ""}},
          {"BusinessTelephoneNumber", {"845-555-0101", ""}},
          {"HomeTelephoneNumber", {"845-555-0102", ""}},
          {"MobileTelephoneNumber", {"845-555-0199", ""}},
          {"HomeAddressStreet", {"4 Cedar Walk", ""}},
          {"HomeAddressCity", {"Millbrook", "Lagos"}},
          {"HomeAddressState", {"NY", ""}},
          {"HomeAddressPostalCode", {"12545", ""}},
          {"HomeAddressCountry", {"USA", "Nigeria"}},
          {"BusinessAddressStreet", {"9 Foundry St", ""}},
          {"BusinessAddressCity", {"Beacon", ""}},
          {"BusinessAddressPostalCode", {"12508", ""}},
          {"JobTitle", {"Illustrator", ""}},
          {"Department", {"Design", ""}},
          {"CompanyName", {"Foundry Studio", ""}},
          {"BusinessHomePage", {"https://foundry.example", ""}},
          {"User1", {"", "Book club"}},
          {"Birthday", {"1990-07-22 00:00:00", ""}},
          {"Body", {"Sends invoices quarterly", ""}}}},
        {"webmail-contacts.csv", FLAG_ADDR, "contacts",
         {{"FullName", {"Priya Raman", "Diego Fuentes"}},
          {"FirstName", {"Priya", "Diego"}},
          {"LastName", {"Raman", "Fuentes"}},
          {"NickName", {"", "Dieguito"}},
          {"Profession", {"Cartographer", ""}},
          {"Hobby", {"Rock climbing", ""}},
          {"Body", {"Met through the map society.", ""}},
          {"Categories", {"Friends", ""}},
          {"Email1Address", {"priya.raman@mail.example", "diego@fuentes.example"}},
          {"Email2Address", {"p.raman@atlasworks.example", ""}},
          {"MobileTelephoneNumber", {"+44 7700 900123", ""}},
          {"BusinessTelephoneNumber", {"+44 20 7946 0321", ""}},
          {"HomeTelephoneNumber", {"", "+34 915 550 142"}},
          {"HomeAddressStreet", {"12 Quarry Lane", ""}},
          {"HomeAddressCity", {"Hebden", ""}},
          {"HomeAddressPostalCode", {"HX7 8AB", ""}},
          {"HomeAddressCountry", {"United Kingdom", ""}},
          {"CompanyName", {"Atlas Works", ""}},
          {"JobTitle", {"Senior Cartographer", ""}},
          {"Department", {"Survey", ""}},
          {"PersonalHomePage", {"", "https://fuentes.example/blog"}},
          {"Birthday", {"1986-03-14 00:00:00", ""}}}},
        {"network-connections.csv", FLAG_ADDR, "contacts",
         {{"FirstName", {"Marta", "Tomasz"}},
          {"LastName", {"Kowalska", "Nowak"}},
          {"WebPage", {"https://network.example/in/marta-kowalska", "https://network.example/in/tnowak"}},
          {"Email1Address", {"marta.k@lumen.example", ""}},
          {"CompanyName", {"Lumen Optics", "Vistula Freight"}},
          {"JobTitle", {"Lens Designer", "Dispatcher"}}}},
        {"spreadsheet-contacts-fr.csv", FLAG_ADDR, "contacts",
         {{"FirstName", {"\xC3\x89lodie", "Bastien"}},
          {"LastName", {"Marchand", "Roux"}},
          {"CompanyName", {"Ateliers du Vent", ""}},
          {"JobTitle", {"G\xC3\xA9rante", ""}},
          {"BusinessTelephoneNumber", {"01 45 55 01 23", ""}},
          {"MobileTelephoneNumber", {"06 55 12 34 56", ""}},
          {"HomeTelephoneNumber", {"", "04 91 55 22 10"}},
          {"HomeAddressStreet", {"8 rue des Tanneurs", "17 boulevard Longchamp"}},
          {"HomeAddressCity", {"Lyon", "Marseille"}},
          // The field holds 23 bytes: the longer region is cut at a whole character.
          {"HomeAddressState", {"Auvergne-Rh\xC3\xB4ne-Alpes", "Provence-Alpes-C\xC3\xB4te d'"}},
          {"HomeAddressPostalCode", {"69002", "13001"}},
          {"HomeAddressCountry", {"France", "France"}},
          {"Email1Address", {"elodie@ateliers-vent.example", "bastien.roux@courriel.example"}},
          {"Body", {"Cliente depuis 2019", ""}}}},
        {"mailclient-calendar-en.csv", FLAG_DATE, "appointments",
         {{"Subject", {"Kite festival planning", "Anniversary dinner"}},
          {"Location", {"Harbour Hall, Room 2", ""}},
          {"Categories", {"Events", "Personal"}},
          {"Body", {"Agree on the stall layout.", ""}}}},
        {"mailclient-tasks-en.csv", FLAG_TASK, "tasks",
         {{"Subject", {"Order spare spools", "Renew stall permit"}},
          {"Categories", {"Suppliers", "Admin"}},
          {"Body", {"Check the 30 m line too.", ""}}}},
        {"mailclient-notes-en.csv", FLAG_NOTE, "notes",
         {{"Body", {"Stall sizes: 3 m by 3 m; corner stalls cost extra.", "Wi-Fi at the hall: HallGuest, code on the door."}},
          {"Categories", {"Events", ""}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szFile);
        // Each fixture imports into its own emptied folder, so the 2 added and the item values
        // come from this file alone.
        Tool({"clear", c.szToolKind});
        Wizard().GoToStep(0);
        ChooseConversion(MODE_C2O, c.nFlag);
        SetFileOptions({TitleFixture(c.szFile), '"', false, false, DELIMITER_DETECT});
        ASSERT_EQ(Step(), 2);
        // The title row must be recognised without any hand placement.
        ASSERT_TRUE(pCsvSource->titles.bTitleRow);
        QStringList placed;
        // The captions of the detected placement, column by column, must be exactly what the field
        // page lists, so the page shows the placement the titles made.
        for (const int nId : pCsvSource->titles.columnFields)
            placed << FieldName(c.nFlag, nId);
        EXPECT_EQ(Captions(fmCSVField->lvSel), placed);
        EXPECT_TRUE(fmCSVField->btnMatchTitles->isEnabled());
        Next();
        Convert();
        // Step 5 is the result page; reaching it shows the import ran with no further question.
        ASSERT_EQ(Step(), 5);
        EXPECT_EQ(fmFinish->lblCounts->text(), "2 added, 0 updated, 0 identical");

        const QJsonArray items = Items(c.szToolKind);
        // Each property is compared across both items, so a value placed in the wrong field fails
        // under that property's name.
        for (const auto& [szProperty, expected] : c.values)
            EXPECT_EQ(Texts(items, szProperty), expected) << szProperty;
    }
}

// Titles that name nothing are placed by hand once, their row ticked as titles; a file with
// the same titles comes back placed, its title row no record, and a changed title row does
// not. A first row of data placed by hand is not kept (BadInputMatrixTest imports such files).
TEST_F(ForeignCsv, APlacementByHandIsOfferedForTheSameTitlesAgain)
{
    const std::string file = TempFile("db-export.csv");
    WriteFile(file, "cust_fname,cust_lname,cust_mail\r\nAnn,Baker,ann@example.org\r\n");
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({file, '"', false, false, DELIMITER_DETECT});
    ASSERT_EQ(Step(), 2);
    // Titles that name no field leave the match button disabled and the title row unticked.
    EXPECT_FALSE(fmCSVField->btnMatchTitles->isEnabled());
    EXPECT_FALSE(fmCSVField->cbTitleRow->isChecked());
    // The user ticks the title row and places the three columns by hand. This placement is what
    // the next import of the same titles offers again.
    fmCSVField->cbTitleRow->setChecked(true);
    ChooseFields({"First Name", "Last Name", "Email 1"});
    ASSERT_EQ(Step(), 3);
    EXPECT_EQ(Captions(fmAddrData->lvAddrData), (QStringList{"Ann"})) << "the ticked title row is no record";

    // The same titles with new data must come back placed and with the title row ticked, so Bob's
    // row is the only record.
    WriteFile(file, "cust_fname,cust_lname,cust_mail\r\nBob,Cole,bob@example.org\r\n");
    Wizard().GoToStep(0);
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({file, '"', false, false, DELIMITER_DETECT});
    ASSERT_EQ(Step(), 2);
    EXPECT_EQ(Captions(fmCSVField->lvSel), (QStringList{"First Name", "Last Name", "Email 1"}));
    EXPECT_EQ(fmCSVField->lblTitleNotes->text(),
              "The columns are placed as you placed them for a file with these titles before.");
    EXPECT_TRUE(fmCSVField->cbTitleRow->isChecked());
    Next();
    EXPECT_EQ(Captions(fmAddrData->lvAddrData), (QStringList{"Bob"}));

    // A single changed title makes the row unknown, so nothing is placed and no note appears.
    WriteFile(file, "cust_first,cust_last,cust_mail\r\nCy,Dunn,cy@example.org\r\n");
    Wizard().GoToStep(0);
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    SetFileOptions({file, '"', false, false, DELIMITER_DETECT});
    ASSERT_EQ(Step(), 2);
    EXPECT_FALSE(fmCSVField->btnMatchTitles->isEnabled()) << "a changed title row is no title row known";
    EXPECT_EQ(fmCSVField->lblTitleNotes->text(), "");
}

// Rows before the titles and columns whose titles name nothing are left out in plain view:
// page 2 names each column, page 3 counts them with the rows.
TEST_F(ForeignCsv, NotesBeforeTheTitlesAndUnknownColumnsAreNamedOnPagesTwoAndThree)
{
    ChooseConversion(MODE_C2O, FLAG_ADDR);
    // This fixture has two rows before its titles and a seventh column whose title names no field.
    SetFileOptions({TitleFixture("network-connections.csv"), '"', false, false, DELIMITER_DETECT});
    ASSERT_EQ(Step(), 2);
    EXPECT_EQ(fmCSVField->lblTitleNotes->text(), "Column 7 \"Connected On\" names no field; it is skipped.");
    Next();
    // The titles sit in row 3 of the file, after the 2 rows above them, and the unknown column is
    // counted here but named on page 2.
    EXPECT_EQ(fmAddrData->lblFileNotes->text(),
              "The 2 rows before the column titles are not imported.\n"
              "Column titles in row 3 are not imported.\n"
              "1 column whose title names no field is not imported (page 2 names it).");
    // Only the two data rows below the titles become records.
    EXPECT_EQ(Captions(fmAddrData->lvAddrData), (QStringList{"Marta", "Tomasz"}));
}

}  // namespace
