// Value entry on the product page: the three inline editors, their commit, the name rules and
// the input-language selector.
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

#include "convert/TimeValues.h"
#include "convert/Utf8Fields.h"
#include "data/NameChange.h"
#include "data/NameRules.h"
#include "data/ProductRules.h"
#include "ui/app/Prompts.h"
#include "ui/document/MenuDocument.h"
#include "ui/document/TextConversion.h"
#include "ui/pages/PageFocus.h"
#include "ui/pages/ProductPage.h"
#include "ui/widgets/ClickLabel.h"
#include "ui/widgets/CustomTextBox.h"
#include "ui/widgets/DecimalSpinBox.h"
#include "ui/widgets/TimePicker.h"

ClickLabel* ProductPage::tagOf(QWidget* editor) const {
    return qobject_cast<ClickLabel*>(editor->property("tag").value<QObject*>());
}

std::array<QWidget*, 3> ProductPage::editors() const { return {dtpTimeInput, nudDecimalInput, txtNameInput}; }

bool ProductPage::anyEditorVisible() const {
    return editorsBuilt() && std::ranges::any_of(editors(), &QWidget::isVisible);
}

void ProductPage::editUserInput(ClickLabel* label) {
    const auto found = valueOf_.find(label);
    if (found == valueOf_.end()) return;
    buildEditors();
    commitOpenEditor();  // one editor at a time
    const ProductValue value = found->second;
    editorProduct_ = selection_.currentProduct();
    editorLanguage_ = selection_.currentInputLanguage();
    const Product& p = product();

    QWidget* editor;
    if (value == ProductValue::Name) {
        editor = txtNameInput;
        // The stored name goes in as it is, even one that breaks the rules: only the operator's
        // own changes are judged.
        loadingName_ = true;
        const QString name = fromU16(Utility_readNameField(p.name[selection_.currentInputLanguage()]));
        txtNameInput->vSetText(&name);
        loadingName_ = false;
    } else if (isNumberValue(value)) {
        editor = nudDecimalInput;
        const SpinnerBounds bounds = spinnerBounds(value);
        nudDecimalInput->setRange(bounds.minimum, bounds.maximum);
        nudDecimalInput->setValue(productFieldValue(p, value));  // a value beyond the bounds opens at the nearest bound
    } else {
        editor = dtpTimeInput;
        const TimeValue t = value == ProductValue::HoldTime || value == ProductValue::InstantOn
                                ? Utility_getTimeValue1(productFieldValue(p, value))
                                : Utility_getTimeValue(productFieldValue(p, value));
        dtpTimeInput->setTime(QTime(t.hours, t.minutes, t.seconds));
    }
    editor->move(label->x(), label->y() + 1);
    editor->setProperty("tag", QVariant::fromValue<QObject*>(label));
    // Tab from the editor goes on from its label, Shift+Tab back from it.
    standInTabOrderFor(editor, label);
    // A screen reader names the editor as its label.
    editor->setAccessibleName(label->caption());
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    if (editor == txtNameInput) {
        txtNameInput->selectAll();
        nameOldValue = txtNameInput->boxText();
    } else if (editor == nudDecimalInput) {
        nudDecimalInput->selectAll();
    }
}

void ProductPage::dropEditor(QWidget* editor) {
    if (!editor->isVisible() || committing_) return;
    // The focus going back to the label is no leaving: nothing is stored.
    committing_ = true;
    hideEditor(editor);
    committing_ = false;
}

void ProductPage::valueDisplayControls_MouseDown(ClickLabel* label) {
    if (anyEditorVisible()) label->setFocus(Qt::MouseFocusReason);
}

void ProductPage::hideEditor(QWidget* editor) {
    // Hand the focus to the editor's label rather than to whatever control comes next.
    if (editor->hasFocus())
        if (ClickLabel* label = tagOf(editor)) label->setFocus(Qt::OtherFocusReason);
    editor->hide();
}

// Commits and hides an editor, whether its entry was stored or refused. Hiding it can move the
// focus once more; that second leave finds the editor hidden and does nothing.
void ProductPage::leaveEditor(QWidget* editor) {
    if (!editor->isVisible() || committing_) return;
    committing_ = true;
    takeTypedEntry(editor);
    readUserInput(editor);
    hideEditor(editor);
    committing_ = false;
}

// What the operator typed becomes the editor's value, exactly as a focus change makes it: a number
// beyond the bounds the nearest bound, a half-typed time the time it reads as. The menu bar and the
// close box take no focus, so their commits come through here too.
void ProductPage::takeTypedEntry(QWidget* editor) {
    if (editor == nudDecimalInput) nudDecimalInput->takeEntry();
    else if (editor == dtpTimeInput) dtpTimeInput->takeEntry();
}

void ProductPage::commitOpenEditor() {
    if (!editorsBuilt()) return;
    for (QWidget* editor : editors()) leaveEditor(editor);
}

bool ProductPage::commitOpenEditorsForClose() {
    bool stored = true;
    if (!editorsBuilt()) return stored;
    // Each in its turn; a refused one stays open.
    for (QWidget* editor : editors()) {
        if (!editor->isVisible()) continue;
        takeTypedEntry(editor);
        if (readUserInput(editor)) {
            committing_ = true;
            hideEditor(editor);
            committing_ = false;
        } else {
            stored = false;
        }
    }
    return stored;
}

bool ProductPage::editorTakesDeleteKey() const {
    if (!editorsBuilt()) return false;
    return txtNameInput->hasFocus() || nudDecimalInput->hasFocus() || dtpTimeInput->isVisible();
}

// An open editor covers its label wherever the label went.
void ProductPage::placeEditorsOverTheirLabels() {
    if (!editorsBuilt()) return;
    for (QWidget* editor : editors())
        if (ClickLabel* label = tagOf(editor); label && editor->isVisible()) editor->move(label->x(), label->y() + 1);
}

void ProductPage::dtpTimeInput_Leave() { leaveEditor(dtpTimeInput); }
void ProductPage::nudDecimalInput_Leave() { leaveEditor(nudDecimalInput); }
void ProductPage::txtNameInput_Leave() { leaveEditor(txtNameInput); }

bool ProductPage::readUserInput(QWidget* control) {
    const std::uint8_t unit = document_.library().config.temperatureUnit;
    if (control == txtNameInput) {
        const QString text = txtNameInput->szGetText();
        if (!Prompts::current().report(window(),
                                       document_.enterProductName(editorProduct_, editorLanguage_, toU16(text))))
            return false;
        if (editorLanguage_ == selection_.currentInputLanguage()) {
            if (editorProduct_ == selection_.currentProduct()) txtProductName->setFullText(text);
            showProductName(editorProduct_, text);
        }
        return true;
    }
    if (control == nudDecimalInput || control == dtpTimeInput) {
        ClickLabel* label = tagOf(control);
        const auto found = valueOf_.find(label);
        if (found == valueOf_.end()) return true;
        // An emptied number field is no entry: the stored value stays.
        if (control == nudDecimalInput && nudDecimalInput->leftEmpty()) return true;
        Outcome check;
        if (control == nudDecimalInput) {
            check = document_.enterNumber(editorProduct_, found->second, nudDecimalInput->value());
        } else {
            const QTime t = dtpTimeInput->time();
            check = document_.enterDuration(editorProduct_, found->second,
                                            Utility_getTimeSeconds(TimeValue{t.hour(), t.minute(), t.second()}));
        }
        if (!Prompts::current().report(window(), check)) return false;
        if (editorProduct_ == selection_.currentProduct())
            label->setFullText(fromUtf8(valueText(document_.product(editorProduct_), found->second, unit)));
        return true;
    }
    if (control == rbProductEnabled)
        document_.setProductEnabled(selection_.currentProduct(), rbProductEnabled->isChecked());
    else if (control == rbAIFEnabled) document_.setAifEnabled(selection_.currentProduct(), rbAIFEnabled->isChecked());
    else if (control == cbBasketOption)
        document_.setBasketOption(selection_.currentProduct(), cbBasketOption->currentIndex());
    return true;
}

// ---- the name rules -----------------------------------------------------------------------------

bool ProductPage::txtEditName_KeyPress(QChar c) {
    return !nameAcceptsTypedChar(c.unicode(), static_cast<std::uint8_t>(selection_.currentInputLanguage()));
}

bool ProductPage::txtEditName_KeyDown(QKeyEvent* event) {
    if (txtNameInput->editingKey(event)) return true;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return nameBoxLines(toU16(txtNameInput->boxText())).size() >= 2;
    return false;
}

void ProductPage::txtEditName_TextChanged() {
    if (loadingName_) return;
    const QString box = txtNameInput->boxText();
    // Setting the text back below raises this again; it then meets the accepted text and passes.
    if (box == nameOldValue) return;
    const auto language = static_cast<std::uint8_t>(selection_.currentInputLanguage());
    if (nameChangeAllowed(toU16(nameOldValue), toU16(box), language)) {
        nameOldValue = box;
        return;
    }
    const bool thirdLine = nameBoxLines(toU16(box)).size() > 2;
    const int caret = txtNameInput->caretBeforeEdit();
    txtNameInput->setBoxText(nameOldValue);
    QTextCursor cursor = txtNameInput->textCursor();
    const int end = static_cast<int>(txtNameInput->toPlainText().size());
    cursor.setPosition(thirdLine ? end : std::min(caret, end));
    txtNameInput->setTextCursor(cursor);
}

void ProductPage::cbInputLanguage_SelectedIndexChanged() {
    const int language = cbInputLanguage->currentIndex();
    if (language < 0) return;
    // An editor still open belongs to the language it was opened in.
    commitOpenEditor();
    if (language != selection_.currentInputLanguage()) {
        selection_.setCurrentInputLanguage(language);
        loadProductNames();
        loadSelectedProduct();
    }
}
