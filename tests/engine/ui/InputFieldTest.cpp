// The text input field: UTF-8 editing by whole code points, the limit, and how editing starts and ends.
#include <gtest/gtest.h>

#include "UiTestCanvas.h"
#include "engine/ui/Utf8.h"

using namespace pw;

namespace {

// Types, erases and moves the caret through the UI system, which passes these edits to the field
// being edited, and checks the text, caret and notifications that result. Editing has to begin
// first, by ActivateInputField, a click or Submit; before that, typed text is dropped. The fixture
// logs what onValueChanged and onEndEdit report, so tests can compare the whole sequence of
// events. Its field is 600 × 120 at the centre of the canvas, and one step runs before a test acts
// on it.
struct FieldFixture : pwtest::UiTestCanvas {
    InputField* field = UiBuilder::CreateInputField("Name", root(), "Your name");
    std::vector<std::string> changes, ends;
    FieldFixture() {
        RectTransform::Of(field->gameObject())->AnchorAt({0.5f, 0.5f}, {600, 120});
        field->onValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
        w.Step();
    }
};

TEST(InputField, InsertsAndErasesWholeCodePoints) {
    FieldFixture f;
    f.field->ActivateInputField();
    f.ui().InsertText("añ");
    f.ui().InsertText("日本");
    EXPECT_EQ(f.field->text(), "añ日本");
    // The caret counts code points, not bytes: this text has 4 of them in 1 + 2 + 3 + 3 = 9 bytes.
    EXPECT_EQ(f.field->caretPosition(), 4);
    f.ui().Backspace();  // three bytes go at once
    EXPECT_EQ(f.field->text(), "añ日");
    f.ui().MoveCaret(-2);  // between a and ñ
    EXPECT_EQ(f.field->caretByte(), 1u);
    f.ui().InsertText("😀");
    EXPECT_EQ(f.field->text(), "a😀ñ日");
    f.ui().Backspace();
    f.ui().Backspace();
    f.ui().Backspace();  // at the start: nothing left to erase
    EXPECT_EQ(f.field->text(), "ñ日");
    // One entry for each call that altered the text. The last Backspace found the caret at the
    // start, so it adds none.
    EXPECT_EQ(f.changes, (std::vector<std::string>{"añ", "añ日本", "añ日", "a😀ñ日", "añ日", "ñ日"}));
}

TEST(InputField, CharacterLimitCountsCodePoints) {
    FieldFixture f;
    f.field->characterLimit = 3;
    f.field->ActivateInputField();
    // Five code points in 15 bytes: the first three are kept and the rest cut off, rather than the
    // whole insert being refused. SetText below obeys the same limit.
    f.ui().InsertText("日本語です");
    EXPECT_EQ(f.field->text(), "日本語");
    f.ui().InsertText("x");
    EXPECT_EQ(f.field->text(), "日本語");
    f.field->SetText("abcdef");
    EXPECT_EQ(f.field->text(), "abc");
}

TEST(InputField, SelectAllIsReplacedByTypingClearedByBackspaceAndEndedByAnArrow) {
    FieldFixture f;
    f.field->SetText("Player");
    f.field->ActivateInputField();
    f.ui().SelectAllText();
    EXPECT_TRUE(f.field->allSelected());
    f.ui().InsertText("Mo");
    EXPECT_EQ(f.field->text(), "Mo");
    EXPECT_FALSE(f.field->allSelected());
    f.ui().SelectAllText();
    f.ui().Backspace();
    EXPECT_EQ(f.field->text(), "");
    f.field->SetText("Kai");
    f.ui().SelectAllText();
    // Without a selection this would step back from the end to byte 2; with one it collapses to
    // the left edge, byte 0.
    f.ui().MoveCaret(-1);  // the selection ends, the caret at its left side
    EXPECT_FALSE(f.field->allSelected());
    EXPECT_EQ(f.field->caretByte(), 0u);
    f.ui().InsertText("A");
    EXPECT_EQ(f.field->text(), "AKai");
}

TEST(InputField, DropsMalformedBytesAndLineBreaks) {
    FieldFixture f;
    f.field->ActivateInputField();
    // The literal is split before b and c because a hex escape takes in each hex digit that
    // follows, and both letters are hex digits.
    f.ui().InsertText("a\xFF" "b\n\t\xE6\x97" "c\xC0\xAF");  // stray, truncated and overlong bytes
    EXPECT_EQ(f.field->text(), "abc");
}

TEST(InputField, ClickStartsEditingSubmitEndsItAndTextShowsInTheLabel) {
    FieldFixture f;
    Text* label = f.field->textComponent.Get();
    Text* hint = f.field->placeholder.Get();
    EXPECT_TRUE(hint->enabled());
    // Nothing is being edited, so the text has no field to go to.
    f.ui().InsertText("ignored");  // not editing yet
    EXPECT_EQ(f.field->text(), "");

    f.Click(540, 960);
    EXPECT_TRUE(f.field->isFocused());
    EXPECT_EQ(f.ui().editingField(), f.field);
    f.ui().InsertText("Kim");
    EXPECT_EQ(label->text, "Kim");
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(f.ui().Submit());
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ends, (std::vector<std::string>{"Kim"}));

    // Submit on the focused field starts editing again; a press elsewhere ends it.
    EXPECT_TRUE(f.ui().Submit());
    EXPECT_TRUE(f.field->isFocused());
    // This point is outside the field. Leaving by a press reports the end of editing just as
    // Submit does, which makes the second entry.
    f.Click(50, 50);
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.ends.size(), 2u);
}

TEST(InputField, ArrowsMoveTheCaretWhileEditing) {
    FieldFixture f;
    f.field->SetText("ab");
    f.field->ActivateInputField();
    // The caret stood after b. While a field is edited the arrow is used up by the caret, so focus
    // does not move.
    EXPECT_TRUE(f.ui().Navigate(NavDirection::Left));
    f.ui().InsertText("ü");
    EXPECT_EQ(f.field->text(), "aüb");
    EXPECT_TRUE(f.field->isFocused());
}

TEST(InputField, Utf8HelpersStepOverWholeSequences) {
    // Sequences start at bytes 0, 1, 3 and 6, and the string is 10 bytes long; the offsets below
    // are these starts.
    std::string s = "a\xC3\xB1\xE6\x97\xA5\xF0\x9F\x98\x80";  // a ñ 日 😀
    EXPECT_EQ(Utf8::Length(s), 4);
    EXPECT_EQ(Utf8::Next(s, 1), 3u);
    EXPECT_EQ(Utf8::Previous(s, s.size()), 6u);
    EXPECT_EQ(Utf8::Previous(s, 6), 3u);
    EXPECT_EQ(Utf8::OffsetOf(s, 3), 6u);
    // With no lead byte to find, stepping back one byte still makes progress.
    EXPECT_EQ(Utf8::Previous("\x80\x80", 2), 1u);  // lone continuation bytes count one by one
}

}  // namespace
