/*
 * Tests the TfmAddrDetail contact dialog. Each test fills a zero-filled CommAddrRec, hands it over
 * with SetRecord and checks what the boxes, tabs and labels show. Other tests show the dialog
 * modally, type into it and compare the record byte for byte with a copy taken beforehand. The
 * rest click Go and check the shell calls that were recorded. Many controls are looked up by
 * object name, so renaming a control in the dialog breaks these lookups.
 */
#include "UiTest.h"

#include "main/Addrdetail.h"
#include "records/CommAddrRec.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstring>
#include <memory>
#include <span>

namespace {

using ContactDetail = UiTest;

// Every string member starts empty and every number starts at 0, so each test sets only what it
// checks.
std::unique_ptr<CommAddrRec> NewContact()
{
    auto pRec = std::make_unique<CommAddrRec>();
    std::memset(pRec.get(), 0, sizeof(CommAddrRec));
    return pRec;
}

// When the text does not fit with its terminator, the fatal assertion returns from Put only: the
// member stays unchanged, and the calling test goes on and fails later.
template <std::size_t N>
void Put(char (&member)[N], const std::string& text)
{
    ASSERT_LT(text.size(), N);
    std::memcpy(member, text.c_str(), text.size() + 1);
}

// Which member of the contact each box shows.
using MemberOf = std::span<char> (*)(CommAddrRec&);
// A capture-free lambda turns into a MemberOf pointer, and the span takes its size from the
// array's extent, terminator slot included.
#define MEMBER(member) [](CommAddrRec& rec) { return std::span<char>(rec.member); }

// The table holds szCustom[0] to szCustom[8] only, because the dialog has no box for the tenth
// custom field.
const struct {
    const char* szControl;
    MemberOf member;
} kShownMembers[] = {
    {"edtFirst", MEMBER(szFirstName)},         {"edtLast", MEMBER(szLastName)},
    {"edtCompany", MEMBER(szCompany)},         {"edtTitle", MEMBER(szTitle)},
    {"edtBusiTel", MEMBER(szWorkPhone)},       {"edtHomeTel", MEMBER(szHomePhone)},
    {"edtMobileTel", MEMBER(szMobilePhone)},   {"edtOtherTel", MEMBER(szOtherPhone)},
    {"edtEmail", MEMBER(szEmail)},             {"edtFax", MEMBER(szWorkFax)},
    {"edtPager", MEMBER(szPager)},             {"edtMainTel", MEMBER(szPrimaryPhone)},
    {"edtCategory", MEMBER(szCategory)},       {"memBusiStreet", MEMBER(szWorkStreet)},
    {"edtBusiCity", MEMBER(szWorkCity)},       {"edtBusiState", MEMBER(szWorkState)},
    {"edtBusiPostal", MEMBER(szWorkPostal)},   {"edtBusiCountry", MEMBER(szWorkCountry)},
    {"memHomeStreet", MEMBER(szHomeStreet)},   {"edtHomeCity", MEMBER(szHomeCity)},
    {"edtHomeState", MEMBER(szHomeState)},     {"edtHomePostal", MEMBER(szHomePostal)},
    {"edtHomeCountry", MEMBER(szHomeCountry)}, {"memOtherStreet", MEMBER(szOtherStreet)},
    {"edtOtherCity", MEMBER(szOtherCity)},     {"edtOtherState", MEMBER(szOtherState)},
    {"edtOtherPostal", MEMBER(szOtherPostal)}, {"edtOtherCountry", MEMBER(szOtherCountry)},
    {"memNotes", MEMBER(szNote)},              {"edtCustom1", MEMBER(szCustom[0])},
    {"edtCustom2", MEMBER(szCustom[1])},       {"edtCustom3", MEMBER(szCustom[2])},
    {"edtCustom4", MEMBER(szCustom[3])},       {"edtCustom5", MEMBER(szCustom[4])},
    {"edtCustom6", MEMBER(szCustom[5])},       {"edtCustom7", MEMBER(szCustom[6])},
    {"edtCustom8", MEMBER(szCustom[7])},       {"edtCustom9", MEMBER(szCustom[8])},
    {"edtIM1", MEMBER(szIM1)},                 {"edtIM2", MEMBER(szIM2)},
    {"edtHomepage", MEMBER(szWorkHomePage)},
};

#undef MEMBER

// Line edits are tried before plain-text memos. A missing name adds a non-fatal failure and
// returns an empty string, so the caller's comparison fails as well.
QString BoxText(const QWidget& dialog, const char* szControl)
{
    if (const auto* edit = dialog.findChild<QLineEdit*>(szControl))
        return edit->text();
    if (const auto* memo = dialog.findChild<QPlainTextEdit*>(szControl))
        return memo->toPlainText();
    ADD_FAILURE() << "no box " << szControl;
    return {};
}

// The first label whose buddy is the box gives the caption. A box without a buddy label gets an
// empty string.
QString LabelOf(const QWidget& dialog, const QWidget* box)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == box)
            return label->text();
    return {};
}

// Each member receives its own control's name, so a box wired to another member shows another
// control's name.
TEST_F(ContactDetail, EveryBoxShowsItsOwnMember)
{
    auto pRec = NewContact();
    for (const auto& shown : kShownMembers) {
        const std::span<char> member = shown.member(*pRec);
        // The name is cut to leave room for the terminator: an 8-byte member would get "edtFirs"
        // for "edtFirst".
        const std::string text = std::string(shown.szControl).substr(0, member.size() - 1);
        std::memcpy(member.data(), text.c_str(), text.size() + 1);
    }
    pRec->szCustom[9][0] = 'X';  // only the first nine custom fields are shown

    TfmAddrDetail dialog;
    EXPECT_TRUE(dialog.SetRecord(pRec.get()));
    for (const auto& shown : kShownMembers)
        EXPECT_EQ(BoxText(dialog, shown.szControl).toStdString(), shown.member(*pRec).data()) << shown.szControl;
    // Together with the 'X' above, this shows the tenth custom field has no box of its own.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtCustom10"), nullptr);
}

// The expected 32 'F's assume szFirstName is 32 bytes. The box reads only that width even without
// a terminator.
TEST_F(ContactDetail, FullWidthMembersAndLineBreaks)
{
    auto pRec = NewContact();
    std::memset(pRec->szFirstName, 'F', sizeof pRec->szFirstName);  // no terminator: the box stops at the width
    pRec->szLastName[0] = 'L';
    Put(pRec->szWorkStreet, "1 Main Street\r\nSuite 5");
    const std::string longNote = std::string(8000, 'n') + "\r\nend";
    // The expectation keeps the whole note, 8000 + 2 + 3 = 8005 characters, so szNote must hold
    // them plus a terminator. Memos show "\r\n" as "\n".
    Put(pRec->szNote, longNote.substr(0, sizeof pRec->szNote - 1));
    Put(pRec->szCompany, "Müller & Söhne");

    TfmAddrDetail dialog;
    dialog.SetRecord(pRec.get());
    EXPECT_EQ(dialog.edtFirst->text(), QString(32, 'F'));
    EXPECT_EQ(dialog.edtLast->text(), "L");
    EXPECT_EQ(dialog.memBusiStreet->toPlainText(), "1 Main Street\nSuite 5");
    EXPECT_EQ(dialog.memNotes->toPlainText(), QString::fromStdString(std::string(8000, 'n') + "\nend"));
    // The source literal is UTF-8, and so is the QString built from it, so the dialog must read
    // the member as UTF-8.
    EXPECT_EQ(dialog.edtCompany->text(), "Müller & Söhne");
}

// Dates are OLE automation dates, days since 1899-12-30: 29000.0 is 1979-05-25 and 35000.0 is
// 1995-10-28, shown as MM/DD/YYYY. Any nonzero nPrivate, 1 or -1, checks the box. A date of 0.0 or
// below shows nothing.
TEST_F(ContactDetail, PrivateFlagBirthdayAndAnniversary)
{
    const struct {
        LONG nPrivate;
        bool bChecked;
        DATE dBirthday;
        const char* szBirthday;
        DATE dAnniversary;
        const char* szAnniversary;
    } cases[] = {
        {0, false, 29000.0, "05/25/1979", 0.0, ""},  // no anniversary
        {1, true, 949998.0, "", 35000.0, "10/28/1995"},  // Outlook's "none" year
        {-1, true, -5.0, "", 35000.0, "10/28/1995"},
    };
    for (const auto& testCase : cases) {
        auto pRec = NewContact();
        pRec->nPrivate = testCase.nPrivate;
        pRec->dBirthday = testCase.dBirthday;
        pRec->dAnniversary = testCase.dAnniversary;
        TfmAddrDetail dialog;
        // The stale text must be cleared when the record has no birthday, not left in place.
        dialog.edtBirthday->setText("stale");
        dialog.SetRecord(pRec.get());
        EXPECT_EQ(dialog.cbPrivate->isChecked(), testCase.bChecked) << testCase.nPrivate;
        EXPECT_EQ(dialog.edtBirthday->text().toStdString(), testCase.szBirthday);
        EXPECT_EQ(dialog.edtAnniversary->text().toStdString(), testCase.szAnniversary);
    }
}

TEST_F(ContactDetail, FormSheetsAndLabels)
{
    TfmAddrDetail dialog;
    EXPECT_EQ(dialog.windowTitle(), "Contact detail information");
    EXPECT_EQ(dialog.btnClose->text(), "&Close");
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    const struct {
        QTabWidget* pages;
        std::vector<std::pair<QWidget*, const char*>> sheets;
    } pageControls[] = {
        {dialog.pMain,
         {{dialog.tGen, "General"}, {dialog.tAddr, "Address"}, {dialog.tNotes, "Notes"}, {dialog.tOther, "Other Information"}}},
        {dialog.pAddr, {{dialog.tBusiAddr, "Business"}, {dialog.tHomeAddr, "Home"}, {dialog.tOtherAddr, "Other"}}},
    };
    for (const auto& pages : pageControls) {
        // Fatal, so the loop below never indexes past the end of sheets.
        ASSERT_EQ(pages.pages->count(), static_cast<int>(pages.sheets.size()));
        for (int nIndex = 0; nIndex < pages.pages->count(); ++nIndex) {
            EXPECT_EQ(pages.pages->widget(nIndex), pages.sheets[nIndex].first);
            EXPECT_EQ(pages.pages->tabText(nIndex), pages.sheets[nIndex].second);
        }
    }
    // These names must exist, because lookups by name such as findChild depend on them.
    for (const char* szName : {"pMain", "tGen", "tAddr", "tNotes", "tOther", "pAddr", "tBusiAddr", "tHomeAddr", "tOtherAddr"})
        EXPECT_NE(dialog.findChild<QWidget*>(szName), nullptr) << szName;

    const struct {
        QWidget* box;
        const char* szName;
        const char* szLabel;
    } labels[] = {
        {dialog.edtFirst, "edtFirst", "First Name:"},       {dialog.edtLast, "edtLast", "Last Name:"},
        {dialog.edtCompany, "edtCompany", "Company:"},      {dialog.edtTitle, "edtTitle", "Job Title:"},
        {dialog.edtBusiTel, "edtBusiTel", "Business:"},     {dialog.edtHomeTel, "edtHomeTel", "Home:"},
        {dialog.edtMobileTel, "edtMobileTel", "Mobile:"},   {dialog.edtOtherTel, "edtOtherTel", "Other:"},
        {dialog.edtEmail, "edtEmail", "Email:"},            {dialog.edtFax, "edtFax", "Fax:"},
        {dialog.edtPager, "edtPager", "Pager:"},            {dialog.edtMainTel, "edtMainTel", "Main:"},
        {dialog.edtCategory, "edtCategory", "Category:"},   {dialog.memHomeStreet, "memHomeStreet", "Street:"},
        {dialog.edtHomeCity, "edtHomeCity", "City:"},       {dialog.edtHomeState, "edtHomeState", "State:"},
        {dialog.edtHomePostal, "edtHomePostal", "Postal Code:"}, {dialog.edtHomeCountry, "edtHomeCountry", "Country:"},
        {dialog.edtCustom1, "edtCustom1", "Custom 1:"},     {dialog.edtCustom9, "edtCustom9", "Custom 9:"},
        {dialog.edtIM1, "edtIM1", "IM 1:"},                 {dialog.edtIM2, "edtIM2", "IM 2:"},
        {dialog.edtHomepage, "edtHomepage", "Home Page:"},
    };
    for (const auto& label : labels) {
        EXPECT_EQ(label.box->objectName(), label.szName);
        // The caption is found through the label's buddy, so the label must be linked to its box
        // and not merely placed next to it.
        EXPECT_EQ(LabelOf(dialog, label.box), label.szLabel) << label.szName;
    }
    EXPECT_EQ(dialog.cbPrivate->text(), "Private");
    EXPECT_EQ(dialog.btnGo->text(), ">>");
    EXPECT_EQ(dialog.memNotes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // "&&" shows a single "&" in a group box title.
    QStringList groups;
    for (const QGroupBox* group : dialog.findChildren<QGroupBox*>())
        groups << group->title();
    // Sorting makes the result independent of the order findChildren returns the group boxes in.
    // The titles keep their surrounding spaces.
    groups.sort();
    EXPECT_EQ(groups.join('|').toStdString(),
              " Anniversary | Birthday | Chat && Web | Custom Fields | Name | Telephone Numbers ");
}

TEST_F(ContactDetail, WithoutARecordNothingIsFilled)
{
    TfmAddrDetail dialog;
    // Without a record, UpdateDialog fails for both arguments and SetRecord(nullptr) fails too,
    // leaving every box empty.
    EXPECT_FALSE(dialog.UpdateDialog(false));
    EXPECT_FALSE(dialog.UpdateDialog(true));
    EXPECT_FALSE(dialog.SetRecord(nullptr));
    EXPECT_EQ(dialog.edtFirst->text(), "");
}

TEST_F(ContactDetail, TypingChangesNeitherTheRecordNorAnything)
{
    auto pRec = NewContact();
    Put(pRec->szFirstName, "Ann");
    Put(pRec->szNote, "note");
    const auto before = NewContact();
    // A byte-for-byte copy taken before the dialog sees the record, so the memcmp below catches a
    // change to any member.
    std::memcpy(before.get(), pRec.get(), sizeof(CommAddrRec));

    TfmAddrDetail dialog;
    dialog.SetRecord(pRec.get());
    // This runs on the dialog ExecModal shows. The dynamic_cast throws std::bad_cast if that
    // dialog is not a TfmAddrDetail.
    ui::ModalRecorder recorder([](QDialog& shown) {
        auto& detail = dynamic_cast<TfmAddrDetail&>(shown);
        detail.edtFirst->setText("Bob");
        detail.memNotes->setPlainText("typed");
        detail.cbPrivate->setChecked(true);
        // UpdateDialog succeeds with a record, yet the memcmp below still finds the record
        // unchanged after the typing.
        EXPECT_TRUE(detail.UpdateDialog(true));
        detail.btnClose->click();
    });
    // Close ends the dialog as Rejected.
    EXPECT_EQ(ExecModal(dialog), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(pRec.get(), before.get(), sizeof(CommAddrRec)), 0);
    EXPECT_TRUE(shell.Calls().empty());
}

// Home pages may come from a CSV file: only web addresses reach the shell.
TEST_F(ContactDetail, GoOpensOnlyWebAddresses)
{
    const struct {
        const char* szTyped;
        const char* szOpened;  // null: nothing is opened
    } cases[] = {
        {"", nullptr},
        {"   ", nullptr},
        {"http://www.example.com/page", "http://www.example.com/page"},
        {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
        {"HTTPS://Example.org", "HTTPS://Example.org"},
        {"  https://example.org  ", "https://example.org"},
        {"www.example.com/page", "http://www.example.com/page"},
        {"example.co.uk", "http://example.co.uk"},
        {"intranet.example:8080/start", "http://intranet.example:8080/start"},
        {"192.168.0.1/admin", "http://192.168.0.1/admin"},
        {"bücher.example", "http://bücher.example"},
        {"http://", nullptr},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"./run.sh", nullptr},
        {"../../etc/passwd", nullptr},
        {"~/.bashrc", nullptr},
        {"C:\\Windows\\System32\\calc.exe", nullptr},
        {"mailto:someone@example.com", nullptr},
        {"someone@example.com", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://example.com", nullptr},
        {"xterm", nullptr},
        {"-e.example.com", nullptr},
        {"example..com", nullptr},
        {"1.2.3", nullptr},
        {"example.com:port", nullptr},
        {"http://example.com\n/usr/bin/xterm", nullptr},
    };
    for (const auto& testCase : cases) {
        // A new recorder and a new dialog for each case, so calls from one case are never counted
        // in the next.
        platform::ShellCallRecorder calls;
        TfmAddrDetail dialog;
        dialog.edtHomepage->setText(QString::fromUtf8(testCase.szTyped));
        dialog.btnGo->click();
        if (!testCase.szOpened) {
            EXPECT_TRUE(calls.Calls().empty()) << testCase.szTyped;
            continue;
        }
        // Exactly one call must reach the shell, with verb "open" and no parameters, so only the
        // address itself is handed over.
        ASSERT_EQ(calls.Calls().size(), 1u) << testCase.szTyped;
        EXPECT_EQ(calls.Calls()[0].verb, "open");
        EXPECT_EQ(calls.Calls()[0].file, testCase.szOpened);
        EXPECT_EQ(calls.Calls()[0].parameters, "");
    }
}

TEST_F(ContactDetail, GoOpensTheRecordsHomePageOrWhatWasTyped)
{
    auto pRec = NewContact();
    TfmAddrDetail dialog;
    dialog.SetRecord(pRec.get());
    // An empty home page opens nothing.
    dialog.btnGo->click();
    EXPECT_TRUE(shell.Calls().empty());

    dialog.edtHomepage->setText("www.example.net");
    dialog.btnGo->click();
    Put(pRec->szWorkHomePage, "https://corp.example/about");
    // SetRecord refills the box from the record, replacing the typed text, so the next Go opens
    // the record's home page.
    dialog.SetRecord(pRec.get());
    dialog.btnGo->click();
    ASSERT_EQ(shell.Calls().size(), 2u);
    EXPECT_EQ(shell.Calls()[0].file, "http://www.example.net");
    EXPECT_EQ(shell.Calls()[1].file, "https://corp.example/about");
}

}  // namespace
