// The demonstration's last step: the wait for the user.
#ifndef PAUSA_H
#define PAUSA_H

// Flushes standard output, then waits for the user. On Windows this is the
// command processor's "pause". Elsewhere it prints the same prompt and waits
// for one key on a terminal (not echoed, no Enter needed, the terminal left
// as it was), or for one byte or the end of input when standard input is not
// a terminal; input that cannot be read ends the wait at once.
// Returns 0, or the errno of the first of its own flushes of standard output
// that failed, so that the caller can name the real cause.
int pausa();

#endif
