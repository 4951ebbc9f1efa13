// The keyboard as the windows see it: the key codes, shift masks and typed characters of Qt key
// events, as KeyDown and KeyPress handlers receive them.
#pragma once

#include <memory>

class QKeyEvent;

namespace platform {

// The forms runtime's key code of a Qt key event (0 when it has none) and the shift mask.
int keyCodeOf(const QKeyEvent* event);
int shiftOf(const QKeyEvent* event);
// The character code KeyPress receives for a key event (Windows-1252), -1 when it gives none.
int keyAsciiOf(const QKeyEvent* event);
// A copy of `event` that types the character `keyAscii` instead.
std::unique_ptr<QKeyEvent> replacedKey(const QKeyEvent* event, int keyAscii);

} // namespace platform
