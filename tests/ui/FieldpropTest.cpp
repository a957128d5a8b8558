/*
 * Tests the field properties dialog on its own. Each test gives TfmFieldProp a CsvFieldEntry
 * through SetEntry, shows it modally through Run with a callback that plays the user, and checks
 * what OK or Cancel left in the entry. Custom entries come from NewCustomFieldEntry and return
 * through FreeCustomFieldEntry via CustomEntry. Table rows are copied by value, so the dialog
 * never writes into a field table. AppSettings.AppFlag, set before a dialog is built, picks the
 * heading and the field list. The entry's VARIANT follows nType: a BSTR for fixed text, a VT_I4
 * for a sequence start or a record field id.
 */
#include "UiTest.h"

#include "common/outlook/FieldEntry.h"
#include "common/outlook/OlAddrUtil.h"
#include "common/outlook/OlDateUtil.h"
#include "common/outlook/OlNoteUtil.h"
#include "common/outlook/OlTaskUtil.h"
#include "main/Fieldprop.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <memory>

namespace {

struct CustomEntryDeleter {
    // Entries are released through FreeCustomFieldEntry, not delete, so a test that ends early on
    // a failed assertion still frees the entry and its BSTR; ReplacingTheFixedTextFreesTheOldOne
    // counts on that.
    void operator()(CsvFieldEntry* pEntry) const { FreeCustomFieldEntry(pEntry); }
};
using CustomEntry = std::unique_ptr<CsvFieldEntry, CustomEntryDeleter>;

CustomEntry NewCustomEntry()
{
    CustomEntry entry(NewCustomFieldEntry());
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_NE(entry, nullptr);
    return entry;
}

QString BstrText(const VARIANT& value)
{
    // value must hold a BSTR. Its length comes from SysStringLen, so the whole stored text is
    // read, not just up to the first zero.
    return QString::fromUtf16(value.bstrVal, SysStringLen(value.bstrVal));
}

// The contact table row of that name, found by walking the table as the dialog does.
const CsvFieldEntry* ContactRow(const char* szName)
{
    // Table positions run from 1 to the count, and missing rows are skipped. No match records a
    // failure and returns nullptr, so callers assert on the result before using it.
    for (int nPos = 1; nPos <= OlAddrUtil::GetFieldCount(); ++nPos) {
        const CsvFieldEntry* pRow = OlAddrUtil::GetFieldDef(static_cast<unsigned>(nPos));
        if (pRow && std::strcmp(pRow->szName, szName) == 0)
            return pRow;
    }
    ADD_FAILURE() << "no contact field " << szName;
    return nullptr;
}

class FieldProperties : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Contacts by default; tests that need another kind set AppFlag themselves before building
        // a dialog.
        AppSettings.AppFlag = FLAG_ADDR;
    }

    // Shows the dialog as the field page does, lets act play the user, and gives the result.
    static int Run(TfmFieldProp& dialog, const std::function<void(TfmFieldProp&)>& act)
    {
        // The recorder is set up before ExecModal, so act runs while the dialog is shown. The
        // return value is the dialog's result code.
        ui::ModalRecorder recorder([&act](QDialog& shown) { act(dynamic_cast<TfmFieldProp&>(shown)); });
        return ExecModal(dialog);
    }

    static std::vector<QWidget*> EditingControls(const TfmFieldProp& dialog)
    {
        // The controls a table field must show disabled, since its definition cannot be edited.
        return {dialog.edtName,  dialog.rbtnField, dialog.rbtnNumber, dialog.rbtnString, dialog.cbField,
                dialog.edtNumber, dialog.edtString, dialog.cbType,     dialog.edtLength};
    }
};

TEST_F(FieldProperties, ControlsAndCaptions)
{
    TfmFieldProp dialog;
    EXPECT_EQ(dialog.windowTitle(), "Field Properties");
    EXPECT_EQ(dialog.size(), QSize(401, 429));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const struct {
        QWidget* control;
        const char* szName;
        QString caption;
        const char* szExpected;
    } controls[] = {
        {dialog.Label1, "Label1", dialog.Label1->text(), "Field Name:"},
        {dialog.suiGroupBox1, "suiGroupBox1", dialog.suiGroupBox1->title(), " Field Value "},
        {dialog.rbtnField, "rbtnField", dialog.rbtnField->text(), "Contact record field"},
        {dialog.rbtnNumber, "rbtnNumber", dialog.rbtnNumber->text(), "Seq. number starting from"},
        {dialog.rbtnString, "rbtnString", dialog.rbtnString->text(), "Fixed String:"},
        {dialog.Label2, "Label2", dialog.Label2->text(), "Field Type:"},
        {dialog.Label3, "Label3", dialog.Label3->text(), "Field Length:"},
        {dialog.Label4, "Label4", dialog.Label4->text(), "characters long."},
        {dialog.btnOK, "btnOK", dialog.btnOK->text(), "OK"},
        {dialog.btnCancel, "btnCancel", dialog.btnCancel->text(), "Cancel"},
    };
    for (const auto& control : controls) {
        EXPECT_EQ(control.control->objectName(), control.szName);
        EXPECT_EQ(control.caption, control.szExpected) << control.szName;
    }
    for (const char* szName : {"lblDesc", "edtName", "cbField", "edtNumber", "edtString", "cbType", "edtLength"})
        EXPECT_NE(dialog.findChild<QWidget*>(szName), nullptr) << szName;

    const struct {
        int nCode;
        const char* szText;
    } types[] = {{0, "None"}, {1, "Integer"}, {2, "Float"}, {3, "DateTime"}, {4, "String"}, {5, "Boolean"}};
    ASSERT_EQ(dialog.cbType->count(), static_cast<int>(std::size(types)));
    // Each type item carries its code as data, and the codes run 0 to 5 in list order.
    for (int nIndex = 0; nIndex < dialog.cbType->count(); ++nIndex) {
        EXPECT_EQ(dialog.cbType->itemText(nIndex), types[nIndex].szText);
        EXPECT_EQ(dialog.cbType->itemData(nIndex).toInt(), types[nIndex].nCode);
    }
}

// Each kind offers its own table, in table order, under its own heading.
TEST_F(FieldProperties, HeadingAndRecordFieldsFollowTheKind)
{
    const struct {
        int nFlag;
        const char* szDesc;
        int (*GetFieldCount)();
        const CsvFieldEntry* (*GetFieldDef)(unsigned);
    } kinds[] = {
        {FLAG_ADDR, "Contacts Field Properties:", &OlAddrUtil::GetFieldCount, &OlAddrUtil::GetFieldDef},
        {FLAG_DATE, "Calendar Field Properties:", &OlDateUtil::GetFieldCount, &OlDateUtil::GetFieldDef},
        {FLAG_TASK, "Task Field Properties:", &OlTaskUtil::GetFieldCount, &OlTaskUtil::GetFieldDef},
        {FLAG_NOTE, "Notes Field Properties:", &OlNoteUtil::GetFieldCount, &OlNoteUtil::GetFieldDef},
    };
    for (const auto& kind : kinds) {
        AppSettings.AppFlag = kind.nFlag;
        TfmFieldProp dialog;
        CustomEntry entry = NewCustomEntry();
        dialog.SetEntry(entry.get());
        EXPECT_EQ(dialog.lblDesc->text(), kind.szDesc);
        EXPECT_TRUE(dialog.lblDesc->font().bold());
        EXPECT_EQ(dialog.rbtnField->text(), "Contact record field");
        ASSERT_EQ(dialog.cbField->count(), kind.GetFieldCount()) << kind.szDesc;
        // Combo index nPos - 1 holds table position nPos, with the field's nId as data. The radio
        // caption names contact fields for every kind.
        for (int nPos = 1; nPos <= kind.GetFieldCount(); ++nPos) {
            const CsvFieldEntry* pRow = kind.GetFieldDef(static_cast<unsigned>(nPos));
            ASSERT_NE(pRow, nullptr);
            EXPECT_EQ(dialog.cbField->itemText(nPos - 1), pRow->szName);
            EXPECT_EQ(dialog.cbField->itemData(nPos - 1).toInt(), pRow->nId);
        }
    }
}

TEST_F(FieldProperties, UnknownKindOffersNoFieldsAndOkDoesNothing)
{
    // 3 matches no kind: the field list and heading stay empty, and OK returns Rejected without
    // writing the typed text, so the entry keeps its default text.
    AppSettings.AppFlag = 3;
    TfmFieldProp dialog;
    CustomEntry entry = NewCustomEntry();
    dialog.SetEntry(entry.get());
    EXPECT_EQ(dialog.cbField->count(), 0);
    EXPECT_EQ(dialog.lblDesc->text(), "");
    dialog.edtString->setText("changed");
    const int nResult = Run(dialog, [](TfmFieldProp& shown) { shown.btnOK->click(); });
    EXPECT_EQ(nResult, QDialog::Rejected);
    EXPECT_EQ(BstrText(entry->vValue), "Custom Text");
}

TEST_F(FieldProperties, TableFieldIsShownReadOnlyAndOkChangesNothing)
{
    const CsvFieldEntry* pRow = ContactRow("First Name");
    ASSERT_NE(pRow, nullptr);
    // A copy, so comparing it byte for byte with before shows that the dialog wrote nothing.
    CsvFieldEntry entry = *pRow;
    const CsvFieldEntry before = entry;

    TfmFieldProp dialog;
    dialog.SetEntry(&entry);
    EXPECT_EQ(dialog.lblDesc->text(), "Contacts Field Properties:");
    EXPECT_EQ(dialog.edtName->text(), "First Name");
    EXPECT_TRUE(dialog.rbtnField->isChecked());
    EXPECT_EQ(dialog.cbField->currentText(), "First Name");
    for (QWidget* control : EditingControls(dialog))
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The list shows the item numbered like the table's type code: text is 2.
    EXPECT_EQ(pRow->nType, FIELD_TYPE_TEXT);
    EXPECT_EQ(dialog.cbType->currentText(), "Float");
    EXPECT_EQ(dialog.edtLength->text(), QString::number(pRow->nLength));

    // OK still accepts for a table field; it just stores nothing.
    EXPECT_EQ(Run(dialog, [](TfmFieldProp& shown) { shown.btnOK->click(); }), QDialog::Accepted);
    EXPECT_EQ(std::memcmp(&entry, &before, sizeof entry), 0);
}

TEST_F(FieldProperties, TypeListShowsTheItemOfTheSameNumber)
{
    const struct {
        int nType;
        const char* szShown;
    } cases[] = {
        {FIELD_TYPE_DATE, "String"},
        {FIELD_TYPE_NUMBER, "Integer"},
        {CUSTOM_KIND_FIELD, "None"},  // no item has code 7: the selection stays as it was
    };
    // Each case expects the item whose data equals nType. Where no item has that code, the index
    // set below stays.
    for (const auto& testCase : cases) {
        TfmFieldProp dialog;
        // Reset to the first item so the code 7 case shows the selection staying put rather than
        // landing on None by chance.
        dialog.cbType->setCurrentIndex(0);
        CsvFieldEntry entry = *ContactRow("Birthday");
        entry.nType = testCase.nType;
        dialog.SetEntry(&entry);
        EXPECT_EQ(dialog.cbType->currentText(), testCase.szShown) << testCase.nType;
    }
}

TEST_F(FieldProperties, NewCustomColumnOpensWithItsFixedText)
{
    // A new custom entry opens as a fixed text named Custom Field with the text Custom Text, a
    // String type and length 0. Of the three value boxes, only the text box is enabled.
    CustomEntry entry = NewCustomEntry();
    TfmFieldProp dialog;
    dialog.SetEntry(entry.get());
    EXPECT_EQ(dialog.edtName->text(), "Custom Field");
    EXPECT_TRUE(dialog.rbtnString->isChecked());
    EXPECT_EQ(dialog.edtString->text(), "Custom Text");
    EXPECT_EQ(dialog.cbType->currentText(), "String");
    EXPECT_EQ(dialog.edtLength->text(), "0");
    EXPECT_TRUE(dialog.edtName->isEnabled());
    EXPECT_TRUE(dialog.cbType->isEnabled());
    EXPECT_TRUE(dialog.edtString->isEnabled());
    EXPECT_FALSE(dialog.edtNumber->isEnabled());
    EXPECT_FALSE(dialog.cbField->isEnabled());
}

TEST_F(FieldProperties, EachChoiceEnablesOnlyItsOwnBox)
{
    CustomEntry entry = NewCustomEntry();
    TfmFieldProp dialog;
    dialog.SetEntry(entry.get());
    const struct {
        QRadioButton* choice;
        QWidget* own;
    } choices[] = {
        {dialog.rbtnField, dialog.cbField}, {dialog.rbtnNumber, dialog.edtNumber}, {dialog.rbtnString, dialog.edtString}};
    // Each radio button enables its own box and disables the other two, whatever was enabled
    // before.
    for (const auto& choice : choices) {
        choice.choice->click();
        for (QWidget* box : {static_cast<QWidget*>(dialog.cbField), static_cast<QWidget*>(dialog.edtNumber),
                             static_cast<QWidget*>(dialog.edtString)})
            EXPECT_EQ(box->isEnabled(), box == choice.own)
                << choice.choice->objectName().toStdString() << " " << box->objectName().toStdString();
    }
}

TEST_F(FieldProperties, SequenceNumberStoresTheLeadingNumber)
{
    // The typed text is read as a leading signed decimal number: leading spaces are skipped, a
    // sign is taken, and the rest is ignored, so "  42 rows" gives 42. Text with no digits gives
    // 0. Values beyond the 32-bit range stop at its ends.
    const struct {
        const char* szTyped;
        LONG nStored;
    } cases[] = {
        {"100", 100},
        {"", 0},
        {"abc", 0},
        {"  42 rows", 42},
        {"-7", -7},
        {"+15", 15},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& testCase : cases) {
        CustomEntry entry = NewCustomEntry();
        TfmFieldProp dialog;
        dialog.SetEntry(entry.get());
        const int nResult = Run(dialog, [&](TfmFieldProp& shown) {
            shown.rbtnNumber->click();
            shown.edtNumber->setText(testCase.szTyped);
            shown.btnOK->click();
        });
        EXPECT_EQ(nResult, QDialog::Accepted);
        EXPECT_EQ(entry->nType, CUSTOM_KIND_SEQUENCE) << testCase.szTyped;
        EXPECT_EQ(entry->vValue.vt, VT_I4) << testCase.szTyped;
        EXPECT_EQ(entry->vValue.lVal, testCase.nStored) << testCase.szTyped;
        // A sequence column stores no length.
        EXPECT_EQ(entry->nLength, 0);
    }
}

TEST_F(FieldProperties, FixedTextIsStoredWhole)
{
    const QString longText = QString("Zürich, ").repeated(300);  // 2,400 characters
    const QString cases[] = {"", "Fixed, \"quoted\" text", "Grüße 日本", longText};
    for (const QString& typed : cases) {
        CustomEntry entry = NewCustomEntry();
        // The default BSTR is cleared before vt becomes VT_I4, so the entry starts as a sequence
        // at 5 without leaking its text.
        entry->nType = CUSTOM_KIND_SEQUENCE;
        VariantClear(&entry->vValue);
        entry->vValue.vt = VT_I4;
        entry->vValue.lVal = 5;
        TfmFieldProp dialog;
        dialog.SetEntry(entry.get());
        EXPECT_TRUE(dialog.rbtnNumber->isChecked());
        EXPECT_EQ(dialog.edtNumber->text(), "5");
        Run(dialog, [&](TfmFieldProp& shown) {
            shown.rbtnString->click();
            shown.edtString->setText(typed);
            shown.btnOK->click();
        });
        EXPECT_EQ(entry->nType, CUSTOM_KIND_TEXT);
        ASSERT_EQ(entry->vValue.vt, VT_BSTR);
        // Empty, quoted, non-Latin and 2,400-character texts come back unchanged, and reopening
        // shows them the same.
        EXPECT_EQ(BstrText(entry->vValue), typed);

        TfmFieldProp reopened;
        reopened.SetEntry(entry.get());
        EXPECT_EQ(reopened.edtString->text(), typed);
    }
}

TEST_F(FieldProperties, ReplacingTheFixedTextFreesTheOldOne)
{
    // Trace: the baseline is N. The new entry holds Custom Text, so N + 1. Replacing it with
    // first, then second, stays at N + 1 because each old text is freed. Switching to a number
    // gives N, and freeing the entry keeps N.
    const long nLiveBefore = platform::LiveBstrCount();
    {
        CustomEntry entry = NewCustomEntry();
        for (const char* szTyped : {"first", "second"}) {
            TfmFieldProp dialog;
            dialog.SetEntry(entry.get());
            Run(dialog, [&](TfmFieldProp& shown) {
                shown.edtString->setText(szTyped);
                shown.btnOK->click();
            });
        }
        EXPECT_EQ(BstrText(entry->vValue), "second");
        EXPECT_EQ(platform::LiveBstrCount(), nLiveBefore + 1);

        TfmFieldProp dialog;
        dialog.SetEntry(entry.get());
        Run(dialog, [&](TfmFieldProp& shown) {
            // No text is typed, so the number box's content is stored, and the BSTR held before is
            // released.
            shown.rbtnNumber->click();
            shown.btnOK->click();
        });
        EXPECT_EQ(entry->vValue.vt, VT_I4);
        EXPECT_EQ(platform::LiveBstrCount(), nLiveBefore);
    }
    EXPECT_EQ(platform::LiveBstrCount(), nLiveBefore);
}

TEST_F(FieldProperties, RecordFieldChoiceRoundTrips)
{
    const CsvFieldEntry* pLastName = ContactRow("Last Name");
    ASSERT_NE(pLastName, nullptr);
    CustomEntry entry = NewCustomEntry();
    {
        TfmFieldProp dialog;
        dialog.SetEntry(entry.get());
        const int nResult = Run(dialog, [](TfmFieldProp& shown) {
            shown.rbtnField->click();
            shown.cbField->setCurrentIndex(shown.cbField->findText("Last Name"));
            shown.btnOK->click();
        });
        EXPECT_EQ(nResult, QDialog::Accepted);
    }
    // A record field stores the chosen field's nId, not its combo index.
    EXPECT_EQ(entry->nType, CUSTOM_KIND_FIELD);
    EXPECT_EQ(entry->vValue.vt, VT_I4);
    EXPECT_EQ(entry->vValue.lVal, pLastName->nId);

    TfmFieldProp reopened;
    // The type combo is moved to index 2 first. CUSTOM_KIND_FIELD matches no item code, so it
    // stays on Float, which shows SetEntry leaves it alone.
    reopened.cbType->setCurrentIndex(2);
    reopened.SetEntry(entry.get());
    EXPECT_TRUE(reopened.rbtnField->isChecked());
    EXPECT_EQ(reopened.cbField->currentText(), "Last Name");
    EXPECT_TRUE(reopened.cbField->isEnabled());
    EXPECT_FALSE(reopened.edtString->isEnabled());
    EXPECT_EQ(reopened.cbType->currentText(), "Float");  // no item for 7: unchanged
}

TEST_F(FieldProperties, RecordFieldWithAnUnknownIdSelectsNothing)
{
    CustomEntry entry = NewCustomEntry();
    VariantClear(&entry->vValue);
    entry->nType = CUSTOM_KIND_FIELD;
    entry->vValue.vt = VT_I4;
    // 5000 is an id no contact field has, so no combo item matches and nothing is selected.
    entry->vValue.lVal = 5000;
    TfmFieldProp dialog;
    dialog.SetEntry(entry.get());
    EXPECT_TRUE(dialog.rbtnField->isChecked());
    EXPECT_EQ(dialog.cbField->currentIndex(), -1);
}

TEST_F(FieldProperties, RecordFieldWithoutAFieldIsRefused)
{
    CustomEntry entry = NewCustomEntry();
    TfmFieldProp dialog;
    dialog.SetEntry(entry.get());
    // Shown and clicked directly, not through Run, so the test can see that a refused OK keeps the
    // dialog open.
    dialog.show();
    dialog.rbtnField->click();
    dialog.cbField->setCurrentIndex(-1);
    dialog.btnOK->click();

    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Please choose a record field.");
    EXPECT_EQ(messages.Messages()[0].caption, "Brindle Error");
    EXPECT_EQ(messages.Messages()[0].icon, TMessageIcon::Error);
    EXPECT_EQ(messages.Messages()[0].owner, &dialog);
    // The refused OK wrote nothing: the entry still holds its fixed text.
    EXPECT_EQ(entry->nType, CUSTOM_KIND_TEXT);
    EXPECT_EQ(BstrText(entry->vValue), "Custom Text");

    // Once a field is chosen, the same OK closes the dialog as accepted and stores the record
    // field.
    dialog.cbField->setCurrentIndex(1);
    dialog.btnOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(entry->nType, CUSTOM_KIND_FIELD);
}

TEST_F(FieldProperties, OkStoresTheNameCutToWholeCharacters)
{
    // Each é is two bytes in UTF-8. The stored name is the first 127 characters, 254 bytes, so no
    // character is cut in half.
    const QString longName = QString("é").repeated(200);  // 400 bytes
    const struct {
        QString typed;
        std::string stored;
    } cases[] = {
        {"Order No", "Order No"},
        {longName, longName.first(127).toStdString()},
    };
    for (const auto& testCase : cases) {
        CustomEntry entry = NewCustomEntry();
        TfmFieldProp dialog;
        dialog.SetEntry(entry.get());
        Run(dialog, [&](TfmFieldProp& shown) {
            shown.edtName->setText(testCase.typed);
            shown.btnOK->click();
        });
        EXPECT_EQ(std::string(entry->szName), testCase.stored);
    }
}

TEST_F(FieldProperties, CancelChangesNothing)
{
    CustomEntry entry = NewCustomEntry();
    const CsvFieldEntry before = *entry;
    TfmFieldProp dialog;
    dialog.SetEntry(entry.get());
    const int nResult = Run(dialog, [](TfmFieldProp& shown) {
        shown.edtName->setText("Renamed");
        shown.rbtnNumber->click();
        shown.edtNumber->setText("12");
        shown.btnCancel->click();
    });
    EXPECT_EQ(nResult, QDialog::Rejected);
    // Cancel leaves every byte as it was, including the VARIANT's BSTR pointer, which still holds
    // Custom Text.
    EXPECT_EQ(std::memcmp(entry.get(), &before, sizeof before), 0);
    EXPECT_EQ(BstrText(entry->vValue), "Custom Text");
}

}  // namespace

namespace {

// A preset's form suits the field it was chosen for: another field, or another kind of column,
// writes as the field gives it; the same field keeps the form.
TEST_F(FieldProperties, AColumnsFormStaysWithItsField)
{
    const struct {
        int nField;    // the field chosen in the dialog, 0 for a fixed text
        TColumnFormat nKept;
    } cases[] = {{5, TColumnFormat::IsoDate}, {2, TColumnFormat::AsField}, {0, TColumnFormat::AsField}};
    for (const auto& testCase : cases) {
        CustomEntry entry(NewFieldCopyEntry("Birthday", 5, TColumnFormat::IsoDate));  // the contacts' Birthday
        ASSERT_NE(entry, nullptr);
        TfmFieldProp dialog;
        dialog.SetEntry(entry.get());
        Run(dialog, [&](TfmFieldProp& shown) {
            if (testCase.nField == 0) {
                shown.rbtnString->click();
                shown.edtString->setText("x");
            } else {
                // The field is picked by its nId through the item data, not by its caption.
                shown.cbField->setCurrentIndex(shown.cbField->findData(testCase.nField));
            }
            shown.btnOK->click();
        });
        EXPECT_EQ(entry->nFormat, testCase.nKept) << testCase.nField;
    }
}

}  // namespace
