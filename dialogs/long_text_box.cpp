// The long text box: the input box's own steps (the box, its prompt, the
// field, the button acknowledged, the screen given back), with the field over
// a buffer of longTextSize bytes.
#include "dialogs/long_text_box.h"

#include <vector>

#include "dialogs/input_field.h"
#include "kit/kit.h"
#include "services/colour_scheme.h"
#include "services/tick_delay.h"

DialogEnd runLongTextBox(DialogState& dialogs, const char* prompt, std::string& text) {
    constexpr DialogKind kind = DialogKind::kindText;
    const DialogLayout& m = dialogs.messageLayout;
    std::vector<char> buffer(longTextSize, '\0');
    text.copy(buffer.data(), longTextSize - 1);

    KitPort saved;
    kitSavePort(&saved);
    openDialogBox(dialogs, kind, &m);
    kitRasterOp(kitOpReplace);
    kitPenColour(screenLook.colours.textColour);
    kitBackColour(screenLook.colours.fillColour);
    kitTextMode(kitTextOpaque);
    kitTextAlign(1, 2);
    kitTextStyle(kitFaceProportional);
    kitMoveTo(static_cast<int16>((m.promptRect.left + m.promptRect.right + 1) / 2),
              static_cast<int16>((m.promptRect.top + m.promptRect.bottom + 1) / 2));
    kitProtectRect(&m.boxRect);
    kitDrawText(prompt);
    kitProtectRect(nullptr);

    const DialogEnd result = editFieldOver(kind, &m, buffer.data(), buffer.size()).end;
    const Rect* button = result == DialogEnd::cancelButton ? &m.cancelRect : &m.okRect;
    if (result == DialogEnd::enterKey) {
        showButtonPressed(button);
        waitTicks(5);
        showButtonReleased(button);
    } else {
        trackButton(button);
    }
    closeDialogBox(dialogs, kind, &m);
    kitRestorePort(&saved);
    text = buffer.data();
    return result;
}
