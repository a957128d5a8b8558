// Windows-1252, the code page of Western Windows, which the program reads itself: what it
// falls back to and what other single-byte guesses are held against.
#pragma once

// The character a byte stands for; the five bytes the code page leaves free stand for the
// control characters of the same number, as Windows reads them.
char16_t Windows1252Character(unsigned char byte);
