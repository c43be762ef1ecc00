// A Windows console speaks the code page its user chose, and the program
// speaks UTF-8. Where standard output or error is a console, what the
// program writes there goes to it as characters, whatever its code page,
// and where standard input is one, a line is read as the characters typed;
// the console's code page is never changed. Elsewhere a terminal needs
// none of this.
#ifndef CONSOLE_H
#define CONSOLE_H

#include <string>

// Makes standard output and error, each where it is a Windows console,
// take UTF-8 as characters, until the program ends.
void console_em_utf8();

#ifdef _WIN32
// Where standard input is a Windows console, reads one line of it as UTF-8
// into linha, without its end; false at the end of the input (Ctrl-Z at
// the start of a line, as the C library's text mode has it). Where it is
// not a console, returns false with lida false.
bool linha_do_console(std::string &linha, bool &lida);
#endif

#endif
