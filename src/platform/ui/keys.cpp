/*
 * Translates a key event into the numeric codes the program works with, and back again. keyCodeOf
 * names the physical key: letters and digits as their uppercase ASCII, keypad and function keys in
 * their own ranges, and punctuation by the unshifted key it sits on. shiftOf packs the modifiers
 * into a small mask. keyAsciiOf gives the typed character as a Windows-1252 byte, or -1.
 * replacedKey builds a fresh event for a character put in place of the typed one, keeping
 * everything else of the original.
 */
#include "platform/ui/keys.h"
#include "platform/codepage.h"

#include <QKeyEvent>

namespace platform {

namespace {

// The shifted signs of a US keyboard give the key code of their key.
int shiftedSignCode(int key)
{
    // A shifted sign maps to the code keyCodeOf gives its unshifted key, so '+' gives 187 like '='
    // and '~' gives 192 like '`'. The result is 0 when the key has no code, and keyCodeOf then
    // returns that 0.
    switch (key) {
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Plus:
        return 187;
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Question:
        return 191;
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        return 0;
    }
}

} // namespace

int keyCodeOf(const QKeyEvent* event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Qt's codes for A..Z and 0..9 equal their ASCII values, so letters pass through whatever the
    // shift. Keypad digits move to 96..105: keypad 7 gives 96 + 7 = 103.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return keypad ? 96 + (key - Qt::Key_0) : key;
    }
    // F1 gives 112 and F24 gives 112 + 23 = 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 112 + (key - Qt::Key_F1);
    }
    // Keypad operators are handled before the main switch, which would give keypad minus 189 and
    // keypad plus 187, as on the main keyboard.
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_NumLock:
        return 144;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    default:
        return shiftedSignCode(key);
    }
}

int shiftOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    // Shift is 1, Ctrl is 2 and Alt is 4, so Ctrl+Shift gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

int keyAsciiOf(const QKeyEvent* event)
{
    const int key = event->key();
    // Tab, Backtab, Delete and any Alt chord give no character.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete ||
        (event->modifiers() & Qt::AltModifier)) {
        return -1;
    }
    const QString text = event->text();
    // A key whose text is empty or longer than one character gives a code only for Enter,
    // Backspace and Escape, which get their control codes here.
    if (text.size() != 1) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            return -1;
        }
    }
    const QChar c = text.front();
    // DEL gives no character.
    if (c.unicode() == 127) {
        return -1;
    }
    if (c.unicode() < 128) {
        return c.unicode();
    }
    // A typed '?' has already returned above as ASCII, so a '?' here means the code page lacks the
    // character, and the result is -1.
    const auto byte = static_cast<unsigned char>(toCp1252Byte(c));
    return byte == '?' ? -1 : byte;
}

std::unique_ptr<QKeyEvent> replacedKey(const QKeyEvent* event, int keyAscii)
{
    // A keyAscii above 127 is read as a Windows-1252 byte.
    const QChar c = keyAscii < 128 ? QChar(keyAscii) : fromCp1252Byte(keyAscii & 0xFF);
    int key = Qt::Key_unknown;
    switch (keyAscii) {
    case 8:
        key = Qt::Key_Backspace;
        break;
    case 9:
        key = Qt::Key_Tab;
        break;
    case 13:
        key = Qt::Key_Return;
        break;
    case 27:
        key = Qt::Key_Escape;
        break;
    default:
        // Qt's key codes for Latin-1 characters are their uppercase code points, so 'a' gives
        // Key_A. A character whose uppercase lies beyond 255 keeps Key_unknown.
        if (c.toUpper().unicode() < 256) {
            key = c.toUpper().unicode();
        }
        break;
    }
    // The new event keeps the old one's type, modifiers, auto-repeat flag and count; only the key
    // and its text change.
    return std::make_unique<QKeyEvent>(event->type(), key, event->modifiers(), QString(c),
                                       event->isAutoRepeat(), event->count());
}

} // namespace platform
