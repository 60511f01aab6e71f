#pragma once
// A one-line text input. A click or Submit starts editing; the front-end then feeds typed
// UTF-8 text, backspace and caret moves (through UiSystem); Submit ends editing. The field shows
// its text in textComponent and the placeholder while the text is empty. Editing works on whole
// code points: the caret never stands inside a multi-byte character.
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace pw {

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    // Maximum number of code points; 0 means no limit.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit), puts the caret at the end, notifies onValueChanged.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool isFocused() const { return editing_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text: inserted at the caret, as much as the limit allows; invalid bytes and line
    // breaks are dropped.
    void InsertText(std::string_view utf8);
    // Removes the code point before the caret.
    void Backspace();
    // Selects the whole text (Ctrl+A): the next typing replaces it, Backspace clears it.
    void SelectAll();
    bool allSelected() const { return allSelected_; }
    // Moves the caret by whole code points (negative = left).
    void MoveCaret(int codePoints);
    // Ends editing and notifies onEndEdit.
    void Submit();

    // Caret as a byte offset into text() (always on a code-point boundary) and in code points.
    size_t caretByte() const { return caret_; }
    int caretPosition() const;

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override;

private:
    void Changed(bool notify);
    // Clears a whole-text selection away; true when there was one.
    bool DropSelection();
    void Refresh();
    std::string text_;
    size_t caret_ = 0;
    bool editing_ = false;
    bool allSelected_ = false;
};

}  // namespace pw
