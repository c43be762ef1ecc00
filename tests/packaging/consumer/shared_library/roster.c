/* A consumer's shared library that keeps a deque inside it. */
#include <student_deque.h>

/* Every field zero, as a static object starts. */
static const aluno empty;

int roster_round_trip(int matricula);

int roster_round_trip(int matricula) {
    Deque *dq = cria_Deque();
    aluno al = empty;
    aluno got = empty;
    int ok;
    al.matricula = matricula;
    ok = insereFinal_Deque(dq, al) == 1 && consultaInicio_Deque(dq, &got) == 1;
    libera_Deque(dq);
    return ok ? got.matricula : -1;
}
