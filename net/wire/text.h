// Texts of the network mode.
#pragma once

// Removes a lead byte of code page 932 that ends the text without its
// second byte, so that a text cut by an input box's limit never ends in half
// a character. Walks the text by characters from the start.
void Str_CutTrailingLeadByte(char* text);
