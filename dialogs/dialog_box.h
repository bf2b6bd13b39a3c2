// Modal dialog boxes: confirmation, message and input boxes, their buttons,
// the one-line input field and the save-under handling they share.
#pragma once

#include "dialogs/dialogs_state.h"

inline DialogLayout& messageLayout = dialogsState.messageLayout;

constexpr int16 kindConfirm = 0;
constexpr int16 kindDigits = 2;
constexpr int16 kindText = 3;
constexpr int16 kindHex = 4;
constexpr int16 kindMessage = 5;
constexpr int16 kindFile = 6;
constexpr int16 kindChar = 7;
constexpr int16 kindSignedDigits = 8;
constexpr int16 kindFrameOnly = 9;

void computeMessageLayout(const Rect* screenPortRect);
int16 runDialog(int16 kind, const char* prompt, char* buffer);
void openDialogBox(int16 kind, const DialogLayout* layout);
void closeDialogBox(int16 kind, const DialogLayout* layout);
void saveAndDrawBox(const Rect* r);
void drawButton(const Rect* r, const char* label);
void showButtonPressed(const Rect* r);
void showButtonReleased(const Rect* r);
void trackButton(const Rect* r);
int16 editField(int16 kind, const DialogLayout* layout, char* buffer);
