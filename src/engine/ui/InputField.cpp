/*
 * Edits a line of UTF-8 text in text_, with caret_ as a byte offset into it. Typing, erasing and
 * caret moves do nothing unless editing_ is set, which ActivateInputField turns on. Text edits end
 * in Changed, which refreshes the labels before it tells the listeners.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace pw {

// Counts the code points before the caret: in "éa" with caret_ at byte 2, the result is 1.
int InputField::caretPosition() const { return Utf8::Length(std::string_view(text_).substr(0, caret_)); }

void InputField::SetText(std::string_view value) {
    SetTextWithoutNotify(value);
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    allSelected_ = false;
    text_ = Utf8::CleanInput(value);
    // Cutting at a code point's offset keeps characters whole: limit 3 on "héllo" leaves "hél", 4
    // bytes.
    if (characterLimit > 0) text_.resize(Utf8::OffsetOf(text_, characterLimit));
    caret_ = text_.size();
    Changed(false);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || editing_) return;
    editing_ = true;
    caret_ = text_.size();
    if (UiSystem* ui = UiSystem::Current()) ui->OnFieldActivated(this);
}

// Unlike Submit, this ends editing without raising onEndEdit; so does OnDisable.
void InputField::DeactivateInputField() {
    editing_ = false;
    allSelected_ = false;
}

void InputField::SelectAll() {
    if (!editing_ || text_.empty()) return;
    allSelected_ = true;
    caret_ = text_.size();
}

bool InputField::DropSelection() {
    if (!allSelected_) return false;
    allSelected_ = false;
    text_.clear();
    caret_ = 0;
    return true;
}

void InputField::InsertText(std::string_view utf8) {
    if (!editing_) return;
    std::string clean = Utf8::CleanInput(utf8);
    if (clean.empty()) return;
    DropSelection();  // typing over a selection replaces it
    if (characterLimit > 0) {
        // Measured after the selection is dropped, so typing over a full field has the whole limit
        // again. Limit 10 with 8 code points present leaves room for 2.
        int room = characterLimit - Utf8::Length(text_);
        if (room <= 0) return;
        clean.resize(Utf8::OffsetOf(clean, room));
    }
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    Changed(true);
}

void InputField::Backspace() {
    if (editing_ && DropSelection()) {
        Changed(true);
        return;
    }
    if (!editing_ || caret_ == 0) return;
    size_t start = Utf8::Previous(text_, caret_);
    text_.erase(start, caret_ - start);
    caret_ = start;
    Changed(true);
}

void InputField::MoveCaret(int codePoints) {
    if (!editing_) return;
    if (allSelected_) {
        // As in any text box: an arrow ends the selection at its own side.
        allSelected_ = false;
        caret_ = codePoints < 0 ? 0 : text_.size();
        return;
    }
    for (; codePoints < 0; ++codePoints) caret_ = Utf8::Previous(text_, caret_);
    for (; codePoints > 0; --codePoints) caret_ = Utf8::Next(text_, caret_);
}

void InputField::Submit() {
    if (!editing_) return;
    allSelected_ = false;
    // Cleared before the event, so a listener finds the field no longer focused and a nested
    // Submit returns at once.
    editing_ = false;
    onEndEdit.Raise(text_);
}

void InputField::Start() { Refresh(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    editing_ = false;
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit() {
    if (editing_)
        Submit();
    else
        ActivateInputField();
}

void InputField::Changed(bool notify) {
    Refresh();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::Refresh() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

}  // namespace pw
