/*
 * Drives the wizard's field page on its own. Each test builds a fresh TfmCSVField after the
 * fixture sets the app to a contacts export and creates the conversion objects. It then presses
 * the page's buttons and checks the two tree lists, which buttons are enabled, and what the page
 * leaves in the shared globals. UpdatePage(false) fills the page on entering and UpdatePage(true)
 * checks and copies the selected columns out on leaving. The tests call them in that order and
 * read the results through AppSettings, pFieldList, pCsvSource, pCsvRecList and pSelRecList.
 */
#include "WizardTest.h"

#include "common/misc/CxFile.h"
#include "common/outlook/FieldEntry.h"
#include "common/outlook/OlAddrUtil.h"
#include "main/Csvfield.h"
#include "main/engine/ColumnPresets.h"
#include "main/engine/ConvKind.h"
#include "main/engine/CsvSource.h"
#include "main/Fieldprop.h"
#include "main/ListView.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

namespace {

class FieldPage : public WizardTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, then the mode and kind are set before CreateConvObjects. The
        // page is built as a member before this body runs, and its first UpdatePage(false) here
        // fills it with the contact fields of an export. Tests that change AppFlag or AppMode call
        // UpdatePage(false) again to refill it.
        WizardTest::SetUp();
        AppSettings.AppMode = MODE_O2C;
        AppSettings.AppFlag = FLAG_ADDR;
        ASSERT_TRUE(CreateConvObjects());
        page.UpdatePage(false);
    }

    void TearDown() override
    {
        // page is a reference into owner, so the page is destroyed here, before the base fixture
        // tears down what it set up, and must not be touched afterwards.
        owner.reset();
        WizardTest::TearDown();
    }

    // Checks only the items of list with the given captions.
    static void CheckOnly(QTreeWidget* list, const QStringList& captions)
    {
        // Every item gets a state, so a check left over from an earlier step is cleared and cannot
        // ride along in the next move.
        for (int nItem = 0; nItem < list->topLevelItemCount(); ++nItem) {
            QTreeWidgetItem* item = list->topLevelItem(nItem);
            item->setCheckState(0, captions.contains(item->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }

    // Moves only the named fields to the selected list. When several names are given they arrive
    // in the order of the available list, not the order given (see the Email 1, First Name, Last
    // Name check in ButtonsFollowTheSelectedColumn).
    void Select(const QStringList& captions)
    {
        CheckOnly(page.lvAll, captions);
        page.btnSel->click();
    }

    // The page enables its buttons from the selection, not from the checks, so tests select a row
    // before pressing Delete, Up, Down or Properties.
    void SelectRow(int nRow) { SelectItem(page.lvSel, page.lvSel->topLevelItem(nRow)); }

    // Inserts a custom column, the properties dialog answered with OK.
    void InsertCustom()
    {
        // The recorder must exist before the click, because the dialog is modal and runs inside
        // click(); it answers OK so one custom column is added at the end.
        ui::ModalRecorder ok([](QDialog& dialog) { dynamic_cast<TfmFieldProp&>(dialog).btnOK->click(); });
        page.btnInsert->click();
    }

    std::vector<int> ListedIds()
    {
        std::vector<int> ids;
        // Valid only after UpdatePage(true) has filled pFieldList; the order of ids is the order
        // of the selected columns.
        for (void* pEntry : ListItems(*pFieldList))
            ids.push_back(static_cast<const CsvFieldEntry*>(pEntry)->nId);
        return ids;
    }

    // owner is declared before page, so it is built first and the reference binds to a live
    // object.
    std::unique_ptr<TfmCSVField> owner = std::make_unique<TfmCSVField>();
    TfmCSVField& page = *owner;
};

// The select and clear buttons of both lists share captions, so the object name is what tells each
// pair apart.
TEST_F(FieldPage, ControlsAndCaptions)
{
    const struct {
        QPushButton* button;
        const char* szName;
        const char* szCaption;
    } buttons[] = {
        {page.btnSel, "btnSel", "> >"},          {page.btnUnSel, "btnUnSel", "< <"},
        {page.btnAllSel, "btnAllSel", "Select All"}, {page.btnAllClear, "btnAllClear", "Clear All"},
        {page.btnSelSel, "btnSelSel", "Select All"}, {page.btnSelClear, "btnSelClear", "Clear All"},
        {page.btnInsert, "btnInsert", "Insert"},   {page.btnDelete, "btnDelete", "Delete"},
        {page.btnUp, "btnUp", "Move Up"},          {page.btnDown, "btnDown", "Move Down"},
        {page.btnProp, "btnProp", "Properties"},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->objectName(), b.szName);
        EXPECT_EQ(b.button->text().toStdString(), b.szCaption);
    }
    const std::pair<QTreeWidget*, const char*> lists[] = {{page.lvAll, "Available Fields"}, {page.lvSel, "Selected Fields"}};
    for (const auto& [list, szCaption] : lists) {
        EXPECT_EQ(list->headerItem()->text(0), szCaption);
        EXPECT_EQ(list->columnWidth(0), 200);
        EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
}

// Each kind lists its own fields, all checked, with nothing selected yet. Flag 3 matches no kind
// and still returns true with an empty list. The name of the first field is checked only for
// contacts, and the selection only when there is a first item.
TEST_F(FieldPage, EnteringOffersEveryFieldOfTheKindChecked)
{
    const struct {
        int nFlag;
        int nCount;
        const char* szFirst;
    } cases[] = {{FLAG_ADDR, 88, "None"}, {FLAG_DATE, 32, nullptr}, {FLAG_TASK, 31, nullptr}, {FLAG_NOTE, 8, nullptr}, {3, 0, nullptr}};
    for (const auto& c : cases) {
        AppSettings.AppFlag = c.nFlag;
        EXPECT_TRUE(page.UpdatePage(false));
        ASSERT_EQ(page.lvAll->topLevelItemCount(), c.nCount) << c.nFlag;
        EXPECT_EQ(page.lvSel->topLevelItemCount(), 0);
        for (int nItem = 0; nItem < c.nCount; ++nItem)
            EXPECT_EQ(page.lvAll->topLevelItem(nItem)->checkState(0), Qt::Checked);
        if (c.szFirst) {
            EXPECT_EQ(page.lvAll->topLevelItem(0)->text(0), c.szFirst);
        }
        if (c.nCount > 0) {
            EXPECT_TRUE(page.lvAll->topLevelItem(0)->isSelected());
        }
        // With the selected list empty, every button that acts on a selected column starts
        // disabled.
        for (QPushButton* button : {page.btnDelete, page.btnUp, page.btnDown, page.btnProp})
            EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    }
}

TEST_F(FieldPage, MovingFieldsBetweenTheLists)
{
    // Entering checks every available field, so this one press moves all 88.
    page.btnSel->click();
    EXPECT_EQ(page.lvAll->topLevelItemCount(), 0);
    ASSERT_EQ(page.lvSel->topLevelItemCount(), 88);
    EXPECT_EQ(page.lvSel->topLevelItem(0)->text(0), "None");
    EXPECT_EQ(page.lvSel->topLevelItem(80)->text(0), "Last Modification Time");
    // Moved items arrive unchecked; row 5 stands for that.
    EXPECT_EQ(page.lvSel->topLevelItem(5)->checkState(0), Qt::Unchecked);

    CheckOnly(page.lvSel, {"Account", "First Name"});
    page.btnUnSel->click();
    // The available list was empty, so it now holds exactly the two returned fields, in their
    // order in the selected list.
    EXPECT_EQ(Captions(page.lvAll), (QStringList{"Account", "First Name"}));
    page.btnAllClear->click();
    page.lvAll->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Only Account is checked after Clear All, so only Account moves.
    page.btnSel->click();
    EXPECT_EQ(Captions(page.lvSel).last(), "Account") << "a moved item goes to the end";
    page.btnSelSel->click();
    page.btnUnSel->click();
    EXPECT_EQ(Captions(page.lvAll).size(), 88);
    // First Name stayed in the available list, and the 87 returned fields are appended after it.
    EXPECT_EQ(Captions(page.lvAll).first(), "First Name");
    page.btnSelClear->click();
    page.btnAllSel->click();
    EXPECT_EQ(page.lvAll->topLevelItem(40)->checkState(0), Qt::Checked);
}

TEST_F(FieldPage, ButtonsFollowTheSelectedColumn)
{
    Select({"First Name", "Last Name", "Email 1"});
    InsertCustom();
    // The custom column is inserted after the three table fields.
    ASSERT_EQ(Captions(page.lvSel), (QStringList{"Email 1", "First Name", "Last Name", "Custom Field"}))
        << "moved in the order of the available list";
    const struct {
        int nRow;
        bool bDelete;
        bool bUp;
        bool bDown;
    } cases[] = {{0, false, false, true}, {1, false, true, true}, {3, true, true, false}};
    for (const auto& c : cases) {
        SelectRow(c.nRow);
        EXPECT_TRUE(page.btnProp->isEnabled());
        EXPECT_EQ(page.btnDelete->isEnabled(), c.bDelete) << c.nRow;
        EXPECT_EQ(page.btnUp->isEnabled(), c.bUp) << c.nRow;
        EXPECT_EQ(page.btnDown->isEnabled(), c.bDown) << c.nRow;
    }
    page.lvSel->clearSelection();
    EXPECT_FALSE(page.btnProp->isEnabled());
}

TEST_F(FieldPage, MoveUpAndDownKeepTheItem)
{
    for (const char* szName : {"First Name", "Email 1", "Last Name"})
        Select({szName});
    page.lvSel->topLevelItem(2)->setCheckState(0, Qt::Checked);
    SelectRow(2);
    page.btnUp->click();
    EXPECT_EQ(Captions(page.lvSel), (QStringList{"First Name", "Last Name", "Email 1"}));
    EXPECT_EQ(page.lvSel->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(page.lvSel->topLevelItem(1)->isSelected());
    // The second Up press finds Last Name at row 0 and does nothing. Then two Down presses take it
    // to the end, and the third does nothing.
    page.btnUp->click();
    page.btnUp->click();
    EXPECT_EQ(Captions(page.lvSel), (QStringList{"Last Name", "First Name", "Email 1"}));
    page.btnDown->click();
    page.btnDown->click();
    page.btnDown->click();
    EXPECT_EQ(Captions(page.lvSel), (QStringList{"First Name", "Email 1", "Last Name"}));
}

TEST_F(FieldPage, CustomColumnsAreInsertedDeletedAndStayOnUnselect)
{
    InsertCustom();
    {
        // Cancel inside its own scope adds no column, so only the first insert remains; the
        // recorder ends with the scope.
        ui::ModalRecorder cancel([](QDialog& dialog) { dynamic_cast<TfmFieldProp&>(dialog).btnCancel->click(); });
        page.btnInsert->click();
    }
    ASSERT_EQ(Captions(page.lvSel), (QStringList{"Custom Field"}));
    const CsvFieldEntry* pEntry = TfmCSVField::EntryOf(page.lvSel->topLevelItem(0));
    EXPECT_EQ(pEntry->nId, CUSTOM_FIELD_ID);

    // Select All on the selected list then unselect: table fields go back, the custom column
    // stays.
    page.btnSelSel->click();
    page.btnUnSel->click();
    EXPECT_EQ(Captions(page.lvSel), (QStringList{"Custom Field"})) << "custom columns do not go back";

    Select({"Account"});
    // Account was appended after the custom column, so row 1 is the table field whose delete is
    // refused.
    SelectRow(1);
    page.btnDelete->click();
    EXPECT_EQ(page.lvSel->topLevelItemCount(), 2) << "a table field cannot be deleted";
    SelectRow(0);
    page.btnDelete->click();
    EXPECT_EQ(Captions(page.lvSel), (QStringList{"Account"}));
}

TEST_F(FieldPage, PropertiesOpenTheDialogOnTheSelectedEntry)
{
    Select({"Last Name"});
    SelectRow(0);
    QStringList shownNames;
    ui::ModalRecorder dialogs(
        [&shownNames](QDialog& dialog) { shownNames << dynamic_cast<TfmFieldProp&>(dialog).edtName->text(); });
    page.btnProp->click();
    // A double click opens the same dialog as the Properties button. Both show the selected
    // entry's name and have the page as owner.
    emit page.lvSel->itemDoubleClicked(page.lvSel->topLevelItem(0), 0);
    ASSERT_EQ(dialogs.Dialogs().size(), 2u);
    EXPECT_EQ(shownNames, (QStringList{"Last Name", "Last Name"}));
    EXPECT_EQ(dialogs.Dialogs()[0].className, "TfmFieldProp");
    EXPECT_EQ(dialogs.Dialogs()[0].owner, &page);
    page.lvSel->clearSelection();
    page.btnProp->click();
    EXPECT_EQ(dialogs.Dialogs().size(), 2u) << "nothing selected, no dialog";
}

TEST_F(FieldPage, LeavingCopiesTheColumnsInOrder)
{
    // With nothing selected, leaving is refused with exactly one message and returns false.
    EXPECT_FALSE(page.UpdatePage(true));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              "No record field is selected, you must select one or more fields for the conversion.");
    EXPECT_EQ(messages.Messages()[0].caption, "Brindle Error");

    Select({"Email 1"});
    Select({"First Name"});
    InsertCustom();
    ASSERT_TRUE(page.UpdatePage(true));
    EXPECT_EQ(ListedIds(), (std::vector<int>{23, 32, CUSTOM_FIELD_ID}));
    // A second leave refills the list rather than appending, so the three ids appear once.
    ASSERT_TRUE(page.UpdatePage(true));
    EXPECT_EQ(ListedIds(), (std::vector<int>{23, 32, CUSTOM_FIELD_ID})) << "filled afresh";

    page.UpdatePage(false);
    EXPECT_EQ(Captions(page.lvSel), (QStringList{"Email 1", "First Name", "Custom Field"})) << "rebuilt from the columns";
    // 88 table fields minus the two selected; the custom column never belonged to the available
    // list.
    EXPECT_EQ(page.lvAll->topLevelItemCount(), 86);
}

TEST_F(FieldPage, APresetPutsItsColumnsAndTheFileShapeItsProgramReads)
{
    // The settings start unlike the preset's, so the checks below show that choosing it rewrote
    // them.
    AppSettings.AddTitle = false;
    AppSettings.Delimiter = DELIMITER_SEMICOLON;
    CutText(AppSettings.QuoteMark, sizeof AppSettings.QuoteMark, "'");
    Select({"Email 1"});
    ASSERT_FALSE(page.cbPreset->isHidden());
    ASSERT_EQ(page.cbPreset->count(), 3) << "none and the two presets of contacts";
    const int nIndex = page.cbPreset->findText("Desktop mail client (Thunderbird address book CSV)");
    ASSERT_GT(nIndex, 0);
    page.cbPreset->setCurrentIndex(nIndex);
    // setCurrentIndex alone does not emit activated in Qt, so the test emits it to play the user's
    // choice.
    emit page.cbPreset->activated(nIndex);

    const TColumnPreset* pPreset = FindColumnPreset("desktop-mail-client");
    ASSERT_NE(pPreset, nullptr);
    QStringList titles;
    for (const TPresetColumn& column : pPreset->columns)
        titles << column.szTitle;
    EXPECT_EQ(Captions(page.lvSel), titles) << "the preset's columns replace the chosen ones";
    EXPECT_EQ(page.lvAll->findItems("First Name", Qt::MatchExactly).size(), 0) << "placed under its own name";
    EXPECT_EQ(page.lvAll->findItems("Email 1", Qt::MatchExactly).size(), 1) << "back among the available";
    EXPECT_TRUE(AppSettings.AddTitle);
    EXPECT_EQ(AppSettings.Delimiter, DELIMITER_COMMA);
    EXPECT_STREQ(AppSettings.QuoteMark, "\"");
    EXPECT_NE(page.lblTitleNotes->text().indexOf("The columns can still be changed."), -1);

    // The user changes the columns afterwards; the forms the preset chose travel with them.
    CheckOnly(page.lvSel, {"First Name"});
    page.btnUnSel->click();
    // One preset column removed, so the list holds one entry fewer, and each remaining entry keeps
    // the format the preset gave it.
    ASSERT_TRUE(page.UpdatePage(true));
    std::vector<std::pair<std::string, TColumnFormat>> listed;
    for (void* pEntry : ListItems(*pFieldList)) {
        const auto* pField = static_cast<const CsvFieldEntry*>(pEntry);
        listed.emplace_back(pField->szName, pField->nFormat);
    }
    ASSERT_EQ(listed.size(), pPreset->columns.size() - 1);
    EXPECT_EQ(listed.front().first, "Last Name");
    EXPECT_NE(std::find(listed.begin(), listed.end(), std::pair<std::string, TColumnFormat>("Birth Year", TColumnFormat::Year)),
              listed.end());

    page.UpdatePage(false);
    // Coming back rebuilds the selected list from pFieldList and resets the combo to its first
    // item.
    EXPECT_EQ(page.cbPreset->currentIndex(), 0) << "coming back shows the columns, no preset";
    EXPECT_EQ(Captions(page.lvSel).size(), static_cast<int>(listed.size()));
}

TEST_F(FieldPage, PresetsAreOfferedOnlyForAnExportOfAKindThatHasThem)
{
    // Notes have no presets, so the combo and its label are hidden. The calendar's combo holds the
    // none item plus one preset.
    AppSettings.AppFlag = FLAG_NOTE;
    page.UpdatePage(false);
    EXPECT_TRUE(page.cbPreset->isHidden());
    EXPECT_TRUE(page.lblPreset->isHidden());
    AppSettings.AppFlag = FLAG_DATE;
    page.UpdatePage(false);
    EXPECT_FALSE(page.cbPreset->isHidden());
    EXPECT_EQ(page.cbPreset->count(), 2);
}

TEST_F(FieldPage, ImportReadsTheFileAfreshEachTime)
{
    const std::string file = TempFile("in.csv");
    WriteFile(file, "\"Ann\",\"Baker\"\r\n\"Bob\",\"Smith\"\r\n\"Cy\",\"Young\"\r\n");
    AppSettings.AppMode = MODE_C2O;
    // Import mode with double quotes, so the three quoted rows load as two columns each.
    AppSettings.QuoteMark[0] = '"';
    ASSERT_TRUE(LoadCsvSource(file.c_str(), *FindConvKind(FLAG_ADDR), SettingsReadOptions(), *pCsvSource));
    page.UpdatePage(false);
    EXPECT_TRUE(page.cbPreset->isHidden()) << "presets are for exports";
    // Last Name is selected first, so column 1 of the file fills the last name: the row Ann,Baker
    // gives szLastName Ann and szFirstName Baker.
    Select({"Last Name"});
    Select({"First Name"});

    for (int nPass = 0; nPass < 2; ++nPass) {
        // A stale record is put into the selection before each pass; leaving must empty it and
        // reread the file, leaving three records each time, not six.
        pSelRecList->Add(pCsvRecList->GetFirst());
        ASSERT_TRUE(page.UpdatePage(true));
        EXPECT_EQ(pSelRecList->GetCount(), 0u);
        std::vector<std::string> names;
        for (void* pRec : ListItems(*pCsvRecList))
            names.push_back(std::string(static_cast<const CommAddrRec*>(pRec)->szLastName) + "," +
                            static_cast<const CommAddrRec*>(pRec)->szFirstName);
        EXPECT_EQ(names, (std::vector<std::string>{"Ann,Baker", "Bob,Smith", "Cy,Young"})) << nPass;
    }
}

}  // namespace
