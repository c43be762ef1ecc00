/* A consumer's shared library that keeps a deque inside it. */
#include <student_deque.h>

#include <string.h>

int roster_round_trip(int matricula);

int roster_round_trip(int matricula) {
    Deque *dq = cria_Deque();
    aluno al;
    aluno got;
    int ok;
    memset(&al, 0, sizeof al);
    memset(&got, 0, sizeof got);
    al.matricula = matricula;
    ok = insereFinal_Deque(dq, al) == 1 && consultaInicio_Deque(dq, &got) == 1;
    libera_Deque(dq);
    return ok ? got.matricula : -1;
}
