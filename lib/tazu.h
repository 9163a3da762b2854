/// \file tazu.h
/// The TAZU screen library: every routine and variable, for C and C++.

/// \page tazu The TAZU screen library for C and C++
/// Direct video-memory output (optionally in step with the display retrace),
/// texts, boxes, exploding windows with shadows, keyboard and prompt waits,
/// menus and entry forms, delays, a stopwatch and speaker tones, mouse support and break-key
/// suppression, for programs written in C (C99 and later) or C++. The PC is
/// modelled by the library itself: a program runs in a terminal, in a window
/// or headless, and the same program can be recorded as a trace.
///
/// The routines by area: \ref tazu_video, \ref tazu_text, \ref tazu_boxes,
/// \ref tazu_windows, \ref tazu_keyboard, \ref tazu_menus, \ref tazu_timing,
/// \ref tazu_mouse, \ref tazu_breakkeys and \ref tazu_startup; and
/// \ref tazu_version.
///
/// **Arguments.** Arguments documented as 16-bit take an `unsigned` of which
/// only the low 16 bits count (65536 is 0). Rows, columns, attributes, box
/// types and characters use only their low byte, unsigned: row 256 is row 0.
/// No routine checks or clips its arguments: the caller keeps to the screen,
/// rows 0–24 and columns 0–79. Output that runs past column 79 goes on at
/// column 0 of the next row, because the Cells of the screen lie one after
/// the other; offsets wrap inside the 64 KiB video segment, so no argument
/// can store outside video memory.
///
/// **Cells.** The screen is 25 rows of 80 Cells. A Cell is a 16-bit word:
/// the character (code page 437) in the low byte and its attribute in the
/// high byte, which holds the foreground in bits 0–3, the background in bits
/// 4–6 and blink in bit 7. On a monochrome adapter (mode 7) the attribute
/// means underline, bright and reverse instead of colours. Texts and cell
/// images are byte strings in code page 437, read as unsigned bytes.
///
/// **C and C++.** The routines and variables have C linkage under these
/// names. C++ sees them in namespace `tazu` (`tazu::WriteScreen`, or
/// `using namespace tazu;`).
///
/// **A program** is one routine that RunProgram calls:
///
///     #include "tazu.h"
///
///     static int Hello(int argc, char** argv) {
///       SetTextMode();
///       WriteScreen(0x1F, 10, 24, "Hello from TAZU!");
///       WaitKey();
///       return 0;
///     }
///
///     int main(int argc, char** argv) { return RunProgram(argc, argv, Hello); }
///
/// Build it with CMake (`find_package(tazu 1.0 CONFIG REQUIRED)`, then link
/// `tazu::tazu`, or `tazu::tazu_static` for libtazu.a) or with pkg-config
/// (`cc hello.c $(pkg-config --cflags --libs tazu)`, or `tazu-static`).
/// TAZU_VERSION says which version of the library a program is built with.
///
/// **Manual pages.** `man 3 tazu` is this overview. Each area is a page:
/// tazu_video(3), tazu_text(3), tazu_boxes(3), tazu_windows(3),
/// tazu_keyboard(3), tazu_menus(3), tazu_timing(3), tazu_mouse(3),
/// tazu_breakkeys(3), tazu_startup(3) and tazu_version(3); and every routine,
/// variable and key code has a page of its own name that shows its area's
/// (`man 3 DrawWindow`).

/// \mainpage TAZU: a text-mode screen library for the IBM PC
/// \copydetails tazu
#ifndef TAZU_H
#define TAZU_H

#include <stdint.h>

/// \defgroup tazu_version The library's version
/// The version of tazu.h, which is the library's: a program may test it
/// with the preprocessor (`#if TAZU_VERSION_MAJOR > 1`).
/// @{

/// The major version: a program built on one major version runs with any
/// library of the same major version (the shared library's name ends in it,
/// libtazu.so.1).
#define TAZU_VERSION_MAJOR 1
/// The minor version: a library of a higher minor version may have more
/// routines, and keeps every one of the lower.
#define TAZU_VERSION_MINOR 0
/// The patch level: fixes only.
#define TAZU_VERSION_PATCH 0
/// The three as a string, "MAJOR.MINOR.PATCH".
#define TAZU_VERSION "1.0.0"

/// @}

#ifdef __cplusplus
namespace tazu {
extern "C" {
#endif

/// \defgroup tazu_video Video access, clearing and cursor
/// Which video memory the adapter uses, the text mode, the cursor, blink
/// and cleared rectangles.
///
/// Every routine that stores Cells (Cls, WriteScreen, WriteChar,
/// WriteImage, Box, Shadow) first calls VideoSegment, hides the mouse
/// pointer when MousePresent is set, reads SnowCheck once to choose between
/// direct stores and RetracePoke for the whole call, and shows the pointer
/// again at the end.
/// @{

/// The segment of video memory: 0 until the first VideoSegment call, then
/// B800h (colour) or B000h (monochrome) for the rest of the run, even if the
/// video mode changes later. Only VideoSegment writes it.
extern uint16_t VideoSeg;

/// 1: every Cell store waits for a display retrace (RetracePoke), so that a
/// CGA shows no snow; 0: Cells are stored directly. It is 1 at program
/// start; VideoSegment clears it on a monochrome adapter and on an EGA-class
/// one, which do not snow. A program may set it to 1 after detection to
/// force synchronised stores on any colour adapter. Keep it 0 on monochrome:
/// there is no retrace status port to wait on there, and the wait would
/// never end.
extern uint8_t SnowCheck;

/// 1 once MouseInstalled has found a mouse driver, then never 0 again. While
/// it is set, the writers hide the pointer around their stores.
extern uint16_t MousePresent;

/// The video segment, detected on the first call.
///
/// The first call looks at the video mode: in mode 7 or 15 (monochrome) it
/// sets VideoSeg to B000h and clears SnowCheck; in any other mode it sets
/// VideoSeg to B800h and asks for the EGA information, clearing SnowCheck
/// when an EGA-class BIOS answers. Later calls make no BIOS call and return
/// VideoSeg as it is.
/// \return B800h (colour) or B000h (monochrome), never 0.
unsigned VideoSegment(void);

/// Sets 80×25 text mode and clears the screen: mode 7 when the current mode
/// is 7 or 15 (monochrome), mode 3 otherwise. VideoSeg and SnowCheck are not
/// touched.
void SetTextMode(void);

/// Hides the hardware cursor (cursor shape 2000h). It does not detect the
/// adapter.
void CursorOff(void);

/// Shows the hardware cursor as the adapter's underline: shape 0B0Ch on
/// monochrome, 0607h on colour. It calls VideoSegment first, so it may be
/// the first library call of a run.
void CursorOn(void);

/// Places the hardware cursor (BIOS video function 02h, page 0): the BIOS
/// keeps the place in its data area at 0450h, column then row, and a mode
/// set puts it back at row 0, column 0. No other routine of the library
/// moves it except Fields, which puts it back as it found it.
/// \param row the row (low byte).
/// \param column the column (low byte).
void SetCursor(unsigned row, unsigned column);

/// Chooses what bit 7 of an attribute does (BIOS video function 10h,
/// subfunction 03h): blink, as at power-on and after every mode set, or a
/// bright background, the eight background colours 8–15 (on mode 7, a
/// reverse Cell on the bright intensity). The BIOS keeps the choice in
/// bit 5 of its data area's byte 0465h, on every adapter of the machine.
/// \param on 16-bit flag: any value but 0 blinks; 0 gives bright
///   backgrounds, and then nothing blinks.
void SetBlink(unsigned on);

/// Stores one Cell as the next display retrace begins.
///
/// With interrupts disabled, it lets a retrace in progress end, waits for
/// the next one to begin (bit 0 of port 3DAh) and stores the Cell at
/// VideoSeg:offset; then it restores the interrupt flag as it was. The
/// writers call it for every Cell while SnowCheck is 1. VideoSeg must be set
/// already, and the adapter must be a colour one.
/// \param offset 16-bit byte offset in the video segment (row × 160 +
///   column × 2).
/// \param cell 16-bit Cell: character low, attribute high.
/// \return The offset of the following Cell, offset + 2 in 16 bits.
unsigned RetracePoke(unsigned offset, unsigned cell);

/// Fills a rectangle with blanks (20h) in one attribute.
///
/// The corners may come in any order: each axis is ordered by itself, so
/// (24, 79)–(0, 0) clears the whole screen like (0, 0)–(24, 79), and equal
/// corners blank one Cell.
/// \param attribute the blanks' attribute (low byte).
/// \param top first row (low byte).
/// \param left first column (low byte).
/// \param bottom last row, inclusive (low byte).
/// \param right last column, inclusive (low byte).
void Cls(unsigned attribute, unsigned top, unsigned left, unsigned bottom,
         unsigned right);

/// Shows the mouse pointer (mouse driver call 1). It calls the driver
/// whatever MousePresent says: call it only once MouseInstalled has found
/// one. The writers make that test themselves.
void ShowMouse(void);

/// Hides the mouse pointer (mouse driver call 2). As for ShowMouse, call it
/// only when MousePresent is set.
void HideMouse(void);

/// @}

/// \defgroup tazu_text Text output
/// Texts, runs of one character and cell images, stored straight into video
/// memory. None of them moves the hardware cursor.
/// @{

/// Writes a text in one attribute.
///
/// The text ends at its first 00h byte. The byte 0Ah is a row break: output
/// goes on at the next row, at the column the call started at. Every other
/// byte, control codes such as 09h and 0Dh included, is shown as its code
/// page 437 glyph, so WriteScreen cannot show 00h and 0Ah (WriteChar can).
/// An empty text stores nothing.
/// \param attribute the attribute of every Cell (low byte).
/// \param row the first row (low byte).
/// \param column the column of every row's first character (low byte).
/// \param text the text, NUL-terminated.
void WriteScreen(unsigned attribute, unsigned row, unsigned column,
                 const char* text);

/// Writes one character count times along a row, from (row, column)
/// rightwards. Any character may be written, 00h and 0Ah included. The run
/// must end on the screen: row × 80 + column + count at most 2000.
/// \param attribute the attribute (low byte).
/// \param row the row (low byte).
/// \param column the first column (low byte).
/// \param count 16-bit number of Cells; 0 stores nothing.
/// \param character the character (low byte).
void WriteChar(unsigned attribute, unsigned row, unsigned column,
               unsigned count, unsigned character);

/// Draws a cell image: Cells that carry their own attributes.
///
/// The image is read as entries: a character byte other than 00h and 0Ah
/// followed by its attribute byte (any value, 00h and 0Ah included) is one
/// Cell; a lone 0Ah is a row break (output goes on at the next row, at the
/// starting column); the character byte 00h ends the image. A full-screen
/// image is 25 rows of 80 two-byte entries with 24 row breaks between them.
/// \param row the first row (low byte).
/// \param column the column of every row's first Cell (low byte).
/// \param image the image, ended by a character byte 00h.
void WriteImage(unsigned row, unsigned column, const char* image);

/// @}

/// \defgroup tazu_boxes Boxes
/// Frames of twelve box types.
/// @{

/// The characters of each box type, in this order: top-left, top-right,
/// bottom-right and bottom-left corners, top edge, bottom edge, right side,
/// left side. The types: 0 double line, 1 single line, 2 single across and
/// double down, 3 double across and single down, 4 double top edge only,
/// 5 blank, 6 full blocks with half blocks along the top and bottom edges,
/// 7 light shade, 8 medium shade, 9 dark shade, 10 full block, 11 asterisks.
extern const uint8_t BoxTypes[12][8];

/// Draws the frame of a rectangle in one box type; the inside keeps what it
/// held.
///
/// It writes the corners (top-left, bottom-left, top-right, bottom-right),
/// then the sides row by row, then the top and bottom edges. The rectangle
/// needs top ≤ bottom and left < right. Two columns wide, the frame has no
/// edge cells; with bottom = top + 1 it has no side rows; with bottom = top
/// it is one row of the bottom-left corner, the bottom edge and the
/// bottom-right corner, written over the top ones.
/// \param attribute the frame's attribute (low byte).
/// \param type the box type, a row of BoxTypes (low byte); a type of 12 or
///   more draws nothing.
/// \param top the top row (low byte).
/// \param left the left column (low byte).
/// \param bottom the bottom row (low byte).
/// \param right the right column (low byte).
void Box(unsigned attribute, unsigned type, unsigned top, unsigned left,
         unsigned bottom, unsigned right);

/// @}

/// \defgroup tazu_windows Windows and shadows
/// Windows with a blanked inside and a frame, that may explode with a rising
/// tone, and shadows.
/// @{

/// Opens a window: blanks its inside in the attribute, draws its frame and,
/// when asked, explodes it, sounds it and shades it.
///
/// Exploding, the window grows from two rows by two columns at its centre by
/// up to 2 rows and 4 columns a side per frame, with Delay(5) after each
/// frame; a full-screen window takes 10 frames before the final one. With
/// sound, the speaker sounds 800, 850, 900, … Hz, one tone per frame, and is
/// switched off at the end. The shadow is the recoloured one of Shadow with
/// attribute 0, and is not drawn when right ≥ 79 or bottom ≥ 24. The window
/// needs top < bottom and left < right.
/// \param attribute the attribute of the frame and the inside (low byte).
/// \param type the box type of the frame (low byte), as for Box.
/// \param top the top row (low byte).
/// \param left the left column (low byte).
/// \param bottom the bottom row (low byte).
/// \param right the right column (low byte).
/// \param explode 16-bit flag, any value but 0 sets it: grow from the centre.
/// \param sound 16-bit flag: a rising tone while it grows (none without
///   explode).
/// \param shadow 16-bit flag: a recoloured shadow.
void DrawWindow(unsigned attribute, unsigned type, unsigned top, unsigned left,
                unsigned bottom, unsigned right, unsigned explode,
                unsigned sound, unsigned shadow);

/// Draws the shadow of a rectangle: column right + 1 from row top + 1 to
/// bottom + 1, then row bottom + 1 from column left + 2 to right.
///
/// With attribute 0 each shadow Cell keeps its character and its attribute
/// a becomes (a AND 77h) XOR 77h: blink and intensity off, the colours
/// inverted (17h and 1Fh become 60h, 07h becomes 70h). Any other attribute
/// blanks the shadow Cells in it. A shadow that would leave the screen
/// (right ≥ 79 or bottom ≥ 24) is not drawn at all. Cells are read back
/// without waiting for a retrace; only the stores follow SnowCheck. The
/// rectangle needs top ≤ bottom and left < right.
/// \param attribute 0 to recolour, otherwise the attribute of solid blanks
///   (low byte).
/// \param top the rectangle's top row (low byte).
/// \param left its left column (low byte).
/// \param bottom its bottom row (low byte).
/// \param right its right column (low byte).
void Shadow(unsigned attribute, unsigned top, unsigned left, unsigned bottom,
            unsigned right);

/// @}

/// \defgroup tazu_keyboard Keyboard and prompt waits
/// Keys through the BIOS: a key code is its 16-bit BIOS word, scan code in
/// the high byte and character in the low byte (Enter is 1C0Dh, Esc 011Bh,
/// the Up arrow 4800h); 0 means no key. Ctrl-Break leaves the code 0000h in
/// the keyboard buffer, which KeyReady discards.
/// @{

/// Waits for a key and takes it from the buffer.
/// \return Its key code, 0000h (Ctrl-Break) included.
unsigned GetKey(void);

/// Looks at the keyboard without waiting. The key stays in the buffer; a
/// waiting 0000h (Ctrl-Break) is taken away and reported as no key.
/// \return The waiting key's code, or 0 when there is none.
unsigned KeyReady(void);

/// Takes away the keys already typed. It drains in passes of two looks; a
/// 0000h met by a pass's second look ends the drain, leaving the keys behind
/// it.
void ClearKeyboard(void);

/// The prompt wait: clears LeftPressed, takes away the keys already typed,
/// then waits for a new key or a press of the left mouse button (with a
/// mouse handler installed, SetMouseHandler). LeftPressed is 0 again when it
/// returns.
/// \return The key that ended the wait, taken from the buffer; 0 when the
///   left button ended it and no key was waiting.
unsigned WaitKey(void);

/// @}

/// \defgroup tazu_menus Menus and entry forms
/// A menu of options with key letters and a selection bar, and a form of
/// labelled fields, both read from the keyboard with GetKey and KeyReady
/// (never a prompt wait, so keys typed ahead are kept) and from the mouse
/// where there is a driver. Both draw with the library's writers, so they
/// run on every adapter and in retrace-synchronised runs.
///
/// The demonstration's listings name some of these by shorter names:
/// `F10` is KeyF10, `letter` FieldLetter, `number` FieldNumber and `any`
/// FieldAny. In C, write each element of an array of MenuOpt or
/// InputFields in braces: ``{8,34,"Load File ",'L'},`` (`-Wall` warns on the
/// listings' flat form).
///
/// Where the mouse is concerned, both routines install the library's
/// handler themselves when MouseInstalled finds a driver (SetMouseHandler)
/// and show the pointer (ShowMouse), and leave both so. A key that has no
/// meaning where it is typed gives a short beep (880 Hz for 6 hundredths)
/// and is otherwise ignored. The keys already waiting when it sounds (typed
/// ahead, or the rest of a paste the front end holds for the buffer) share
/// that beep: they are refused with no tone of their own, so a paste of any
/// length into a full field costs one beep, and the key after it is answered
/// at once. A key typed once no key is waiting beeps again.
///
/// Given a count and a null pointer for the array, either routine ends the
/// run at once with status 2 and a line saying so, as other misuse does.
/// @{

/// Key codes as GetKey returns them (scan code high, character low).
enum {
  KeyF1 = 0x3B00,        ///< F1
  KeyF2 = 0x3C00,        ///< F2
  KeyF3 = 0x3D00,        ///< F3
  KeyF4 = 0x3E00,        ///< F4
  KeyF5 = 0x3F00,        ///< F5
  KeyF6 = 0x4000,        ///< F6
  KeyF7 = 0x4100,        ///< F7
  KeyF8 = 0x4200,        ///< F8
  KeyF9 = 0x4300,        ///< F9
  KeyF10 = 0x4400,       ///< F10: the listings' `F10`
  KeyEsc = 0x011B,       ///< Esc
  KeyEnter = 0x1C0D,     ///< Enter
  KeyTab = 0x0F09,       ///< Tab
  KeyShiftTab = 0x0F00,  ///< Shift-Tab
  KeyUp = 0x4800,        ///< the Up arrow
  KeyDown = 0x5000,      ///< the Down arrow
  KeyLeft = 0x4B00,      ///< the Left arrow
  KeyRight = 0x4D00,     ///< the Right arrow
  KeyHome = 0x4700,      ///< Home
  KeyEnd = 0x4F00,       ///< End
  KeyIns = 0x5200,       ///< Ins
  KeyDel = 0x5300,       ///< Del
  KeyBackspace = 0x0E08, ///< Backspace
  KeyPgUp = 0x4900,      ///< PgUp
  KeyPgDn = 0x5100       ///< PgDn
};

/// What a field of a form takes (InputFields::Kind).
enum {
  FieldAny = 0,     ///< any character 20h–FEh: the listings' `any`
  FieldLetter = 1,  ///< letters, blank, apostrophe, hyphen, full stop: the listings' `letter`
  FieldNumber = 2   ///< the digits 0–9: the listings' `number`
};

/// One option of a menu: its text, at a row and column, and its key letter.
struct MenuOpt {
  unsigned char Row;  ///< the row of the text
  unsigned char Col;  ///< the column where the text begins
  const char *Text;        ///< the option's text; trailing blanks are not drawn
  char Key;                ///< the letter that chooses it (either case); its first occurrence in Text is highlighted
};

/// One field of a form: its label and the field itself.
struct InputFields {
  unsigned char LabelRow;            ///< the row of the label
  unsigned char LabelCol;            ///< the column where the label begins
  const char *Label;                 ///< the label; 0 for none
  unsigned char Row;                 ///< the row of the field
  unsigned char Col;                 ///< the column where the field begins
  char *Buffer;                      ///< the text: Length + 1 bytes, NUL-terminated
  unsigned char Length;              ///< the most characters the field holds, its bar's width
  unsigned char Kind;                ///< FieldAny, FieldLetter or FieldNumber
  const char *Help;                  ///< a line shown on row 24 while the field is edited; 0 for none
  int (*Check)(const char *text);    ///< called as the user leaves the field: non-zero accepts; 0 for none
};

/// Shows a menu and lets the user choose an option.
///
/// Each option's Text is drawn at its row and column up to its last
/// non-blank character, in `color`, its key letter (the first occurrence of
/// Key in Text) in `keyColor`. A selection bar in `barColor` spans columns
/// `left`–`right` on the row of the selected option, the first one to
/// begin with: it recolours the Cells under it, which keep their
/// characters and are put back as they were when the bar moves.
///
/// Up and Down move the bar, wrapping around; Home and PgUp go to the
/// first option, End and PgDn to the last. An option's key letter, in
/// either case, chooses it at once; Enter chooses the option under the
/// bar; Esc gives up. With a mouse driver, the bar follows the pointer over
/// an option (its row, between `left` and `right`, inside rows
/// `top`–`bottom`); the left button released over an option chooses it,
/// and the right button released anywhere gives up. A release that came
/// before the call does not count. Other keys beep.
///
/// When it returns, the bar stays on the chosen option (on the option it
/// was on, when the user gave up). Keys typed after the one that chose
/// stay in the buffer.
/// \param color the options' attribute (low byte).
/// \param barColor the bar's attribute (low byte).
/// \param keyColor the key letters' attribute (low byte).
/// \param count 16-bit number of options; 0 returns 0 at once.
/// \param options the options; a null pointer with a count ends the run
///   (status 2).
/// \param left the bar's first column (low byte).
/// \param right its last column (low byte); left and right in either order.
/// \param top the first row in which the menu answers the mouse (low byte).
/// \param bottom the last such row (low byte).
/// \return The chosen option's number, counting from 1; 0 when the user
///   gave up.
/// \see examples/mox-screens: a menu designed in MOX, MouseMenu's call generated by `mox convert`.
int MouseMenu(unsigned color, unsigned barColor, unsigned keyColor, unsigned count,
              const struct MenuOpt *options, unsigned left, unsigned right, unsigned top,
              unsigned bottom);

/// Lets the user fill in a form.
///
/// It draws each Label in `color` and each field as a bar of Length Cells
/// in `fieldColor` showing its Buffer, then edits field `first` with the
/// cursor at the end of its text, in insert mode. The cursor shows where
/// typing goes: an underline in insert mode, a block in overwrite mode
/// (Ins switches). A character of the field's Kind goes in at the cursor;
/// FieldLetter takes the letters of code page 437 (A–Z, a–z, the accented
/// letters 80h–9Ah and A0h–A5h, and E1h, ß), the blank, the apostrophe,
/// the hyphen and the full stop; FieldNumber the digits; FieldAny every
/// character from 20h to FEh. A character the field does not take, or one
/// that does not fit (the field full, in insert mode or at its end), beeps
/// (once for the keys waiting then: see above).
///
/// Left and Right move the cursor by a character, Home and End to the
/// text's ends; Backspace deletes the character before the cursor, Del the
/// one under it. Tab, Enter and Down go to the next field, Shift-Tab and Up
/// to the previous one, wrapping around; PgUp goes to the first field and
/// PgDn to the last. A click (the left button released) on a field goes
/// there, with the cursor under the pointer or at the end of the text. A
/// field's Help, when it has one, is shown on row 24 (the whole row in
/// `color`, the text from column 1 up to the row's end, a row break in it
/// shown as its character, as a field shows one) while the field is edited;
/// the row is put back as it was when the field has none or the form ends. Leaving a
/// field calls its Check with the text: a result of 0 beeps and keeps the
/// cursor in the field.
///
/// `exitKey` is tested before any other meaning of a key, so it may be
/// Enter: it ends the form once the current field's Check accepts. Esc ends
/// it at once, without a Check; the buffers keep what was typed. On return
/// the cursor's shape and place are put back as they were.
///
/// Every Buffer holds Length + 1 bytes and ends with a NUL; a Buffer with
/// no NUL in its first Length + 1 bytes is cut to Length characters.
/// Nothing is ever written past Buffer[Length].
/// \param color the labels' attribute (low byte).
/// \param fieldColor the fields' attribute (low byte).
/// \param count 16-bit number of fields; 0 returns 0 at once.
/// \param fields the fields; a null pointer with a count ends the run
///   (status 2).
/// \param exitKey 16-bit key code that ends the form, such as KeyF10.
/// \param first 16-bit number of the field to begin in, counting from 0;
///   past the last field, the first.
/// \return The key that ended the form: `exitKey` or KeyEsc.
/// \see examples/mox-screens: a form designed in MOX, Fields' call generated by `mox convert`.
unsigned Fields(unsigned color, unsigned fieldColor, unsigned count,
                const struct InputFields *fields, unsigned exitKey, unsigned first);

/// @}

/// \defgroup tazu_timing Timing and sound
/// Time from the DOS time of day in hundredths of a second, tones from timer
/// channel 2 through the speaker gate, port 61h. The waits are busy loops to
/// the program; the machine lets the processor rest meanwhile.
/// @{

/// The stopwatch's mark: hundredths since midnight at the last Timer(0);
/// 0 until then.
extern uint32_t TimerMark;

/// Waits a number of hundredths of a second on the DOS clock.
///
/// It compares the low 16 bits of the time passed with the count, so the
/// longest wait is 655.35 s. A wait across midnight lasts one hundredth
/// less. Delay(0) returns after its second clock reading.
/// \param hundredths 16-bit count of hundredths.
void Delay(unsigned hundredths);

/// The stopwatch.
/// \param flag 16-bit: 0 sets TimerMark to the time of day; any other value
///   reads the time since the mark.
/// \return 0 for flag 0; otherwise hundredths since the mark (since midnight
///   before any Timer(0)). When midnight has passed since the mark, the day
///   is counted in.
uint32_t Timer(unsigned flag);

/// Sounds a tone for a time and leaves the speaker off: SpeakerOn,
/// SetTone(frequency), Delay(hundredths), SpeakerOff. Below 19 Hz the tone
/// is left as it was, and the speaker sounds the last tone set.
/// \param frequency 16-bit, in hertz.
/// \param hundredths 16-bit duration in hundredths.
void Sound(unsigned frequency, unsigned hundredths);

/// Switches the speaker on: sets bits 0 and 1 of port 61h, the other bits
/// as they were.
void SpeakerOn(void);

/// Switches the speaker off: clears bits 0 and 1 of port 61h, the other
/// bits as they were.
void SpeakerOff(void);

/// Sets the tone of timer channel 2: control byte B6h to port 43h, then the
/// divisor 1,193,280 ÷ frequency (truncated), low byte then high byte, to
/// port 42h. The speaker is not switched on.
/// \param frequency 16-bit, in hertz; below 19 the divisor would not fit in
///   16 bits, and no port is touched.
void SetTone(unsigned frequency);

/// @}

/// \defgroup tazu_mouse Mouse support
/// A Microsoft-compatible mouse driver (the machine loads one with
/// `--mouse`): detection, and a handler that records the buttons and
/// movement in character cells (virtual pixels ÷ 8). The handler writes the
/// variables below at interrupt time, during any routine's call; each is
/// one 16-bit store, so a column and row pair may belong to two events.
/// @{

extern volatile uint16_t LeftPressColumn;    ///< Cell column of the latest left press.
extern volatile uint16_t LeftPressRow;       ///< Cell row of the latest left press.
extern volatile uint16_t LeftReleaseColumn;  ///< Cell column of the latest left release.
extern volatile uint16_t LeftReleaseRow;     ///< Cell row of the latest left release.
extern volatile uint16_t RightPressColumn;   ///< Cell column of the latest right press.
extern volatile uint16_t RightPressRow;      ///< Cell row of the latest right press.
extern volatile uint16_t RightReleaseColumn; ///< Cell column of the latest right release.
extern volatile uint16_t RightReleaseRow;    ///< Cell row of the latest right release.
/// 1 after a left press, 0 after a left release; WaitKey also clears it.
extern volatile uint16_t LeftPressed;
extern volatile uint16_t RightPressed;   ///< 1 after a right press, 0 after a right release.
extern volatile uint16_t LeftReleased;   ///< 1 after a left release, 0 after a left press.
extern volatile uint16_t RightReleased;  ///< 1 after a right release, 0 after a right press.
/// 1 when the latest event included movement, 0 when it did not.
extern volatile uint16_t MouseMoved;
extern volatile uint16_t MouseColumn;  ///< Cell column at the latest movement.
extern volatile uint16_t MouseRow;     ///< Cell row at the latest movement.

/// Looks for a mouse driver: the mouse interrupt vector (33h) neither null
/// nor pointing at a bare interrupt return. Once found, MousePresent stays
/// 1. It makes no call to the driver.
/// \return MousePresent.
unsigned MouseInstalled(void);

/// Installs MouseEvent as the driver's handler for every event (mask 1Fh).
/// Until then no event is recorded. Call it only when MousePresent is set.
void SetMouseHandler(void);

/// Stops the driver's calls (event mask 0); the variables keep their last
/// values.
void ClearMouseHandler(void);

/// The handler the driver calls: records one event. Bit 0 of the condition
/// is movement, bits 1 and 2 a left press and release, bits 3 and 4 a right
/// press and release; they are taken in that order, so when one event
/// reports a press and a release of the same button, the release decides.
/// Bits above 4 are ignored. A program may call it itself to feed events.
/// \param condition the condition bits.
/// \param horizontal 16-bit pointer position in virtual pixels, 8 a column.
/// \param vertical 16-bit pointer position in virtual pixels, 8 a row.
void MouseEvent(unsigned condition, unsigned horizontal, unsigned vertical);

/// @}

/// \defgroup tazu_breakkeys Break-key suppression
/// Ctrl-Break and Ctrl-C do nothing for the run: BreakOff points their
/// vectors (1Bh, 23h) at NullBreakHandler, and the Ctrl-Break vector is put
/// back when the program returns. Without it, Ctrl-C ends the program at
/// once, as DOS does (status 130).
/// @{

/// The far address vector 1Bh held before HookBreak: segment, then offset;
/// both 0 until then.
extern uint16_t SavedBreakVector[2];

/// Suppresses Ctrl-Break and Ctrl-C for the run. It registers RestoreBreak
/// to run when the program returns and, only if that worked, calls
/// HookBreak. Call it once, before anything else: a second call would save
/// the null handler as the vector to restore.
/// \return 0 when the keys are suppressed; FFFFh when the table of 32 exit
///   routines was full, and then no vector has changed.
unsigned BreakOff(void);

/// Saves vector 1Bh in SavedBreakVector, then points vectors 1Bh and 23h at
/// NullBreakHandler.
void HookBreak(void);

/// Puts SavedBreakVector back into vector 1Bh. Vector 23h is left to DOS,
/// which resets it when the program ends.
void RestoreBreak(void);

/// The null break handler: an interrupt routine that returns at once.
void NullBreakHandler(void);

/// @}

/// \defgroup tazu_startup The run-time start-up
/// @{

#ifdef __cplusplus
}  // extern "C"
#endif

/// Runs a program on the PC: a program's main is one line around it.
///
/// It takes the machine options (those that begin with `--`: `--headless`,
/// `--adapter`, `--keys`, `--trace`, ...; `--help` lists them and a bad one
/// is a one-line error with status 2), builds the PC and its front end,
/// calls the program with the remaining arguments (argv[0] first), runs the
/// exit routines (RestoreBreak) when it returns, finishes the recordings and
/// gives the front end back as it was.
///
/// The run can also end at once inside any routine: Ctrl-F9 or the window's
/// close button (status 130), Ctrl-C without BreakOff (130), `--until` in a
/// headless run (0), a headless run left waiting or still running after an
/// hour of machine time (3), a signal (128 + its number). That routine does
/// not return. In C the program's own code is abandoned there, as DOS
/// abandons a program it ends: nothing after the call runs (what the program
/// holds is left to the end of the process), and RunProgram returns the
/// status. In C++ the end passes through the program's code as
/// an exception: let it pass (a `catch (...)` must rethrow); catching it
/// does not keep the machine on.
///
/// Every other routine of the library runs on the PC that RunProgram
/// builds, so it must be called from within the program RunProgram runs:
/// called before or after, it ends the process at once with a one-line
/// message and status 2. RunProgram runs one program at a time: called
/// again by the program it runs, it says so in one line and returns 2.
/// \param argc the argument count of main.
/// \param argv the arguments of main.
/// \param program the program: called with the program's arguments, its
///   result is the exit status.
/// \return The exit status.
int RunProgram(int argc, char** argv, int (*program)(int, char**));

/// @}

#ifdef __cplusplus
}  // namespace tazu
#endif

#endif  // TAZU_H
