// Which command each key of the main loop runs, read from the command table
// the way the loop reads it: letters in either case, and nothing for the
// control codes, digits and keys without a character.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "menus/command_table.h"

namespace {

std::string commandOf(uint16 code, uint16 shiftFlags = 0) {
    const Command* c = commandForKey(code, shiftFlags);
    return c ? c->name : "";
}

TEST(CommandKeys, EachLetterRunsItsCommandInEitherCase) {
    const struct {
        char letter;
        const char* command;
    } cases[] = {
        {'C', "edit.copy"},        {'D', "edit.delete"},
        {'E', "edit.clearAll"},    {'F', "key.wholePage"},
        {'G', "key.grid"},         {'H', "key.crossHair"},
        {'I', "key.zoomIn"},       {'K', "key.centreAtPointer"},
        {'M', "key.centreObject"}, {'O', "key.zoomOut"},
        {'Q', "edit.deselectAll"}, {'R', "view.redraw"},
        {'T', "key.toFront"},      {'Z', "key.zoomToRect"},
    };
    int letters = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(commandOf(static_cast<uint16>(c.letter)), c.command);
        EXPECT_EQ(commandOf(static_cast<uint16>(std::tolower(c.letter))), c.command);
        // Shift held makes no difference to a letter.
        EXPECT_EQ(commandOf(static_cast<uint16>(c.letter), 0x02), c.command);
        ++letters;
    }
    // Every other letter has no command.
    int keyed = 0;
    for (char l = 'A'; l <= 'Z'; ++l)
        keyed += commandForKey(static_cast<uint16>(l), 0) != nullptr;
    EXPECT_EQ(keyed, letters);
}

TEST(CommandKeys, ControlCodesDigitsAndOtherKeysRunNothing) {
    // Ctrl+C, Ctrl+D, a digit, blank, Enter, Escape, keys without a character
    // and Delete.
    const struct {
        uint16 code, shiftFlags;
    } cases[] = {{3, 0x04}, {4, 0x04}, {'1', 0}, {' ', 0},   {13, 0},    {27, 0},
                 {0, 0},    {0xE0, 0}, {127, 0}, {0x143, 0}, {0x164, 0}, {25, 0x06}};
    for (const auto& c : cases)
        EXPECT_EQ(commandOf(c.code, c.shiftFlags), "") << c.code;
}

// Keys with modifiers, as rows for Ctrl+Z and Ctrl+Shift+Z would have them:
// the control code with Shift held or not, either Shift key alike; the plain
// letter is not the Ctrl key, nor the Ctrl key the plain letter.
TEST(CommandKeys, ControlKeysMatchTheirCodeAndShift) {
    const CommandKey ctrlZ{'Z', true, false}, ctrlShiftZ{'Z', true, true}, plainZ{'Z'};
    const struct {
        const CommandKey* key;
        uint16 code, shiftFlags;
        bool runs;
    } cases[] = {
        {&ctrlZ, 26, 0x04, true},      {&ctrlZ, 26, 0x05, false},
        {&ctrlZ, 'Z', 0x04, false},    {&ctrlZ, 'z', 0, false},
        {&ctrlZ, 25, 0x04, false},     {&ctrlShiftZ, 26, 0x06, true},
        {&ctrlShiftZ, 26, 0x05, true}, {&ctrlShiftZ, 26, 0x04, false},
        {&plainZ, 26, 0x04, false},    {&plainZ, 'z', 0x02, true},
        {&plainZ, 0x15A, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyRuns(*c.key, c.code, c.shiftFlags), c.runs)
            << c.key->letter << (c.key->ctrl ? " ctrl" : "") << (c.key->shift ? " shift" : "")
            << " against " << c.code << " flags " << c.shiftFlags;
}

// Undo and redo: Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z (either Shift key).
TEST(CommandKeys, ControlZAndYUndoAndRedo) {
    EXPECT_EQ(commandOf(26, 0x04), "project.undo");
    EXPECT_EQ(commandOf(25, 0x04), "project.redo");
    EXPECT_EQ(commandOf(26, 0x05), "project.redoShifted");
    EXPECT_EQ(commandOf(26, 0x06), "project.redoShifted");
}

} // namespace
