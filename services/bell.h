// The beep of the input field: the console bell.
#pragma once

void beep();
