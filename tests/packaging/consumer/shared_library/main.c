/*
 * Passes 31 through roster_round_trip and exits 0 if it returns.
 */
#include <stdio.h>

int roster_round_trip(int matricula);

int main(void) {
    const int ok = roster_round_trip(31) == 31;
    puts(ok ? "consumer: ok" : "consumer: wrong results");
    return ok ? 0 : 1;
}
